#pragma once
// The main desk's playback controls on the main window's playback panel: transport and recording,
// the current playback's modes and sliders, its progress bars and step label, and the grand
// blackout label. The widgets only; what they do is MainDeskTransport's, MainDeskModes' and
// GrandBlackout's, and what the playbacks show on them MainDeskDisplay's.
#include <QWidget>
#include <array>
#include <vector>

class ButtonPlus;
class HSlider;
class QCheckBox;
class QLabel;
class ProgressSlider;

class MainDeskPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DarkGrey = 0x404040;
    static constexpr int Red = 0x0000FF;
    static constexpr int White = 0xFFFFFF;
    static constexpr int Black = 0;
    static constexpr int Green = 0x00C000;
    static constexpr int ProgressBars = 5;

    explicit MainDeskPanel(QWidget *parent = nullptr);

    // --- transport and recording --------------------------------------------------------------------
    ButtonPlus *BTON() const { return m_go; }
    ButtonPlus *BT_OFf() const { return m_off; }
    ButtonPlus *cmdPause() const { return m_pause; }
    ButtonPlus *StepFoward() const { return m_forward; }
    ButtonPlus *StepPrevious() const { return m_previous; }
    ButtonPlus *bt_store() const { return m_store; }
    ButtonPlus *cmdRecordAndAddScene() const { return m_recordAdd; }
    ButtonPlus *cmdSaveChanges() const { return m_saveChanges; }
    ButtonPlus *cmdUpdateCurrentSequence() const { return m_update; }
    QLabel *stepNumber() const { return m_stepNumber; }

    // --- current playback, modes and sliders --------------------------------------------------------
    ButtonPlus *cmdAllPlaybacks() const { return m_allPlaybacks; }
    ButtonPlus *cmdCreateNew(int index) const { return m_createNew.at(size_t(index)); }
    ButtonPlus *cmdSceneList() const { return m_sceneList; }
    ButtonPlus *cmdEdit() const { return m_edit; }
    ButtonPlus *cmdShowProperties() const { return m_showProperties; }
    ButtonPlus *cmdSaveMulti() const { return m_saveMulti; }
    ButtonPlus *cmdAutoFollow() const { return m_autoFollow; }
    ButtonPlus *cmdBlackOut() const { return m_blackOut; }
    ButtonPlus *cmdBlind() const { return m_blind; }
    ButtonPlus *cmdBPM() const { return m_bpm; }
    QCheckBox *chkFade() const { return m_fade; }
    QCheckBox *chkUseFadetime() const { return m_useFadetime; }
    HSlider *sldrDimmer() const { return m_dimmer; }
    QLabel *lblPlaybackDimmer() const { return m_dimmerLabel; }
    HSlider *sldrFadetime() const { return m_fadetime; }
    ProgressSlider *pBar(int index) const { return m_bars.at(size_t(index)); }

    // --- the grand blackout and the lock's drawing ------------------------------------------------
    QLabel *lblBlackout() const { return m_blackoutLabel; }
    // "LOCKED" across the desk while a priority-10 playback is current.
    QLabel *lockedText() const { return m_locked; }
    // The thirteen buttons a priority-10 playback locks (BT_OFf first: its state is the lock's).
    const std::vector<QWidget *> &playbackButtons() const { return m_lockable; }

signals:
    // The pointer passed over the grand blackout label; it was clicked.
    void lblBlackout_MouseMove();
    void lblBlackout_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ButtonPlus *button(const char *name, const QString &caption, const QString &toolTip);
    static void fitCaption(ButtonPlus *b, const QString &longestCaption);
    void buildTransport();
    void buildModes();
    void buildSliders();
    void buildBlackoutLabel();
    void placeLockedText();

    ButtonPlus *m_go, *m_off, *m_pause, *m_forward, *m_previous, *m_store, *m_recordAdd, *m_saveChanges, *m_update;
    QLabel *m_stepNumber;
    ButtonPlus *m_allPlaybacks;
    std::array<ButtonPlus *, 3> m_createNew{};
    ButtonPlus *m_sceneList, *m_edit, *m_showProperties, *m_saveMulti, *m_autoFollow, *m_blackOut, *m_blind, *m_bpm;
    QCheckBox *m_fade, *m_useFadetime;
    HSlider *m_dimmer, *m_fadetime;
    QLabel *m_dimmerLabel;
    std::array<ProgressSlider *, ProgressBars> m_bars{};
    QLabel *m_blackoutLabel, *m_locked;
    std::vector<QWidget *> m_lockable;
    class QGridLayout *m_grid;
};
