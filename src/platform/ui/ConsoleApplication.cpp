#include "platform/ui/ConsoleApplication.h"
#include "platform/EngineLock.h"
#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QLoggingCategory>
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
    // What is torn down after this (windows, the console) changes engine state: held to the end.
    m_lock->holdForUi();
}

EngineLock *ConsoleApplication::engineLockOf(QCoreApplication *application)
{
    auto *console = qobject_cast<ConsoleApplication *>(application);
    return console ? console->m_lock : nullptr;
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
    // What the clock left runs as a handler of its own: what it sends is sent from inside it.
    const Frame frame(m_depth);
    m_lock->runCatchUps();
}

void ConsoleApplication::eventLoopBlocks()
{
    if (m_paintDepth > 0)
        return;
    noteLoopLevel();
    m_lock->releaseForUi();
}

void ConsoleApplication::eventLoopAwake()
{
    if (m_paintDepth > 0)
        return;
    noteLoopLevel();
    if (m_lock->heldByUi())
        m_lock->yieldToClock();
    else
        m_lock->holdForUi();
    catchUp();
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
    if (m_paintDepth > 0) { // sent by a paint that let go of the lock
        const Frame frame(m_depth);
        return QApplication::notify(receiver, event);
    }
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
    if (loop && paints(event->type()))
        return dispatchReleased(receiver, event);
    const Frame frame(m_depth);
    return QApplication::notify(receiver, event);
}

bool ConsoleApplication::dispatchReleased(QObject *receiver, QEvent *event)
{
    bool result = false;
    {
        const Frame paint(m_paintDepth);
        const Frame frame(m_depth);
        m_lock->releaseForUi();
        result = QApplication::notify(receiver, event);
        m_lock->holdForUi();
    }
    catchUp(); // what the clock left while the windows painted
    return result;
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
