#pragma once
// The record of the one window whose scroll bars get the console's own colouring (one per console,
// kept by WindowHelpers). The colouring itself is done by the style sheet, so hooking only keeps the
// record (and the warning against hooking twice); nothing is put between the window and its events.
#include <QPointer>
#include <QString>
#include <QWidget>

class Prompter;

class hookModule
{
public:
    static inline const QString HookTwiceMessage =
        QStringLiteral("Don't hook it twice without unhooking, or you will be unable to unhook it.");

    bool isHooked() const { return m_hooked; }
    QWidget *hookedWindow() const { return m_window; }
    void setHookedWindow(QWidget *window) { m_window = window; }

    // Hooks the recorded window; while one is hooked it warns (through the prompter, when given) and
    // changes nothing.
    void hookWindow(Prompter *prompter = nullptr);
    // Ends the hook; without one it does nothing.
    void unhookWindow() { m_hooked = false; }

private:
    bool m_hooked = false;
    QPointer<QWidget> m_window;
};
