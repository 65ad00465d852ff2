/*
 * Carries progress in two directions between a playback and its four sliders. A tick asks the
 * throttle for a display, showProgress reads the counters, and a slider that takes its new value
 * reports it to the main desk through valueChanged. A move by hand arrives through actionTriggered
 * and changes the playback: the delay handlers write the counter themselves, the fade handlers
 * pass the position to the manager's editing object. showState refreshes the controls from the
 * playback and must not set off the handlers that write to it.
 */
#include "engine/ui/PlaybackRunPanel.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "core/ui/ProgressSlider.h"
#include "core/ui/SteadyLabel.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackTempo.h"
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <utility>

namespace {
// Shape3 and the two boxes: blue while a crossfade from the present output runs, dark red after.
const char *const CrossfadeStyle = "background-color: rgb(0, 0, 255);";
const char *const SteadyStyle = "background-color: rgb(192, 0, 0);";

// Rounds a tick count and holds it between 0 and 1000000, so that a negative total becomes 0 and a
// huge one still fits an int. A half goes to the even neighbour: 12.5 gives 12, 13.5 gives 14.
int ticks(float value)
{
    return int(std::clamp(roundHalfEven(value), 0.0, 1.0e6));
}

// The main desk's progress bars: 0 fade out, 1 fade in, 2 delay out, 3 delay in.
enum MainBar { FadeOutBar = 0, FadeInBar = 1, DelayOutBar = 2, DelayInBar = 3 };

} // namespace

