/*
 * Builds the bindings first, because the keyboard and MIDI handlers are constructed with them,
 * then installs the key handling and the bindings as hooks.
 */
#include "triggers/ShortcutTriggers.h"
#include "triggers/ButtonPresses.h"

ShortcutTriggers::ShortcutTriggers(SequencePages &pages, ButtonPresses &presses, HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_presses(presses), m_bindings(pages), m_keyboard(pages, m_bindings, presses), m_midi(pages, m_bindings, presses, hooks),
      m_keys(hooks.install<PageKeyHandling>(m_keyboard)), m_bindingPort(hooks.install<ShortcutBindingPort>(m_bindings))
{
    setObjectName(QStringLiteral("shortcutTriggers"));
}
