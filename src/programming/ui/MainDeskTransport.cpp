/*
 * Turns the main desk's transport and record buttons into commands on the playback the show model
 * names as current. The constructor connects the buttons once; handlers then ask current() at the
 * moment of the press, read playback state through the query router and act through the command
 * router. GO and OFF reach beyond the current playback while the all-playbacks button is latched.
 * Press feedback shares a single saved colour, so a restore is only meaningful after the press
 * that saved it. The automatic record has no button here and is reached through the hook installed
 * at construction.
 */
#include "programming/ui/MainDeskTransport.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Main.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/BgrColour.h"
#include "programming/MainDeskPorts.h"
#include "programming/ui/MainDeskPanel.h"
#include <QCheckBox>
#include <QLabel>
#include <QLoggingCategory>
#include <exception>

namespace {
// Each store of the live output into a step by the automatic record (debug, off by default).
Q_LOGGING_CATEGORY(lcAutoRecord, "calvero.programming.autorecord", QtInfoMsg)
// A level no DMX frame can hold: the next frame sends the channel again.
constexpr int32_t NoLevelSent = 1000;
constexpr int LeftButton = 1;
// GO on all playbacks addresses numbers 1 to 8 by this fixed count, whereas OFF walks the
// playbacks that the query router lists.
constexpr int MainDeskPlaybacks = 8;
} // namespace

MainDeskTransport::MainDeskTransport(Console &console, Main &main, PlaybackCommandRouter &commands,
                                     const PlaybackQueryRouter &queries, MainDeskPanel &panel,
                                     QObject *parent)
    : QObject(parent), m_console(console), m_main(main), m_commands(commands), m_queries(queries),
      m_panel(panel)
{
    setObjectName(QStringLiteral("MainDeskTransport"));
    connectPressFeedback();
    connectCommands();
    // The registration is held in a member, which ties the palette's route to autoRecord() to the
    // lifetime of this object.
    m_autoRecord = console.hooks().install<AutoRecordCommand>(*this);
}

// Read from the show model on every call and not cached, so a handler follows a change of playback
// at once. OFF and stopchase() treat 0 as no playback to stop.
int MainDeskTransport::current() const
{
    return m_console.showModel().currentPlayback;
}

// Whitens a button while it is held and gives its colour back on release. The three cmdCreateNew
// buttons get only this feedback here, as their clicks are not connected in this class. The Update
// button is connected in connectCommands() but has no feedback.
void MainDeskTransport::connectPressFeedback()
{
    // GO plays on its release and OFF stops on its press: their handlers do the colours themselves.
    std::vector<ButtonPlus *> buttons = {m_panel.cmdPause(),    m_panel.StepFoward(),           m_panel.StepPrevious(),
                                         m_panel.bt_store(),    m_panel.cmdRecordAndAddScene(), m_panel.cmdSaveChanges(),
                                         m_panel.cmdCreateNew(0), m_panel.cmdCreateNew(1),      m_panel.cmdCreateNew(2)};
    buttons.push_back(m_panel.BTON());
    for (ButtonPlus *b : buttons) {
        // The button is captured by value because the loop variable is gone when the signal fires;
        // passing this as context ends the connection with the desk transport.
        connect(b, &ButtonPlus::MouseDown, this, [this, b] { changeButtonColor(b); });
        if (b != m_panel.BTON())
            connect(b, &ButtonPlus::MouseUp, this, [this, b] { changeButtonColorBack(b); });
    }
}

void MainDeskTransport::connectCommands()
{
    connect(m_panel.BTON(), &ButtonPlus::MouseUp, this, &MainDeskTransport::BTON_MouseUp);
    connect(m_panel.BT_OFf(), &ButtonPlus::MouseDown, this, &MainDeskTransport::BT_OFf_MouseDown);
    connect(m_panel.BT_OFf(), &ButtonPlus::MouseUp, this, &MainDeskTransport::BT_OFf_MouseUp);
    connect(m_panel.cmdPause(), &ButtonPlus::Click, this, &MainDeskTransport::cmdPause_Click);
    connect(m_panel.StepFoward(), &ButtonPlus::Click, this, &MainDeskTransport::StepFoward_Click);
    connect(m_panel.StepPrevious(), &ButtonPlus::Click, this, &MainDeskTransport::StepPrevious_Click);
    connect(m_panel.bt_store(), &ButtonPlus::Click, this, &MainDeskTransport::bt_store_Click);
    connect(m_panel.cmdRecordAndAddScene(), &ButtonPlus::Click, this, &MainDeskTransport::cmdRecordAndAddScene_Click);
    connect(m_panel.cmdSaveChanges(), &ButtonPlus::Click, this, &MainDeskTransport::cmdSaveChanges_Click);
    connect(m_panel.cmdUpdateCurrentSequence(), &ButtonPlus::Click, this,
            &MainDeskTransport::cmdUpdateCurrentSequence_Click);
}

