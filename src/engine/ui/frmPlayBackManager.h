#pragma once
// The playback manager window: the frame that holds the playback windows. Its playbacks and its
// clock live in the PlaybackManager; the window shows one frmPlayBackControl per playback, made
// when the playback is made and hidden or shown with it.
#include "engine/ui/PlaybackWindowLinks.h"
#include <QMainWindow>
#include <map>
#include <memory>

class PlaybackManager;
class Playback;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class WindowPositionStore;
class frmPlayBackControl;

class frmPlayBackManager : public QMainWindow
{
    Q_OBJECT
public:
    // links: what the windows ask of the main window (nullptr: nothing, and no settings kept).
    frmPlayBackManager(PlaybackManager &manager, WindowPositionStore *positions, QWidget *parent = nullptr,
                       std::unique_ptr<PlaybackWindowLinks> links = nullptr);
    ~frmPlayBackManager() override;

    PlaybackManager &manager() const { return m_manager; }
    // The window of the playback at list index (nullptr when none).
    frmPlayBackControl *playbackWindow(int index) const;
    QMdiSubWindow *subWindow(int index) const;


    // The "Playbacks" menu: one entry per playback window (ticked while shown; choosing one shows or
    // hides it), "New Playback" and "Load Sequence...".
    QMenu *playbacksMenu() const { return m_playbacksMenu; }
    // What the playback windows reach beyond their playbacks; set before the windows are used.
    PlaybackWindowLinks &windowLinks() { return *m_links; }
    // 0 cascades the playback windows, 1 tiles them.
    void Arrange(int mode);
    void fillPlaybacksMenu();
    void mnuLoadSequence_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addPlaybackWindow(int index);
    void removePlaybackWindows();

    PlaybackManager &m_manager;
    WindowPositionStore *m_positions;
    std::unique_ptr<PlaybackWindowLinks> m_links;
    QMdiArea *m_area;
    QMenu *m_playbacksMenu;
    std::map<int, QMdiSubWindow *> m_windows;
};
