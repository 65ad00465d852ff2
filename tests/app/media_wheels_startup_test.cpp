// The Media tab's wheels through the real start-up: the video output's preset layer takes each
// change, and step 1 of the current playback keeps its command with the wheels' notes.
#include "StartupRig.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "core/ui/FormControls.h"
#include "engine/Playback.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/frmPalettes.h"
#include "visual/ui/frmMediaPlayer.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"

namespace {

// Each test calls open() before anything else, since the three pointers stay null until it has
// found the windows, which belong to the main window's object tree.
class MediaWheelsStartup : public StartupRig
{
protected:
    frmPalettes *palette = nullptr;
    AttributeWheelRow *wheels = nullptr;
    frmMediaPlayer *output = nullptr;

    void open()
    {
        startWithShippedData();
        palette = main->findChild<frmPalettes *>();
        ASSERT_NE(palette, nullptr);
        wheels = palette->findChild<AttributeWheelRow *>();
        output = main->findChild<frmMediaPlayer *>();
        ASSERT_NE(wheels, nullptr);
        ASSERT_NE(output, nullptr);
        palette->cmdMisc3_Click();
    }
    // The wheel's value travels in its control's tag: applyWheelValue is handed only the wheel's
    // index, so the tag has to be set first.
    void turn(int wheel, int value)
    {
        FormControls::setTag(palette->wheelRow().oneWheel(wheel), QString::number(value));
        wheels->applyWheelValue(wheel);
    }
    int current() const { return show().currentPlayback; }
};

} // namespace

TEST_F(MediaWheelsStartup, BrightnessStepsReachThePresetLayerAndRewriteStepOne)
{
    open();
    // Written under step 0, yet the command the wheel then rewrites is read back under step 1.
    manager().commands().setSceneStringLong(current(), QStringLiteral("8,clip.avi,100,old:notes"), 0);
    for (int value : {99, 98, 97}) {
        turn(0, value);
        ASSERT_NE(output->layers().layerInfo(150), nullptr);
        // A wheel value of 0 to 255 spreads over -255 to 255: 99 gives -57, 98 gives -59 and 97
        // gives -61.
        EXPECT_EQ(output->layers().layerInfo(150)->brightness, 2 * value - 255);
        const QString command = manager().queries().getSceneStringLong(current(), 1);
        EXPECT_TRUE(command.startsWith(QStringLiteral("8,clip.avi,100,%1:").arg(value))) << command.toStdString();
    }
    // Eight colons part nine notes. The count after three turns shows that each turn replaces the
    // notes, "old:notes" included, and doesn't append to them.
    EXPECT_EQ(manager().queries().getSceneStringLong(current(), 1).count(QLatin1Char(':')), 8);
}

TEST_F(MediaWheelsStartup, AShortCommandGetsEmptyFieldsAndOtherStepsStayAsTheyWere)
{
    open();
    manager().commands().setSceneStringLong(current(), QStringLiteral("f1"), 0);
    turn(1, 128);
    // The notes are the fourth comma field, so a command with one field gains two empty ones
    // before them.
    EXPECT_TRUE(manager().queries().getSceneStringLong(current(), 1).startsWith(QStringLiteral("f1,,,"))) ;
    // Contrast has its own scale, with 128 as neutral; the brightness formula would give 1 here.
    EXPECT_EQ(output->layers().layerInfo(150)->contrast, 0);
}

TEST_F(MediaWheelsStartup, AStoppedPlaybackOnAnotherStepKeepsThatStepAndStepOneItsOwnFields)
{
    open();
    Playback *p = manager().registry().findPlayback(current());
    ASSERT_NE(p, nullptr);
    p->loader().setMaxSequenceSteps(4);
    // The step number is in each of the first three fields, so text taken from the wrong step
    // shows up in the comparisons below.
    for (int step = 1; step <= 4; ++step)
        p->stepEdits().setSceneStringLong(QStringLiteral("%1,a%1,b%1,old").arg(step), step);
    p->currentStep = 4;
    ASSERT_FALSE(manager().queries().getChaserFlag(current()));
    turn(0, 99);
    // The wheel's edit goes to step 1 even though step 4 is current: step 4 keeps "old", while
    // step 1 has it replaced by notes starting with 99.
    EXPECT_EQ(p->stepEdits().getSceneStringLong(4), QStringLiteral("4,a4,b4,old"));
    EXPECT_TRUE(p->stepEdits().getSceneStringLong(1).startsWith(QStringLiteral("1,a1,b1,99:"))) << p->stepEdits().getSceneStringLong(1).toStdString();
}
