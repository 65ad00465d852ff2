#pragma once
// The LED matrices: the matrix addressing window, opened by the patch after a new matrix and by
// the layout window's "Edit Matrix", and the cell geometry shared with the matrix editor.
class Console;
class Main;

void installMatrix(Console &console, Main &main);
