// The press dispatch: which part of a button was pressed, with which mouse button, in which state.
#include "triggers/ButtonPresses.h"
#include "platform/ConsoleClock.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "pages/SequencePages.h"
#include "platform/Prompter.h"
#include "triggers/PressActions.h"
#include "triggers/ShortcutNames.h"
#include "triggers/TriggerPlaybacks.h"
#include <optional>
#include <stdexcept>

namespace {
// Left presses are sorted by the button's tag further down; the right button opens the menu
// whatever the tag is.
constexpr int LeftButton = 1, RightButton = 2;
// lockZonePress switches a playback between these two; releasing a multi spares members whose
// priority is 10 or higher.
constexpr int LockedPriority = 10, DefaultPriority = 5;
constexpr int AudioTrigger = 2, PlayTrigger = 1, AutoTrigger = 0;

// The match is exact, so "multi on" or "auto off" is not plain and falls through to the prefix
// tests in cmdSequence_MouseUp.
bool isPlain(const QString &tag)
{
    return tag == QLatin1String("on") || tag == QLatin1String("off");
}
} // namespace

// The collaborators are kept as references, so they must outlive this object.
ButtonPresses::ButtonPresses(SequencePages &pages, TriggerPlaybacks &playbacks, PressActions &actions,
                             Prompter &prompter, const MainState &state, QString ruzIni, const ConsoleClock &clock)
    : m_pages(pages), m_playbacks(playbacks), m_actions(actions), m_prompter(prompter), m_state(state),
      m_ruzIni(std::move(ruzIni)), m_clock(clock)
{
    // A stop told from a frame (a step command's) finds room for its playback without allocating.
    m_changedPlaybacks.reserve(64);
}

QDateTime ButtonPresses::now() const
{
    return m_clock.now();
}

// While a QuietReports guard is alive no message box opens: the text goes to the quiet reporter,
// or to the log when none is set.
void ButtonPresses::report(const QString &text)
{
    if (!m_quiet) {
        m_prompter.message(text);
        return;
    }
    if (m_quietReport)
        m_quietReport(text);
    else
        qWarning("%s", qPrintable(text));
}

// Both bounds of each zone are outside it.
ButtonPresses::Zone ButtonPresses::zoneOf(double x, double y)
{
    // For example (100, 800) is the trigger zone, (800, 800) the lock zone, and (500, 800) lies
    // between them and counts as the rest of the button.
    if (x > 15 && x < 400 && y > 765 && y < 1095)
        return Zone::Trigger;
    if (x > 750 && x < 1080 && y > 750 && y < 1080)
        return Zone::Lock;
    return Zone::Rest;
}

void ButtonPresses::cmdSequence_MouseDown(int index, int button, int shift, double x, double y)
{
    // Index 0 passes: it is the release-all button, which has no bump flag or playback of its own.
    if (index < 0 || index > SequencePages::ButtonSlots)
        return;
    const PageButtonState &b = m_pages.button(index);
    m_pages.selectedButtonName = b.name;
    m_pages.selectedButtonIndex = index;
    if (button == LeftButton) {
        // The hold count starts over with each press. For a bump button that is off, the
        // cmdSequence_MouseUp call below ends the hold again at once.
        holdTickCount = 0;
        buttonHeld = true;
        m_actions.setHoldTimer(true);
    } else if (button == RightButton) {
        holdTickCount = 0;
        buttonHeld = false;
        m_actions.setHoldTimer(false);
    }
    // A bump button goes on while the mouse is down and off again at the release.
    if (index >= 1 && m_pages.store().bumpFlag(m_pages.currentPage, b.name) && !b.tag.endsWith(QLatin1String("on")))
        cmdSequence_MouseUp(index, button, shift, x, y);
}

// Turns a bump button that is off on again. The made-up point (0, 0) lies outside both zones, so
// the press cannot switch the trigger or the lock.
void ButtonPresses::cmdSequence_DblClick(int index)
{
    if (index < 1 || index > SequencePages::ButtonSlots)
        return;
    const PageButtonState &b = m_pages.button(index);
    if (m_pages.store().bumpFlag(m_pages.currentPage, m_pages.selectedButtonName) &&
        !b.tag.endsWith(QLatin1String("on")))
        cmdSequence_MouseUp(index, LeftButton, 0, 0, 0);
}

