/*
 * Both ways in, by box name and by step cell, end in open(), which aims, empties, shows and raises
 * the single keypad. The step-cell way then moves the shown window to the pointer.
 */
#include "programming/ui/KeyPadLauncher.h"
#include "core/ui/WindowPlacement.h"
#include "programming/ui/frmKeyPad.h"
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

KeyPadLauncher::KeyPadLauncher(const KeyPadTargets::Links &links, PlaybackProgramming &programming,
                               HookRegistry &hooks, QWidget &window)
    : QObject(&window), m_targets(links, programming, hooks), m_window(window),
      m_registration(hooks.install<KeyPadOpener>(*this))
{
}

QWidget *KeyPadLauncher::showKeyPad(const QString &textBoxName, int index)
{
    return open({textBoxName, index, 0, 0});
}

frmKeyPad *KeyPadLauncher::showForStepCell(int playback, int step, int column)
{
    // The grid column travels as the target's index; playback and step are filled only here, where
    // showKeyPad passes 0 for both.
    frmKeyPad *keyPad = open({QStringLiteral("theGrid"), column, playback, step});
    // At the pointer, as far as the screen lets it: from a low row of the grid it would reach below
    // the screen, from the right-hand columns past its edge.
    const QPoint pointer = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(pointer);
    // No screen holds the pointer: the keypad's own screen sets the bounds, and without that one
    // too the pointer position is used as it is.
    if (!screen)
        screen = keyPad->screen();
    QRect pad = keyPad->frameGeometry();
    pad.moveTopLeft(pointer);
    keyPad->move(screen ? WindowPlacement::wholeOnScreen(pad, screen->availableGeometry()).topLeft() : pointer);
    return keyPad;
}

frmKeyPad *KeyPadLauncher::keyPad() const
{
    return m_keyPad;
}

frmKeyPad *KeyPadLauncher::open(const KeyPadTargets::Target &target)
{
    // The QPointer turns null if the window is destroyed, so the next opening builds a new one.
    if (!m_keyPad)
        m_keyPad = new frmKeyPad(m_targets, &m_window);
    m_keyPad->setTarget(target);
    m_keyPad->txtValue()->clear();
    m_keyPad->show();
    m_keyPad->raise();
    m_keyPad->activateWindow();
    return m_keyPad;
}
