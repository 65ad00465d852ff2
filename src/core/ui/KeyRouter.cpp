#include "core/ui/KeyRouter.h"
#include "core/KeyCommands.h"
#include "core/PageKeyHandling.h"
#include "core/VirtualKeys.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace {
bool isTextEntry(const QObject *receiver)
{
    return qobject_cast<const QLineEdit *>(receiver) || qobject_cast<const QTextEdit *>(receiver)
           || qobject_cast<const QPlainTextEdit *>(receiver) || qobject_cast<const QAbstractSpinBox *>(receiver);
}

// A key event reaches the focus widget first (the window itself when nothing in it has the focus)
// and then, while nobody takes it, each parent; only the first delivery counts.
bool isFirstDelivery(const QObject *receiver)
{
    const auto *w = qobject_cast<const QWidget *>(receiver);
    if (!w)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == w->window())
        return w == focus;
    return w->isWindow();
}
} // namespace

KeyRouter::KeyRouter(KeyCommands &commands, std::function<PageKeyHandling &()> pages, QObject *parent)
    : QObject(parent), m_commands(commands), m_pages(std::move(pages))
{
    qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyRouter::registerWindow(QWidget *window, Route route, Filter filter)
{
    unregisterWindow(window);
    m_windows.push_back({window, route, std::move(filter)});
}

void KeyRouter::unregisterWindow(QWidget *window)
{
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [window](const Registration &r) { return !r.window || r.window == window; }),
                    m_windows.end());
}

bool KeyRouter::isRegistered(const QWidget *window) const
{
    return std::any_of(m_windows.begin(), m_windows.end(), [window](const Registration &r) { return r.window == window; });
}

void KeyRouter::keyDown(int keyCode, int shift, Route route)
{
    const auto code = int16_t(keyCode), mask = int16_t(shift);
    if (route == Route::Direct || !m_pages().Form_KeyDown(keyCode, shift))
        m_commands.Keyshortcuts(code, mask);
}

void KeyRouter::keyUp(int keyCode, int shift, Route route)
{
    const auto code = int16_t(keyCode), mask = int16_t(shift);
    if (route == Route::Direct) {
        m_commands.keyshortcutsup(code, mask);
        return;
    }
    // A playback window runs the release commands before the pages see the key, whether or not a
    // button takes it; one that no button takes then runs them a second time, as it always has.
    if (route == Route::PlaybackWindow)
        m_commands.keyshortcutsup(code, mask);
    if (!m_pages().Form_KeyUp(keyCode, shift))
        m_commands.keyshortcutsup(code, mask);
}

const KeyRouter::Registration *KeyRouter::registrationOf(QObject *receiver) const
{
    // The nearest registered window at or above the receiver: a playback window inside the
    // manager takes its own route.
    for (auto *w = qobject_cast<QWidget *>(receiver); w; w = w->parentWidget()) {
        for (const Registration &r : m_windows)
            if (r.window == w)
                return &r;
        // A window of its own that is not registered (a question, the preferences, an editor) keeps
        // its keys: the Space that presses a question's OK must not strobe, nor its Delete black the
        // stage out. A window that hands its keys on itself (the fixture layout) is not counted twice.
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

bool KeyRouter::handle(QObject *receiver, QKeyEvent &event)
{
    const Registration *r = registrationOf(receiver);
    if (!r || event.isAutoRepeat() || !isFirstDelivery(receiver) || isTextEntry(receiver))
        return false;
    const int code = VirtualKeys::fromQtKey(event.key(), event.modifiers());
    const int shift = VirtualKeys::shiftMask(event.modifiers());
    if (code == 0 || (r->filter && !r->filter(code, shift)))
        return false;
    if (event.type() == QEvent::KeyPress)
        keyDown(code, shift, r->route);
    else
        keyUp(code, shift, r->route);
    // The window still sees its key (its own handlers come after the preview).
    return false;
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        handle(watched, *static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}
