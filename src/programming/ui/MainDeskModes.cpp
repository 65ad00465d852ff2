/*
 * Turns the main desk's clicks, menu choices and slider moves into commands for the current
 * playback, and redraws the desk's controls to match. The constructor wires the controls to the
 * handlers; these take the playback's number from the show model, read its settings through
 * m_queries and change them through m_commands. Several buttons are their own memory: the latch or
 * face colour of lock, blackout and auto GO decides which way the next click goes.
 * returnSequenceNameForCurrentChaser therefore does more than name the playback, as it sets lock,
 * blackout and blind from the playback's real settings. Solo mode stands apart: it works on the
 * channels of the selected fixture and not on a playback.
 */
#include "programming/ui/MainDeskModes.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/Rounding.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/Main.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackQueryRouter.h"
#include "platform/Prompter.h"
#include "programming/MainDeskPorts.h"
#include "programming/MainEventCollection.h"
#include "programming/ui/MainDeskPanel.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <exception>
#include <memory>

namespace {
constexpr int LeftButton = 1;
// The lock is nothing but this priority: the lock button sets it, and clear-all passes over
// playbacks that have it or a higher one.
constexpr int LockPriority = 10;
// Unlocking sets this value whatever priority the playback had before it was locked.
constexpr int NormalPriority = 5;
} // namespace

MainDeskModes::MainDeskModes(Console &console, Main &main, PlaybackCommandRouter &commands,
                             const PlaybackQueryRouter &queries, MainDeskPanel &panel, QObject *parent)
    : QObject(parent), m_console(console), m_main(main), m_commands(commands), m_queries(queries),
      m_panel(panel)
{
    setObjectName(QStringLiteral("MainDeskModes"));
    connectControls();
    connectModeButtons();
}

// Read afresh at each use and not stored, so once a handler has changed the current playback its
// next line already addresses the new one.
int MainDeskModes::current() const
{
    return m_console.showModel().currentPlayback;
}

void MainDeskModes::report(const QString &text, const std::exception &error)
{
    m_console.prompter().message(text + QLatin1Char(' ') + QString::fromLocal8Bit(error.what()));
}

void MainDeskModes::connectControls()
{
    PlaybackPanel &strip = m_main.playbackPanel();
    // aboutToShow comes before the menu is drawn, so the entries are renewed in time to be seen.
    connect(strip.cmdOveride()->menu(), &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { cmdOveride_Dropdown(); }));
    connect(&strip, &PlaybackPanel::playbackChosen, this, &MainDeskModes::cmdOveride_Choose);
    connect(m_panel.cmdSceneList(), &ButtonPlus::Click, this, &MainDeskModes::cmdSceneList_Dropdown);
    // The entry's value, a step number, is passed on, not its place in the list.
    connect(m_panel.cmdSceneList(), &ButtonPlus::ItemClick, this,
            [this](const ButtonPlus::Item &item) { cmdSceneList_Choose(item.value); });
    connect(m_panel.chkFade(), &QCheckBox::toggled, this, &MainDeskModes::chkFade_Click);
    connect(m_panel.chkUseFadetime(), &QCheckBox::toggled, this, &MainDeskModes::chkUseFadetime_Click);
    connect(m_panel.sldrDimmer(), &Fader::Change, this, &MainDeskModes::sldrDimmer_Change);
    connect(m_panel.sldrDimmer(), &Fader::Scroll, this, &MainDeskModes::sldrDimmer_Scroll);
    connect(m_panel.sldrFadetime(), &Fader::Change, this, &MainDeskModes::sldrFadetime_Change);
    connect(m_panel.sldrFadetime(), &Fader::Scroll, this, &MainDeskModes::sldrFadetime_Scroll);
    connect(m_panel.sldrFadetime(), &Fader::MouseDown, this, &MainDeskModes::sldrFadetime_MouseDown);
    connect(m_panel.sldrFadetime(), &Fader::MouseUp, this, &MainDeskModes::sldrFadetime_MouseUp);
    m_main.setMenuCommand(QStringLiteral("spotlightModeClick"), [this] { spotlightModeClick_Click(); });
    // The tick is the menu's sign that the selected fixture is held in solo;
    // spotlightModeClick_Click sets it after each click.
    if (QAction *solo = m_main.menuCommand(QStringLiteral("spotlightModeClick")))
        solo->setCheckable(true);
}

