/*
 * Turns mouse, wing and MIDI input into actions on up to ten columns of live controls and keeps
 * the state the window paints from. Columns are loaded in ascending order and then shown together;
 * after that, operator input reaches them through live(), which drops hidden or unloaded ones.
 * Next and previous only choose the name waiting in a column's next field; GO or the manual
 * crossfader starts it and then moves it into current. The wing's group keys and faders run the
 * same handlers as the window, so both work on one column state. Changes are announced through
 * changed().
 */
#include "live/SubmasterPage.h"
#include "core/MidiLamps.h"
#include "core/Rounding.h"
#include "core/ShowHooks.h"
#include "engine/PlaybackCommandRouter.h"
#include "live/SubmasterPageHost.h"
#include "pages/ButtonGroups.h"
#include "pages/SequencePages.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The wing's note and controller numbers.
constexpr int ShiftKey = 47;
// This range serves twice: as note numbers for the group keys and as controller numbers for the
// group faders. It steps by five per group, so 48 belongs to group 1, 53 to group 2 and 83 to
// group 8.
constexpr int FirstGroupKey = 48;
constexpr int LastGroupKey = 83;
constexpr int BlackOutKey = 119;
constexpr int CrossFadeTouch = 120;
constexpr int KeysChannel = 1;
constexpr int ControllersChannel = 33;
constexpr int FadeController = 2;
constexpr int GrandMasterController = 1;
} // namespace

// The time is the last field: a group's name may hold commas of its own.
QString SubmasterPage::Column::groupName() const
{
    // Takes all fields but the last, so "Front, left,2.5" gives "Front, left".
    return tag.section(QLatin1Char(','), 0, -2);
}

float SubmasterPage::Column::crossFadeTime() const
{
    // toFloat gives 0 for text that is no number, so a column with an empty tag counts as having
    // no crossfade time.
    return tag.section(QLatin1Char(','), -1).toFloat();
}

SubmasterPage::SubmasterPage(SequencePages &pages, PlaybackCommandRouter &playbacks, MidiLamps &lamps,
                             HookRegistry &hooks, SubmasterPageHost &host, QObject *parent)
    : QObject(parent), m_pages(pages), m_playbacks(playbacks), m_lamps(lamps), m_host(host),
      m_topBar(hooks.slot<ShowTopBarHooks>())
{
    setObjectName(QStringLiteral("submasterPage"));
}

SubmasterPage::~SubmasterPage() = default;

// Halves go to the even neighbour: level 1 gives 2, level 3 gives 8, and level 100 gives 250, the
// brightest grey of a full fader.
int SubmasterPage::levelGrey(int level)
{
    return int(roundHalfEven(level * 2.5));
}

// Columns count from 1, and element 0 of the array stays unused. Unlike live(), this also returns
// hidden columns and ones not loaded for the page, so the caller has to look at visible.
const SubmasterPage::Column *SubmasterPage::column(int index) const
{
    if (index < 1 || index > MaxColumns)
        return nullptr;
    return &m_columns[size_t(index)];
}

// A column the operator or the wing may act on: loaded for the page shown and visible.
SubmasterPage::Column *SubmasterPage::live(int index)
{
    if (index < 1 || index > pageSubmasterCount || index > MaxColumns)
        return nullptr;
    Column &c = m_columns[size_t(index)];
    return c.visible ? &c : nullptr;
}

// --- layout ------------------------------------------------------------------------------------------------

void SubmasterPage::loadNewSubmaster(int theIndex, int theColor, const QString &theName)
{
    // The page has ten columns; a group beyond them has no column to load.
    if (theIndex < 1 || theIndex > MaxColumns)
        return;
    // The count is simply the last index loaded, so groups must be loaded in ascending order.
    // Loading a lower index afterwards would cut the higher columns off from live(). The column
    // does not become visible here; showAllSubmasters does that.
    pageSubmasterCount = theIndex;
    Column &c = m_columns[size_t(theIndex)];
    // The time field starts at 0, which makes GO start without a crossfade until
    // updateCrossFadeTime sets another value.
    c.tag = theName + QStringLiteral(",0");
    c.secondCaption = QStringLiteral("Xtime");
    c.colour = theColor;
    c.stripEnd = unsigned(theColor);
    c.goFace = c.nextFace = c.previousFace = theColor;
    // From the second column on, the layout reads the column to the left, which must already be
    // laid out.
    layOut(theIndex);
    emit changed();
}

