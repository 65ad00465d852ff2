#pragma once
// The sound-trigger window ("Audio Trigger"): the sound device and start button, the tempo (tap)
// button with its slider and "Stop Beat", the threshold, frequency, range and sensitivity sliders,
// the level meter and clip lamp, the skip buttons and box, and the "Settings" menu (response time,
// trigger type, threshold mode, music style). Its settings live in ruz.ini, [Audio Trigger].
//
// The window shows the SoundTrigger model and turns clicks into calls on it; capture and the beats
// go on with the window hidden. Its controls keep their design proportions as it is resized, and
// its place is kept with the other windows' places when it unloads.
//
// "Audio Trigger": controls scaled with the window, "Settings" menu, [Audio Trigger] keys of
// ruz.ini, its place kept with the other windows' places; the boxes "Could Not Inititalize Sound
// Card" and "error closing Audio stream: " from the operator's own presses, never from a tick;
// `startForMatrix` opens the chosen card for the start button and for a playback's sound-to-matrix
// step, which tells a card that does not open on the status line. Beside it: `TapButtonMirror` (the
// Brionne and Morvell editions' pages tap button following the tempo button) and
// `SoundTriggerWindows` (the installed answers; beats to `PlaybackCommands::setFadeTime`,
// `ScheduleRun::callTheTrigger` and `AutoPilot::recieveBeat`).
#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class Prompter;
class SoundTrigger;
class WindowPositionStore;
class clsSizeFormControls;

class BeatDetect : public QWidget
{
    Q_OBJECT
public:
    static inline const QString section = QStringLiteral("Audio Trigger");
    static inline const QString noDevice = QStringLiteral("Sound Device");
    // The one entry of the device list when the machine has no sound input (it picks nothing).
    static inline const QString noSoundDevices = QStringLiteral("No Sound Input Devices Found");

    // The design size of the window, in twips, before scaling: its size on a 1366 x 768 screen (a
    // quarter of the width less 100 twips, 0.21 of the height), so larger screens only enlarge it.
    static constexpr int DesignWidth = 5010;
    static constexpr int DesignHeight = 2415;
    // A window parked at this top and left (twips) keeps no place.
    static constexpr int ParkedTwips = 45000;

    // positions: where the window's place is kept (nullptr: nowhere).
    BeatDetect(SoundTrigger &sound, Prompter &prompter, const QString &ruzIni, WindowPositionStore *positions,
               QWidget *parent = nullptr);
    ~BeatDetect() override;

    void Form_Load();
    void InitDevices();
    void refreshDevices();
    void StartButton_Click();
    void DoStop();
    // Opens the chosen sound device unless it is open. The operator's start tells a device that
    // does not open in a box; a sound-to-matrix step (fromStep) on the status line.
    void startForMatrix(bool fromStep = false);
    void cmdBPM_Click();
    void ButtonPlus1_Click();
    void cmdSkip_Click(int index);
    void saveAudioTriggerSettings(bool withSliders);
    // The unload: false (and capture stopped) while capturing, else the settings are saved.
    bool unloadWindow();

    QPushButton *DevicesBox, *cmdPreferences, *StartButton, *cmdBPM, *ButtonPlus1, *txtClip;
    QSlider *hsldrTempo, *Sensitivity, *Slider1, *Slider2, *rangeSlider;
    QLabel *Label3, *Label4, *Label2, *Label1_0, *Label1_3, *thresholdLabel, *frequencyLabel, *rangeLabel;
    QProgressBar *volBar;
    QFrame *border = nullptr;
    std::array<QPushButton *, 5> cmdSkip{};
    QComboBox *Combo1;
    QMenu *clkMenu, *devicesMenu;
    QAction *lowTimer, *medTimer, *highTimer, *xtremeTimer;
    QAction *stepTrigger, *bpmAdjust, *bpmWithEmulation;
    QAction *autoAdjust, *manualAdjust;
    QAction *uniStyle, *lStyle, *rStyle, *hStyle, *tStyle, *calveroStyle, *cStyle, *rockStyle;

    QString responseSetting, triggerTypeSetting, thresholdSetting, musicStyleSetting;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList fillDevicesMenu(QString &error);
    void buildControls();
    void connectControls();
    void placeControls();
    static void setDesignPlace(QWidget *control, int left, int top, int width, int height);
    void keepPlace();
    void buildMenu();
    QAction *choice(QMenu *menu, QActionGroup *group, const QString &caption, const QString &name);
    void pickDevice(const QString &caption);
    void chooseResponse(QAction *item);
    void chooseTriggerType(QAction *item);
    void chooseThreshold(bool automatic);
    void chooseStyle(QAction *item);
    void readSettings();
    bool readSliders();
    void fallback();
    void refreshLabels();
    void showCaptureState();
    void showTempo();
    void showFlash();
    void showMeter();
    QString ini(const QString &key, const QString &def) const;
    void writeIni(const QString &key, const QString &value) const;

    SoundTrigger &m_sound;
    Prompter &m_prompter;
    QString m_ruzIni;
    WindowPositionStore *m_positions;
    std::unique_ptr<clsSizeFormControls> m_sizer;
    bool m_laidOut = false;
    bool m_shownOnce = false;
    // Unloaded (its settings saved) and not shown since.
    bool m_unloaded = false;
};
