#include "engine/ui/frmPlayBackManager.h"
#include "core/ui/FormPosition.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackControl.h"
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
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

private:
    Playback &m_playback;
};
} // namespace

frmPlayBackManager::frmPlayBackManager(PlaybackManager &manager, WindowPositionStore *positions, QWidget *parent)
    : QMainWindow(parent), m_manager(manager), m_positions(positions), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmPlayBackManager"));
    setWindowTitle(QStringLiteral("DMX Lighting Software"));
    setCentralWidget(m_area);
    resize(900, 600);
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, m_positions);
    for (int i = 1; i <= m_manager.DocumentCount(); ++i)
        addPlaybackWindow(i);
    connect(&m_manager, &PlaybackManager::playbackAdded, this, &frmPlayBackManager::addPlaybackWindow);
    connect(&m_manager, &PlaybackManager::playbacksCleared, this, &frmPlayBackManager::removePlaybackWindows);
    connect(&m_manager, &PlaybackManager::backColorReset, this, [this] {
        for (auto &[index, sub] : m_windows)
            sub->widget()->setStyleSheet(QStringLiteral("background-color: rgb(64, 64, 64);"));
    });
}

frmPlayBackManager::~frmPlayBackManager()
{
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, m_positions);
    // The windows go; the playbacks stay with the manager.
    removePlaybackWindows();
    unloaded();
}

frmPlayBackControl *frmPlayBackManager::playbackWindow(int index) const
{
    QMdiSubWindow *sub = subWindow(index);
    return sub ? static_cast<frmPlayBackControl *>(sub->widget()) : nullptr;
}

QMdiSubWindow *frmPlayBackManager::subWindow(int index) const
{
    const auto it = m_windows.find(index);
    return it == m_windows.end() ? nullptr : it->second;
}

void frmPlayBackManager::addPlaybackWindow(int index)
{
    Playback *playback = m_manager.playbackAt(index);
    if (!playback || m_windows.count(index))
        return;
    auto *sub = new PlaybackSubWindow(*playback, m_area);
    auto *window = new frmPlayBackControl(*playback, sub);
    sub->setWidget(window);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    m_area->addSubWindow(sub);
    connect(window, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    sub->setWindowTitle(window->windowTitle());
    connect(playback, &Playback::visibilityChanged, sub, &QWidget::setVisible);
    connect(playback, &Playback::activateRequested, sub, [this, sub] { m_area->setActiveSubWindow(sub); });
    sub->setVisible(playback->isVisible());
    m_windows[index] = sub;
}

void frmPlayBackManager::removePlaybackWindows()
{
    for (auto &[index, sub] : m_windows) {
        m_area->removeSubWindow(sub);
        delete sub;
    }
    m_windows.clear();
}

void frmPlayBackManager::closeEvent(QCloseEvent *event)
{
    // The manager is never closed by itself: the program's exit questions come instead.
    event->ignore();
    closeProgram();
}
