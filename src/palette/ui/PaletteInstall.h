#pragma once
// Creates the control palette window with the main window as its parent, answers start-up's
// questions about it (its bottom edge, the working windows), keeps its faders on the frame tick and
// its panel on the fixture selection, hands it the keys like the main window's, and adds "Control
// Palette" to the main window's "View" menu.
class Console;
class Main;

void installPalette(Console &console, Main &main);