// Every load starts from the design places, so that loading a page again lays the column out the same.
void SubmasterPage::layOut(int index)
{
    Column &c = m_columns[size_t(index)];
    c.fader = FaderBox;
    c.go = GoBox;
    c.previous = PreviousBox;
    c.nextButton = NextBox;
    c.name = NameBox;
    c.sequence = SequenceBox;
    c.crossFader = CrossFaderBox;
    c.currentBox = CurrentBox;

    c.name.top = 20;
    c.name.height = pageHeight - 40;
    c.crossFader.top += c.sequence.height;
    // Uses the current box's design top, since that box moves only further down: 3000 - 660 + 40 =
    // 2380 twips at any page height. At the default height of 3435 the crossfader ends at 3040,
    // exactly where the current box is then placed.
    c.crossFader.height = c.currentBox.top - c.crossFader.top + 40;
    if (index > 1) {
        const Column &before = m_columns[size_t(index - 1)];
        // Columns are chained from left to right. The first crossfader stands at 2715, so the
        // second column's fader starts at 2715 + 825 + 200 = 3740, and its other controls are
        // placed from there.
        c.fader.left = before.crossFader.left + c.crossFader.width + 200;
        c.go.left = c.fader.left - 30;
        c.previous.left = c.go.left;
        c.nextButton.left = c.previous.left + c.previous.width;
    } else {
        c.previous.left = c.go.left;
    }
    c.name.left = c.fader.right() + 70;
    // The name strip hangs on the fader, the sequence box and crossfader on the name strip, and
    // the current box on the sequence box, so these lines must keep their order.
    c.sequence.left = c.crossFader.left = c.name.right() + 20;
    c.currentBox.left = c.sequence.left;
    c.currentBox.top = pageHeight - c.currentBox.height - 20;
    c.sequence.top = 20;
    // The fader takes what is left below the GO button: 3435 - 1410 - 100 = 1925 twips at the
    // default height.
    c.fader.height = pageHeight - c.go.bottom() - 100;
}

void SubmasterPage::setPageHeight(double twips)
{
    if (twips == pageHeight)
        return;
    pageHeight = twips;
    // Ascending order matters, because layOut places a column from its left neighbour.
    for (int i = 1; i <= std::min(pageSubmasterCount, MaxColumns); ++i)
        layOut(i);
    emit changed();
}

SubmasterPage::Box SubmasterPage::grandMasterBox() const
{
    Box b = GrandMasterBox;
    // Leaves 75 twips below the fader: 3435 - 660 - 75 gives the design height of 2700. A page
    // shorter than 735 twips gets height 0 instead of a negative one.
    b.height = std::max(0.0, pageHeight - b.top - 75);
    return b;
}

void SubmasterPage::unloadNewSubmaster(int theIndex)
{
    if (theIndex < 1 || theIndex > MaxColumns)
        return;
    // Only hides the column. Its names, level and tag stay, and pageSubmasterCount does not
    // change, but live() refuses it from now on.
    m_columns[size_t(theIndex)].visible = false;
    emit changed();
}

void SubmasterPage::showAllSubmasters()
{
    // The step that must follow loading: until it runs, the loaded columns ignore operator input.
    for (int i = 1; i <= std::min(pageSubmasterCount, MaxColumns); ++i)
        m_columns[size_t(i)].visible = true;
    emit changed();
}

double SubmasterPage::returnFaderWidth()
{
    // The fixed widths add up to 825 + 420 + 945 + 285 = 2475 twips.
    return std::round(CrossFaderBox.width + NameBox.width + FaderBox.width + 285);
}

void SubmasterPage::setGroupsCurrrentSequence(int group, const QString &sequence)
{
    if (group < 1 || group > MaxColumns)
        return;
    m_columns[size_t(group)].current = sequence;
    emit changed();
}

