/*
 * Leads the operator through building a sequence as a small state machine. wizardStep holds the
 * position, Next and Back change it, and showWizardStep both shows a step's text and carries out
 * its work. Step 1 chooses a playback and makes it current; the later steps reach it only through
 * the show model's current playback, so a change of that elsewhere redirects them. Recording, fade
 * time and media go through the command router. At step 8 the two buttons become Save and Retry,
 * and their captions are what the handlers test. Saving closes the window, which then deletes
 * itself.
 */
#include "shapes/ui/frmSequenceWizard.h"
#include "attributes/FaderChannels.h"
#include "attributes/SelectionLights.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/ButtonRow.h"
#include "core/ui/CloseBox.h"
#include "core/ui/Formontop.h"
#include "engine/PlaybackCommandRouter.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Prompter.h"
#include "programming/MainDeskPorts.h"
#include "programming/SequencePagesPort.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <cmath>
#include <utility>

namespace {
const QString Welcome =
    QStringLiteral("Welcome to the Sequence Wizard. This Wizard will take you through the steps of creating a sequence "
                   "for playback during a show. Follow the steps and see how easy it is to create a custom sequence.") +
    QString(63, QLatin1Char(' ')) + QStringLiteral("Press The NEXT Button to Start.");

} // namespace

// The frame interval comes as a function and is asked for at each use, so a later change is picked
// up. The palette may be null, and each use tests for that.
frmSequenceWizard::frmSequenceWizard(Console &console, const PlaybackQueries &queries,
                                     PlaybackCommandRouter &commands, std::function<int()> frameInterval,
                                     frmPalettes *palette, QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_queries(queries), m_commands(commands),
      m_frameInterval(std::move(frameInterval)), m_palette(palette)
{
    setObjectName(QStringLiteral("frmSequenceWizard"));
    // Closing destroys the wizard, so nothing carries over and the next one starts again from this
    // constructor at step 0.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sequence Wizard"));
    buildControls();
    // Without a window manager its title bar's close box is this one.
    CloseBox::add(this);
    Form_Load();
}

frmSequenceWizard::~frmSequenceWizard()
{
    wizardActive = false;
}

void frmSequenceWizard::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("~Sequence Wizard~"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    lblInstuctions = new QLabel(Welcome, this);
    lblInstuctions->setObjectName(QStringLiteral("lblInstuctions"));
    lblInstuctions->setWordWrap(true);
    lblInstuctions->setMinimumHeight(110);
    lblInstuctions->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto *fade = new QHBoxLayout(Shape1);
    HSlider1 = new QSlider(Qt::Horizontal, Shape1);
    HSlider1->setObjectName(QStringLiteral("HSlider1"));
    // Slowest at the left: the slider runs from 5000 down to 1.
    HSlider1->setRange(1, FadeSliderSlowest);
    HSlider1->setInvertedAppearance(true);
    // Set before valueChanged is connected further down, so building the window sends no fade time
    // to any playback.
    HSlider1->setValue(1000);
    lblFadeTime = new QLabel(QStringLiteral("1:00 Seconds"), Shape1);
    lblFadeTime->setObjectName(QStringLiteral("lblFadeTime"));
    lblBPM = new QLabel(QStringLiteral("120 BPM"), Shape1);
    lblBPM->setObjectName(QStringLiteral("lblBPM"));
    fade->addWidget(HSlider1, 1);
    fade->addWidget(lblFadeTime);
    fade->addWidget(lblBPM);
    cmdAddVideoFile = ButtonPlus::named(QStringLiteral("Add Media File To Sequence"), QStringLiteral("cmdAddVideoFile"), {110, 30}, this);
    cmdFadeScenes = ButtonPlus::named(QStringLiteral("Fade Scenes"), QStringLiteral("cmdFadeScenes"), {110, 30}, this);
    cmdFadeScenes->setFaceColor(MotionFadeOn);
    lblMediaFileName = new QLabel(this);
    lblMediaFileName->setObjectName(QStringLiteral("lblMediaFileName"));
    auto *extras = new QHBoxLayout;
    extras->addWidget(cmdAddVideoFile);
    extras->addWidget(cmdFadeScenes);
    extras->addStretch(1);
    cmdBack = ButtonPlus::named(QStringLiteral("Back"), QStringLiteral("cmdBack"), {110, 30}, this);
    cmdNext = ButtonPlus::named(QStringLiteral("Next"), QStringLiteral("cmdNext"), {110, 30}, this);
    QHBoxLayout *buttons = buttonRowAtRight({cmdBack, cmdNext});
    layout->addWidget(title);
    layout->addWidget(lblInstuctions, 1);
    layout->addWidget(Shape1);
    layout->addLayout(extras);
    layout->addWidget(lblMediaFileName);
    layout->addLayout(buttons);
    // An explicit hide keeps these three out of sight when the window itself is shown; they belong
    // to the save step.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAddVideoFile, cmdFadeScenes, lblMediaFileName})
        w->hide();
    showFadeTimeControls(false);
    connect(cmdNext, &ButtonPlus::Click, this, &frmSequenceWizard::cmdNext_Click);
    connect(cmdBack, &ButtonPlus::Click, this, &frmSequenceWizard::cmdBack_Click);
    connect(cmdAddVideoFile, &ButtonPlus::Click, this, &frmSequenceWizard::cmdAddVideoFile_Click);
    connect(cmdFadeScenes, &ButtonPlus::Click, this, &frmSequenceWizard::cmdFadeScenes_Click);
    // valueChanged covers dragging, keys and clicks alike, so the playback and both labels follow
    // each change of the slider.
    connect(HSlider1, &QSlider::valueChanged, this, &frmSequenceWizard::HSlider1_Scroll);
    // The held state lives in the shared MainState, so code outside this window can tell that a
    // fade slider is being dragged.
    connect(HSlider1, &QSlider::sliderPressed, this, [this] { m_console.mainState().mouseDownOnFade = true; });
    connect(HSlider1, &QSlider::sliderReleased, this, [this] { m_console.mainState().mouseDownOnFade = false; });
    resize(520, 330);
}

// Programming mode, beside the palette, at the welcome text; the beat detector's tempo emulation stops.
void frmSequenceWizard::Form_Load()
{
    m_console.hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    if (m_palette) {
        // QRect::right() is the last column inside the rectangle: a palette at 100 with a width of
        // 300 gives 399, and the wizard starts at 400, edge to edge.
        const QRect palette = m_palette->frameGeometry();
        move(palette.right() + 1, palette.top());
    }
    wizardStep = 0;
    m_console.hooks().get<DeskAutomationPort>().stopTempoEmulation();
}

int frmSequenceWizard::currentPlayback() const
{
    return m_console.showModel().currentPlayback;
}

int frmSequenceWizard::frameInterval() const
{
    // At least 1, because the fade conversion divides by the interval and 0 would turn the result
    // into NaN.
    return std::max(1, m_frameInterval());
}

void frmSequenceWizard::setCaptions(const QString &next, const QString &back)
{
    cmdNext->setText(next);
    cmdBack->setText(back);
}

void frmSequenceWizard::showFadeTimeControls(bool shown)
{
    Shape1->setVisible(shown);
}

// Jumps straight to a step without setting wizardActive. A number with no case in showWizardStep
// is stored, but leaves the window as it was.
void frmSequenceWizard::recieveStateChange(int theNewState)
{
    wizardStep = theNewState;
    showWizardStep();
}

void frmSequenceWizard::cmdNext_Click()
{
    wizardActive = true;
    // At step 8 this button reads "Save", and the increase to 9 is what reaches saveSequence.
    ++wizardStep;
    showWizardStep();
}

// Retry starts again at step 1; otherwise one step back, where 2 and 3 both lead to step 1 (a fresh
// playback, then the group step).
void frmSequenceWizard::cmdBack_Click()
{
    if (cmdBack->text() == QLatin1String("Retry")) {
        recieveStateChange(1);
        Formontop::setFormOnTop(this, true);
        for (QWidget *w : std::initializer_list<QWidget *>{cmdAddVideoFile, cmdFadeScenes, lblMediaFileName})
            w->hide();
        showFadeTimeControls(false);
    }
    // From step 3 this gives 2 and the next test makes it 1, so a playback is chosen afresh before
    // the group step. At the welcome text the step stays 0 and nothing happens.
    if (wizardStep > 1)
        --wizardStep;
    if (wizardStep == 2)
        wizardStep = 1;
    // From step 4 the decrease gives 3 and this makes it 2: the group step returns on the same
    // playback, with its sequence cleared. The order of the two tests matters, since the other way
    // round 4 would run on down to 1.
    if (wizardStep == 3)
        wizardStep = 2;
    showWizardStep();
}

void frmSequenceWizard::recordFirstStepIfEmpty()
{
    // Recording only into an empty playback leaves steps made by a shape or an RGB macro as they
    // are.
    if (m_queries.getMaxSteps(currentPlayback()) == 0)
        m_commands.pressRecord(currentPlayback(), true);
}

void frmSequenceWizard::showWizardStep()
{
    switch (wizardStep) {
    case 1:
        setCaptions(QStringLiteral("Next"), QStringLiteral("Back"));
        // Step 1 has no text of its own: it restores the captions that the save step changed,
        // chooses the playback and goes straight on to step 2.
        selectWizardPlayback();
        wizardStep = 2;
        showWizardStep();
        return;
    case 2:
        // Coming back to this step also discards whatever the playback has recorded since, so the
        // new group starts from an empty sequence.
        m_commands.clearSequenceInChaser(currentPlayback());
        lblInstuctions->setText(QStringLiteral("Please select the Fixture Group from the Group Palette (on the top left "
                                               "corner of your screen) you would like to create a new sequence for."));
        if (m_palette)
            m_palette->cmdGroups_Click();
        return;
    case 3:
        SelectionLights::turnOnLights(m_console, false);
        lblInstuctions->setText(QStringLiteral(
            " Calvero is trying to open the shutter of all selected fixtures and turn up the dimmer. If the lights did "
            "not respond please use the shutter and beam presets or Faders to turn on the fixtures then press next."));
        if (m_palette)
            m_palette->cmdUser_Click();
        return;
    case 4:
        lblInstuctions->setText(QStringLiteral("From the Palette select the COLOR you would like the beam to be for the "
                                               "new sequence then press Next. If you do not want to select a color "
                                               "Press Next"));
        if (m_palette)
            m_palette->cmdColor_Click();
        return;
    case 5:
        // Needed for Back from step 6, which shows the fade controls.
        showFadeTimeControls(false);
        lblInstuctions->setText(QStringLiteral("From the Palette select the GOBO you would like the beam to be for the "
                                               "new sequence then press Next. If you do not want to select a gobo "
                                               "Press Next"));
        if (m_palette)
            m_palette->cmdGobo_Click();
        return;
    case 6:
        lblInstuctions->setText(QStringLiteral(
            "Please Set Fadetime for the sequence you would like to create using the fader below. Keep in mind this "
            "fadetime can be over-riden at anytime during playback. Advanced users may also set gobo rotation, Prism "
            "settings and any other settings desired from the faders on the Pallete above."));
        if (m_palette)
            m_palette->cmdUser_Click();
        showFadeTimeControls(true);
        // Sends the slider's present value at once, so the playback gets a fade time even if the
        // operator never moves the slider.
        HSlider1_Change();
        return;
    case 7:
        showShapeStep();
        return;
    case 8:
        showSaveStep();
        return;
    case 9:
        // The caption is set to "Save" by step 8, so a jump to 9 from an earlier step saves
        // nothing.
        if (cmdNext->text() == QLatin1String("Save"))
            saveSequence();
        return;
    default:
        return;
    }
}

// Step 7: the shape of a moving selection's sequence, or the RGB macro of a colour-mixing one; a
// selection of neither goes on with the first step recorded.
void frmSequenceWizard::showShapeStep()
{
    showFadeTimeControls(false);
    // Movement is tested first: a selection holding both moving and RGB fixtures gets the shape
    // step and is not offered the RGB macros.
    if (selectionHasPanTilt()) {
        lblInstuctions->setText(QStringLiteral(
            "From the Shape Palette select the Shape for the movement of the new Sequence. You can also change "
            "the offset per fixture for that shape with the up and down buttons below each Shape Preset. If your "
            "fixture does not have pan and tilt just press any shape to continue."));
        if (m_palette)
            m_palette->cmdMovements_Click();
    } else if (selectionHasRgbFixture()) {
        lblInstuctions->setText(QStringLiteral("From the Palette Select the RGB Macro of the new Sequence. If your "
                                               "fixture does not have RGB channels just press any RGB Macro."));
        if (m_palette)
            m_palette->cmdRGB_Click();
    } else {
        recordFirstStepIfEmpty();
    }
}

// Step 8: the sequence plays; the operator saves it as a button or tries again.
void frmSequenceWizard::showSaveStep()
{
    // If the operator passed step 7 without picking anything, the playback is still empty; this
    // gives it one step to play and save.
    recordFirstStepIfEmpty();
    lblInstuctions->setText(QStringLiteral(
        "The sequence is now playing back. You can preview the sequence if fixtures are connected with the USB to "
        "DMX hardware or in the 3d Visualizer window. Would you like to save the Sequence as a Button for recall "
        "later."));
    // These texts are also state: cmdBack_Click compares with "Retry" and step 9 with "Save".
    // Changing a text here without changing its comparison would break that button.
    setCaptions(QStringLiteral("Save"), QStringLiteral("Retry"));
    cmdAddVideoFile->show();
    cmdFadeScenes->show();
    showFadeTimeControls(true);
}

// The properties dialog names the sequence and saves it as a button; the pages flash their "New
// Button Area" until it is placed.
void frmSequenceWizard::saveSequence()
{
    showFadeTimeControls(false);
    // The dialog is optional: without the commands object, or if no dialog is returned, the pages
    // still flash and the wizard still closes.
    if (auto *commands = m_console.find<MainSequenceCommands>())
        if (sequenceProperties *dialog = commands->showProperties(currentPlayback()))
            Formontop::setFormOnTop(dialog, true);
    wizardStep = 1;
    m_console.hooks().get<SequencePagesPort>().setFlashButton(true);
    // Kept last because the window is set to delete itself on close.
    close();
}

// The first playback neither running nor holding a hidden sequence, else a new hidden one; cleared.
void frmSequenceWizard::selectWizardPlayback()
{
    ShowModel &show = m_console.showModel();
    int taken = 0;
    // Positions run from 1 to DocumentCount, while p.number() is the playback's own number; the
    // commands take the number. The loop stops at the first match, and 0 can mean "none yet"
    // because numbers of 0 or below are skipped.
    for (int i = 1; i <= m_queries.DocumentCount() && taken == 0; ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (!p || p.number() <= 0 || m_queries.getChaserFlag(p.number()))
            continue;
        // A hidden playback that holds a sequence is a button's: taking it would clear the button's look.
        const bool loaded = !p.sequenceFile().trimmed().isEmpty() || m_queries.getMaxSteps(p.number()) > 0;
        // A visible playback is taken even when it holds a sequence, which the clearing at the end
        // then removes. A hidden one is taken only if it has neither a sequence file nor steps.
        if (p.visible() || !loaded)
            taken = p.number();
    }
    if (taken == 0) {
        // The new playback is looked up at the last position and its number read back, as position
        // and number need not agree.
        m_commands.clkAddPlaybackControl(m_queries.DocumentCount() + 1, false, false, false);
        if (const PlaybackView added = m_queries.playbackAt(m_queries.DocumentCount()))
            taken = added.number();
    }
    // From here on the other steps find the playback through currentPlayback() alone.
    show.setCurrentPlayback(int16_t(taken));
    m_commands.clearSequenceInChaser(taken);
}

namespace {
// True as soon as one selected fixture's type passes the test. Fixtures count from 1, and one
// whose type cannot be found is passed over, so an empty selection gives false.
template <class Test> bool anySelectedType(Console &console, Test &&test)
{
    const ShowModel &show = console.showModel();
    const FixtureSelection &selection = console.fixtureSelection();
    for (int f = 1; f <= show.fixtureCount; ++f) {
        if (!selection.isSelected(f))
            continue;
        const ClsFixture *type = FaderChannels::typeAt(show, show.fixtureProfileIndex[size_t(f)]);
        if (type && test(*type))
            return true;
    }
    return false;
}
} // namespace

bool frmSequenceWizard::selectionHasPanTilt() const
{
    // Only the pan channel is looked at, and a number above 0 counts as present.
    return anySelectedType(m_console, [](const ClsFixture &type) { return type.panChannel > 0; });
}

bool frmSequenceWizard::selectionHasRgbFixture() const
{
    return anySelectedType(m_console, [](const ClsFixture &type) { return type.rgbFixture; });
}

void frmSequenceWizard::HSlider1_Change()
{
    // Sends the value without touching the labels; HSlider1_Scroll does both.
    m_commands.setFadeTimeSliderValue(currentPlayback(), HSlider1->value());
}

void frmSequenceWizard::HSlider1_Scroll()
{
    const int value = HSlider1->value();
    m_commands.setFadeTimeSliderValue(currentPlayback(), value);
    lblFadeTime->setText(fadeSecondsText(value, frameInterval()));
    lblBPM->setText(bpmText(value, frameInterval()));
}

namespace {
// In single precision, as the playback window's own fade slider converts its value.
float fadeSeconds(int value, int frameInterval)
{
    // The interval cancels out again below except for rounding, so the slider's full 5000 stands
    // for 3 seconds and 1000 for 0.6. An interval of 0 is not allowed here; the member
    // frameInterval() sees to that for the slider.
    const float k = float(double(frameInterval) / (double(frmSequenceWizard::FadeSliderSlowest) / 3.0));
    return float(double(value) * double(k) / double(frameInterval));
}
} // namespace

QString frmSequenceWizard::fadeSecondsText(int value, int frameInterval)
{
    // Two decimals: a slider value of 1000 reads "0.60 Seconds".
    return QString::number(double(fadeSeconds(value, frameInterval)), 'f', 2) + QStringLiteral(" Seconds");
}

// Halves round to even.
QString frmSequenceWizard::bpmText(int value, int frameInterval)
{
    // The added 0.001 keeps the divisor above zero at the fast end: a value of 1 is 0.0006 seconds
    // and gives about 37500. At 1000 it is 60 / 0.601, or 99.8, shown as "100BPM".
    const double bpm = 60.0 / (double(fadeSeconds(value, frameInterval)) + 0.001);
    return QString::number(qint64(std::nearbyint(bpm))) + QStringLiteral("BPM");
}

void frmSequenceWizard::cmdFadeScenes_Click()
{
    // The button's face colour is the only record of the setting here. It is built as on, so the
    // first click turns motion fade off.
    const bool on = cmdFadeScenes->faceColor() == MotionFadeOff;
    cmdFadeScenes->setFaceColor(on ? MotionFadeOn : MotionFadeOff);
    m_commands.setUseMotionfade(currentPlayback(), on);
}

// The media command of step 1: " 8,<path>,100,Auto Insert From Wizard". Its parts are separated by
// commas, so a path holding one would be read as other parts: it is refused.
void frmSequenceWizard::cmdAddVideoFile_Click()
{
    const std::optional<QString> chosen = m_console.prompter().openFileName(
        QStringLiteral("Select Media File To Play when Button Is Pressed"), m_console.dataRoot().path(),
        QStringLiteral("(*.mp4,*.mp3,*.wav,*.avi,*.mid,*.mpg) Media files (*.mp4 *.mp3 *.mpg *.avi *.wav *.mid);;"
                       "(*.wav) WAVE files (*.wav);;(*.mp3) MP3 Files (*.mp3);;(*.*) All Files (*)"));
    const QString path = chosen.value_or(QString());
    lblMediaFileName->setText(path);
    lblMediaFileName->show();
    // A cancelled dialog arrives as an empty path and ends here too. So does a bare ".mp4", which
    // is exactly 4 characters; the playback keeps the command it had.
    if (path.size() <= 4)
        return;
    if (path.contains(QLatin1Char(','))) {
        m_console.prompter().message(CommaRefused);
        return;
    }
    const int playback = currentPlayback();
    m_commands.setSceneStringLong(
        playback, QStringLiteral(" 8,") + path + QStringLiteral(",100,Auto Insert From Wizard"), 1);
    // The command belongs to step 1, so a playback without steps is raised to one; a longer
    // sequence keeps its length.
    if (m_queries.getMaxSteps(playback) < 1)
        m_commands.setMaxStepsValue(playback, 1);
}
