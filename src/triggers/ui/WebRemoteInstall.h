#pragma once
// Puts the web remote into the running console: the server object of the button pages, answering
// the pages' web port (start at the window's load, the page model, the buttons' states), the show
// flows' and the exit's stop, and the preferences' "Enable Web Server" box. Called by installTriggers,
// which hands it the presses a remote press ends in.
class ButtonPresses;
class Console;
class SequencePages;

void installWebRemote(Console &console, SequencePages &pages, ButtonPresses &presses);
