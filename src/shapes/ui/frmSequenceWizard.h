#pragma once
// "Sequence Wizard": walks the operator through one new sequence on a free playback. It programs
// nothing itself: each step switches the palette to the category to pick from and says what to do;
// the palette's picks write the live values and the playback's steps. Step 1 takes a playback (never
// one that runs, nor a hidden one holding a sequence) and clears it; 2 groups, 3 lights on and the
// faders, 4 colours, 5 gobos, 6 the fade time, 7 a movement shape or RGB macro (or records the look
// when the selection has neither), 8 plays the result with the media file and cross-fading offered,
// 9 saves it through the sequence properties dialog and flashes the pages' "New Button Area".
//
// The "Sequence Wizard": a free playback taken (never a running one, nor a hidden one holding a
// button's sequence), the palette's categories step by step, lights on, the fade time, a movement
// or RGB pick jumping to the playing step, the media file of step 1 (a path with a comma refused),
// the save through the sequence properties dialog; the opener (`SequenceWizardOpener`) answers
// `SequenceWizardPort` and hears the M FX and RGB FX panels' `effectPicked`, and places the wizard
// as a tool window clear of the palette and the fixture layout, with its own close control. The
// shipped `Shapes/` (data/) fill the M FX tab its shape step opens.
#include <QWidget>
#include <functional>

class ButtonPlus;
class Console;
class PlaybackCommandRouter;
class PlaybackQueries;
class QFrame;
class QLabel;
class QSlider;
class frmPalettes;

class frmSequenceWizard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FadeSliderSlowest = 5000; // the slider's minimum: its far left
    static constexpr int MotionFadeOff = 0x808080;
    static constexpr int MotionFadeOn = 255;
    static inline const QString CommaRefused =
        QStringLiteral("The media file cannot be added: its path holds a comma, which the step command uses to "
                       "separate its parts. Rename the file or its folder and try again.");

    // frameInterval: the frame clock's period in ms now (the fade slider's labels count in frames).
    frmSequenceWizard(Console &console, const PlaybackQueries &queries, PlaybackCommandRouter &commands,
                      std::function<int()> frameInterval, frmPalettes *palette, QWidget *parent = nullptr);
    ~frmSequenceWizard() override;

    int wizardStep = 0;
    // True from the first Next: the palette reports its shape and RGB picks only then.
    bool wizardActive = false;

    void recieveStateChange(int theNewState);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdAddVideoFile_Click();
    void cmdFadeScenes_Click();
    void HSlider1_Change();

    // The labels for a fade-slider value: "2.40 Seconds" and "25BPM" for 4000.
    static QString fadeSecondsText(int value, int frameInterval);
    static QString bpmText(int value, int frameInterval);

    bool selectionHasPanTilt() const;
    bool selectionHasRgbFixture() const;

    QLabel *lblInstuctions = nullptr;
    ButtonPlus *cmdNext = nullptr;
    ButtonPlus *cmdBack = nullptr;
    ButtonPlus *cmdAddVideoFile = nullptr;
    ButtonPlus *cmdFadeScenes = nullptr;
    QLabel *lblMediaFileName = nullptr;
    QSlider *HSlider1 = nullptr;
    QLabel *lblFadeTime = nullptr;
    QLabel *lblBPM = nullptr;
    QFrame *Shape1 = nullptr;

private:
    void buildControls();
    void Form_Load();
    void showWizardStep();
    void showShapeStep();
    void showSaveStep();
    void selectWizardPlayback();
    void showFadeTimeControls(bool shown);
    void HSlider1_Scroll();
    void recordFirstStepIfEmpty();
    void saveSequence();
    void setCaptions(const QString &next, const QString &back);
    int currentPlayback() const;
    int frameInterval() const;

    Console &m_console;
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    std::function<int()> m_frameInterval;
    frmPalettes *m_palette;
};
