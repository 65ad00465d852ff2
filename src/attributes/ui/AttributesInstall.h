#pragma once
// Hangs the attribute controls into the control palette window: the channel faders of its Faders
// tab (with their property picker), the row of attribute wheels, the Color tab's colour picker, the
// Joystick tab's pan and tilt pad with its nudges, and the bottom row's buttons; each registered as
// the palette's panel it answers. The pad's dots follow the frame tick.
class Console;
class Main;

void installAttributes(Console &console, Main &main);