// --- press feedback ----------------------------------------------------------------------------------

void MainDeskTransport::changeButtonColor(ButtonPlus *theButton)
{
    if (!theButton)
        return;
    // The colour must be read before the face turns white, or the release would restore white.
    savedButtonColor = theButton->faceColor();
    theButton->setFaceColor(ButtonPlus::White);
}

void MainDeskTransport::changeButtonColorBack(ButtonPlus *theButton)
{
    if (theButton)
        theButton->setFaceColor(savedButtonColor);
}

void MainDeskTransport::setStepNumberColour(int colour)
{
    QLabel *label = m_panel.stepNumber();
    const QColor wanted = BgrColour::toColor(colour);
    if (label->palette().color(QPalette::WindowText) == wanted)
        return; // every step asks for its colour: a palette set again resolves it anew
    // Starts from a copy of the label's own palette, so the background colour the panel gave it
    // survives the change of text colour.
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, wanted);
    label->setPalette(look);
}

// --- GO and OFF ----------------------------------------------------------------------------------------

void MainDeskTransport::BTON_MouseUp()
{
    setStepNumberColour(MainDeskPanel::Green);
    if (m_panel.cmdAllPlaybacks()->latched()) {
        for (int n = 1; n <= MainDeskPlaybacks; ++n)
            play(n, true);
    } else {
        play(current(), true);
    }
    // GO stays white until its commands have been sent, since the colour is given back only as the
    // last step.
    changeButtonColorBack(m_panel.BTON());
}

// Starts the given playback, then refreshes the desk for the current one, which may be a different
// playback. With GO on all and playback 3 current, the pass for 5 starts 5 but still sets the step
// range from playback 3.
void MainDeskTransport::play(int chasertoplay, bool fromChaser)
{
    // The view tests false when there is no current playback, which guards the visible() call.
    if (const PlaybackView p = m_queries.getMyEventCollection(current()); p && p.visible())
        m_main.useseqfadecheck_Click();
    // With fromChaser false nothing is started: the call only brings the step colour and step
    // range up to date.
    if (fromChaser) {
        m_commands.playLoadedSequence(chasertoplay, false, false, false);
        m_commands.setChaseMode(chasertoplay, 1, false);
    }
    if (chasertoplay == current())
        setStepNumberColour(MainDeskPanel::Green);
    m_console.hooks().get<DeskShapePort>().setStepRange(1, m_queries.getMaxSteps(current()));
}

void MainDeskTransport::BT_OFf_MouseDown(int button, int, double, double)
{
    changeButtonColor(m_panel.BT_OFf());
    if (m_panel.cmdAllPlaybacks()->latched()) {
        // Every running playback by its own number (numbers need not run 1 .. count); the manager
        // leaves those of priority 10 running.
        for (int i = m_queries.DocumentCount(); i >= 1; --i)
            if (const PlaybackView p = m_queries.playbackAt(i); p && m_queries.getChaserFlag(p.number()))
                m_commands.stopLoadedSequence(p.number());
    } else if (current() > 0 && m_queries.reportPlayBackPriority(current()) < 10) {
        m_commands.stopLoadedSequence(current());
    }
    // Only a left press also ends a running schedule; OFF with another button stops playbacks and
    // leaves the schedule going.
    auto &automation = m_console.hooks().get<DeskAutomationPort>();
    if (automation.relativeClockRunning() && button == LeftButton)
        automation.stopScheduleRun();
    // Comes after the stop commands, so the value display is asked to refresh once they have gone
    // out.
    m_console.hooks().get<DeskPalettePort>().updateDMXValueDisplay(true);
}

void MainDeskTransport::BT_OFf_MouseUp()
{
    changeButtonColorBack(m_panel.BT_OFf());
}

