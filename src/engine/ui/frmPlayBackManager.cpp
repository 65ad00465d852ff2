#include "engine/ui/frmPlayBackManager.h"
#include "core/ui/FormPosition.h"
#include "core/ui/WindowPlacement.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackControl.h"
#include "platform/EngineLock.h"
#include "platform/Prompter.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QResizeEvent>
#include <QScreen>
#include <QSize>
#include <algorithm>

namespace {
// The area works out its scroll range again only when a shown window moves or resizes, or its
// viewport resizes: a window shown or hidden leaves the scroll bars as they were, so that they stayed
// after the last window reaching outside had gone. Telling the viewport its own size again makes the
// area measure its shown windows anew (and moves the view back when nothing is left to scroll to).
void measureShownWindows(QMdiArea *area)
{
    if (!area || !area->isVisible())
        return;
    QResizeEvent same(area->viewport()->size(), area->viewport()->size());
    QCoreApplication::sendEvent(area->viewport(), &same);
}

// Playback windows are reused, never closed by the operator: closing one only hides it.
class PlaybackSubWindow : public QMdiSubWindow
{
public:
    PlaybackSubWindow(Playback &playback, QWidget *parent) : QMdiSubWindow(parent), m_playback(playback) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        m_playback.hide();
    }
    // Shown or hidden with its playback (a page button's, by the clock) or by the window system's close;
    // not when the manager itself hides or is minimised.
    void showEvent(QShowEvent *event) override
    {
        QMdiSubWindow::showEvent(event);
        if (!event->spontaneous())
            measureShownWindows(mdiArea());
    }
    void hideEvent(QHideEvent *event) override
    {
        QMdiSubWindow::hideEvent(event);
        if (!event->spontaneous())
            measureShownWindows(mdiArea());
    }

private:
    Playback &m_playback;
};
const QString PlainStyle = QStringLiteral("#frmPlayBackControl { background-color: rgb(64, 64, 64); }");
} // namespace

frmPlayBackManager::frmPlayBackManager(PlaybackManager &manager, WindowPositionStore *positions, QWidget *parent,
                                       std::unique_ptr<PlaybackWindowLinks> links)
    : QMainWindow(parent), m_manager(manager), m_positions(positions),
      m_links(links ? std::move(links) : std::make_unique<PlaybackWindowLinks>()), m_area(new QMdiArea(this)),
      m_playbacksMenu(menuBar()->addMenu(QStringLiteral("&Playbacks")))
{
    setObjectName(QStringLiteral("frmPlayBackManager"));
    setWindowTitle(QStringLiteral("DMX Lighting Software"));
    setCentralWidget(m_area);
    // A playback window larger than the manager, or placed beyond its edge, is scrolled to.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_playbacksMenu->setObjectName(QStringLiteral("mnuPlaybacks"));
    connect(m_playbacksMenu, &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { fillPlaybacksMenu(); }));
    fillPlaybacksMenu();
    resize(900, 600);
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, m_positions);
    for (int i = 1; i <= m_manager.registry().DocumentCount(); ++i)
        addPlaybackWindow(i);
    connect(&m_manager.registry(), &PlaybackRegistry::playbackAdded, this, &frmPlayBackManager::addPlaybackWindow);
    connect(&m_manager.registry(), &PlaybackRegistry::playbacksCleared, this, &frmPlayBackManager::removePlaybackWindows);
    // The playback window the operator works in is the current playback of the main window's commands.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        for (const auto &[index, window] : m_windows)
            if (window == sub)
                if (frmPlayBackControl *control = playbackWindow(index))
                    control->Form_Activate();
    });
    // Only a window whose colour differs is restyled: a new style sheet polishes the window's whole
    // tree again, and this runs at every activation (a running button's window shown by the clock).
    // Every window is built plain, so an activation restyles two at most: the one that was active and
    // the one that is.
    connect(&m_manager.ticks(), &PlaybackTicks::backColorReset, this, [this] {
        const EngineLock::WindowWork restyle;
        for (auto &[index, sub] : m_windows)
            if (sub->widget()->styleSheet() != PlainStyle)
                sub->widget()->setStyleSheet(PlainStyle);
    });
}

frmPlayBackManager::~frmPlayBackManager()
{
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, m_positions);
    // The windows go with the area that holds them; the playbacks stay with the manager.
    m_windows.clear();
    m_links->managerUnloaded();
}