void ButtonPresses::cmdSequence_MouseUp(int index, int button, int shift, double x, double y)
{
    if (index < 0 || index > SequencePages::ButtonSlots)
        return;
    // An exception from any handler ends as a report here, so nested and timer-made presses return
    // normally to their caller. The status hold lives inside the block and is gone before the
    // report is made.
    try {
        // A press may release every other running button: their states go to the file at once.
        std::optional<SequencePages::StatusHold> hold;
        if (button == LeftButton)
            hold.emplace(m_pages);
        buttonHeld = false;
        m_actions.setHoldTimer(false);
        const PageButtonState &b = m_pages.button(index);
        m_pages.selectedButtonName = b.name;
        m_pages.selectedButtonIndex = index;
        const QString &mode = m_pages.pageReleaseMode;
        // The page mode overrides the clicked height: 501 is past both limits used later (plain
        // buttons stack above 500, multis from 400), 0 is below both. In other modes the click
        // decides: at y = 450 a multi leaves the others running, while a plain button does not
        // stack.
        theCurrentY = mode == QLatin1String("Stack") ? 501 : mode == QLatin1String("Release") ? 0 : y;
        const int playback = index >= 1 ? m_pages.getButtonPlayback(b.name) : 0;
        const QString tag = b.tag;
        if (button == LeftButton && isPlain(tag))
            plainPress(index, shift, x, y, playback);
        else if (button == LeftButton && tag.startsWith(QLatin1String("auto ")))
            autoPilotPress(index);
        else if (button == LeftButton && tag.startsWith(QLatin1String("multi ")))
            multiPress(index);
        else if (button == LeftButton && tag.startsWith(QLatin1String("timeline ")))
            timelinePress(index);
        else if (button == RightButton)
            buttonMenu(index);
    } catch (const std::exception &e) {
        // A std::exception carries no error number, so the text reports 0.
        report(QStringLiteral(" Error in Sequence Button Event. Error Description:") + QString::fromStdString(e.what()) +
               QStringLiteral(" Error Number:") + QStringLiteral("0"));
    }
}

void ButtonPresses::plainPress(int index, int shift, double x, double y, int playback)
{
    // The zones go by the clicked point, not by theCurrentY, so a page mode of Stack or Release
    // does not move them.
    const Zone zone = zoneOf(x, y);
    if (index >= 1 && zone == Zone::Trigger && triggerZonePress(index, playback))
        return;
    // Without a running playback there is nothing to lock, and the press toggles the button like
    // one outside the zones.
    if (index >= 1 && zone == Zone::Lock && playback > 0) {
        lockZonePress(index, playback);
        return;
    }
    if (index >= 1) {
        toggleSequenceButton(index, theCurrentY > 500 ? 1 : 0, shift);
        m_actions.hideSceneList();
        return;
    }
    // The release-all button: its lower part opens the start wizard.
    if (movingButtonIndex == 0)
        releaseAllAndCreateNew(y <= 500);
}

// True when the press ended here: a running button switches its trigger (or, in the editions with
// a scene list, opens the list).
bool ButtonPresses::triggerZonePress(int index, int playback)
{
    // With neither flag set, a running button flips between audio and play; a mode other than
    // audio becomes audio. Returning false lets plainPress go on and toggle the button.
    if (!m_state.brionneGo && !m_state.MorvellGO) {
        if (playback <= 0)
            return false;
        const bool audio = m_playbacks.returnChaseType(playback) == AudioTrigger;
        m_playbacks.setChaseMode(playback, audio ? PlayTrigger : AudioTrigger, true);
        m_pages.setButtonOnPicture(index);
        m_pages.drawButtonFace(index, false);
        return true;
    }
    if (m_pages.button(index).tag != QLatin1String("on"))
        return false;
    buttonHeld = false;
    QStringList items;
    // No row is marked when the button is on but has no playback; the list then holds just
    // GO/PAUSE.
    int marked = -1;
    if (playback > 0) {
        m_playbacks.setCurrentPlayback(playback);
        // Steps count from 1 and list rows from 0, so step 3 sits in row 2. A blank name there
        // shows as "Scene3".
        for (int step = 1; step <= m_playbacks.getMaxSteps(playback); ++step) {
            const QString name = m_playbacks.getSceneName(playback, step).trimmed();
            items << (name.isEmpty() ? QStringLiteral("Scene") + QString::number(step) : name);
        }
        marked = m_playbacks.returnCurrentStep(playback) - 1;
    }
    // This must stay the last row: sceneList_ItemClick recognises it by a row number equal to the
    // step count.
    items << QStringLiteral("GO/PAUSE");
    // The click arrives later with just a row number, so the playback the list was built for is
    // remembered here.
    m_sceneListPlayback = playback;
    m_actions.showSceneList(index, items, marked);
    return true;
}

