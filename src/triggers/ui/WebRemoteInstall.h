#pragma once
// Puts the web remote into the running console: the server object of the button pages, answering
// the pages' web port (start at the window's load, the page model, the buttons' states), the show
// flows' and the exit's stop, and the preferences' "Enable Web Server" box.
class Console;
class Main;

void installWebRemote(Console &console, Main &main);
