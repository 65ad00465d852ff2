#pragma once
// The run controls of a playback window: the progress sliders of the running transition (delay
// in, delay out, fade in, fade out), the step label, the dimmer slider, the "Use Fadetime" and
// "Motionfade" boxes and the indicator that shows a crossfade from the present output.
#include <QWidget>

class Playback;
class QCheckBox;
class QFrame;
class QLabel;
class QSlider;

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

    void sliderDimmer_Scroll(int value);
    void ckForceFadeTime_Click(bool checked);
    void chkUseMotionfade_Click(bool checked);

private:
    void showProgress();
    void showState();
    QSlider *addProgress(const char *name, const QString &tip);

    Playback &m_playback;
    QSlider *m_delayIn, *m_delayOut, *m_fadeIn, *m_fadeOut;
    QSlider *m_dimmer;
    QLabel *m_step;
    QFrame *m_shape3;
    QCheckBox *m_forceFadeTime;
    QCheckBox *m_motionFade;
};
