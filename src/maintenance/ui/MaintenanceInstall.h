#pragma once
class Console;
class Main;

// Creates the show backup and the backup, update and feedback commands (MaintenanceCommands) and
// adds the menu entries that stand in for the top bar's: File › "Backup and Restore", Help › "Check
// for Update" and "Send Us Feedback".
void installShowMaintenance(Console &console, Main &main);
