#pragma once
// The one place the console's windows hand their keys to: a window registers with the route its
// keys take, and the router turns each Qt key event into the virtual-key code and 1/2/4 modifier
// mask the keyboard commands and the stored shortcut files use. A held key acts once: the key
// repeat's presses and releases are passed over, so Space strobes once and releases once.
//
// Routes:
//  - Direct: the keyboard commands (Main.Keyshortcuts / keyshortcutsup) at once.
//  - ThroughPages: the button pages see the key first; a key no button or page takes runs the
//    keyboard commands.
//  - PlaybackWindow: presses as ThroughPages; a release runs the release commands first and is then
//    offered to the button pages as well.
// The button pages register their own handling with setPageKeys (one router, not two).
//
// A key typed into a text entry of a registered window is typing, not a command. The router looks for
// the nearest registered window above the widget that has the focus and stops at the first window
// of the console's own that is not registered: a window opened over a registered one (a question,
// the preferences, an editor) keeps its keys, so its Space or Delete never strobes or blacks the
// stage out. A window that passes its keys on itself (the fixture layout) is not registered, so no
// key runs twice. The main window's scene box is the exception the keyboard commands know
// themselves (sequenceDetailsEditing).
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class KeyCommands;
class PageKeyHandling;
class QKeyEvent;
class QWidget;

class KeyRouter : public QObject
{
    Q_OBJECT
public:
    enum class Route { Direct, ThroughPages, PlaybackWindow };
    // A window's own say over a key (virtual-key code, mask): false keeps the key for the window.
    using Filter = std::function<bool(int keyCode, int shift)>;

    KeyRouter(KeyCommands &commands, std::function<PageKeyHandling &()> pages, QObject *parent = nullptr);
    ~KeyRouter() override;

    void registerWindow(QWidget *window, Route route, Filter filter = {});
    void unregisterWindow(QWidget *window);
    bool isRegistered(const QWidget *window) const;

    // The same as a key event of a window of that route, for callers that hold codes already.
    void keyDown(int keyCode, int shift, Route route);
    void keyUp(int keyCode, int shift, Route route);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Registration {
        QPointer<QWidget> window;
        Route route;
        Filter filter;
    };
    const Registration *registrationOf(QObject *receiver) const;
    bool handle(QObject *receiver, QKeyEvent &event);

    KeyCommands &m_commands;
    std::function<PageKeyHandling &()> m_pages;
    std::vector<Registration> m_windows;
};
