/*
 * Builds the faders for the selected fixture types and carries levels both ways between them and
 * the show. An operator's move arms one fader, its change handler writes the level to that channel
 * and to the other selected fixtures, and the release stores the result into a running playback
 * and ends the gesture. In the other direction updateDMXValueDisplay copies output levels into the
 * faders. The armed flag and fader number tell an operator's change from others, and the last
 * touched fader tells the stepping control what to move.
 */
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/FaderChannels.h"
#include "attributes/ui/Wheel.h"
#include "attributes/ui/frmProperties.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/ui/PaletteFadersTab.h"
#include "palette/ui/frmPalettes.h"
#include "patch/ui/PROPTYPE.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/ui/PresetWindows.h"
#include "presets/ui/frmAddPreset.h"
#include <QScrollBar>
#include <algorithm>
#include <exception>

namespace
{
int px(double twips)
{
    return Twips::toPixels(twips);
}

bool isChannel(const ShowModel &show, int ch)
{
    // Channel numbers count from 1, and 0 stands for no channel. The per-channel arrays of the
    // show are indexed with the number itself, so this test comes before such a read.
    return ch >= 1 && ch <= show.channelCount;
}
} // namespace

ChannelFaderPanel::ChannelFaderPanel(Console &console, frmPalettes &window)
    : QObject(&window), m_console(console), m_window(window), m_manager(PlaybackCommands::of(console)),
      m_queries(PlaybackQueries::of(console)), m_presetWindows(PresetWindows::of(console)),
      m_edits(LiveEdits::of(console.showModel()))
{
    // The template is made here and survives clearFaders, so element 0 can be used without a check
    // and faderCount() never falls below 0.
    m_faders.push_back(makeFader(0));
    m_faders[0]->hide();
    m_registration = console.hooks().install<PaletteFaderPanel>(*this);
}

ChannelFaderPanel::~ChannelFaderPanel() = default;

PaletteState &ChannelFaderPanel::paletteState() const
{
    return m_window.state();
}

Wheel *ChannelFaderPanel::fader(int index) const
{
    // Null for a number outside the list. The event handlers test for it, since a remembered
    // number can outlast the faders it was taken from.
    return index >= 0 && index < int(m_faders.size()) ? m_faders[size_t(index)] : nullptr;
}

QWidget *ChannelFaderPanel::faderWidget(int index) const
{
    return index >= 1 ? fader(index) : nullptr;
}

Wheel *ChannelFaderPanel::makeFader(int index)
{
    Wheel::Context context;
    context.show = &m_console.showModel();
    context.prompter = &m_console.prompter();
    context.imagesFolder = Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("images"));
    context.clock = &m_console.clock();
    auto *w = new Wheel(std::move(context), &m_window);
    w->setObjectName(QStringLiteral("Wheel1"));
    w->hide();
    // The handlers are bound to the number, not to the wheel, so a wheel must sit in m_faders at
    // exactly the index it was made with.
    connect(w, &Wheel::change, this, [this, index] { Wheel1_change(index); });
    connect(w, &Wheel::mouseMoving, this, [this, index] { Wheel1_mouseMoving(index); });
    connect(w, &Wheel::mouseDown, this, [this, index] { Wheel1_mouseDown(index); });
    connect(w, &Wheel::mouseUp, this, [this, index] { Wheel1_mouseUp(index); });
    connect(w, &Wheel::propertyClicked, this, [this, index] { Wheel1_propertyClicked(index); });
    connect(w, &Wheel::clickChannelProperties, this, [this, index] { Wheel1_clickChannelProperties(index); });
    return w;
}

// ---- building the panel ------------------------------------------------------------------------------------

void ChannelFaderPanel::clearFaders()
{
    // The wheels are deleted at once, so this must not run from inside a signal of one of them.
    // The last touched number is kept and may then lie past the end of the list; fader() answers
    // null for it.
    m_faders[0]->move(m_faders[0]->x(), 0);
    for (size_t i = 1; i < m_faders.size(); ++i)
        delete m_faders[i];
    m_faders.resize(1);
}

void ChannelFaderPanel::loadFaderPanel()
{
    // The scroll bar goes back to the top before anything is placed, as the positions worked out
    // below count from the first row.
    m_window.VScroll1()->setValue(0);
    m_window.clearPresetPanel();
    m_faders[0]->move(px(FaderChannels::RowStartLeft), px(FaderChannels::FirstRowTop));
    // Faders are made hidden and shown after the whole build has succeeded. If it throws, the
    // operator gets the message and no half-built row appears.
    try {
        buildFaders();
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral(" Error Showing Faders: ") + QString::fromUtf8(e.what()));
        return;
    }
    for (int i = 1; i <= faderCount(); ++i)
        m_faders[size_t(i)]->show();
    m_window.fadersTab().hidePresetTemplates();
}