void ButtonPresses::sceneList_ItemClick(int item)
{
    m_actions.hideSceneList();
    const int playback = m_sceneListPlayback;
    if (playback <= 0 || item < 0)
        return;
    // With 4 steps, rows 0 to 3 are scenes and row 4 is GO/PAUSE.
    if (item >= m_playbacks.getMaxSteps(playback)) {
        m_playbacks.setChaseMode(playback, PlayTrigger, false);
        m_playbacks.setPause(playback);
        return;
    }
    // Row 2 fades to step 3; afterwards the chase mode goes to auto.
    m_playbacks.fadeFromCurrentOverride(playback, item + 1, 0);
    m_playbacks.setChaseMode(playback, AutoTrigger, false);
}

void ButtonPresses::lockZonePress(int index, int playback)
{
    // Read before anything changes, because the one answer sets the new priority, 10 or 5, and the
    // lock status saved at the end.
    const bool lock = !m_pages.returnIfButtonIsLocked(index);
    m_playbacks.setPlaybackPriority(playback, lock ? LockedPriority : DefaultPriority, true);
    m_pages.setButtonOnPicture(index);
    m_pages.drawButtonFace(index, false);
    m_pages.saveLockStatus(lock, index);
}

// Switching a multi off here fades its members whatever their priority, unlike
// releaseAllMultiOnPage, which leaves locked members running.
void ButtonPresses::multiPress(int index)
{
    if (m_pages.button(index).tag == QLatin1String("multi on")) {
        m_pages.setButtonPicture(index, {ButtonPicture::Multi, 0});
        m_pages.saveButtonStatus(index, QStringLiteral("multi off"));
        m_pages.drawButtonFace(index, false);
        // A refused file names no members: the button goes off and stops nothing.
        if (loadMultiButton(index, QString()))
            executeMulti(1, false);
        else
            m_pages.runningMultiNames.removeAll(m_pages.button(index).name);
        m_pages.refreshPageOnly();
        return;
    }
    // A file that is refused starts nothing and releases nothing.
    if (!loadMultiButton(index, QString()))
        return;
    // From 400 on, the running buttons stay and the press is recorded with 1; below that they are
    // released first and it is recorded with 0.
    if (theCurrentY >= 400) {
        m_actions.recordAutoPilotPress(index, 1);
    } else {
        // Just the multis in this button's group go off. This comes before the button is marked
        // on, since the loop picks buttons tagged "multi on" and would otherwise take this one
        // too.
        releaseAllMultiOnPage(index, false);
        releaseAllOnPage(index);
        m_actions.recordAutoPilotPress(index, 0);
    }
    m_pages.setButtonPicture(index, {ButtonPicture::Multi, 1});
    m_pages.drawButtonFace(index, false);
    m_pages.saveButtonStatus(index, QStringLiteral("multi on"));
    // Releasing the page's other multis read their files: this one's is read again.
    if (loadMultiButton(index, QString()))
        executeMulti(1, true);
    m_pages.refreshPageOnly();
}

void ButtonPresses::autoPilotPress(int index)
{
    if (m_pages.button(index).tag == QLatin1String("auto on")) {
        m_pages.setButtonPicture(index, {ButtonPicture::Auto, 0});
        m_pages.drawButtonFace(index, false);
        m_pages.saveButtonStatus(index, QStringLiteral("auto off"));
        m_pages.runningAutoPilot.clear();
        // The list is emptied here and not in stopRunningAutoPilot, because a starting press calls
        // that function after loading its own list.
        autoPilotCollection.clear();
        m_actions.stopAutoPilot();
        return;
    }
    // A file that is refused leaves the running AutoPilot as it was.
    if (!loadAutoPilotFile(index))
        return;
    // The new list is already in autoPilotCollection at this point, and stopping the old run
    // leaves it there for startAutoPilot.
    stopRunningAutoPilot();
    m_pages.setButtonPicture(index, {ButtonPicture::Auto, 1});
    m_pages.drawButtonFace(index, false);
    m_pages.saveButtonStatus(index, QStringLiteral("auto on"));
    m_pages.runningAutoPilot = m_pages.button(index).name;
    m_actions.startAutoPilot(index);
}

