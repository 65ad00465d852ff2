#pragma once
// The program-wide record of the one window whose scroll bars get the console's own colouring.
// The colouring itself is done by the style sheet, so hooking only keeps the record (and the
// warning against hooking twice); nothing is put between the window and its events.
#include <QString>

class Prompter;
class QWidget;

namespace hookModule {

inline const QString HookTwiceMessage =
    QStringLiteral("Don't hook it twice without unhooking, or you will be unable to unhook it.");

bool isHooked();
QWidget *hookedWindow();
void setHookedWindow(QWidget *window);

// Hooks the recorded window; while one is hooked it warns (through the prompter, when given) and
// changes nothing.
void hookWindow(Prompter *prompter = nullptr);
// Ends the hook; without one it does nothing.
void unhookWindow();

} // namespace hookModule
