// The start-up restore, the hold timer, the fade-done refresh and pressing a button by name.
#include "core/MainState.h"
#include "core/OutputSettings.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/PressActions.h"
#include <algorithm>
#include <stdexcept>

namespace {
constexpr int LeftButton = 1;
constexpr double FadeRefreshGap = 0.8; // seconds
} // namespace

void ButtonPresses::press(int index, double x, double y)
{
    cmdSequence_MouseUp(index, LeftButton, 0, x, y);
}

void ButtonPresses::startUpSequencesFromIniFile()
{
    const QString shownBefore = m_pages.currentPage;
    try {
        for (int i = 1; i <= m_pages.pageCount(); ++i) {
            m_pages.restoringStartup = true;
            m_pages.cmdPages_Click(i);
            restorePage(i);
        }
        startOutputsIfEnabled();
        m_pages.ports().web().updateWebInterface();
    } catch (const std::exception &e) {
        report(QStringLiteral("StartupSequence: ") + QString::fromStdString(e.what()));
    }
    m_pages.restoringStartup = false;
    // Run again later (the web remote switched on), the restore leaves the page on show as it was:
    // the last page was built hidden. The first run returns to page 1 from the hold timer.
    if (!firstLoad)
        return;
    for (int i = 1; i <= m_pages.pageCount(); ++i)
        if (m_pages.pageButtons()[size_t(i)].name == shownBefore) {
            m_pages.cmdPages_Click(i);
            return;
        }
}

// A restored AutoPilot plays its first entry at once, which shows that entry's page: the page being
// restored is shown again, or the buttons after the AutoPilot would be looked up on the other page.
void ButtonPresses::restorePage(int pageIndex)
{
    const QString page = m_pages.currentPage;
    for (int j = 1; j <= m_pages.currentPageButtonCount; ++j) {
        restoreButton(j);
        if (m_pages.currentPage != page)
            m_pages.cmdPages_Click(pageIndex);
    }
}

// (0, 700) presses and keeps the other buttons on; (1000, 1000) lies in a plain button's lock zone.
// A button already in its saved on-state is left alone, and only plain buttons are locked again (a
// second press on a multi would switch it off).
void ButtonPresses::restoreButton(int j)
{
    const QString name = m_pages.button(j).name;
    const QString saved = m_pages.statusFile().state(name, m_pages.currentPage);
    const bool onState = saved == QLatin1String("on") || saved == QLatin1String("multi on") ||
                         saved == QLatin1String("auto on") || saved == QLatin1String("timeline on");
    if (!onState || m_pages.button(j).tag == saved)
        return;
    press(j, 0, 700);
    if (saved == QLatin1String("on") && m_pages.statusFile().locked(name) && m_pages.button(j).tag == saved)
        press(j, 1000, 1000);
}

// Each output kept on from the last run starts without a box (the restore runs on a timer); one that
// runs already is left alone.
void ButtonPresses::startOutputsIfEnabled()
{
    for (OutputSettings *output : m_actions.outputs()) {
        const OutputSettings::IniKeys keys = output->iniKeys();
        const QString enabled = IniFile::read(m_ruzIni, keys.section, keys.enabled, QStringLiteral("False"));
        if (MainState::parseFlag(enabled, false) && !output->running())
            output->resume();
    }
}

void ButtonPresses::buttonTimer_Timer()
{
    if (buttonHeld) {
        ++holdTickCount;
        if (holdTickCount > 3 && m_pages.selectedButtonIndex >= 1) {
            m_actions.clkMoveButton_Click();
            holdTickCount = 0;
            buttonHeld = false;
            m_actions.setHoldTimer(false);
        }
    }
    if (m_fadeRefreshPending) {
        doneWithFade(true);
        m_fadeRefreshPending = false;
    }
    if (!firstLoad) {
        startUpSequencesFromIniFile();
        firstLoad = true;
        m_actions.setHoldTimer(false);
        m_pages.cmdPages_Click(1);
    } else if (!buttonHeld) {
        // Nothing is held and nothing waits: the timer rests until the next left press.
        m_actions.setHoldTimer(false);
    }
}

// The first notification after a quiet 0.8 s refreshes at once; the ones close behind it are
// gathered into one refresh at the end of the frame tick (checkDoneWithFadeDelay).
void ButtonPresses::doneWithFade(bool bypass)
{
    const float seconds = float(now().time().msecsSinceStartOfDay()) / 1000.0f;
    if (seconds <= m_lastFadeRefresh + FadeRefreshGap && !bypass) {
        m_lastFadeRefresh = seconds;
        m_fadeRefreshPending = true;
        return;
    }
    m_lastFadeRefresh = seconds;
    m_pages.refreshCurrentlyPlaying();
    m_pages.refreshPageOnly();
}

void ButtonPresses::playbackRunChanged(int playback)
{
    if (std::find(m_changedPlaybacks.begin(), m_changedPlaybacks.end(), playback) == m_changedPlaybacks.end())
        m_changedPlaybacks.push_back(playback);
}

void ButtonPresses::checkDoneWithFadeDelay()
{
    if (!m_changedPlaybacks.empty()) {
        // Buttons of other pages too: their pages stop showing them as running, and the next start
        // does not restart them.
        m_pages.forgetStoppedButtons(m_changedPlaybacks);
        m_changedPlaybacks.clear();
        m_fadeRefreshPending = true;
    }
    if (!m_fadeRefreshPending)
        return;
    doneWithFade(true);
    m_fadeRefreshPending = false;
}

// A daily timer presses by name: the same command acts once in its minute of each day.
void ButtonPresses::pressButtonByName(const QString &pageName, const QString &buttonName, bool turnOn)
{
    const QString command = pageName + buttonName + (turnOn ? QStringLiteral("True") : QStringLiteral("False")) +
                            now().toString(QStringLiteral("|yyyy-MM-dd HH:mm"));
    if (command == m_lastNamedPress)
        return;
    m_lastNamedPress = command;
    showPageNamed(pageName);
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        if (m_pages.button(i).name != buttonName)
            continue;
        const bool off = m_pages.button(i).tag.endsWith(QLatin1String("off"));
        if (off == turnOn)
            press(i, 0, 0);
        return;
    }
}

void ButtonPresses::showPageNamed(const QString &pageName)
{
    if (pageName == m_pages.currentPage)
        return;
    for (int i = 1; i <= m_pages.pageCount(); ++i)
        if (m_pages.pageButtons()[size_t(i)].name == pageName) {
            m_pages.cmdPages_Click(i);
            return;
        }
}

void ButtonPresses::cancelHold()
{
    buttonHeld = false;
    holdTickCount = 0;
    m_actions.setHoldTimer(false);
}

void ButtonPresses::removeAllButtonCollections()
{
    releaseAllMultiOnPage(0, true);
    releaseAllOnPage(-1);
    stopRunningAutoPilot();
    releaseRunningTimelines();
    // What still runs is locked: it is forgotten without being marked "off".
    m_pages.shortcutCollection.clear();
    m_pages.refreshPageButtonColours();
    autoPilotCollection.clear();
    m_pages.multiCollection.clear();
    m_pages.runningMultiNames.clear();
}

int ButtonPresses::returnButtonIndexForGroup(int group) const
{
    if (group < 1 || group >= int(m_pages.groupButton.size()))
        return 0;
    return m_pages.groupButton[size_t(group)];
}
