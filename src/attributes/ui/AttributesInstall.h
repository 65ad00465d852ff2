#pragma once
// Hangs the attribute controls into the control palette window: the channel faders of its Faders
// tab (with their property picker), registered as the palette's fader panel.
class Console;
class Main;

void installAttributes(Console &console, Main &main);
