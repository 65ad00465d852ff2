#pragma once
class Console;
class Main;

// The patch subsystem: its analysis answers the show files, its window opens from the profile
// editor and from "Advanced" › "Dmx View" › "DMX Channel Configuration".
void installPatch(Console &console, Main &main);
