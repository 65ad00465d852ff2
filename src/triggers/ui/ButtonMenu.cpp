/*
 * Adds three entries to the button menu it is given and runs each on the button of the last press,
 * which it reads from the pages when the entry is clicked. The timer entry hands page and button
 * name to the timer dialog. The fade entry first brings the button onto a playback or makes its
 * playback current, then opens the compact properties beside the button. The save entry writes
 * back the sequence of the button's playback.
 */
#include "triggers/ui/ButtonMenu.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "pages/SequencePages.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "programming/ui/MainSequenceCommands.h"
#include "triggers/ButtonPresses.h"
#include "triggers/TriggerPlaybacks.h"
#include "triggers/ui/frmAddTimer.h"
#include <QAction>
#include <QMenu>

namespace {
// Passed to cmdSequence_MouseUp so that the imitated release counts as one of the left button.
constexpr int LeftButton = 1;
} // namespace

// The pages window is the parent, so this object goes with it; the three actions belong to
// clkMenu.
ButtonMenu::ButtonMenu(Console &console, SequencePages &pages, ButtonPresses &presses, TriggerPlaybacks &playbacks,
                       frmSequenceShortcuts &window, frmAddTimer &timerDialog, QMenu &clkMenu)
    : QObject(&window), m_console(console), m_pages(pages), m_presses(presses), m_playbacks(playbacks),
      m_window(&window), m_timerDialog(timerDialog)
{
    setObjectName(QStringLiteral("buttonMenu"));
    clkSetTimer = clkMenu.addAction(QStringLiteral("Set To Timer"));
    clkSetTimer->setObjectName(QStringLiteral("clkSetTimer"));
    clkAdjustFadeInFadeOut = clkMenu.addAction(QStringLiteral("Adjust Fade In and Fade Out Times"));
    clkAdjustFadeInFadeOut->setObjectName(QStringLiteral("clkAdjustFadeInFadeOut"));
    clkSaveChangesToButton = clkMenu.addAction(QStringLiteral("Save Changes Made To Sequence"));
    clkSaveChangesToButton->setObjectName(QStringLiteral("clkSaveChangesToButton"));
    // Hidden but connected, so making the action visible is enough to offer the command.
    clkSaveChangesToButton->setVisible(false);
    connect(clkSetTimer, &QAction::triggered, this, &ButtonMenu::clkSetTimer_Click);
    connect(clkAdjustFadeInFadeOut, &QAction::triggered, this, &ButtonMenu::clkAdjustFadeInFadeOut_Click);
    connect(clkSaveChangesToButton, &QAction::triggered, this, &ButtonMenu::clkSaveChangesToButton_Click);
}

// A dialog still open for another button keeps what it shows: it saves before it loads this one.
// When it cannot save (a time box holds no time) it stays on its own button until mended.
void ButtonMenu::clkSetTimer_Click()
{
    if (m_timerDialog.isVisible() && !m_timerDialog.close()) {
        m_timerDialog.raise();
        return;
    }
    // Page and name go in before the dialog shows, so it opens with this button's data.
    m_timerDialog.update(m_pages.currentPage, m_pages.selectedButtonName);
    m_timerDialog.show();
    m_timerDialog.raise();
}

void ButtonMenu::clkAdjustFadeInFadeOut_Click()
{
    const int index = m_pages.selectedButtonIndex;
    // Buttons count from 1: on a page of 12, both 0 (no button) and 13 end here.
    if (index < 1 || index > m_pages.currentPageButtonCount)
        return;
    const QString tag = m_pages.button(index).tag;
    // An "off" button is run through the ordinary mouse-up handler, after the release so that the
    // release comes before its start. An "on" button is already running, so its playback just
    // becomes the current one. Both end any pending hold, and another tag leaves the playbacks
    // alone.
    if (tag == QLatin1String("off")) {
        m_presses.releaseAllOnPage(0);
        m_presses.cmdSequence_MouseUp(index, LeftButton, 0, 0, 0);
        m_presses.cancelHold();
    } else if (tag == QLatin1String("on")) {
        m_playbacks.setCurrentPlayback(m_pages.getButtonPlayback(m_pages.button(index).name));
        m_presses.cancelHold();
    }
    auto *commands = m_console.find<MainSequenceCommands>();
    if (!commands || !m_window)
        return;
    // Looked up afresh, because the mouse-up above may have changed the button's playback. A
    // result of 3 opens the properties of playback 3; a result of 0 falls back to the current
    // playback.
    const int playback = m_pages.getButtonPlayback(m_pages.button(index).name);
    sequenceProperties *dialog = commands->showProperties(playback > 0 ? playback : m_console.showModel().currentPlayback);
    dialog->showCompactForm();
    // Without a face for this index the dialog stays where it opened.
    if (const SequenceButtonFace *face = m_window->cmdSequence(index))
        dialog->move(face->mapToGlobal(QPoint(face->width(), face->height())));
}

void ButtonMenu::clkSaveChangesToButton_Click()
{
    const PlaybackQueries *queries = PlaybackQueries::of(m_console);
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    if (!manager || queries->DocumentCount() < 1)
        return;
    // A button that is on no playback gives no positive number, and nothing is saved.
    const int playback = m_pages.getButtonPlayback(m_pages.selectedButtonName);
    if (playback > 0)
        manager->saveTheSequence(playback, true);
}
