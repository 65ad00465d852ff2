#pragma once
// The patch's entries of the main window's fixture pop-up menu ("Edit Current Fixture"): the
// removal commands, the spotlight tick and the list of views, prepared whenever the menu opens, and
// the "Enable Joystick" tick of the "Shapes" menu.
class Console;
class Main;
class PatchService;

void installPatchFixtureMenu(Console &console, Main &main, PatchService &service);