void MainDeskModes::connectModeButtons()
{
    connect(m_panel.cmdAllPlaybacks(), &ButtonPlus::Click, this, &MainDeskModes::cmdAllPlaybacks_Click);
    // The index says what the button does: 0 new, 1 fade out the current playback, 2 clear all.
    for (int i = 0; i < 3; ++i)
        connect(m_panel.cmdCreateNew(i), &ButtonPlus::Click, this, [this, i] { cmdCreateNew_Click(i); });
    connect(m_panel.cmdEdit(), &ButtonPlus::Click, this, &MainDeskModes::cmdEdit_Click);
    connect(m_panel.cmdShowProperties(), &ButtonPlus::Click, this, &MainDeskModes::cmdShowProperties_Click);
    connect(m_panel.cmdSaveMulti(), &ButtonPlus::Click, this, &MainDeskModes::cmdSaveMulti_Click);
    connect(m_panel.cmdAutoFollow(), &ButtonPlus::MouseUp, this, &MainDeskModes::cmdAutoFollow_MouseUp);
    connect(m_panel.cmdBlackOut(), &ButtonPlus::MouseUp, this, &MainDeskModes::cmdBlackOut_MouseUp);
    connect(m_panel.cmdBlind(), &ButtonPlus::MouseDown, this, [this](int button) { cmdBlind_MouseDown(button); });
    connect(m_panel.cmdBPM(), &ButtonPlus::MouseDown, this, [this](int button) { cmdBPM_MouseDown(button); });
    connect(m_panel.cmdBPM(), &ButtonPlus::MouseUp, this, &MainDeskModes::cmdBPM_MouseUp);
}

// --- the name of the current playback ------------------------------------------------------------

QString MainDeskModes::returnSequenceNameForCurrentChaser()
{
    const int pb = current();
    const QString number = QString::number(pb);
    // Playback 3 with the sequence name "Intro" gives "3 - Intro". An alias replaces the whole
    // text, number included; the answer "No" stands for having none.
    QString name =
        number + QStringLiteral(" - ") + libParsePath::parsePath(m_queries.getCurrentSequence(pb), 4);
    const QString alias = m_queries.getPlaybackAlias(pb);
    if (alias != QStringLiteral("No"))
        name = alias;
    // Nothing after the dash means that no sequence name was found: playback 4 gives "4 - " at
    // this point and becomes "Programmer - 4".
    if (name == number + QStringLiteral(" - "))
        name = QStringLiteral("Programmer - ") + number;

    ButtonPlus *lock = m_panel.cmdAllPlaybacks();
    const int priority = m_queries.reportPlayBackPriority(pb);
    // Only the two priorities the button itself can set change its look; at 7, say, it keeps the
    // latch and colour it had.
    if (priority == NormalPriority || priority == LockPriority) {
        lock->setLatched(priority == LockPriority);
        lock->setFaceColor(priority == LockPriority ? MainDeskPanel::Red : MainDeskPanel::DarkGrey);
    }
    const bool lightsOn = m_queries.reportBlackoutStatus(pb);
    // The latch means dark, the reverse of the status read. cmdBlackOut_MouseUp goes by this latch
    // alone, so a stale one would make the next click repeat the state instead of changing it.
    m_panel.cmdBlackOut()->setLatched(!lightsOn);
    m_panel.cmdBlackOut()->setFaceColor(lightsOn ? MainDeskPanel::White : MainDeskPanel::Black);
    const bool blind = m_queries.returnIfPlaybackIsBlind(pb);
    m_panel.cmdBlind()->setText(blind ? QStringLiteral("Blind On:") : QStringLiteral("Blind Off:"));
    m_panel.cmdBlind()->setFaceColor(blind ? MainDeskPanel::Red : MainDeskPanel::White);
    return name;
}