// Button 1 releases the current playback's channels and, if fromChase is set, stops the playback
// too. Button 2 changes nothing but the tooltip of OFF, and other values do nothing.
void MainDeskTransport::stopchase(int button, bool fromChase)
{
    if (button == 1) {
        ShowModel &show = m_console.showModel();
        LiveEdits &edits = LiveEdits::of(show);
        const int pb = current();
        // Channel numbers start at 1 and index the vectors directly, so slot 0 is skipped and a
        // vector needs channelCount + 1 entries to cover them all. With 512 channels and vectors
        // of 513 entries the loop reaches 512; if one vector had 512 entries, it would end after
        // channel 511.
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            const auto i = size_t(c);
            if (i >= show.channelOwner.size() || i >= show.channelSpotlight.size() || i >= show.channelEdited.size()
                || i >= show.previousChannelValues.size())
                break;
            // Spotlighted channels are passed over, as are those owned by other playbacks, so
            // their edits and last sent levels stay as they are.
            if (show.channelOwner[i] == pb && !show.channelSpotlight[i]) {
                // Clears the edit mark but keeps the owner, so the channel is not handed to
                // another playback by this edit.
                edits.touch(c, {.ask = LiveEdit::Ask::Nobody,
                                .owner = LiveEdit::KeptOwner,
                                .tell = false,
                                .mark = LiveEdit::Mark::Cleared});
                show.previousChannelValues[i] = NoLevelSent;
            }
        }
        // Playback 0 has nothing to stop, though the channel loop above has run for it as well.
        if (pb != 0 && fromChase)
            m_commands.stopLoadedSequence(pb);
    } else if (button == 2) {
        m_panel.BT_OFf()->setToolTip(m_queries.getChaserFlag(current()) ? QStringLiteral("Sequence Paused")
                                                                        : QStringLiteral("Sequence Resumed"));
        m_panel.BT_OFf()->update();
    }
}

// --- pause and stepping ------------------------------------------------------------------------------

// The pause shows on the button's face (MainDeskDisplay::setMainPauseColour), also while it is held.
void MainDeskTransport::cmdPause_Click()
{
    m_commands.setPause(current(), false);
}

void MainDeskTransport::StepFoward_Click()
{
    try {
        m_commands.StepFoward(current());
    } catch (const std::exception &) {
        // Stepping from the desk never stops the show.
    }
}

void MainDeskTransport::StepPrevious_Click()
{
    m_commands.stepBackWards(current());
}

// --- recording -----------------------------------------------------------------------------------------

void MainDeskTransport::bt_store_Click()
{
    // Marks the sequence as changed before the record command goes out, as the other recording
    // handlers of this class do.
    m_console.showModel().setSequenceChanged(true);
    m_commands.pressRecord(current(), false);
    m_panel.cmdSaveChanges()->setText(SaveChangesAsButton);
}

void MainDeskTransport::cmdRecordAndAddScene_Click()
{
    m_console.showModel().setSequenceChanged(true);
    // The second argument picks the kind of record: true adds a scene, false, as in
    // bt_store_Click(), records over the current one.
    m_commands.pressRecord(current(), true);
}

void MainDeskTransport::cmdSaveChanges_Click()
{
    // Only announces the wish to save; whoever is connected to the signal does the recording and
    // opens the dialog.
    emit saveSequence();
}

void MainDeskTransport::cmdUpdateCurrentSequence_Click()
{
    // Unticking the override runs its own click: the playback goes back to its stored times.
    m_panel.chkUseFadetime()->setChecked(false);
    m_commands.updateSequence(current());
}

// A running playback of more than one step is never stored into behind the operator's back.
void MainDeskTransport::autoRecord()
{
    const int pb = current();
    const int steps = m_queries.getMaxSteps(pb);
    // A running playback passes only with exactly one step; a stopped one passes with any number
    // of steps.
    if (m_queries.getChaserFlag(pb) && steps != 1)
        return;
    m_console.showModel().setSequenceChanged(true);
    const int step = m_queries.thecurrentStep(pb);
    // On the last step with the record-plus flag set, the event to drop is looked for one step
    // further on. With 3 steps and step 3 current that is 4; on step 2, or without the flag, it is
    // the current step itself.
    const int eventStep = steps == step && m_queries.getRecordPlusLast(pb) ? step + 1 : step;
    m_console.hooks().get<DeskPresetPort>().removeEventIfInCurrentStep(eventStep, false);
    m_commands.updateSceneValues(pb);
    m_panel.cmdSaveChanges()->setText(SaveChangesAsButtonAuto);
    qCDebug(lcAutoRecord, "stored the live output into step %d of playback %d", step, pb);
}
