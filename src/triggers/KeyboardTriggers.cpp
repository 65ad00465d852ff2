#include "triggers/KeyboardTriggers.h"
#include "pages/SequencePages.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutBindings.h"
#include "triggers/ShortcutNames.h"

namespace {
const QString Latch = QStringLiteral("1");
const QString Bump = QStringLiteral("0");
} // namespace

// What a key is bound to on the page shown: a button of that page, else a page; `bound` is false
// for a key that is neither (it goes on to the keyboard commands).
KeyboardTriggers::KeyBinding KeyboardTriggers::binding(int keyCode) const
{
    KeyBinding b;
    const QString key = ShortcutNames::keyName(keyCode);
    if (key.isEmpty())
        return b;
    const ShortcutFile file = m_bindings.keyboardFile();
    b.button = file.read(key, m_pages.currentPage);
    b.page = file.read(key, QStringLiteral("PageName"));
    b.bound = !b.button.isEmpty() || !b.page.isEmpty();
    if (!b.button.isEmpty())
        b.latch = file.read(key, QStringLiteral("Trigger") + b.button, Latch).trimmed();
    return b;
}

bool KeyboardTriggers::Form_KeyDown(int keyCode, int shift)
{
    const KeyBinding b = binding(keyCode);
    if (!b.bound)
        return false;
    if (b.button.isEmpty()) {
        m_bindings.openPage(b.page);
        return true;
    }
    const QString &button = b.button;
    const QString &latch = b.latch;
    int index = 0;
    if (latch.isEmpty() || latch == Latch)
        index = firstButton(button, {});
    else if (latch == Bump)
        index = firstButton(button, QStringLiteral("off"));
    if (index > 0)
        press(index, shift != 0 ? StackY : ReleaseY);
    return true;
}

bool KeyboardTriggers::Form_KeyUp(int keyCode, int /*shift*/)
{
    const KeyBinding b = binding(keyCode);
    if (!b.bound)
        return false;
    if (b.button.isEmpty() || b.latch != Bump)
        return true;
    if (const int index = firstButton(b.button, QStringLiteral("on")); index > 0)
        press(index, BumpReleaseY);
    return true;
}

void KeyboardTriggers::pressActivePageButton()
{
    m_pages.pressActivePageButton();
}

// The first button of the page shown with that name whose state text ends in tagEnd (any state
// when empty); 0 when none.
int KeyboardTriggers::firstButton(const QString &name, const QString &tagEnd) const
{
    for (int i = 1; i <= m_pages.currentPageButtonCount && i <= SequencePages::ButtonSlots; ++i) {
        const PageButtonState &b = m_pages.button(i);
        if (b.name == name && (tagEnd.isEmpty() || b.tag.endsWith(tagEnd)))
            return i;
    }
    return 0;
}

void KeyboardTriggers::press(int index, double y)
{
    m_presses.cmdSequence_MouseUp(index, 1, 0, 0, y);
    m_presses.endHold();
}
