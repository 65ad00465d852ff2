#include "platform/ui/ConsoleApplication.h"
#include "platform/EngineLock.h"
#include <QAbstractEventDispatcher>
#include <QAbstractSlider>
#include <QEvent>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPointer>
#include <QThread>

namespace {
Q_LOGGING_CATEGORY(lcApplication, "calvero.application")

// The events during which widgets and OpenGL views paint and the window system is shown the result.
bool paints(QEvent::Type type)
{
    return type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::UpdateLater ||
           type == QEvent::Expose;
}

// Events by which widgets only lay themselves out, restyle or paint: their handlers read nothing of the
// engine (a window's resize, move, style and paint handlers keep to that), so inside a handler's
// let-go part they are sent without the lock. Shows, hides, activations, focus, timers, calls and
// input run the console's own handlers, which may read the engine: those take it.
bool onlyLaysOut(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::StyleChange:
    case QEvent::StyleAnimationUpdate:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::Create:
    case QEvent::Destroy:
    case QEvent::PlatformSurface:
    case QEvent::WinIdChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::ContentsRectChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::ToolTipChange:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::IconTextChange:
    case QEvent::ModifiedChange:
    case QEvent::EnabledChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::CursorChange:
    case QEvent::ThemeChange:
        return true;
    default:
        return false;
    }
}

// Qt's own item views lay out their items when they are shown (as many text layouts as rows): their
// show handler is layout. Only the classes themselves: a console class made from one may read the
// engine in its own.
bool itemViewLaysOut(const QObject *receiver, QEvent::Type type)
{
    if (type != QEvent::Show)
        return false;
    const QMetaObject *kind = receiver->metaObject();
    for (const QMetaObject *view : {&QListWidget::staticMetaObject, &QListView::staticMetaObject,
                                    &QTableWidget::staticMetaObject, &QTableView::staticMetaObject,
                                    &QTreeWidget::staticMetaObject, &QTreeView::staticMetaObject,
                                    &QHeaderView::staticMetaObject})
        if (kind == view)
            return true;
    return false;
}

// A menu bar opening a menu (a press on a title, or a move onto the next title while one is open) and a
// menu opening a sub-menu (its delay timer): building and showing the popup is window work, and no
// command runs from these (a command runs at a release or a key press). What the menu says while it
// opens (aboutToShow, aboutToHide) is the console's to answer: those handlers take the engine back
// themselves (EngineLock::asEnginePart).
bool opensAMenu(const QObject *receiver, QEvent::Type type)
{
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)
        return qobject_cast<const QMenuBar *>(receiver) != nullptr;
    return type == QEvent::Timer && qobject_cast<const QMenu *>(receiver) != nullptr;
}

// A key on an open menu that only moves in it, opens or closes a sub-menu, or goes to the next menu of
// the bar (a popup sized, built and shown, or hidden): window work, as a press on the bar is. A key that
// may run a command (Return, Enter or Space on a command's entry; a letter) holds the engine, as the
// command expects. While a popup is open the window system's key goes to its window, and on to it.
bool menuKeyOnlyMoves(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *menu = qobject_cast<const QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return menu->activeAction() && menu->activeAction()->menu();
    default:
        return false;
    }
}

// Qt's file list (a file dialog's, the 3D view's insert dialog's): what its reading thread found comes
// back as calls to the model, and its fetch and sort timers fire, each sorting rows, looking icons and
// types up and laying the views out. The console connects nothing of its own to the model: window
// work. Only the class itself, as for the item views.
bool listsFiles(const QObject *receiver)
{
    const QObject *model = qobject_cast<const QTimer *>(receiver) ? receiver->parent() : receiver;
    return model && model->metaObject() == &QFileSystemModel::staticMetaObject;
}

// Handlers of Qt's own that are window work wherever they run: from the loop, or sent on from a let-go
// part (the window system's key goes to the popup's window first, which hands it to the menu).
bool qtWindowWork(const QObject *receiver, const QEvent *event)
{
    return menuKeyOnlyMoves(event) || listsFiles(receiver);
}

// What a handler is, for the log of long holds: the event and its receiver.
QString describe(const QObject *receiver, const QEvent *event)
{
    QString text = QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty())
        text += QLatin1Char(' ') + receiver->objectName();
    const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    return text + QStringLiteral(" (%1)").arg(type ? QLatin1String(type) : QLatin1String("event"));
}

// A stretch held outside any handler or catch-up, told with the handler that comes next.
constexpr const char *OutsideHandlers =
    "the event loop's own work (or the start before the loop, or a handler before its nested loop) before";

// Deeper event loops than this (dialogs opened from dialogs) are treated as handlers: no letting go.
constexpr size_t LoopLevels = 64;

