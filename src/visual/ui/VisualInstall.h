#pragma once
// The visual outputs: the video output with its media players, and the 3D visualiser. Each installs
// the hooks it answers from here; the show runs on without either.
class Console;
class Main;

void installVisual(Console &console, Main &main);
