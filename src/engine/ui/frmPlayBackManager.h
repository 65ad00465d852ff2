#pragma once
// The playback manager window: the frame that holds the playback windows. Its playbacks and its
// clock live in the PlaybackManager; the window shows one frmPlayBackControl per playback, hidden or
// shown with it. A playback made hidden gets its window when it is first shown or asked for: start-up
// makes eight hidden playbacks (twice, around the show load), and building their windows would hold
// up the console's first frame.
#include "engine/ui/PlaybackWindowLinks.h"
#include <QMainWindow>
#include <map>
#include <memory>
#include <set>

class PlaybackManager;
class Playback;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSize;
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
    // The window of the playback at list index (nullptr when none); built now if it was not yet.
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

signals:
    // A playback window was built in the manager.
    void playbackWindowBuilt(QWidget *window);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addPlaybackWindow(int index);
    void buildPlaybackWindow(int index);
    void showAsItsPlayback(int index);
    void removePlaybackWindows();
    static QSize wholeSize(const QMdiSubWindow *sub);
    void showWhole(QMdiSubWindow *sub);
    void makeRoomFor(const QMdiSubWindow *sub);

    PlaybackManager &m_manager;
    WindowPositionStore *m_positions;
    std::unique_ptr<PlaybackWindowLinks> m_links;
    QMdiArea *m_area;
    QMenu *m_playbacksMenu;
    std::map<int, QMdiSubWindow *> m_windows;
    std::set<int> m_unbuilt; // list indexes of hidden playbacks whose windows are made on first showing
};
