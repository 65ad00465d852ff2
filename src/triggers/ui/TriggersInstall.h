#pragma once
class Console;
class Main;

// The button presses: the press dispatch answers the pages window, the frame clock's fade-done check
// and the playbacks' fade-done notice reach it, and the hold timer's first tick restores the buttons
// that were on at the last shut-down.
void installTriggers(Console &console, Main &main);