void ChannelFaderPanel::buildFaders()
{
    const ShowModel &show = m_console.showModel();
    double rowTop = FaderChannels::FirstRowTop;
    FaderChannels::Place prev{FaderChannels::RowStartLeft, FaderChannels::FirstRowTop};
    const double width = Wheel::DesignWidth, height = Wheel::DesignHeight;
    // One entry stands for a whole fixture type: its profile gives the channel list, and its
    // fixture gives the real channel numbers the faders work on.
    for (const auto &entry : FaderChannels::distinctSelectedTypes(show, m_console.fixtureSelection())) {
        const ClsFixture &type = *FaderChannels::typeAt(show, entry.profile);
        for (int j = 1; j <= type.ChannelsUsed; ++j) {
            // The number is the index that push_back is about to fill, which keeps the bound
            // handlers right. Numbering starts at 1 only if the list has been cut back to the
            // template beforehand.
            const int n = faderCount() + 1;
            Wheel *w = makeFader(n);
            m_faders.push_back(w);
            fillFader(*w, entry.profile, entry.fixture, j);
            // Each place follows from the one before, so prev has to be carried through both
            // loops; the row goes on across fixture types without a new start.
            prev = FaderChannels::placeFader(n, prev, width, height, m_window.widthTwips(), rowTop);
            w->move(px(prev.left), px(prev.top));
            // Reads the channel number that fillFader has just set, so it must come after it. A
            // channel outside the show starts at 0.
            w->setMyValue(isChannel(show, w->state().myChannelNumber)
                              ? show.channelValues[size_t(w->state().myChannelNumber)]
                              : 0);
        }
    }
    m_faders[0]->move(m_faders[0]->x(), px(rowTop));
    // A drag armed before the rebuild is dropped, because its number may now belong to another
    // channel.
    m_faderDragActive = false;
    m_draggedFader = 0;
}

void ChannelFaderPanel::fillFader(Wheel &w, int profile, int fixture, int j)
{
    const ShowModel &show = m_console.showModel();
    WheelState &s = w.state();
    const int start = show.fixtureStartChannel[size_t(fixture)];
    s.myChannelNumberLightClass = j;
    // Two numbers are kept: j is the place within the fixture type, this one the channel in the
    // show. A fixture starting at channel 21 has its third channel at 21 + 3 - 1 = 23.
    s.myChannelNumber = start + j - 1;
    s.myFixtureNumber = fixture;
    s.myFixtureStartChannel = start;
    s.channelLightClass = profile;
    w.changeChannelName(FaderChannels::typeAt(show, profile)->Channel_prop(j));
    w.setProperty("channelFader", true);
}

// ---- a fader's events ------------------------------------------------------------------------------------------

bool ChannelFaderPanel::currentPlaybackRuns() const
{
    // Without playback queries the answer is that nothing runs.
    return m_queries && m_queries->getChaserFlag(m_console.showModel().currentPlayback);
}

void ChannelFaderPanel::Wheel1_change(int Index)
{
    Wheel *w = fader(Index);
    if (!w)
        return;
    ShowModel &show = m_console.showModel();
    // Levels are written only for the fader that is armed, by a press or by wheelChange. Any other
    // change falls through to the colour mixers and the fader's display.
    if (m_faderDragActive && m_draggedFader == Index) {
        const int ch = w->state().myChannelNumber;
        // No ownership test: the fader's own channel goes out at once, to the current playback;
        // its owner and edited mark are the wheel's business.
        if (!currentPlaybackRuns() &&
            m_edits.set(ch, w->myValue(),
                        {.ask = LiveEdit::Ask::Nobody, .owner = LiveEdit::KeptOwner, .mark = LiveEdit::Mark::Kept})) {
            // The channel touched is ticked in the add-preset dialog while that is open.
            if (frmAddPreset *dialog = m_presetWindows ? m_presetWindows->shownAddPreset() : nullptr)
                dialog->enableChannel(w->state().channelName);
        }
        // Outside the test above on purpose of order: the other fixtures get the level even when
        // the fader's own channel was not set, for instance while the current playback runs.
        passToOtherFixtures(*w);
    }
    if (m_manager)
        m_manager->updatePlaybacksColorMixers(show.currentPlayback);
    updateAllWheelProperties(Index);
}