void ButtonPresses::stopRunningAutoPilot()
{
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        if (m_pages.button(i).tag != QLatin1String("auto on"))
            continue;
        m_pages.setButtonPicture(i, {ButtonPicture::Auto, 0});
        m_pages.saveButtonStatus(i, QStringLiteral("auto off"));
        m_pages.drawButtonFace(i, false);
    }
    // The loop sees just the page on show, so the run is stopped by its name: that also covers an
    // AutoPilot whose button is not on this page.
    if (!m_pages.runningAutoPilot.isEmpty())
        m_actions.stopAutoPilot();
    m_pages.runningAutoPilot.clear();
}

void ButtonPresses::timelinePress(int index)
{
    if (m_pages.button(index).tag == QLatin1String("timeline on")) {
        m_pages.setButtonPicture(index, {ButtonPicture::Timeline, 0});
        m_pages.saveButtonStatus(index, QStringLiteral("timeline off"));
        m_pages.drawButtonFace(index, false);
        m_actions.stopTimeline();
        // Stopping a schedule clears what it started: every playback that is not locked.
        m_playbacks.clearUnlockedPlaybacks();
        removeAllButtonCollections();
        m_pages.refreshCurrentPage();
        return;
    }
    // Goes through the "off" branch above for each running timeline, which clears the unlocked
    // playbacks, so it has to happen before this timeline starts anything.
    releaseRunningTimelines();
    m_pages.setButtonPicture(index, {ButtonPicture::Timeline, 1});
    m_pages.drawButtonFace(index, false);
    m_pages.saveButtonStatus(index, QStringLiteral("timeline on"));
    stopRunningAutoPilot();
    // The AutoPilot and the page's buttons are released before the start; done later, this could
    // take down what the schedule had just started.
    releaseAllOnPage(index);
    m_actions.startTimeline(pageFile(m_pages.button(index).name, QStringLiteral(".ASC")));
}

// Each press re-enters cmdSequence_MouseUp and moves the selected button and theCurrentY to button
// i, so a caller must go on with its own index. Stopping a timeline also refreshes the page, and
// the loop reads the button count again each turn.
void ButtonPresses::releaseRunningTimelines()
{
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i)
        if (m_pages.button(i).tag == QLatin1String("timeline on"))
            cmdSequence_MouseUp(i, LeftButton, 0, 501, 0);
}

// Auto and timeline buttons get the sequence wording with both flags false; a multi gets its own
// wording and the first flag; a plain button gets both flags.
void ButtonPresses::buttonMenu(int index)
{
    const QString tag = m_pages.button(index).tag;
    const bool plain = isPlain(tag);
    const bool multi = tag.startsWith(QLatin1String("multi "));
    const QString edit = multi ? QStringLiteral("Edit Multi Button") : QStringLiteral("Edit Button Sequence on Playback");
    m_actions.showButtonMenu(index, edit, plain || multi, plain);
}

void ButtonPresses::cmdSequence_KeyDown(int index, int keyCode, int)
{
    if (index < 1 || index > SequencePages::ButtonSlots)
        return;
    // The playback is looked up by the button's sequence file; when that is not loaded, the key
    // does nothing.
    const int playback = m_pages.ports().playbacks().loadedPlayback(m_pages.buttonFile(m_pages.button(index).name));
    if (playback <= 0)
        return;
    // 37, 38 and 39 are the left, up and right arrow keys: step back, play, step forward.
    switch (keyCode) {
    case 37: m_playbacks.stepBackWards(playback); break;
    case 38: m_playbacks.playLoadedSequence(playback); break;
    case 39: m_playbacks.StepFoward(playback); break;
    default: break;
    }
}

void ButtonPresses::endHold()
{
    holdTickCount = 0;
    buttonHeld = false;
    m_actions.setHoldTimer(false);
}

// Without a control wing the text is not looked up and the result is empty.
QString ButtonPresses::returnMidiWingString(const QString &text) const
{
    return m_pages.lamps().BrionneControlWing() ? ShortcutNames::wingKeyName(text) : QString();
}
