/*
 * Hides the pointer with one blank override cursor. Qt stacks override cursors, so m_hidden pairs
 * each set with one restore, the destructor included.
 */
#include "patch/PointerVisibility.h"
#include <QCursor>
#include <QGuiApplication>

PointerVisibility::~PointerVisibility()
{
    ShowMouse();
}

void PointerVisibility::HideMouse()
{
    if (m_hidden || !QGuiApplication::instance())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    m_hidden = true;
}

void PointerVisibility::ShowMouse()
{
    if (!m_hidden)
        return;
    if (QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
    m_hidden = false;
}