void SubmasterPage::updateNextSequence(int group, const QString &sequence)
{
    if (group < 1 || group > MaxColumns)
        return;
    m_columns[size_t(group)].next = sequence;
    emit changed();
}

void SubmasterPage::updateCrossFadeTime(int index, float theTime)
{
    if (index < 1 || index > MaxColumns)
        return;
    Column &c = m_columns[size_t(index)];
    // groupName drops the old time first, so repeated updates replace the last field instead of
    // adding more.
    c.tag = c.groupName() + QLatin1Char(',') + QString::number(double(theTime));
    // The caption is read back from the tag, so it shows the time GO will use: 2.5 appears as
    // "02.50".
    c.secondCaption = QString::asprintf("%05.2f", double(c.crossFadeTime()));
    // From now on the strip's gradient ends in the GO button's back colour, not the group's.
    c.stripEnd = GoBackColour;
    emit changed();
}

// --- column actions ------------------------------------------------------------------------------------------

// The playback that has the sequence of the page shown loaded, 0 when none.
int SubmasterPage::playbackOf(const QString &sequence) const
{
    // An empty sequence name or no current page answers 0 without asking the playbacks. Callers
    // treat 0 as nothing to act on.
    if (sequence.isEmpty() || m_pages.currentPage.isEmpty())
        return 0;
    return m_pages.ports().playbacks().loadedPlayback(m_pages.buttonFile(sequence));
}

// The left button starts the waiting sequence, with a crossfade if the column's time is above 0.
// The right button only records the assign target and opens the menu; the face stays white until
// the release.
void SubmasterPage::cmdGo_MouseDown(int index, int button)
{
    Column *c = live(index);
    if (!c)
        return;
    assignTarget = QStringLiteral("GO,") + QString::number(index);
    c->goFace = White;
    emit changed();
    if (button == 2) {
        m_host.openAssignMenu();
        return;
    }
    const float time = c->crossFadeTime();
    const int crossFade = time > 0 ? 1 : 0;
    // With nothing waiting, GO steps forward by itself: if current and next are both "A" and the
    // group's next button is "B", this one press starts "B". The inner call uses button 1, which
    // leaves assignTarget at GO.
    if (c->current == c->next) {
        cmdNextSequence_MouseDown(index, 1);
        cmdNextSequence_MouseUp(index);
    }
    if (c->current != c->next) {
        // The running playback is looked up while current still holds the old name, and its fade
        // is set before the new sequence starts. Moving this below the GO would reach the wrong
        // playback.
        if (const int p = playbackOf(c->current); p > 0 && time > 0) {
            m_playbacks.setFadeInStatus(p, true);
            m_playbacks.setfadeInStatusfadeTimes(time, time, p);
        }
        c->outgoing = c->current;
    }
    m_pages.groups().pressGoFromSubmaster(index, crossFade, time);
    // Both names are now equal, which is what lets the next GO step forward on its own.
    c->current = c->next;
    emit changed();
}

void SubmasterPage::cmdGo_MouseUp(int index)
{
    if (Column *c = live(index)) {
        c->goFace = c->colour;
        emit changed();
    }
}

void SubmasterPage::cmdNextSequence_MouseDown(int index, int button)
{
    Column *c = live(index);
    if (!c)
        return;
    c->nextFace = White;
    if (button == 2) {
        assignTarget = QStringLiteral("Fwd,") + QString::number(index);
        m_host.openAssignMenu();
        return;
    }
    // Only highlights and remembers the following button; nothing starts until GO or the
    // crossfader is used.
    c->next = m_pages.groups().highlightNextButtonInGroup(index);
    emit changed();
}

void SubmasterPage::cmdNextSequence_MouseUp(int index)
{
    if (Column *c = live(index)) {
        c->nextFace = c->colour;
        emit changed();
    }
}

void SubmasterPage::CmdPreviousSequence_MouseDown(int index, int button)
{
    Column *c = live(index);
    if (!c)
        return;
    c->previousFace = White;
    if (button == 2) {
        assignTarget = QStringLiteral("Bwd,") + QString::number(index);
        m_host.openAssignMenu();
        return;
    }
    c->next = m_pages.groups().highlightPreviousButtonInGroup(index);
    emit changed();
}

