#pragma once
// Installs the fixture profile subsystem: the editor's model and window host as children of the
// console, and the editor's commands in the main window's "Patch" menu.
class Console;
class Main;

void installProfiles(Console &console, Main &main);