// m_step is taken out of m_steadyStep, so the class must keep declaring m_steadyStep before it.
PlaybackRunPanel::PlaybackRunPanel(Playback &playback, QWidget *parent)
    : QWidget(parent), m_playback(playback), m_dimmer(new QSlider(Qt::Vertical, this)), m_steadyStep(new SteadyLabel(this)),
      m_step(m_steadyStep->label()),
      m_shape3(new QFrame(this)), m_forceFadeTime(new QCheckBox(QStringLiteral("Use Fadetime"), this)),
      m_motionFade(new QCheckBox(QStringLiteral("Motionfade"), this)),
      m_progressDisplay([this] { showProgress(); }, playback.manager().consoleClock(), this,
                        DisplayThrottle::ProgressIntervalMs)
{
    setObjectName(QStringLiteral("PlaybackRunPanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // addProgress adds to the widget's layout, which must exist by now; the order of these calls
    // is the order of the sliders in the row.
    m_delayIn = addProgress("pbDelayIn", QStringLiteral("Delay in"));
    m_delayOut = addProgress("pbDelayOut", QStringLiteral("Delay out"));
    m_fadeIn = addProgress("pbFadeIn", QStringLiteral("Fade in"));
    m_fadeOut = addProgress("pbFadeOut", QStringLiteral("Fade out"));
    connectProgress();

    m_dimmer->setObjectName(QStringLiteral("sliderDimmer"));
    m_dimmer->setRange(0, 100);
    m_dimmer->setToolTip(QStringLiteral("Dimmer"));
    m_dimmer->setMinimumHeight(80);
    // valueChanged also fires when code sets the value, not just on a drag; showState blocks this
    // slider's signals for that reason.
    connect(m_dimmer, &QSlider::valueChanged, this, &PlaybackRunPanel::sliderDimmer_Scroll);
    layout->addWidget(m_dimmer);

    auto *column = new QVBoxLayout;
    m_step->setObjectName(QStringLiteral("lblStepNumber"));
    m_step->setAutoFillBackground(true);
    m_shape3->setObjectName(QStringLiteral("Shape3"));
    m_shape3->setFixedSize(12, 12);
    m_forceFadeTime->setObjectName(QStringLiteral("ckForceFadeTime"));
    m_motionFade->setObjectName(QStringLiteral("chkUseMotionfade"));
    // clicked comes from the user's click and not from setChecked, so showState can set both boxes
    // without running these handlers.
    connect(m_forceFadeTime, &QCheckBox::clicked, this, &PlaybackRunPanel::ckForceFadeTime_Click);
    connect(m_motionFade, &QCheckBox::clicked, this, &PlaybackRunPanel::chkUseMotionfade_Click);
    column->addWidget(m_steadyStep);
    column->addWidget(m_shape3);
    column->addWidget(m_forceFadeTime);
    column->addWidget(m_motionFade);
    column->addStretch();
    layout->addLayout(column);
    layout->addStretch();

    connect(&playback, &Playback::ticked, &m_progressDisplay, &DisplayThrottle::request);
    showState();
}

ProgressSlider *PlaybackRunPanel::addProgress(const char *name, const QString &tip)
{
    auto *slider = new ProgressSlider(Qt::Vertical, ProgressSlider::Look::Handle, this);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setToolTip(tip);
    // A vertical slider has its minimum at the bottom; inverted, it starts at the top and the
    // handle sinks as the counter grows.
    slider->setInvertedAppearance(true);
    slider->setMinimumHeight(80);
    layout()->addWidget(slider);
    return slider;
}

void PlaybackRunPanel::connectProgress()
{
    connect(m_delayIn, &QSlider::valueChanged, this, &PlaybackRunPanel::pbDelayIn_Change);
    connect(m_delayOut, &QSlider::valueChanged, this, &PlaybackRunPanel::pbDelayOut_Change);
    connect(m_fadeIn, &QSlider::valueChanged, this, &PlaybackRunPanel::pbFadeIn_Change);
    connect(m_fadeOut, &QSlider::valueChanged, this, &PlaybackRunPanel::pbFadeOut_Change);
    connect(m_fadeIn, &QSlider::sliderPressed, this, &PlaybackRunPanel::pbFadeIn_MouseDown);
    connect(m_fadeOut, &QSlider::sliderPressed, this, &PlaybackRunPanel::pbFadeOut_MouseDown);
    // A move by hand (drag, wheel, keys) is an action; the position it leads to is not yet the value.
    const std::pair<QSlider *, void (PlaybackRunPanel::*)(int)> scrolls[] = {
        {m_delayIn, &PlaybackRunPanel::pbDelayIn_Scroll},
        {m_delayOut, &PlaybackRunPanel::pbDelayOut_Scroll},
        {m_fadeIn, &PlaybackRunPanel::pbFadeIn_Scroll},
        {m_fadeOut, &PlaybackRunPanel::pbFadeOut_Scroll}};
    for (const auto &[slider, handler] : scrolls)
        connect(slider, &QSlider::actionTriggered, this,
                [this, slider, handler](int) { (this->*handler)(slider->sliderPosition()); });
}

// Does nothing unless this panel's playback is the current one, so that several open windows do
// not compete for the desk's bars. The desk numbers its bars differently from the slider order
// here: delay in is the first slider but bar 3.
void PlaybackRunPanel::showOnMain(int bar, int value)
{
    if (m_playback.showModel().currentPlayback == m_playback.myPlaybackNumber)
        m_playback.manager().hooks().mainDesk->setMainProgressValue(bar, value);
}

void PlaybackRunPanel::pbDelayIn_Change()
{
    showOnMain(DelayInBar, m_delayIn->value());
}

void PlaybackRunPanel::pbDelayOut_Change()
{
    showOnMain(DelayOutBar, m_delayOut->value());
}

void PlaybackRunPanel::pbFadeIn_Change()
{
    showOnMain(FadeInBar, m_fadeIn->value());
}

void PlaybackRunPanel::pbFadeOut_Change()
{
    showOnMain(FadeOutBar, m_fadeOut->value());
}

// Announces the pause only if the run was on. A drag of a delay slider calls this at every move,
// and stateChanged still goes out once.
void PlaybackRunPanel::pauseRun()
{
    if (!m_playback.timerStatus)
        return;
    m_playback.timerStatus = false;
    emit m_playback.stateChanged();
}

void PlaybackRunPanel::pbFadeIn_MouseDown()
{
    pauseRun();
}

void PlaybackRunPanel::pbFadeOut_MouseDown()
{
    pauseRun();
}

// The delay sliders have no pressed handler, so the pause happens here, and before the counter is
// set: the run must not count on from the new value.
void PlaybackRunPanel::pbDelayIn_Scroll(int value)
{
    pauseRun();
    m_playback.delayInProgress = value;
}

void PlaybackRunPanel::pbDelayOut_Scroll(int value)
{
    pauseRun();
    m_playback.delayOutProgress = value;
}

// The scroll of a fade slider does not pause the run itself: pressing the slider has done so.
void PlaybackRunPanel::pbFadeIn_Scroll(int value)
{
    m_playback.manager().editing().pbFadeIn_Scroll(m_playback, value);
}

void PlaybackRunPanel::pbFadeOut_Scroll(int value)
{
    m_playback.manager().editing().pbFadeOut_Scroll(m_playback, value);
}

// Runs from the throttle and directly from showState. With a total of 50 and a counter of 63 a
// slider is offered 50 of 50; with a total of 0 it is offered 0 of 0.
void PlaybackRunPanel::showProgress()
{
    const Playback &p = m_playback;
    // Each row ties a slider to its desk bar, total and counter. The bar is used only when the
    // slider does not take the value, so a wrong one here shows up only on the desk and only then.
    const struct {
        ProgressSlider *slider;
        MainBar bar;
        float maximum;
        int value;
    } shown[] = {{m_delayIn, DelayInBar, p.delayInTicks, p.delayInProgress},
                 {m_delayOut, DelayOutBar, p.delayOutTicks, p.delayOutProgress},
                 {m_fadeIn, FadeInBar, p.fadeInTicks, p.fadeInProgress},
                 {m_fadeOut, FadeOutBar, p.fadeOutTicks, p.fadeOutProgress}};
    for (const auto &[slider, bar, maximum, value] : shown) {
        // The counters can pass the range (a fade counts on while the other one runs): clamp.
        const int top = ticks(maximum);
        const int at = std::clamp(value, 0, top);
        // A slider that takes it tells the desk by valueChanged, as a move by hand does; one out of
        // sight keeps it, and the desk hears it here.
        if (!slider->showProgress(top, at))
            showOnMain(bar, at);
    }
}

// The return in the style part ends the method whenever the crossfade indicator is unchanged, so a
// control added later has to be refreshed above it.
void PlaybackRunPanel::showState()
{
    const Playback &p = m_playback;
    showProgress();
    if (m_stepShown != p.stepLabelText) {
        m_stepShown = p.stepLabelText;
        m_step->setText(p.stepLabelText);
    }
    {
        // Without the blocker, setValue would raise valueChanged and sliderDimmer_Scroll would
        // send the shown value back to the playback as if the operator had moved the dimmer.
        const QSignalBlocker block(m_dimmer);
        m_dimmer->setValue(p.dimmerValue);
    }
    m_forceFadeTime->setChecked(p.useSequenceFadeTime);
    m_motionFade->setChecked(p.useMotionfade);
    // A style sheet set again restyles and repaints even when it is the same: only on a change.
    if (m_crossfadeShown == int(p.crossfadeFromCurrentShown))
        return;
    // The starting value -1 equals neither 0 nor 1, so the first call gets this far and styles the
    // widgets whatever the state is.
    m_crossfadeShown = int(p.crossfadeFromCurrentShown);
    const QString style = QString::fromLatin1(p.crossfadeFromCurrentShown ? CrossfadeStyle : SteadyStyle);
    for (QWidget *w : {static_cast<QWidget *>(m_shape3), static_cast<QWidget *>(m_forceFadeTime),
                       static_cast<QWidget *>(m_motionFade)})
        w->setStyleSheet(style);
}

void PlaybackRunPanel::sliderDimmer_Scroll(int value)
{
    m_playback.dimmer().changeDimmerValue(value);
}

void PlaybackRunPanel::ckForceFadeTime_Click(bool checked)
{
    m_playback.tempo().setUseSequenceFadetime(checked);
}

void PlaybackRunPanel::chkUseMotionfade_Click(bool checked)
{
    // The current playback's choice goes through the manager, so the desk's "Fade Scenes" shows it.
    if (m_playback.showModel().currentPlayback == m_playback.myPlaybackNumber)
        m_playback.manager().commands().setUseMotionfade(m_playback.myPlaybackNumber, checked);
    else
        m_playback.useMotionfade = checked;
}