void SubmasterPage::CmdPreviousSequence_MouseUp(int index)
{
    if (Column *c = live(index)) {
        c->previousFace = c->colour;
        emit changed();
    }
}

void SubmasterPage::pressPause(int index)
{
    // Does nothing when the column's current sequence is not loaded in a playback.
    if (Column *c = live(index))
        if (const int p = playbackOf(c->current))
            m_playbacks.setPause(p, false);
}

void SubmasterPage::txtCurrentSequence_MouseDown(int index, int button)
{
    Column *c = live(index);
    if (!c)
        return;
    // The level must be saved before the scroll overwrites it with 100. The release brings it back
    // from savedLevel, a field the wing's bump key uses too.
    c->savedLevel = c->level;
    sldrGroupSubMaster_Scroll(index, 100);
    assignTarget = QStringLiteral("BumpP,") + QString::number(index);
    if (button == 2)
        m_host.openAssignMenu();
}

void SubmasterPage::txtCurrentSequence_MouseUp(int index)
{
    if (Column *c = live(index))
        sldrGroupSubMaster_Scroll(index, c->savedLevel);
}

void SubmasterPage::sldrGroupSubMaster_Scroll(int index, int level)
{
    if (!live(index))
        return;
    setLevel(index, level);
    // The group receives the clamped level from the column, not the raw argument.
    m_pages.groups().adjustCurrentPageGroup(QString::number(index), m_columns[size_t(index)].level);
}

void SubmasterPage::sldrGroupSubMaster_MouseDown(int index, int button)
{
    if (!live(index))
        return;
    assignTarget = QStringLiteral("Sub,") + QString::number(index);
    if (button == 2)
        m_host.openAssignMenu();
}

// Needs no visible column, so a hidden one also keeps up with its group. It skips
// adjustCurrentPageGroup, which would send the level back to where it came from.
void SubmasterPage::setGroupSubMaster(int index, int level)
{
    if (index >= 1 && index <= MaxColumns)
        setLevel(index, level);
}

void SubmasterPage::setLevel(int index, int level)
{
    // The index is not checked here; callers must have done so.
    m_columns[size_t(index)].level = std::clamp(level, 0, 100);
    emit changed();
}

void SubmasterPage::crossFader_MouseDown(int index)
{
    Column *c = live(index);
    if (!c)
        return;
    // Set before the early return, so the fader can be dragged even when no crossfade starts. The
    // one flag serves all columns.
    crossfadeDragging = true;
    const int p = playbackOf(c->current);
    if (c->next == c->current || p == 0)
        return;
    m_playbacks.setfadeInStatusfadeTimes(1, 1, p);
    m_playbacks.setLiveCrossFadeFlag(true, c->outgoing, 0);
    // The old sequence becomes the outgoing side, while current keeps its name until the release.
    // The GO that follows asks for a crossfade with time 0, because the fader gives the position.
    c->outgoing = c->current;
    m_pages.groups().pressGoFromSubmaster(index, 1, 0);
    m_playbacks.setLiveCrossFadeFlag(true, c->outgoing, 0);
}

void SubmasterPage::crossFader_Scroll(int index, int level)
{
    Column *c = live(index);
    if (!c)
        return;
    c->crossFade = std::clamp(level, 0, 100);
    emit changed();
    if (!crossfadeDragging)
        return;
    // Level 40 becomes position 0.4, and both the incoming and the outgoing sequence receive it.
    // Without a drag only the displayed position changes.
    const float position = float(c->crossFade) / 100.0f;
    m_playbacks.setCrossFade(position, c->next);
    m_playbacks.setCrossFade(position, c->outgoing);
}

void SubmasterPage::crossFader_MouseUp(int index)
{
    Column *c = live(index);
    if (!c)
        return;
    crossfadeDragging = false;
    // Letting go completes the crossfade wherever the fader stands: released at 40, both sides
    // still go to 1. The new sequence then becomes current, live crossfading ends and the fader
    // returns to 0 for the next one.
    m_playbacks.setCrossFade(1, c->next);
    m_playbacks.setCrossFade(1, c->outgoing);
    c->current = c->next;
    m_playbacks.setLiveCrossFadeFlag(false, c->next, 0);
    m_playbacks.setLiveCrossFadeFlag(false, c->outgoing, 0);
    c->crossFade = 0;
    emit changed();
}