void MainDeskModes::setAllPlaybacksCaption(const QString &caption)
{
    m_panel.cmdAllPlaybacks()->setText(caption);
}

// --- choosing the current playback ------------------------------------------------------------------

void MainDeskModes::cmdOveride_Dropdown()
{
    // Entries from an earlier opening are dropped first, so that a playback closed since then
    // cannot linger among the choices.
    m_main.playbackPanel().clearPlaybackChoices();
    m_main.Prefrences_Click();
}

// The entry carries its playback's number: a position in the window list is no playback number,
// and two windows may carry the same caption.
void MainDeskModes::cmdOveride_Choose(int playbackNumber)
{
    try {
        // The new number has to be stored first: the display update and the fixture selection
        // below both ask current() for it.
        m_console.showModel().setCurrentPlayback(int16_t(playbackNumber));
        m_commands.UpdateMainDisplay(current());
        selectCurrentChaserActiveFixtures();
        m_console.hooks().get<DeskPalettePort>().refreshButtons();
    } catch (const std::exception &) {
        // A failed choice ends quietly.
    }
}

// Selects the fixtures whose channels the current playback owns, in place of the earlier
// selection. With a layout window open it also turns to the layer of the last fixture found.
void MainDeskModes::selectCurrentChaserActiveFixtures()
{
    try {
        FixtureSelection &selection = FixtureSelection::of(m_console);
        FixtureSelection::LayoutWindow *layout = selection.layoutWindow();
        selection.clearSelection();
        const ShowModel &show = m_console.showModel();
        // An upper bound that is itself excluded: without a layout window, 20 icons give 21, so
        // fixtures 1 to 20 pass the test below.
        const int icons = layout ? layout->iconArrayCount() : selection.iconCount() + 1;
        int last = 0;
        // Channels count from 1. The owner and fixture tables may be shorter than channelCount, so
        // each is checked against its own size before it is read.
        for (int32_t c = 1; c <= show.channelCount && size_t(c) < show.channelOwner.size(); ++c) {
            if (show.channelOwner[size_t(c)] != current() || size_t(c) >= show.channelFixture.size())
                continue;
            const int f = show.channelFixture[size_t(c)];
            // A channel without a fixture (0) or with a number beyond the icons is passed over. A
            // fixture with several channels comes by once for each channel owned.
            if (f > 0 && f < icons) {
                selection.setBackcolor(f, MainDeskPanel::Red);
                selection.setSelected(f, true);
                last = f;
            }
        }
        // The fixture of the highest owned channel decides: if channels 1 to 3 belong to fixture 7
        // and channel 10 to fixture 9, the layer of 9 is shown. A layer already showing is not
        // changed again.
        if (layout && last > 0 && size_t(last) < show.fixtureLayer.size()
            && layout->currentFixtureLayer() != show.fixtureLayer[size_t(last)])
            layout->changeFixtureLayer(show.fixtureLayer[size_t(last)]);
        if (layout)
            layout->Form_MouseUp(1, 0, 0, 0);
    } catch (const std::exception &error) {
        report(SelectingError, error);
    }
}

// --- lock, new, clear ----------------------------------------------------------------------------------

void MainDeskModes::cmdAllPlaybacks_Click()
{
    try {
        ButtonPlus *lock = m_panel.cmdAllPlaybacks();
        if (lock->latched()) {
            lock->setLatched(false);
            lock->setFaceColor(MainDeskPanel::DarkGrey);
            // The priority has to change before the name is asked for: that call reads it back and
            // sets this same button from it, so the other order would show the lock again.
            m_commands.setPlaybackPriority(current(), NormalPriority, true);
            lock->setText(returnSequenceNameForCurrentChaser());
        } else {
            lock->setLatched(true);
            m_commands.setPlaybackPriority(current(), LockPriority, true);
            lock->setFaceColor(MainDeskPanel::Red);
        }
        m_commands.UpdateMainDisplay(current());
    } catch (const std::exception &error) {
        report(NoPlaybacksActive, error);
    }
}

