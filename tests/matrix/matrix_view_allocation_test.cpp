// The frame tick with the matrix editor shown allocates nothing of its own: every allocation of this
// test program is counted around the ticks while the editor shows a 16 x 8 matrix. When no colour
// changed nothing is allocated; when colours change the only allocations are the window system's
// repaint request, at most one showing per 40 ms, the same few however many cells changed. With the
// editor hidden the tick does not touch it. A spectrum drawn by a playback's sound-to-matrix effect
// allocates nothing either.
#include "common/CountingAllocator.h"
#include "MatrixEditorRig.h"
#include "automation/BeatDetector.h"
#include "automation/BeatOutputs.h"
#include "engine/PlaybackManager.h"
#include "matrix/SoundToMatrixEffects.h"
#include "matrix/EngineMatrixPlaybacks.h"
#include "matrix/ui/MatrixEditorWindows.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include <QCoreApplication>
#include <QLabel>

namespace
{
class MatrixViewAllocation : public MatrixEditorRig
{
protected:
    void SetUp() override
    {
        MatrixEditorRig::SetUp();
        console.clock().useManualTime(QDateTime(QDate(2026, 5, 6), QTime(21, 0)));
        show.redimForMoreUniverses(3 * ShowModel::UniverseSize); // 10 channels a fixture
        for (int n = 0; n < Width * Height; ++n)
            addFixture(QStringLiteral("Wall"), n % Width + 1, n / Width + 1);
    }
    static constexpr int Width = 16, Height = 8;
    // Sets every pixel's mixer colour for a frame: all one colour, or all different.
    void colourTexts(int frame, bool changing)
    {
        for (int f = 1; f <= show.fixtureCount; ++f)
            show.channelMixedColour[size_t(startOf(f) + 1)] = changing ? (f * 7919 + frame * 104729) & 0xFFFFFF : 255;
    }
};
} // namespace

TEST_F(MatrixViewAllocation, ATickWithTheEditorShownAllocatesNothingOfItsOwn)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    PlaybackManager manager(show, prompter, console.hooks(), nullptr, &console.clock());
    manager.commands().clkAddPlaybackControl(show.currentPlayback, false, false, false);
    manager.commands().setMaxStepsValue(show.currentPlayback, 2);
    manager.commands().setCurrentStep(show.currentPlayback, 2);
    MatrixEditorWindows editor(console,
                               std::make_unique<EngineMatrixPlaybacks>(manager.queries(), manager.commands()),
                               std::make_unique<RecordingMatrixDesk>(), nullptr);
    frmCalveroMatrix &window = *editor.window();
    window.pickFirstMatrix(QStringLiteral("Wall"));
    ASSERT_EQ(editor.viewPixels().size(), size_t(Width * Height));
    ASSERT_EQ(editor.viewPixels().back().colourText, startOf(Width * Height) + 1);

    // Hidden: the tick leaves the grid alone.
    colourTexts(0, false);
    manager.HiResTimer1_Timer();
    EXPECT_EQ(window.lblStep->text(), QStringLiteral("1"));

    window.show();
    window.resize(1000, 640);
    QCoreApplication::processEvents();
    long long steady = 0, most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const bool changing = frame >= 30;
        colourTexts(frame, changing);
        console.clock().advance(20);
        const long long before = countedAllocationsOnThisThread();
        manager.HiResTimer1_Timer();
        const long long made = countedAllocationsOnThisThread() - before;
        if (!changing && frame >= 2)
            steady += made;
        if (changing)
            most = std::max(most, made);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(steady, 0);
    EXPECT_LE(most, 4);
    EXPECT_EQ(window.lblStep->text(), QStringLiteral("2"));
}

namespace
{
class NoBeats : public BeatOutputs
{
public:
    void setFadeTime(int) override {}
    void beat() override {}
};
} // namespace

TEST_F(MatrixViewAllocation, ASpectrumOnTheMatrixAllocatesNothing)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    PlaybackManager manager(show, prompter, console.hooks(), nullptr, &console.clock());
    NoBeats outputs;
    BeatDetector detector(console.clock(), outputs);
    SoundToMatrixEffects effects(show, detector, console.clock(), console.hooks());
    manager.commands().clkAddPlaybackControl(1, false, false, false);
    AudioSpectrum spectrum{};
    for (int mode = 9; mode <= 16; ++mode) {
        manager.commands().startAudioMatrix(QStringLiteral("Wall"), 0x00FF00, 0x000020, mode, 1);
        ASSERT_TRUE(effects.returnAudioToMatrixStatus(1));
        long long made = 0;
        for (int n = 0; n < 40; ++n) {
            spectrum.fill(float(1000000 * (n % 5)));
            const long long before = countedAllocationsOnThisThread();
            manager.commands().sendAudioDataToPlaybacks(spectrum);
            made += countedAllocationsOnThisThread() - before;
        }
        EXPECT_EQ(made, 0) << "mode " << mode;
        EXPECT_GT(show.channelValues[size_t(startOf(1))] + show.channelValues[size_t(startOf(1) + 1)], 0) << mode;
    }
}