// The same channel of every other selected fixture: only each fixture's first channel of that
// function counts, and a fixture whose channel the ownership test refuses is passed over.
void ChannelFaderPanel::passToOtherFixtures(Wheel &w)
{
    ShowModel &show = m_console.showModel();
    const FixtureSelection &selection = m_console.fixtureSelection();
    const int ch = w.state().myChannelNumber;
    for (int f = 1; f <= show.fixtureCount; ++f) {
        // The fader's own fixture is left out, as Wheel1_change has dealt with its channel
        // already.
        if (!selection.isSelected(f) || f == w.state().myFixtureNumber)
            continue;
        const int c = FaderChannels::firstChannelWithFunction(show, f, w.state().channelName);
        // 0 means the fixture has no channel of that function.
        if (c == 0 || c == ch)
            continue;
        // The other fixture's channel takes the owner of the fader's own channel.
        const int owner = isChannel(show, ch) ? show.channelOwner[size_t(ch)] : 0;
        if (!m_edits.set(c, w.myValue(), {.owner = owner}))
            continue;
        // The owner is read back after the write. What the fader shows from it is passing:
        // Wheel1_change ends in updateAllWheelProperties, which sets the owner of the fader's own
        // channel again.
        w.updatePlayback(show.channelOwner[size_t(c)]);
    }
}

void ChannelFaderPanel::Wheel1_mouseMoving(int Index)
{
    // Movement reported by a fader is enough to make it the one stepLastTouchedFader works on;
    // this handler asks for no press.
    m_lastTouchedFader = Index;
}

void ChannelFaderPanel::Wheel1_mouseDown(int Index)
{
    m_faderDragActive = true;
    m_draggedFader = Index;
    m_lastTouchedFader = Index;
    // While the current playback runs (out of live mode) it leaves the channel alone from now on.
    if (const Wheel *w = fader(Index))
        m_edits.touch(w->state().myChannelNumber,
                      {.ask = LiveEdit::Ask::Nobody, .owner = LiveEdit::KeptOwner, .tell = false});
}

void ChannelFaderPanel::Wheel1_mouseUp(int Index)
{
    // Disarmed before the fader is looked up, so the drag ends even if the fader is gone.
    m_faderDragActive = false;
    m_draggedFader = 0;
    Wheel *w = fader(Index);
    if (!w)
        return;
    // Limits set through the property picker end with the release.
    w->state().resetLimits();
    // The stores come before endGesture, the same order as in stepLastTouchedFader.
    pushFaderToOwnedChannels();
    m_edits.endGesture();
    ShowModel &show = m_console.showModel();
    if (m_manager) {
        int playback = show.currentPlayback;
        m_manager->setPlaybackAlias(QStringLiteral("Fader : ") + w->state().channelName, playback,
                                    QStringLiteral("fader"));
    }
    const int ch = w->state().myChannelNumber;
    // The range test guards the array read; a fader without a valid channel gets the idle colour.
    const bool edited = isChannel(show, ch) && show.channelEdited[size_t(ch)];
    w->changeActiveColor(edited ? FaderChannels::EditedColour : FaderChannels::IdleColour);
}

void ChannelFaderPanel::pushFaderToOwnedChannels()
{
    const Wheel *u = m_lastTouchedFader > 0 ? fader(m_lastTouchedFader) : nullptr;
    if (u)
        storeIntoRunningPlayback(u->state().channelName);
}

void ChannelFaderPanel::storeIntoRunningPlayback(const QString &channelName)
{
    if (!currentPlaybackRuns())
        return;
    const ShowModel &show = m_console.showModel();
    const int playback = show.currentPlayback;
    const QString name = channelName.trimmed();
    // Goes through the whole show and not just the selection: a channel counts if the current
    // playback owns it and its function has the fader's name, with blanks at either end ignored.
    for (int c = 1; c <= show.channelCount; ++c)
        if (show.channelOwner[size_t(c)] == playback && show.channelFunction[size_t(c)].trimmed() == name)
            m_edits.touch(c, LiveEdit::intoPlayback());
}

void ChannelFaderPanel::wheelChange(int index)
{
    // Plays a press and release around one change, so that a level set by the picker or by
    // stepping is written out like a dragged one. The flag must be cleared again, or later changes
    // of this fader would also be written.
    m_faderDragActive = true;
    m_draggedFader = index;
    Wheel1_change(index);
    m_faderDragActive = false;
    m_draggedFader = 0;
}

void ChannelFaderPanel::stepLastTouchedFader(int rotation)
{
    Wheel *u = nullptr;
    if (m_lastTouchedFader > 0) {
        u = fader(m_lastTouchedFader);
        if (!u)
            return; // the faders were rebuilt with fewer channels
        // Only the sign of the rotation matters: below 0 moves by plus one step, anything else, 0
        // included, by minus one step.
        u->moveLines(rotation < 0 ? WheelState::StepTwips : -WheelState::StepTwips);
        wheelChange(m_lastTouchedFader);
    }
    m_edits.endGesture();
    const Wheel *named = u ? u : m_faders[0];
    storeIntoRunningPlayback(named->state().channelName);
}

// ---- keeping the faders in step ----------------------------------------------------------------------------------

