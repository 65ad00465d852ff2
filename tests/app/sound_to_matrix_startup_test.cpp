// Sound to matrix in the running console: a step whose command is a sound mode, started by the
// playback's tick, opens the sound input and makes the next spectrum light the named matrix;
// clearing the playback stops it. The matrix editor's audio mode writes such a step.
#include "MatrixStartupRig.h"
#include "automation/SoundTrigger.h"
#include "automation/ui/BeatDetect.h"
#include "core/ui/ButtonPlus.h"
#include "engine/SoundToMatrixPort.h"
#include "matrix/MatrixEditor.h"
#include "matrix/ui/SoundToMatrixPanel.h"
#include "platform/FakeAudioCapture.h"
#include <QCoreApplication>
#include <cmath>

namespace
{
class SoundToMatrixStartup : public MatrixStartupRig
{
protected:
    void SetUp() override
    {
        audioDevices = {QStringLiteral("Line In")};
        manualTime = QDateTime(QDate(2026, 5, 6), QTime(22, 0));
        MatrixStartupRig::SetUp();
        // The operator picks the sound card in the sound window's device menu.
        main->findChild<BeatDetect *>()->devicesMenu->actions().at(0)->trigger();
    }
    SoundToMatrixPort &effects() const { return console->hooks().get<SoundToMatrixPort>(); }
    // The red level of the pixel at column, row of the matrix.
    int red(int column, int row) const
    {
        for (int f = 1; f <= show().fixtureCount; ++f)
            if (show().fixtureMatrixName[size_t(f)] == QStringLiteral("Bar") &&
                show().fixtureMatrixColumn[size_t(f)] == column && show().fixtureMatrixRow[size_t(f)] == row)
                return show().channelValues[size_t(show().fixtureStartChannel[size_t(f)])];
        return -1;
    }
    // A loud tone in bin 30 of the spectrum (15 periods in each 512-sample block), which feeds the
    // first column of a matrix three wide.
    void playTone()
    {
        audio->samples.resize(AudioCapture::sampleRate);
        for (size_t n = 0; n < audio->samples.size(); ++n)
            audio->samples[n] = int16_t(std::lround(20000 * std::cos(2 * M_PI * 15 * double(n % 512) / 512)));
    }
};
} // namespace

TEST_F(SoundToMatrixStartup, AStepCommandStartsTheEffectAndClearingThePlaybackStopsIt)
{
    patchWall(QStringLiteral("Bar"));
    playTone();
    manager().commands().pressRecord(1, true);
    manager().commands().setSceneStringLong(1, QStringLiteral("10,Bar,255,0"), 1);
    manager().commands().playLoadedSequence(1, false, false, false);
    for (int i = 0; i < 10 && !effects().returnAudioToMatrixStatus(1); ++i)
        manager().HiResTimer1_Timer();
    ASSERT_TRUE(effects().returnAudioToMatrixStatus(1));
    // The tick itself does not wait for the card: it opens right after.
    EXPECT_EQ(audio->opens, 0);
    QCoreApplication::sendPostedEvents();
    // The effect opened the sound input the operator chose.
    ASSERT_EQ(audio->opens, 1);
    EXPECT_TRUE(console->find<SoundTrigger>()->capturing());

    console->clock().advance(47);
    console->find<SoundTrigger>()->captureTick();
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(red(1, row), 255) << row;
        EXPECT_EQ(red(2, row), 0) << row;
    }
    // No playback holds the matrix's channels: the next frame keeps what the effect drew.
    manager().HiResTimer1_Timer();
    EXPECT_EQ(red(1, 1), 255);

    manager().commands().clearSequenceInChaser(1);
    EXPECT_FALSE(effects().returnAudioToMatrixStatus(1));
    // The next spectrum leaves the matrix alone.
    const int f = show().fixtureCount - 8; // the first pixel of the nine
    show().channelValues[size_t(show().fixtureStartChannel[size_t(f)])] = 7;
    console->clock().advance(47);
    console->find<SoundTrigger>()->captureTick();
    EXPECT_EQ(show().channelValues[size_t(show().fixtureStartChannel[size_t(f)])], 7);

    // Started again, the effect goes with the playback windows when they all close.
    manager().commands().pressRecord(1, true);
    manager().commands().startAudioMatrix(QStringLiteral("Bar"), 255, 0, 10, 1);
    ASSERT_TRUE(effects().returnAudioToMatrixStatus(1));
    manager().registry().reDimAllPlaybackControls();
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    EXPECT_FALSE(effects().returnAudioToMatrixStatus(1));
}

TEST_F(SoundToMatrixStartup, TheEditorsAudioModeWritesTheSoundStepIntoTheCurrentPlayback)
{
    patchWall(QStringLiteral("Bar"));
    frmCalveroMatrix &editor = *this->editor();
    editor.pickFirstMatrix(QStringLiteral("Bar"));
    ASSERT_EQ(editor.model().myMatrixName, QStringLiteral("Bar"));
    SoundToMatrixPanel &panel = *editor.soundToMatrix;
    panel.cmdPickSoundToMatrix->pickItem(1); // "Normal EQ"
    panel.cmdPreviewSoundToMatrix_Click();
    const int playback = show().currentPlayback;
    EXPECT_EQ(manager().queries().getSceneStringLong(playback, manager().queries().returnCurrentStep(playback)),
              QStringLiteral("10,Bar,65280,0"));
}