// Counts a notify() frame for as long as it lives.
struct Frame {
    int &depth;
    explicit Frame(int &d) : depth(d) { ++depth; }
    ~Frame() { --depth; }
    Frame(const Frame &) = delete;
    Frame &operator=(const Frame &) = delete;
};
} // namespace

ConsoleApplication::ConsoleApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_loopBase(LoopLevels, -1)
{
    m_lock = new EngineLock(this);
    m_lock->setObjectName(QStringLiteral("engineLock"));
    installNativeEventFilter(&m_obscured);
    installNativeEventFilter(&m_frames);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { eventLoopBlocks(); },
                Qt::DirectConnection);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { eventLoopAwake(); },
                Qt::DirectConnection);
    }
}

ConsoleApplication::~ConsoleApplication()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        disconnect(dispatcher, nullptr, this, nullptr);
    removeNativeEventFilter(&m_obscured);
    removeNativeEventFilter(&m_frames);
    // What is torn down after this (windows, the console) changes engine state: held to the end.
    m_lock->holdForUi();
}

EngineLock *ConsoleApplication::engineLockOf(QCoreApplication *application)
{
    auto *console = qobject_cast<ConsoleApplication *>(application);
    return console ? console->m_lock : nullptr;
}

bool ConsoleApplication::outOfSight(const QWidget &widget)
{
    auto *console = qobject_cast<ConsoleApplication *>(QCoreApplication::instance());
    return console ? console->m_obscured.outOfSight(widget) : !widget.updatesEnabled();
}

FrameExtents *ConsoleApplication::frameExtents()
{
    auto *console = qobject_cast<ConsoleApplication *>(QCoreApplication::instance());
    return console ? &console->m_frames : nullptr;
}

bool ConsoleApplication::isLoopDispatch()
{
    const int level = QThread::currentThread()->loopLevel();
    if (level < 1 || size_t(level) >= m_loopBase.size())
        return false;
    // The loops above this one have ended.
    for (size_t above = size_t(level) + 1; above < m_loopBase.size() && m_loopBase[above] >= 0; ++above)
        m_loopBase[above] = -1;
    return m_loopBase[size_t(level)] == m_depth;
}

// A loop's dispatcher speaks first from the depth the loop runs at: that depth is its own. A
// processEvents() called from inside a handler (deeper, the level unchanged) does not move it.
void ConsoleApplication::noteLoopLevel()
{
    const int level = QThread::currentThread()->loopLevel();
    if (level < 1 || size_t(level) >= m_loopBase.size())
        return;
    for (size_t above = size_t(level) + 1; above < m_loopBase.size() && m_loopBase[above] >= 0; ++above)
        m_loopBase[above] = -1;
    if (m_loopBase[size_t(level)] < 0)
        m_loopBase[size_t(level)] = m_depth;
}

void ConsoleApplication::catchUp()
{
    // What the clock left runs as a handler of its own: what it sends is sent from inside it. What held
    // the engine before it, since the last handler, is told as for a handler (dispatchHandler).
    const Frame frame(m_depth);
    if (m_lock->heldByUi() && m_lock->catchUpDue())
        if (const EngineLock::Held before = m_lock->takeHeld(); before.longestNs > m_lock->longHoldNs())
            m_lock->noteHeld(before, OutsideHandlers, QStringLiteral("the catch-ups of what the clock left"));
    m_lock->runCatchUps();
}

void ConsoleApplication::eventLoopBlocks()
{
    // Inside a paint or a handler's let-go part the lock is not held, and stays so.
    if (m_lock->letGoByScope())
        return;
    noteLoopLevel();
    m_lock->releaseForUi();
}

// A woken dispatcher that had let go of the lock leaves it so: what it does before the first handler
// (the window system's events read and turned into Qt's, Qt's own questions to the X server among
// them) needs no engine, and notify() takes the lock for that handler. One that held it (a nested
// loop inside a handler) gives the clock its turn here.
void ConsoleApplication::eventLoopAwake()
{
    if (m_lock->letGoByScope())
        return;
    noteLoopLevel();
    if (m_lock->heldByUi()) {
        m_lock->yieldToClock();
        catchUp();
    }
}