frmPlayBackControl *frmPlayBackManager::playbackWindow(int index) const
{
    QMdiSubWindow *sub = subWindow(index);
    return sub ? static_cast<frmPlayBackControl *>(sub->widget()) : nullptr;
}

QMdiSubWindow *frmPlayBackManager::subWindow(int index) const
{
    if (m_unbuilt.count(index))
        const_cast<frmPlayBackManager *>(this)->buildPlaybackWindow(index);
    const auto it = m_windows.find(index);
    return it == m_windows.end() ? nullptr : it->second;
}

void frmPlayBackManager::addPlaybackWindow(int index)
{
    Playback *playback = m_manager.registry().playbackAt(index);
    if (!playback || m_windows.count(index) || m_unbuilt.count(index))
        return;
    if (playback->isVisible()) {
        buildPlaybackWindow(index);
        return;
    }
    m_unbuilt.insert(index);
    connect(playback, &Playback::visibilityChanged, this, [this, index, playback](bool shown) {
        if (shown && m_unbuilt.count(index) && m_manager.registry().playbackAt(index) == playback)
            buildPlaybackWindow(index);
    });
}

void frmPlayBackManager::buildPlaybackWindow(int index)
{
    m_unbuilt.erase(index);
    Playback *playback = m_manager.registry().playbackAt(index);
    if (!playback || m_windows.count(index))
        return;
    auto *sub = new PlaybackSubWindow(*playback, m_area);
    auto *window = new frmPlayBackControl(*playback, sub, m_links.get());
    // Plain from the start: polished once, in its own colour, and never restyled by an activation of
    // another playback's window.
    window->setStyleSheet(PlainStyle);
    connect(window, &frmPlayBackControl::arrangeRequested, this, &frmPlayBackManager::Arrange);
    sub->setWidget(window);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    m_area->addSubWindow(sub);
    connect(window, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    sub->setWindowTitle(window->windowTitle());
    connect(playback, &Playback::visibilityChanged, sub, [this, index] { showAsItsPlayback(index); });
    connect(playback, &Playback::activateRequested, sub, [this, sub] { showWhole(sub); });
    // Its own size where the manager has the room, else the manager's, never below the size at which
    // every control shows whole.
    sub->resize(sub->sizeHint().boundedTo(m_area->contentsRect().size()).expandedTo(wholeSize(sub)));
    m_windows[index] = sub;
    showAsItsPlayback(index);
    emit playbackWindowBuilt(sub);
}

// A playback shown or hidden (by the clock's news: a running button's hidden playback) shows or
// hides its window with the lock let go: a window shown is laid out, polished and activated, and the
// light does not wait for that.
void frmPlayBackManager::showAsItsPlayback(int index)
{
    const auto it = m_windows.find(index);
    Playback *playback = m_manager.registry().playbackAt(index);
    if (it == m_windows.end() || !playback)
        return;
    const bool visible = playback->isVisible();
    const EngineLock::WindowWork showOrHide;
    it->second->setVisible(visible);
}

// A playback window's controls with its title bar and frame.
QSize frmPlayBackManager::wholeSize(const QMdiSubWindow *sub)
{
    const auto *window = static_cast<const frmPlayBackControl *>(sub->widget());
    return window->smallestWholeSize() + (sub->sizeHint() - window->sizeHint());
}

// A playback window the operator asks for (the Playbacks menu, Load Sequence..., a submaster's menu)
// comes forward whole, with the manager: where it opened in a manager too small for it (a small screen leaves the
// manager little room), the manager makes room first, and the window moves inside the manager's area.
// Running playbacks that the clock shows leave the manager as it is.
void frmPlayBackManager::showWhole(QMdiSubWindow *sub)
{
    makeRoomFor(sub);
    const QSize area = m_area->contentsRect().size();
    QRect place = sub->geometry();
    place.moveTo(std::max(0, std::min(place.left(), area.width() - place.width())),
                 std::max(0, std::min(place.top(), area.height() - place.height())));
    sub->move(place.topLeft());
    m_area->setActiveSubWindow(sub);
    // Over the windows it may now reach into (the button pages), as a window asked for comes forward.
    if (isVisible())
        raise();
}

// The manager grows by what it lacks, keeping the corner of the screen it stands in: toward the left
// and up, below the main window while the screen has the room, never beyond the screen. A window kept
// on top (the fixture list) would cover part of it: the manager then stands below that window when
// the room there is enough, else beside it on its left.
void frmPlayBackManager::makeRoomFor(const QMdiSubWindow *sub)
{
    const QSize lacking = (wholeSize(sub) - m_area->contentsRect().size()).expandedTo(QSize(0, 0));
    const QScreen *screen = this->screen();
    if (lacking.isNull() || !isVisible() || WindowPlacement::isMaximised(this) || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    int top = available.top();
    if (const QWidget *main = parentWidget(); main && main->isVisible()) {
        const int belowMain = main->frameGeometry().bottom() + 1;
        if (available.bottom() + 1 - belowMain >= frame.height() + lacking.height())
            top = belowMain;
    }
    const QRect free(available.left(), top, available.width(), available.bottom() + 1 - top);
    QRect wanted = frame.adjusted(-lacking.width(), -lacking.height(), 0, 0);
    wanted.moveTo(std::max(wanted.left(), free.left()), std::max(wanted.top(), free.top()));
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == this || !other->isVisible() || !other->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
            !other->frameGeometry().intersects(wanted))
            continue;
        const QRect cover = other->frameGeometry();
        if (free.bottom() - cover.bottom() >= wanted.height())
            wanted.moveTop(cover.bottom() + 1);
        else
            wanted.moveRight(cover.left() - 1);
        wanted.moveLeft(std::max(wanted.left(), free.left()));
    }
    wanted = wanted.intersected(free);
    resize(wanted.size() - (frame.size() - size()));
    move(wanted.topLeft()); // the frame's corner
}

