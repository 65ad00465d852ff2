#pragma once
// Puts the button pages into the running console: the pages model (a child of the console), its
// answers to the playbacks (refreshPageOnly, the multi list, the tempo scope, the fade-out bar) and
// to the show-file flows, the "Sequence Shortcuts" window below the top bar's place, opened at
// start-up and from View › "Sequence Shortcuts".
class Console;
class Main;

void installPages(Console &console, Main &main);
