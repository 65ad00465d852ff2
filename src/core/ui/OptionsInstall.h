#pragma once
class Console;
class Main;
class Options;

// The top bar's "Settings " button, until the top bar exists a File menu entry: it closes the
// preferences window when it is open (which saves its place) and opens it afresh, top-most.
void installOptions(Console &console, Main &main);
// What that entry does; the window opened.
Options *openOptions(Console &console, Main &main);
