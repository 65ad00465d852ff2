#pragma once
// The video output's part of installVisual: the window (loaded on first use), what it answers on the
// console's hooks, the Media tab's panel and wheels, its keys and its menu entry.
class Console;
class Main;

void installVideoOutput(Console &console, Main &main);
