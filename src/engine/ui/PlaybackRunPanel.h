#pragma once
// The run controls of a playback window: the progress sliders of the running transition (delay
// in, delay out, fade in, fade out), the step label, the dimmer slider, the "Use Fadetime" and
// "Motionfade" boxes and the indicator that shows a crossfade from the present output.
//
// The progress follows the frame clock at most 12.5 times a second (DisplayThrottle's progress
// frames, on the same ticks as the main desk's bars and the other live windows); the sliders
// are ProgressSliders, flat and opaque, each repainted only when its handle moved by a pixel, so
// that a moving value never repaints the window or the sub-window frame beneath it, and a slider
// out of sight takes the progress only when it shows. The main desk's bars are given the progress
// here, not by the sliders, which a covered window leaves standing.
#include "core/DisplayThrottle.h"
#include "core/ui/ProgressSlider.h"
#include "engine/Playback.h"
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QSlider;
class SteadyLabel;

class PlaybackRunPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackRunPanel(Playback &playback, QWidget *parent = nullptr);

    QSlider *pbDelayIn() const { return m_delayIn; }
    QSlider *pbDelayOut() const { return m_delayOut; }
    QSlider *pbFadeIn() const { return m_fadeIn; }
    QSlider *pbFadeOut() const { return m_fadeOut; }
    QSlider *sliderDimmer() const { return m_dimmer; }
    QLabel *lblStepNumber() const { return m_step; }

    // The pacing of the progress sliders (a test shows a pending value at once with flush()).
    DisplayThrottle &progressDisplay() { return m_progressDisplay; }

    // A progress value changed (by the run or by hand): the main window's bar shows it while this
    // is the current playback.
    void pbDelayIn_Change();
    void pbDelayOut_Change();
    void pbFadeIn_Change();
    void pbFadeOut_Change();
    // Pressing a fade slider pauses the run; moving a slider by hand sets its counter, and the fade
    // sliders cross the channels over to where the slider stands.
    void pbFadeIn_MouseDown();
    void pbFadeOut_MouseDown();
    void pbDelayIn_Scroll(int value);
    void pbDelayOut_Scroll(int value);
    void pbFadeIn_Scroll(int value);
    void pbFadeOut_Scroll(int value);

    void sliderDimmer_Scroll(int value);
    void ckForceFadeTime_Click(bool checked);
    void chkUseMotionfade_Click(bool checked);

    // Shows the playback's state: the progress, the step label, the dimmer and the boxes. Its
    // window calls it as it shows the playback's state (frmPlayBackControl::showState), at once or,
    // for a change of a frame, at its display pace.
    void showState();

private:
    void showProgress();
    ProgressSlider *addProgress(const char *name, const QString &tip);
    void connectProgress();
    void showOnMain(int bar, int value);
    void pauseRun();

    Playback &m_playback;
    ProgressSlider *m_delayIn, *m_delayOut, *m_fadeIn, *m_fadeOut;
    QSlider *m_dimmer;
    SteadyLabel *m_steadyStep; // holds m_step: a step of the same width repaints the label alone
    QLabel *m_step;
    Playback::StepLabel m_stepShown{-2, 0}; // as m_step shows it (none yet): a text made only for a new step
    QFrame *m_shape3;
    QCheckBox *m_forceFadeTime;
    QCheckBox *m_motionFade;
    DisplayThrottle m_progressDisplay;
    int m_crossfadeShown = -1; // the indicator's state as last styled (-1: not yet)
};
