#pragma once
// A dialog's row of buttons at its right edge (OK / Cancel, Back / Next), in the order given.
#include <initializer_list>

class QHBoxLayout;
class QWidget;

QHBoxLayout *buttonRowAtRight(std::initializer_list<QWidget *> buttons);
