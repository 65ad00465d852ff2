// The start-up restore, the hold timer, the fade-done refresh and pressing a button by name.
#include "core/MainState.h"
#include "core/OutputSettings.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/PressActions.h"
#include <QScopedValueRollback>
#include <QThread>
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
    // A run under way covers this one: it rebuilds the web remote's pages at its end too.
    if (m_restore)
        return;
    RestoreRun run;
    run.generation = ++m_restoreGeneration;
    run.firstRun = !firstLoad;
    run.shownBefore = m_pages.currentPage;
    m_restore = run;
    runRestoreSteps();
}

void ButtonPresses::windowLoaded()
{
    firstLoad = false;
    m_restore.reset();
    m_pages.restoringStartup = false;
}

// Inside the event loop each step is an event of its own, which ends with the engine let go: the
// frame clock, a press from the operator or the web remote, the windows' paints go between two. Outside
// any loop (the program's start, a test's own code) nothing could go between: the run goes at once.
void ButtonPresses::runRestoreSteps()
{
    if (QThread::currentThread()->loopLevel() == 0) {
        while (restoreStep()) {
        }
        return;
    }
    const unsigned generation = m_restore->generation;
    QMetaObject::invokeMethod(
        &m_restoreSteps,
        [this, generation] {
            if (restoreStillRuns(generation) && restoreStep())
                runRestoreSteps();
        },
        Qt::QueuedConnection);
}

// One step: the next page built, or the next of its buttons saved as on pressed again. False once the
// run has ended. An error ends the run: the pages not yet visited stay off, the outputs and the web
// remote's pages are left as they are.
bool ButtonPresses::restoreStep()
{
    if (!m_restore)
        return false;
    const unsigned generation = m_restore->generation;
    // Someone showed a page since the last step (a tab, a key, the web remote): the run ends on it.
    if (!m_restore->leftShown.isEmpty() && m_pages.currentPage != m_restore->leftShown)
        m_restore->chosen = m_pages.currentPage;
    try {
        if (m_restore->page > m_pages.pageCount()) {
            finishRestore(true);
            return false;
        }
        if (m_restore->button == 0) {
            m_restore->button = 1;
            buildRestorePage(m_restore->page);
        } else if (!restoreNextButton(*m_restore) && restoreStillRuns(generation)) {
            ++m_restore->page;
            m_restore->button = 0;
        }
    } catch (const std::exception &e) {
        report(QStringLiteral("StartupSequence: ") + QString::fromStdString(e.what()));
        if (restoreStillRuns(generation))
            finishRestore(false);
        return false;
    }
    if (!restoreStillRuns(generation))
        return false;
    m_restore->leftShown = m_pages.currentPage;
    return true;
}

// The restore builds its pages without placing, drawing or showing their buttons (the run ends by
// showing a page as the operator sees it).
void ButtonPresses::buildRestorePage(int pageIndex)
{
    const QScopedValueRollback restoring(m_pages.restoringStartup, true);
    m_pages.cmdPages_Click(pageIndex);
}

// Presses the next button of the run's page saved as on; false when none is left. The page is built
// again first when another shows: a restored AutoPilot plays its first entry, which shows that entry's
// page, or the operator turned a page between two steps.
bool ButtonPresses::restoreNextButton(RestoreRun &run)
{
    const unsigned generation = run.generation;
    const int pageIndex = run.page;
    if (m_pages.currentPage != m_pages.pageButtons()[size_t(pageIndex)].name) {
        buildRestorePage(pageIndex);
        if (!restoreStillRuns(generation))
            return true;
    }
    for (int j = run.button; j <= m_pages.currentPageButtonCount; ++j) {
        run.button = j + 1;
        const QScopedValueRollback restoring(m_pages.restoringStartup, true);
        if (restoreButton(j))
            return true;
    }
    return false;
}

// The end of a run: the outputs kept on start, the web remote's pages follow, and a page is built and
// shown as the operator sees it (the restore's own were built hidden): one shown between two steps,
// else page 1 after a start, else the page shown before the run.
void ButtonPresses::finishRestore(bool completed)
{
    const RestoreRun run = *m_restore;
    m_restore.reset();
    m_pages.restoringStartup = false;
    if (completed) {
        startOutputsIfEnabled();
        m_pages.ports().web().updateWebInterface();
    }
    if (run.firstRun)
        firstLoad = true;
    const QString end = !run.chosen.isEmpty() ? run.chosen : run.firstRun ? QString() : run.shownBefore;
    for (int i = 1; i <= m_pages.pageCount(); ++i)
        if (m_pages.pageButtons()[size_t(i)].name == end) {
            m_pages.cmdPages_Click(i);
            return;
        }
    if (m_pages.pageCount() >= 1)
        m_pages.cmdPages_Click(1);
}

// (0, 700) presses and keeps the other buttons on; (1000, 1000) lies in a plain button's lock zone.
// A button already in its saved on-state is left alone, and only plain buttons are locked again (a
// second press on a multi would switch it off). True when the button was pressed.
bool ButtonPresses::restoreButton(int j)
{
    const QString name = m_pages.button(j).name;
    const QString saved = m_pages.statusFile().state(name, m_pages.currentPage);
    const bool onState = saved == QLatin1String("on") || saved == QLatin1String("multi on") ||
                         saved == QLatin1String("auto on") || saved == QLatin1String("timeline on");
    if (!onState || m_pages.button(j).tag == saved)
        return false;
    press(j, 0, 700);
    if (saved == QLatin1String("on") && m_pages.statusFile().locked(name) && m_pages.button(j).tag == saved)
        press(j, 1000, 1000);
    return true;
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
    if (!firstLoad && !m_restore) {
        // The run sets firstLoad and shows page 1 at its end.
        startUpSequencesFromIniFile();
        m_actions.setHoldTimer(false);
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