void ChannelFaderPanel::updateAllWheelProperties(int index)
{
    // The template, number 0, is refused here along with numbers outside the list.
    Wheel *w = index > 0 ? fader(index) : nullptr;
    if (!w)
        return;
    const ShowModel &show = m_console.showModel();
    const WheelState &s = w->state();
    const int ch = s.myChannelNumber;
    const bool channel = isChannel(show, ch);
    w->updatePlayback(channel ? show.channelOwner[size_t(ch)] : 0);
    w->changeActiveColor(FaderChannels::activeColour(s.mouseDownFlag, channel && show.channelEdited[size_t(ch)]));
    updateColorMixerChannels();
    // A colour-mix fader shows the mixed colour just set by updateColorMixerChannels; a range name
    // would overwrite it.
    if (s.colorMixChannel)
        return;
    const auto range = FaderChannels::rangeHolding(show, s.channelLightClass, s.myChannelNumberLightClass, w->myValue());
    if (!range.error.isEmpty()) {
        // Asked on every frame tick: said once, the fader is left as it is.
        m_window.noticeOnce(QStringLiteral("fader range %1").arg(s.channelLightClass),
                            QStringLiteral(" Error Updating Fader Values:") + range.error);
        return;
    }
    // A level that lies in no named range leaves the caption as it was.
    if (range.name)
        w->updateProperty(*range.name);
}

// True as soon as one fader belongs to an RGB fixture type, even if none of the faders is a
// colour-mix channel.
bool ChannelFaderPanel::updateColorMixerChannels()
{
    const ShowModel &show = m_console.showModel();
    bool result = false;
    for (int i = 1; i <= faderCount(); ++i) {
        Wheel &w = *m_faders[size_t(i)];
        const ClsFixture *type = FaderChannels::typeAt(show, w.state().channelLightClass);
        if (!type || !type->rgbFixture)
            continue;
        result = true;
        const int ch = w.state().myChannelNumber;
        if (FaderChannels::isColourMixName(w.state().channelName) && isChannel(show, ch))
            w.updateProperty(QString::number(show.channelMixedColour[size_t(ch)]));
    }
    return result;
}

void ChannelFaderPanel::updateDMXValueDisplay(bool firstTime)
{
    const ShowModel &show = m_console.showModel();
    // Used as a fader number, not as a yes or no: the fader of that number is not overwritten from
    // the output. At 0 none is skipped, since the loop starts at 1.
    const int skip = m_window.state().refreshTimerActive;
    for (int i = 1; i <= faderCount(); ++i) {
        Wheel &w = *m_faders[size_t(i)];
        const int ch = w.state().myChannelNumber;
        if (!isChannel(show, ch) || i == skip)
            continue;
        const int live = show.channelValues[size_t(ch)];
        // A fader already at the output level is passed over, which keeps the tick cheap. With
        // firstTime set, owner, colour and range name are brought up to date even when the levels
        // agree.
        if (live != w.myValue() || firstTime) {
            // The level must be set first, because updateAllWheelProperties looks up the range by
            // the fader's own value.
            w.setMyValue(live);
            updateAllWheelProperties(i);
        }
    }
}

// ---- the property picker ------------------------------------------------------------------------------------------

void ChannelFaderPanel::Wheel1_propertyClicked(int Index)
{
    Wheel *w = fader(Index);
    if (!w)
        return;
    for (int i = 1; i <= faderCount(); ++i)
        m_faders[size_t(i)]->resetColor();
    openPicker(*w, Index);
}

void ChannelFaderPanel::openPicker(Wheel &w, int Index)
{
    // The picker works on a fixture type, so the type of the clicked fader is made the selected
    // one before the picker opens.
    m_console.fixtureSelection().selectedFixtureProfile = w.state().channelLightClass;
    // One picker is made on first use and then reused for every fader, so the fields below have to
    // be set anew each time.
    if (!m_picker)
        m_picker = new frmProperties(m_console, *this, &m_window);
    // Despite the field's name this is the channel's place within its fixture type, not its number
    // in the show.
    m_picker->myRealChannelNumber = w.state().myChannelNumberLightClass;
    m_picker->myChannelIndexNumber = Index;
    m_picker->setWindowTitle(w.state().channelName);
    const QPoint corner = w.mapToGlobal(QPoint(0, 0));
    // Placed below the fader in screen coordinates; the gap of 1300 twips is about 87 pixels at 15
    // twips to the pixel.
    m_picker->move(corner.x(), corner.y() + w.height() + px(1300));
    m_picker->open();
}

// The fader's caption or gobo picture: the channel properties window of the fader's channel.
void ChannelFaderPanel::Wheel1_clickChannelProperties(int Index)
{
    const Wheel *w = fader(Index);
    if (!w)
        return;
    if (auto *properties = m_window.mainWindow().findChild<PROPTYPE *>())
        properties->showFor(w->state().myChannelNumber);
}
