/*
 * Turns the control wing's MIDI notes into page changes, releases and playback commands, and ties
 * buttons to the wing's faders. recieveMidiForWing sorts each message: page keys go to pageKey,
 * the release-all key to releaseAll, and what remains to columnKey, which finds its button through
 * the binding of the column's fader. The result tells the caller whether the message is used up.
 * The assigning methods work the other way, from a button's name to its wing key, and do nothing
 * while the wing is not connected.
 */
#include "triggers/ControlWing.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "pages/SequencePages.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ControlWingPorts.h"
#include "triggers/ShortcutBindings.h"
#include "triggers/ShortcutNames.h"
#include "triggers/TriggerPlaybacks.h"

ControlWing::ControlWing(SequencePages &pages, ShortcutBindings &bindings, ButtonPresses &presses,
                         TriggerPlaybacks &playbacks, MidiLamps &lamps, HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_pages(pages), m_bindings(bindings), m_presses(presses), m_playbacks(playbacks),
      m_lamps(lamps), m_hooks(hooks), m_registration(hooks.install<ControlWingPagePort>(*this))
{
    setObjectName(QStringLiteral("controlWing"));
}

void ControlWing::setPilotFrame(std::unique_ptr<PilotFrame> frame)
{
    // A null frame is replaced by the base PilotFrame, so autoAssignPosition can use m_pilotFrame
    // without a check.
    m_pilotFrame = frame ? std::move(frame) : std::make_unique<PilotFrame>();
}

bool ControlWing::connected() const
{
    return m_lamps.BrionneControlWing();
}

bool ControlWing::recieveMidiForWing(int note, int channel, int velocity)
{
    if (channel != 1)
        return false;
    // The message still ends in false after pageKey has run, since columnKey refuses every note
    // above 87.
    if (note >= 97 && note <= 104 && velocity == 0)
        pageKey(note);
    ShowTopBarHooks &topBar = m_hooks.get<ShowTopBarHooks>();
    // Tracked ahead of the mode checks, so a release in programming mode also clears the held
    // state.
    if (note == ShortcutNames::WingShiftNote) {
        wingShiftHeld = velocity > 0;
        return false;
    }
    if (note == 46) {
        if (topBar.programingMode() || velocity <= 0)
            return false;
        releaseAll();
        return true;
    }
    // The palette is asked only in programming mode; in playback mode the column keys go straight
    // to columnKey.
    if (topBar.programingMode() && m_hooks.get<WingPalettePort>().columnKeysTaken())
        return false;
    return columnKey(note, velocity);
}

void ControlWing::pageKey(int note)
{
    ShowTopBarHooks &topBar = m_hooks.get<ShowTopBarHooks>();
    if (topBar.programingMode())
        topBar.cmdPlaybackMode_Click();
    if (note == 97 || note == 104) {
        stepWingPage(note == 104);
        return;
    }
    // Note 100 gives page 3. When the show has fewer pages the key only leaves programming mode.
    const int page = note - 97;
    if (page <= m_pages.pageCount())
        m_pages.cmdPages_Click(page);
}

// Grouped multi buttons go too: "release all" that leaves some running is wrong light on stage.
void ControlWing::releaseAll()
{
    m_presses.releaseAllMultiOnPage(0, true);
    m_presses.releaseAllOnPage(-1);
    m_presses.stopRunningAutoPilot();
    m_presses.releaseRunningTimelines();
}

QString ControlWing::faderButton(int column) const
{
    return m_bindings.returnIfMidiIsAssigned(
        ShortcutNames::midiName(48 + 5 * (column - 1), ShortcutNames::ControllerChannel));
}

bool ControlWing::columnKey(int note, int velocity)
{
    if (note < 48 || note > 87)
        return false;
    // Eight columns of five keys: note 59 lies 11 above 48, which gives offset 1 and column 3, the
    // GO key of the third fader. Offset 0 is the fader's own key and is not taken here.
    const int offset = (note - 48) % 5;
    if (offset == 0)
        return false;
    const int column = (note - 48) / 5 + 1;
    const QString button = faderButton(column);
    if (offset == 2 || offset == 3) {
        // One step per tap: the key's release is taken but does nothing.
        const int playback = button.isEmpty() ? 0 : m_pages.getButtonPlayback(button);
        if (velocity > 0 && playback > 0) {
            if (offset == 2)
                m_playbacks.increaseFadeTimeSliderValue(playback);
            else
                m_playbacks.decreaseFadeTimeSliderValue(playback);
        }
        return true;
    }
    // Unlike the fade keys, pause and GO leave their release unconsumed; their press is consumed
    // even when no playback is found.
    if (velocity == 0)
        return false;
    const int playback = button.isEmpty() ? 0 : m_pages.ports().playbacks().loadedPlayback(m_pages.buttonFile(button));
    if (playback > 0) {
        if (offset == 4)
            m_playbacks.setPause(playback);
        else
            m_playbacks.wingGo(playback);
    }
    return true;
}

QString ControlWing::returnMidiWingString(const QString &noteText) const
{
    return connected() ? ShortcutNames::wingKeyName(noteText) : QString();
}

void ControlWing::stepWingPage(bool forward)
{
    const int i = m_pages.currentPageIndex;
    // n is one past the last page. With 4 pages n is 5, so forward from page 4 gives 1 and back
    // from page 1 gives 4.
    const int n = m_pages.pageCount() + 1;
    if (forward)
        m_pages.cmdPages_Click(i + 1 >= n ? 1 : i + 1);
    else
        m_pages.cmdPages_Click(i < 2 ? n - 1 : i - 1);
}

void ControlWing::assignBrionneWing(const QString &buttonName)
{
    if (!connected() || !m_bindings.getMyKeyboardShortcut(0, buttonName).isEmpty() ||
        m_pages.groups().groupCount != 0)
        return;
    emit openAssignDialog(buttonName, m_pages.currentPage, m_bindings.getMyMIDIAssignmentLatch(QString(), m_pages.selectedButtonIndex),
                     m_bindings.getMyMIDIAssignmentProprotional(QString(), m_pages.selectedButtonIndex));
}

void ControlWing::autoAssignPosition(const QString &buttonName)
{
    if (!connected())
        return;
    // i stays 0 when the page shown has no button of that name, and the placement test below is
    // then skipped.
    int i = 0;
    for (int j = 1; j <= m_pages.currentPageButtonCount; ++j)
        if (m_pages.button(j).name == buttonName)
            i = j;
    if (i > 0) {
        // A button the operator has placed stays where it is.
        const PageButtonState &b = m_pages.button(i);
        if (b.top != m_pages.windowHeight - NewButtonMargin && b.left != m_pages.windowWidth - NewButtonMargin)
            return;
    }
    const QString wing = returnMidiWingString(m_bindings.getMyKeyboardShortcut(i, buttonName));
    if (!wing.startsWith(QLatin1Char('F')))
        return;
    const int fader = wing.right(1).toInt();
    const auto [pilotLeft, pilotWidth] = m_pilotFrame->leftAndWidth();
    const double top = m_pages.windowHeight - AboveFaderMargin;
    // With a button width of 1130, fader 2 and the default frame (0, 6000) this is 1200 * 2 + 0 +
    // 6000 - 100 = 8300 twips.
    const double left = (m_pages.button(0).width + 70) * fader + pilotLeft + pilotWidth - 100;
    m_pages.mouse().savePosition(buttonName, top, left);
    m_pages.refreshCurrentPage();
    m_pages.mouse().Form_MouseDown(1, 0, 0, 0);
    m_pages.mouse().Form_MouseUp(1, 0, 0, 0);
}