void frmPlayBackManager::removePlaybackWindows()
{
    // Later, not now: the playbacks can be closed from inside a click on one of these windows (a
    // step command run by GO).
    for (auto &[index, sub] : m_windows) {
        sub->hide();
        m_area->removeSubWindow(sub);
        sub->deleteLater();
    }
    m_windows.clear();
    m_unbuilt.clear();
}

void frmPlayBackManager::Arrange(int mode)
{
    if (mode == 0)
        m_area->cascadeSubWindows();
    else
        m_area->tileSubWindows();
}

void frmPlayBackManager::fillPlaybacksMenu()
{
    m_playbacksMenu->clear();
    for (int i = 1; i <= m_manager.registry().DocumentCount(); ++i) {
        Playback *p = m_manager.registry().playbackAt(i);
        const QString title = p->caption().isEmpty() ? p->originalHeading.trimmed() : p->caption();
        QAction *entry = m_playbacksMenu->addAction(title);
        entry->setCheckable(true);
        entry->setChecked(p->isVisible());
        const int number = p->myPlaybackNumber;
        connect(entry, &QAction::triggered, this, [this, number](bool shown) {
            if (shown)
                m_manager.commands().showPlayback(number);
            else
                m_manager.commands().hidePlayback(number);
        });
    }
    m_playbacksMenu->addSeparator();
    QAction *add = m_playbacksMenu->addAction(QStringLiteral("New Playback"));
    add->setObjectName(QStringLiteral("mnuNewPlayback"));
    connect(add, &QAction::triggered, this, [this] { m_manager.commands().clkAddPlaybackControl(0, false, true, false); });
    QAction *load = m_playbacksMenu->addAction(QStringLiteral("Load Sequence..."));
    load->setObjectName(QStringLiteral("mnuLoadSequence"));
    connect(load, &QAction::triggered, this, &frmPlayBackManager::mnuLoadSequence_Click);
}

void frmPlayBackManager::mnuLoadSequence_Click()
{
    const std::optional<QString> file = m_manager.prompter().openFileName(
        QStringLiteral("Load Sequence"), m_links->sequenceFolder(), QStringLiteral("Sequence files (*.ASQ *.asq)"));
    if (!file || file->isEmpty())
        return; // cancelled: nothing changes
    int doc = 0;
    const int number = m_manager.commands().loadSequenceInDoc(doc, *file, false, false, 100);
    m_manager.commands().showPlayback(number);
}

void frmPlayBackManager::closeEvent(QCloseEvent *event)
{
    // The manager is never closed by itself: the program's exit questions come instead.
    event->ignore();
    m_links->exitProgram();
}