// --- grand master and blackout --------------------------------------------------------------------------------

void SubmasterPage::sldrGrandMaster_Scroll(int level)
{
    // Stored before the playbacks are told to adjust, since grandMasterPosition() hands them this
    // field.
    grandMaster = std::clamp(level, 0, 100);
    emit changed();
    m_playbacks.adjustGranmaster();
}

void SubmasterPage::sldrGrandMaster_MouseDown(int button)
{
    assignTarget = QStringLiteral("GrandMMAASSTTEERR,0");
    if (button == 2)
        m_host.openAssignMenu();
}

void SubmasterPage::setGrandMaster(int level)
{
    // Takes the same path as a drag, so the playbacks adjust as well.
    sldrGrandMaster_Scroll(level);
}

void SubmasterPage::cmdBlackOut_Click()
{
    // The button colour is the page's only record of the blackout: white means it is off, so this
    // click turns it on.
    const bool on = blackOutColour == White;
    m_host.toggleGrandBlackout();
    blackOutColour = on ? 0 : White;
    // The wing's blackout lamp: note 119 on the wing's second channel.
    if (on)
        m_lamps.sendNoteOn(1, BlackOutKey, 64);
    else
        m_lamps.sendNoteOff(1, BlackOutKey, 0);
    emit blackOutColourChanged(blackOutColour);
    emit changed();
}

void SubmasterPage::cmdBlackOut_MouseDown(int button)
{
    assignTarget = QStringLiteral("BlackOOUUTT,0");
    if (button == 2)
        m_host.openAssignMenu();
}

// --- wing and MIDI ----------------------------------------------------------------------------------------------

bool SubmasterPage::recieveMidiNote(int note, int channel, int velocity)
{
    // Turns the fader round for the fade time: 127 gives 1 and 0 gives 128.
    const int inverted = std::abs(velocity - 128);
    if (!m_lamps.BrionneControlWing())
        return false;
    // Brings 0 to 127 onto 0 to 100: 127 becomes 99.949, which later rounds to 100.
    const double scaled = velocity * 0.787;
    if (channel == KeysChannel)
        return wingKey(note, velocity, scaled);
    if (channel == ControllersChannel)
        return wingController(note, inverted, scaled);
    return false;
}

// The wing's keys: shift, blackout, the five keys of each group and the crossfader's touch.
bool SubmasterPage::wingKey(int note, int velocity, double scaled)
{
    if (note == ShiftKey) {
        wingShiftHeld = velocity > 0;
        return false;
    }
    // Acts on the release only, so one press and release toggles once.
    if (note == BlackOutKey && velocity == 0) {
        cmdBlackOut_Click();
        return true;
    }
    if (note >= FirstGroupKey && note <= LastGroupKey) {
        const int offset = (note - FirstGroupKey) % 5;
        // Rounding splits a group's five keys: notes 48 and 49 give 1.2 and 1.4, so 1, but 50 to
        // 52 give 1.6 to 2.0, so 2. The line that picks the group takes 1 off for offsets 2 to 4,
        // which puts all five keys in group 1.
        const int n = int(roundHalfEven((note - FirstGroupKey) / 5.0 + 1.2));
        // Only a group the page shows is acted on, whichever of its keys was pressed.
        const int group = offset <= 1 ? n : n - 1;
        if (!live(group))
            return false;
        const bool pressed = velocity > 0;
        switch (offset) {
        case 0:
            if (pressed) {
                m_columns[size_t(group)].savedLevel = m_columns[size_t(group)].level;
                sldrGroupSubMaster_Scroll(group, 100);
            } else {
                sldrGroupSubMaster_Scroll(group, m_columns[size_t(group)].savedLevel);
            }
            return true;
        case 1:
            if (pressed)
                return false; // the GO comes 10 ms later through recieveMidiGO
            cmdGo_MouseUp(group);
            return true;
        case 2:
        case 3:
            // Releases are dropped before the host is asked about repeats. Since they do nothing,
            // the press below runs both mouse down and mouse up.
            if (!pressed || m_host.skipRepeatedNote(note))
                return false;
            if (offset == 2) {
                CmdPreviousSequence_MouseDown(group, 1);
                CmdPreviousSequence_MouseUp(group);
            } else {
                cmdNextSequence_MouseDown(group, 1);
                cmdNextSequence_MouseUp(group);
            }
            return true;
        default:
            if (!pressed)
                return false;
            pressPause(group);
            return true;
        }
    }
    if (note == CrossFadeTouch) {
        // Velocity 2 scales to 1.574 and counts as a touch, 0 is the release, and 1 falls between
        // the two and is ignored.
        const bool touch = scaled > 1;
        if (!touch && velocity != 0)
            return false;
        for (int i = 1; i <= std::min(pageSubmasterCount, MaxColumns); ++i) {
            if (!m_columns[size_t(i)].visible)
                continue;
            if (touch) {
                crossFader_MouseDown(i);
                // Sends the fader's present position at once, so the crossfade does not wait for
                // the first movement.
                crossFader_Scroll(i, m_columns[size_t(i)].crossFade);
            } else {
                crossFader_MouseUp(i);
            }
        }
        wingCrossfadeTouched = touch;
        return true;
    }
    return false;
}