bool ConsoleApplication::notify(QObject *receiver, QEvent *event)
{
    if (!m_lock) // the application itself is still being made
        return QApplication::notify(receiver, event);
    if (QThread::currentThread() != thread()) {
        if (receiver && receiver->isWidgetType())
            crossThreadFault(receiver, event);
        return QApplication::notify(receiver, event);
    }
    if (m_obscured.holdsBack(receiver, event))
        return true;
    // A repaint carried out, or a window shown again. A widget's window counts its widgets' paint
    // events, not the request: a request for a widget that lies out of sight (beyond a scroll area's
    // view, say) paints nothing and shows nothing. A window of its own (no widget) paints on the
    // request itself. Moving values are a slider's (every progress shown is one) or anything of a
    // window shown again.
    switch (event->type()) {
    case QEvent::Paint:
        m_lock->noteShown(qobject_cast<const QAbstractSlider *>(receiver) != nullptr);
        break;
    case QEvent::Expose:
        m_lock->noteShown(true);
        break;
    case QEvent::UpdateRequest:
        if (!receiver->isWidgetType())
            m_lock->noteShown(true);
        break;
    case QEvent::Polish:
        // Labels (message boxes' and tool tips' too) show names and lines from show files: as text,
        // never read as markup, which would draw the pictures and read the files named in it. The
        // console writes no markup of its own.
        if (auto *label = qobject_cast<QLabel *>(receiver))
            label->setTextFormat(Qt::PlainText);
        break;
    default:
        break;
    }
    if (!m_lock->heldByUi() && m_lock->letGoByScope()) // sent from a handler's let-go part, or a paint
        return dispatchLetGo(receiver, event);
    const bool loop = isLoopDispatch();
    if (!m_lock->heldByUi() || (loop && (m_lock->clockWaiting() || m_lock->catchUpDue()))) {
        // The clock's frame and what it left come first; they may close the receiver.
        const QPointer<QObject> guard(receiver);
        if (m_lock->heldByUi())
            m_lock->yieldToClock();
        else
            m_lock->holdForUi();
        catchUp();
        if (!guard)
            return true;
    }
    if (paints(event->type()))
        return dispatchReleased(receiver, event, loop);
    if (!loop) {
        const Frame frame(m_depth);
        // The operator's press on a menu bar comes from the window system to the main window first,
        // which hands it on: the menu it opens is window work there too.
        if (event->spontaneous() && opensAMenu(receiver, event->type())) {
            const EngineLock::WindowWork opening;
            return QApplication::notify(receiver, event);
        }
        return QApplication::notify(receiver, event);
    }
    return dispatchHandler(receiver, event);
}

// One handler of the event loop, holding the lock: one that held it longer than a frame is told.
bool ConsoleApplication::dispatchHandler(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    // What held it since the last handler or catch-up ended is no handler's: the event loop's own work
    // (the window system's events read and sorted, other sources of the loop), or the program's start
    // before its loop, or the part of a handler before the nested loop this one runs in.
    if (const EngineLock::Held before = m_lock->takeHeld(); before.longestNs > m_lock->longHoldNs())
        m_lock->noteHeld(before, OutsideHandlers, QStringLiteral("a handler of ") + describe(receiver, event));
    const QPointer<QObject> guard(receiver);
    bool result = false;
    // A window resized or moved by the window system, a layout asked for: the same layout work a
    // let-go part sends without the lock (resize and move handlers read no engine, or take it back).
    if (opensAMenu(receiver, type) || onlyLaysOut(type) || qtWindowWork(receiver, event) ||
        (type == QEvent::DeferredDelete && EngineLock::tearsDownAsWindowWork(receiver))) {
        const Frame frame(m_depth);
        const EngineLock::WindowWork opening;
        result = QApplication::notify(receiver, event);
    } else {
        const Frame frame(m_depth);
        result = QApplication::notify(receiver, event);
    }
    if (const EngineLock::Held held = m_lock->takeHeld(); held.longestNs > m_lock->longHoldNs())
        m_lock->noteHeld(held, "a handler of", guard ? describe(guard, event) : QStringLiteral("event %1").arg(int(type)));
    return result;
}

// A paint, from the event loop or asked by a handler (repaint()), and everything it sends: without the
// lock. Painting reads only what the user-interface thread owns.
bool ConsoleApplication::dispatchReleased(QObject *receiver, QEvent *event, bool loop)
{
    bool result = false;
    {
        const Frame frame(m_depth);
        const EngineLock::Unlocked letGo;
        result = QApplication::notify(receiver, event);
    }
    if (loop)
        catchUp(); // what the clock left while the windows painted
    return result;
}

// Inside a let-go part: layout, style and paint events stay without the lock; any other event runs
// its handler holding it, as a handler of the loop would.
bool ConsoleApplication::dispatchLetGo(QObject *receiver, QEvent *event)
{
    const Frame frame(m_depth);
    if (onlyLaysOut(event->type()) || itemViewLaysOut(receiver, event->type()) || qtWindowWork(receiver, event))
        return QApplication::notify(receiver, event);
    const EngineLock::EnginePart engine;
    return QApplication::notify(receiver, event);
}

void ConsoleApplication::crossThreadFault(QObject *receiver, QEvent *event)
{
    if (!m_crossThreadLogged.exchange(true))
        qCCritical(lcApplication) << "a widget" << receiver->metaObject()->className() << receiver->objectName()
                                  << "was sent event" << event->type()
                                  << "from a thread other than the user-interface thread";
#ifndef NDEBUG
    qFatal("a widget was sent an event from a thread other than the user-interface thread");
#endif
}
