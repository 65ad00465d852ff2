// The playback window's four views (fixed sizes in twips), the shortcut panel's place in them, the
// settings the window keeps in ruz.ini, and what activating the window does.
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackControl.h"
#include "platform/Twips.h"
#include "platform/EngineLock.h"
#include <QFrame>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>

namespace {
// The active window's colour (0xBBGGRR 16576: red 192, green 64, blue 0).
const char *const ActiveStyle = "#frmPlayBackControl { background-color: rgb(192, 64, 0); }";
} // namespace

PlaybackWindowSettings::View frmPlayBackControl::view() const
{
    return PlaybackWindowSettings::viewOf(m_playback.viewWide, m_playback.viewShort);
}

// The window as the operator sees it: the manager's sub-window around this widget when there is one.
QWidget *frmPlayBackControl::frameWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sub ? static_cast<QWidget *>(sub) : this;
}

const QWidget *frmPlayBackControl::frameWindow() const
{
    return const_cast<frmPlayBackControl *>(this)->frameWindow();
}

QRect frmPlayBackControl::geometryTwips() const
{
    const QRect g = frameWindow()->geometry();
    return {int(Twips::fromPixels(g.x())), int(Twips::fromPixels(g.y())), int(Twips::fromPixels(g.width())),
            int(Twips::fromPixels(g.height()))};
}

void frmPlayBackControl::setViewMode(int mode)
{
    if (mode < 1 || mode > 4)
        return;
    m_playback.viewWide = mode == 2 || mode == 4;
    m_playback.viewShort = mode == 3 || mode == 4;
    applyViewMode();
}

void frmPlayBackControl::clkShowShortcuts_Click()
{
    m_playback.showPlaybackShortcuts = !m_playback.showPlaybackShortcuts;
    if (m_playback.showPlaybackShortcuts)
        loadShortcutsOnFrame();
    applyViewMode();
}

// The step-list item hands its place to the shortcut panel when it was ticked, and takes it back
// from the panel otherwise.
void frmPlayBackControl::clkDisplaySequence_Click()
{
    // Ticked as it was before this click (the menu has already toggled its own tick).
    const bool ticked = view() == PlaybackWindowSettings::View::StepList && !m_playback.showPlaybackShortcuts;
    m_playback.showPlaybackShortcuts = ticked;
    if (!ticked)
        loadShortcutsOnFrame();
    setViewMode(2);
}

// The chosen view takes its size at once and the window stays where and as it was shown.
void frmPlayBackControl::applyViewMode()
{
    QWidget *frame = frameWindow();
    if (!frame->isMinimized()) {
        const PlaybackWindowSettings::View v = view();
        const bool shortcuts = m_playback.showPlaybackShortcuts;
        const bool stepList = v == PlaybackWindowSettings::View::StepList;
        frame->resize(Twips::toPixels(PlaybackWindowSettings::widthTwips(v, shortcuts)),
                      Twips::toPixels(PlaybackWindowSettings::heightTwips(v)));
        m_grid->setVisible(!(stepList && shortcuts));
        m_shortcuts->setVisible(shortcuts || !stepList);
        m_vScroll->setVisible(m_shortcuts->isVisibleTo(m_body));
        if (shortcuts)
            loadShortcutsOnFrame();
        m_body->resize(size().expandedTo(m_body->minimumSizeHint()));
        saveWindowSettings();
    }
    showMenuChecks();
}

void frmPlayBackControl::saveWindowSettings()
{
    if (m_links.ruzIni.isEmpty())
        return;
    const Playback &p = m_playback;
    const QRect place = geometryTwips();
    PlaybackWindowSettings::Values values;
    values.viewWide = p.viewWide;
    values.viewShort = p.viewShort;
    values.topTwips = place.y();
    values.leftTwips = place.x();
    values.visible = p.wasIVisible;
    values.showShortcuts = p.showPlaybackShortcuts;
    values.alias = p.PlaybackAlias;
    QString error;
    if (!PlaybackWindowSettings::save(m_links.ruzIni, p.myPlaybackNumber, values, &error))
        p.manager().reportFailure(QStringLiteral("Error saving the playback window settings: ") + error);
}

void frmPlayBackControl::Form_Activate()
{
    PlaybackManager &manager = m_playback.manager();
    {
        // Activated by a click, or while a running button's window is shown (with the lock let go):
        // the engine part holds it.
        const EngineLock::EnginePart engine;
        manager.show().setCurrentPlayback(int16_t(m_playback.myPlaybackNumber));
        // The submaster panel marks this playback's column.
        manager.hooks().activePlayback->showActivePlayback(m_playback.myPlaybackNumber);
    }
    // A new style sheet polishes the window's whole tree again: done with the lock let go.
    const EngineLock::WindowWork restyle;
    manager.commands().resetBackColor();
    if (styleSheet() != QLatin1String(ActiveStyle))
        setStyleSheet(QString::fromLatin1(ActiveStyle));
}