// The wing's faders: the fade time (or the crossfaders while touched), the group faders and the
// grand master.
bool SubmasterPage::wingController(int controller, int inverted, double scaled)
{
    // Moving one of these controllers switches programming mode on if it is off. None of them
    // matches a case below, so the call still returns false.
    if (!m_topBar->programingMode() && controller > 15 && controller < 46 && controller != 39 && controller != 40)
        m_topBar->cmdProgramingMode_Click();
    const int level = int(roundHalfEven(scaled));
    if (controller == FadeController) {
        if (!wingCrossfadeTouched) {
            // Squaring gives finer steps at the short end: value 64 gives 1290 and value 0 gives
            // 5160. Value 127 rounds to 0 and is raised to 11, the shortest time sent.
            int fade = int(roundHalfEven(double(inverted) * inverted / 127.0 * 40.0));
            if (fade < 10)
                fade = 11;
            m_host.setMainFadeTime(fade);
            m_playbacks.setFadeTimeSliderValue(0, fade);
            return false;
        }
        // While the crossfader is touched, this controller moves the crossfaders of all visible
        // columns together.
        for (int i = 1; i <= std::min(pageSubmasterCount, MaxColumns); ++i)
            if (m_columns[size_t(i)].visible)
                crossFader_Scroll(i, level);
        return true;
    }
    if (controller >= FirstGroupKey && controller <= LastGroupKey) {
        const int n = int(roundHalfEven((controller - FirstGroupKey) / 5.0 + 1));
        // Only each fifth number is a group fader: 48 is group 1 and 53 is group 2, while 49 to 52
        // are refused.
        if ((controller - FirstGroupKey) % 5 != 0 || !live(n))
            return false;
        m_columns[size_t(n)].savedLevel = m_columns[size_t(n)].level;
        sldrGroupSubMaster_Scroll(n, level);
        return true;
    }
    if (controller == GrandMasterController) {
        sldrGrandMaster_Scroll(level);
        return true;
    }
    return false;
}

void SubmasterPage::recieveMidiGO(int note, int channel, int velocity)
{
    if (channel != KeysChannel)
        return;
    if (note == ShiftKey)
        wingShiftHeld = velocity > 0;
    // Accepts presses of a group's second key only: 49 is group 1, 54 is group 2. There is no
    // upper limit here, so 94 reaches group 10 if the page shows it.
    if (velocity <= 0 || note < FirstGroupKey + 1 || (note - FirstGroupKey) % 5 != 1)
        return;
    const int group = int(roundHalfEven((note - FirstGroupKey) / 5.0 + 1.2));
    // A GO from any device on channel 1: only a column the page shows is pressed.
    if (!live(group))
        return;
    // With shift held, the GO key releases the group instead of starting its next sequence.
    if (wingShiftHeld)
        m_host.releaseGroup(group);
    else
        cmdGo_MouseDown(group, 1);
}