void MainDeskModes::cmdCreateNew_Click(int Index)
{
    switch (Index) {
    case 0:
        m_commands.clkAddPlaybackControl(0, false, true, false);
        m_commands.UpdateMainDisplay(current());
        // Set after the display update, so that this caption stands whatever the update wrote.
        setAllPlaybacksCaption(QStringLiteral("New Sequence"));
        break;
    case 1:
        m_commands.fadeOutSequence(current());
        m_console.hooks().get<ShowPageHooks>().refreshCurrentlyPlaying();
        setAllPlaybacksCaption(returnSequenceNameForCurrentChaser());
        break;
    case 2: clearAll(); break;
    default: break;
    }
}

// Every playback below priority 10 is emptied and hidden; the locked ones play on.
void MainDeskModes::clearAll()
{
    HookRegistry &hooks = m_console.hooks();
    // i is a place in the list, while the commands take the playback's own number. With priorities
    // 5, 10 and 5 the first and third are emptied and the second is left alone.
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (!p || m_queries.reportPlayBackPriority(p.number()) >= LockPriority)
            continue;
        const int n = p.number();
        m_commands.clearSequenceInChaser(n);
        m_main.playbackPanel().txtSequenceDetails()->clear();
        m_commands.hidePlayback(n);
        // The button and event collections belong to no single playback, yet they are dropped only
        // when at least one playback is cleared: if all are locked, they stay.
        hooks.get<DeskTriggerPort>().removeAllButtonCollections();
        if (auto *events = m_console.find<MainEventCollection>())
            events->dropEventCollection();
    }
    // Asked for after the loop, so that the answer takes the hidden playbacks into account.
    m_console.showModel().setCurrentPlayback(int16_t(m_queries.returnFirstPlayback()));
    setAllPlaybacksCaption(QStringLiteral("Empty Playback"));
    FixtureSelection::of(m_console).clearSelection();
    hooks.get<DeskAutomationPort>().stopTempoEmulation();
    m_panel.cmdAllPlaybacks()->setLatched(false);
    m_panel.cmdAllPlaybacks()->setFaceColor(MainDeskPanel::DarkGrey);
    hooks.get<ButtonPageHooks>().refreshPageOnly();
    hooks.get<DeskVideoPort>().clearall();
}

// --- the scene list --------------------------------------------------------------------------------

void MainDeskModes::cmdSceneList_Dropdown()
{
    ButtonPlus *list = m_panel.cmdSceneList();
    list->clearItems();
    try {
        const int steps = m_queries.getMaxSteps(current());
        // Steps count from 1 and each entry carries its step number: step 3 named " Intro " is
        // listed as "Intro 3" with the value 3. The number also tells apart steps of the same
        // name.
        for (int i = 1; i <= steps; ++i)
            list->addItem(
                m_queries.getSceneName(current(), i).trimmed() + QLatin1Char(' ') + QString::number(i), i);
    } catch (const std::exception &error) {
        report(SceneListError, error);
    }
}

void MainDeskModes::cmdSceneList_Choose(int k)
{
    m_commands.fadeFromCurrentOverride(current(), k, 0);
    m_commands.setChaseMode(current(), 0, false);
}

// --- the other mode buttons -------------------------------------------------------------------------

void MainDeskModes::cmdEdit_Click()
{
    m_main.showPopupMenu(QStringLiteral("Edit"));
}

void MainDeskModes::cmdShowProperties_Click()
{
    m_commands.ShowEditCommandDialog(current());
}

void MainDeskModes::cmdSaveMulti_Click()
{
    if (m_queries.returnNumberOfPlaybacksActive() < 2) {
        m_console.prompter().message(SaveMultiRefused);
        return;
    }
    m_console.hooks().get<DeskTriggerPort>().showMultiWizard(QStringLiteral("multiPlaybackMode"));
}

