#pragma once
// Creates the fixture layout window and its model as children of the console and the main window,
// registers the layout on the console-wide selection and on the show-file flows, and adds the
// layout commands to the main window's "View" menu. The simulation runs while the window is shown.
class Console;
class Main;

void installStage(Console &console, Main &main);
