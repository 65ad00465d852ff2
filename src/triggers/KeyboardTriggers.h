#pragma once
// The keyboard side of the button pages: every registered window's key-down and key-up reach
// Form_KeyDown / Form_KeyUp through the main window's key router (the router drops the key repeat,
// so a held latch key toggles its button once, and a held bump key starts it once). A key bound to
// a button of the page shown presses it, one bound to a page opens that page; only a key bound to
// neither goes on to the console's keyboard commands.
//
// Latch keys ("1") press on key-down: plain at Y 0 (the other buttons of the group go), with Shift,
// Ctrl or Alt at Y 1200 (stacked). Bump keys ("0") start their button on key-down when it is off and
// release it on key-up at Y 1600. Any other flag makes the key do nothing for that button.
#include "core/PageKeyHandling.h"
#include <QString>

class ButtonPresses;
class SequencePages;
class ShortcutBindings;

class KeyboardTriggers : public PageKeyHandling
{
public:
    static constexpr double StackY = 1200, ReleaseY = 0, BumpReleaseY = 1600;

    KeyboardTriggers(SequencePages &pages, ShortcutBindings &bindings, ButtonPresses &presses)
        : m_pages(pages), m_bindings(bindings), m_presses(presses)
    {
    }

    // True when a button or a page took the key (the keyboard commands are then not run).
    bool Form_KeyDown(int keyCode, int shift) override;
    bool Form_KeyUp(int keyCode, int shift) override;
    void pressActivePageButton() override;

private:
    struct KeyBinding {
        bool bound = false;
        QString button, page, latch;
    };
    KeyBinding binding(int keyCode) const;
    int firstButton(const QString &name, const QString &tagEnd) const;
    void press(int index, double y);

    SequencePages &m_pages;
    ShortcutBindings &m_bindings;
    ButtonPresses &m_presses;
};
