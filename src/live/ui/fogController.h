#pragma once
// The fog controller control: the fog/haze output, duration, timer frequency and fan faders with
// their values, the "FOG/ HAZE" button (held for manual fog), the timed-fog button and the progress
// bar counting down to the next change. It shows a FogControl and turns its presses into calls; it
// lays its parts out in proportion to its size (design 3720 x 3330 twips), fonts growing with it.
#include <QWidget>
#include <QFont>
#include <optional>
#include <vector>

class ButtonPlus;
class FogControl;
class QLabel;
class QProgressBar;
class VSlider;

class fogController : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 3720;
    static constexpr int DesignHeight = 3330;

    fogController(FogControl &control, QWidget *parent = nullptr);

    VSlider *sldrFogIntensity() const { return m_intensity; }
    VSlider *sldrFoggerDuration() const { return m_duration; }
    VSlider *sldrFreQuency() const { return m_frequency; }
    VSlider *sldrFanSpeed() const { return m_fan; }
    QLabel *lblFogOutput() const { return m_intensityValue; }
    QLabel *lblFogDuration() const { return m_durationValue; }
    QLabel *lblFrequency() const { return m_frequencyValue; }
    QLabel *lblFanSpeedValue() const { return m_fanValue; }
    ButtonPlus *cmdFogIt() const { return m_fogIt; }
    ButtonPlus *cmdEnableFogTimer() const { return m_enableTimer; }
    QProgressBar *prgNextFogStatus() const { return m_progress; }

    // The control at this size in twips, its parts laid out again.
    void changeWindowSize(int widthTwips, int heightTwips);
    // The font size of the labels for the present height: 8 points times the height's share of the
    // design, once that is 1 or more; 0 (fonts kept) below.
    int16_t SetFontSize() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placed {
        QWidget *control;
        QRect design; // twips
    };
    void makeControls();
    void connectControls();
    void showControl();
    void layOut();
    // Shrinks the label's font until its text fits it; false when it fitted already.
    static bool shrinkToFit(QLabel &label);

    FogControl &m_control;
    VSlider *m_intensity = nullptr, *m_duration = nullptr, *m_frequency = nullptr, *m_fan = nullptr;
    QLabel *m_intensityValue = nullptr, *m_durationValue = nullptr, *m_frequencyValue = nullptr,
           *m_fanValue = nullptr;
    ButtonPlus *m_fogIt = nullptr;
    ButtonPlus *m_enableTimer = nullptr;
    QProgressBar *m_progress = nullptr;
    std::vector<Placed> m_placed;
    std::vector<QLabel *> m_labels;
    std::vector<QLabel *> m_captions; // the faders' names, two lines each but the last
    std::vector<std::optional<QFont>> m_unshrunk; // by caption: its font before shrinkToFit()
    bool m_showing = false;
};