void MainDeskModes::cmdAutoFollow_MouseUp()
{
    ButtonPlus *autoGo = m_panel.cmdAutoFollow();
    // The face colour is the state: red runs on by itself, any other colour waits for GO. A click
    // on red thus asks for waiting, turns the button black and switches the wing's lamp off.
    // MainDeskDisplay::setMainAutoFollow paints the same two colours and must keep to them.
    const bool wasRunningOn = autoGo->faceColor() == MainDeskPanel::Red;
    m_commands.setWaitForGO(current(), wasRunningOn);
    autoGo->setFaceColor(wasRunningOn ? MainDeskPanel::Black : MainDeskPanel::Red);
    m_console.hooks().get<DeskLivePort>().switchWingButton(QStringLiteral("autogo"), !wasRunningOn);
}

void MainDeskModes::cmdBlackOut_MouseUp()
{
    ButtonPlus *blackOut = m_panel.cmdBlackOut();
    // Latched means blacked out, as returnSequenceNameForCurrentChaser sets it; the second
    // argument of the command is true to black out and false to restore.
    if (blackOut->latched()) {
        blackOut->setLatched(false);
        m_commands.blackOutPlaybacks(current(), false, false, 0, 0);
        blackOut->setFaceColor(MainDeskPanel::White);
    } else {
        m_commands.blackOutPlaybacks(current(), true, false, 0, 0);
        blackOut->setFaceColor(MainDeskPanel::Black);
        blackOut->setLatched(true);
    }
}

void MainDeskModes::cmdBlind_MouseDown(int button)
{
    if (button != LeftButton)
        return;
    // The playback is asked here, not the button. The value is the state before the press, so the
    // texts and colours below are the reverse of those in returnSequenceNameForCurrentChaser.
    const bool blind = m_queries.returnIfPlaybackIsBlind(current());
    m_commands.setBlind(current(), !blind);
    m_panel.cmdBlind()->setText(blind ? QStringLiteral("Blind Off:") : QStringLiteral("Blind On:"));
    m_panel.cmdBlind()->setFaceColor(blind ? MainDeskPanel::White : MainDeskPanel::Red);
}

void MainDeskModes::cmdBPM_MouseDown(int button)
{
    if (button != LeftButton)
        return;
    m_panel.cmdBPM()->setFaceColor(MainDeskPanel::Red);
    // The beat is sent on the press, so the tempo follows the moment the finger goes down and not
    // how long it stays; the release only restores the colour.
    m_commands.theBeat(true);
}

void MainDeskModes::cmdBPM_MouseUp()
{
    m_panel.cmdBPM()->setFaceColor(MainDeskPanel::DarkGrey);
}

void MainDeskModes::chkFade_Click()
{
    // MainDeskDisplay::setMainMotionFade sets this box with its signals blocked, so showing a
    // playback's setting does not come back here as a command.
    m_commands.setUseMotionfade(current(), m_panel.chkFade()->isChecked());
}

void MainDeskModes::chkUseFadetime_Click()
{
    // The box has the opposite sense of the command: ticked means that the sequence's own fade
    // times are not used.
    m_commands.setUseSequenceFadetime(current(), !m_panel.chkUseFadetime()->isChecked());
}

// --- the sliders ----------------------------------------------------------------------------------------

void MainDeskModes::sldrDimmer_Change(int value)
{
    m_panel.lblPlaybackDimmer()->setText(QStringLiteral("Playback Dimmer: ") + QString::number(value)
                                         + QLatin1Char('%'));
    // The percentage becomes a grey with equal red, green and blue: 50 gives 125, or 0x7D7D7D, and
    // 100 gives 250, or 0xFAFAFA. From 103 on the result would no longer fit its byte and would
    // spill into the next colour.
    const int g = int(roundHalfEven(value * 2.5));
    m_panel.sldrDimmer()->setBackColor(g | (g << 8) | (g << 16));
}

void MainDeskModes::sldrDimmer_Scroll(int value)
{
    // Only this handler sends the dimmer to the playback; sldrDimmer_Change just redraws the label
    // and the grey.
    m_commands.setDimmerValue(value, current(), false);
    sldrDimmer_Change(value);
}

