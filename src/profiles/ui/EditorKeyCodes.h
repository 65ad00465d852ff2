#pragma once
// The key codes the editor's handlers expect: digits 48..57 on the main keyboard and 96..105 on
// the keypad, Tab 9, Enter 13, letters 65..90; any other key gets a code that is none of those.
#include <QKeyEvent>

inline int editorKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0);
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return 9;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Delete)
        return 46;
    return 255;
}