void MainDeskModes::sldrFadetime_Change(int value)
{
    // Unlike the dimmer, the fade time is sent on Change as well as on Scroll.
    m_commands.setFadeTimeSliderValue(current(), value);
}

void MainDeskModes::sldrFadetime_Scroll()
{
    m_commands.setFadeTimeSliderValue(current(), m_panel.sldrFadetime()->value());
}

void MainDeskModes::sldrFadetime_MouseDown()
{
    // Ticking the box runs chkUseFadetime_Click through its toggled signal, which puts the
    // slider's time in place of the sequence's. A box already ticked sends nothing.
    if (m_queries.getChaserFlag(current()))
        m_panel.chkUseFadetime()->setChecked(true);
    // Kept in the shared main state, so that code outside this class can tell that the slider is
    // being held; the release must clear it again.
    m_console.mainState().mouseDownOnFade = true;
}

void MainDeskModes::sldrFadetime_MouseUp()
{
    m_console.mainState().mouseDownOnFade = false;
}

void MainDeskModes::setFadeTimeSlider(int theValue)
{
    bool &pressed = m_console.mainState().mouseDownOnFade;
    // The earlier value is kept because the user may really be holding the slider: a flag that was
    // true stays true afterwards, and one that was false returns to false.
    const bool was = pressed;
    pressed = true;
    m_panel.sldrFadetime()->setValue(theValue);
    // Called directly so that the time is sent even when the slider already stood at this value.
    sldrFadetime_Scroll();
    pressed = was;
    m_panel.chkUseFadetime()->setChecked(true);
}

// --- solo mode ----------------------------------------------------------------------------------------------

void MainDeskModes::spotlightModeClick_Click()
{
    ShowModel &show = m_console.showModel();
    FixtureSelection &selection = FixtureSelection::of(m_console);
    const int profile = selection.selectedFixtureProfile;
    // A negative profile means that there is no fixture to hold.
    if (profile < 0)
        return;
    if (size_t(profile) >= show.fixtureProfiles.size())
        show.fixtureProfiles.resize(size_t(profile) + 1);
    // An empty place in the profile table gets a default ClsFixture, since its ChannelsUsed is
    // read next.
    if (!show.fixtureProfiles[size_t(profile)])
        show.fixtureProfiles[size_t(profile)] = std::make_shared<ClsFixture>();
    const int first = selection.selectedFixtureStartChannel;
    // The last channel is included: a fixture starting at 11 with 4 channels covers 11 to 14.
    const int last = first + show.fixtureProfiles[size_t(profile)]->ChannelsUsed - 1;
    // A channel outside the table counts as not held.
    const auto held = [&show](int c) {
        return c >= 1 && size_t(c) < show.channelSpotlight.size() && show.channelSpotlight[size_t(c)] != 0;
    };
    // One channel not held is enough to hold the whole fixture; only when all are held does the
    // click release them. With 11, 12 and 14 held and 13 not, the first click holds all four and
    // the second releases all four.
    bool hold = false;
    for (int c = first; c <= last; ++c)
        hold = hold || !held(c);
    LiveEdits &edits = LiveEdits::of(show);
    // Kept within 1 and channelCount, so a fixture patched across the end of the range changes
    // only the channels that exist.
    for (int c = std::max(first, 1); c <= last && c <= show.channelCount; ++c) {
        edits.touch(c, {.ask = LiveEdit::Ask::Nobody,
                        .owner = LiveEdit::KeptOwner,
                        .tell = false,
                        .mark = hold ? LiveEdit::Mark::Set : LiveEdit::Mark::Cleared});
        // The same result goes into the table that held() reads, so the next click can tell which
        // way to go.
        if (size_t(c) < show.channelSpotlight.size())
            show.channelSpotlight[size_t(c)] = hold;
    }
    if (QAction *solo = m_main.menuCommand(QStringLiteral("spotlightModeClick")))
        solo->setChecked(hold);
    selection.setSoloMode(selection.selectedFixture, hold);
}
