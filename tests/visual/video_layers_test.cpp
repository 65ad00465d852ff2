// The video output's layers driven through the recording control: the calls in their order, the
// setters' conversions, the owner rules of the fifty sequence layers and the preset layer.
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include "visual/RecordingVideoControl.h"
#include "visual/VideoLayerNotes.h"
#include "visual/VideoLayers.h"
#include "visual/VideoPictureAdjust.h"
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>

namespace {

// Answers 50 unless a test changes position. The fades test still expects an opacity of 255 to
// reach the control as 255.
struct FixedGrandMaster : GrandMasterHooks {
    int position = 50;
    int grandMasterPosition() override { return position; }
};

class VideoLayersTest : public ::testing::Test
{
protected:
    // The order of these members matters: layers is built from control and hooks, and destruction
    // runs in reverse, so layers goes first and the registration is gone before the master and the
    // registry it refers to.
    HookRegistry hooks;
    FixedGrandMaster master;
    HookRegistration masterRegistration = hooks.install<GrandMasterHooks>(master);
    RecordingVideoControl control;
    VideoLayers layers{control, hooks};
    QTemporaryDir dir;

    // A picture is read beside: the loop runs until it came.
    void settle()
    {
        // A failed ASSERT leaves only this helper, so the calling test carries on with its own
        // checks after a timeout.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !layers.picturesComing(); }, 5000));
    }
    QString picture(const QString &name)
    {
        const QString path = dir.filePath(name);
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

} // namespace

TEST_F(VideoLayersTest, AFirstMediaStepOpensItsLayerAndAppliesTheNotesInOrder)
{
    // The answer is false although the layer opens, so it can't be read as success. The nine notes
    // are brightness, contrast, hue, saturation and rate, then width, height and the two
    // positions.
    EXPECT_FALSE(layers.setFileName("b.avi", "SeqB", 0, "200:64:200:64:250:128:128:127:127"));
    // 640 x 480: fx = 640/255 in single precision; left 127 -> -1.25 -> -1, width 128 -> 321.25 -> 321.
    const QStringList expected{
        "SetVideoOverlay 100 \"b.avi\" 0 0 640 480 -1 0 1",
        "SetOverlayVolume 100 100",
        "SetVideoOverlay 150 \"\" 0 0 0 0 0 0 0",
        "VideoProcAmp 100 0 145",
        "VideoProcAmp 100 1 -50",
        "VideoProcAmp 100 2 102",
        "VideoProcAmp 100 3 -75",
        "SetRate 100 2",
        "MoveOverlay 100 -1 -1 321 241 0 0 128 0",
    };
    // The order is part of the check: the media opens, its volume is set, layer 150 is blanked,
    // and only then come the notes. Height 128 gives 128 * 480/255 = 240.94, sent as 241.
    EXPECT_EQ(control.calls, expected);
    EXPECT_EQ(layers.layerOwner(100), "SeqB");
    EXPECT_EQ(layers.layerFile(100), "b.avi");
    ASSERT_NE(layers.layerInfo(100), nullptr);
    EXPECT_EQ(layers.layerInfo(100)->brightness, 145);
    EXPECT_EQ(layers.layerInfo(100)->theWidth, 321);

    control.calls.clear();
    layers.setFileName("b.avi", "SeqB", 0, "1:1:1:1:1:1:1:1:1");
    EXPECT_TRUE(control.calls.isEmpty()) << "the same file plays on undisturbed";

    layers.setFileName("c.wmv", "SeqB", 0, "1:1:1:1:1:1:1:1:1");
    EXPECT_EQ(control.calls, (QStringList{"SetVideoOverlay 100 \"c.wmv\" 0 0 640 480 -1 0 1", "SetOverlayVolume 100 100",
                                          "SetVideoOverlay 150 \"\" 0 0 0 0 0 0 0"}))
        << "another file reuses the layer and ignores its notes";
    // Still the 145 made from the first notes' 200; the 1 given with c.wmv was not applied.
    EXPECT_EQ(layers.layerInfo(100)->brightness, 145);
}

TEST_F(VideoLayersTest, SettersConvertTheirValues)
{
    struct Case {
        int v;
        int brightness, contrast, hue, saturation;
    };
    // Brightness is 2v - 255, so 200 gives 145 and no input gives 0. The contrast rows fit (v -
    // 128) * 100/128, rounded, and the hue rows fit 1.41v - 180, rounded. Saturation is not one
    // straight line: it leaps from -50 at 127 to 0 at 128, and ends at 206.
    const Case cases[] = {
        {0, -255, -100, -180, -100}, {64, -127, -50, -90, -75},  {127, -1, -1, -1, -50},
        {128, 1, 0, 0, 0},           {129, 3, 1, 2, 3},          {200, 145, 56, 102, 118},
        {255, 255, 99, 180, 206},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VideoLayers::brightnessValue(c.v), c.brightness) << c.v;
        EXPECT_EQ(VideoLayers::contrastValue(c.v), c.contrast) << c.v;
        EXPECT_EQ(VideoLayers::hueValue(c.v), c.hue) << c.v;
        EXPECT_EQ(VideoLayers::saturationValue(c.v), c.saturation) << c.v;
    }
    // The rate is the field divided by 125, so 125 is normal speed.
    EXPECT_DOUBLE_EQ(VideoLayers::rateValue(250), 2.0);
    EXPECT_DOUBLE_EQ(VideoLayers::rateValue(125), 1.0);

    // Index 0 means the preset layer, 150, as the next line shows. The third number of
    // VideoProcAmp picks the property, 3 being saturation.
    EXPECT_TRUE(layers.setSaturation(200, 0));
    EXPECT_EQ(control.calls.last(), "VideoProcAmp 150 3 118");
    EXPECT_EQ(layers.layerInfo(150)->saturation, 118);

    control.calls.clear();
    // 99 and 151 lie just outside the layers 100 to 150. 1 is refused as well, so 0 is the one
    // small index with a meaning.
    for (int index : {151, 99, -1, 1}) {
        EXPECT_FALSE(layers.setBrightness(10, index)) << index;
        EXPECT_FALSE(layers.setRate(10, index)) << index;
        EXPECT_FALSE(layers.moveLayer(1, 1, 1, 1, index, 1)) << index;
    }
    EXPECT_TRUE(control.calls.isEmpty()) << "a bad index is refused before anything is sent";
}

TEST_F(VideoLayersTest, MoveLayerPlacesTheCentreAroundTheOutputsCentre)
{
    struct Case {
        int left, top, width, height;
        QString call;
    };
    // A position is scaled to the output and then loses half of it: left 255 gives 640 - 320 =
    // 320, and 0 gives -320. Left 128 gives 321.25 - 320 = 1.25, sent as 1. Width and height are
    // only scaled, and the opacity 77 passes through unchanged.
    const Case cases[] = {
        {255, 255, 255, 255, "MoveOverlay 150 320 240 640 480 0 0 77 0"},
        {0, 0, 0, 0, "MoveOverlay 150 -320 -240 0 0 0 0 77 0"},
        {128, 128, 128, 128, "MoveOverlay 150 1 1 321 241 0 0 77 0"},
    };
    for (const Case &c : cases) {
        layers.moveLayer(c.left, c.top, c.width, c.height, 0, 77);
        EXPECT_EQ(control.calls.last(), c.call);
    }
    // The record keeps the converted position, 1, and not the 128 that was passed in.
    EXPECT_EQ(layers.layerInfo(150)->leftPosition, 1);
}

TEST_F(VideoLayersTest, FiftySequencesFillTheLayersAndTheFiftyFirstChangesNothing)
{
    for (int i = 0; i < 50; ++i)
        layers.setFileName(QStringLiteral("v%1.avi").arg(i), QStringLiteral("Seq%1").arg(i), 0, {});
    // Sequences take layers upwards from 100, so the fiftieth, Seq49, sits on 149. Layer 150 stays
    // out of their reach.
    EXPECT_EQ(layers.layerOwner(149), "Seq49");
    control.calls.clear();
    layers.setFileName("late.avi", "Late", 0, {});
    // With no layer free, nothing is sent at all, not even the call that would blank layer 150.
    EXPECT_TRUE(control.calls.isEmpty());
    for (int layer = 100; layer < 150; ++layer)
        EXPECT_NE(layers.layerOwner(layer), "Late");
}

TEST_F(VideoLayersTest, FadesAndDoneNeverTouchThePresetLayer)
{
    const QString still = picture("still.jpg");
    EXPECT_TRUE(layers.setFileName(still, "preset", 1, {}));
    EXPECT_TRUE(control.calls.isEmpty()) << "nothing shown before the picture is read";
    settle();
    // The 8x6 picture is stretched over the full 640 by 480 output. The preset comes at opacity
    // 255 straight away, whereas a sequence's picture starts at 0 and waits for its fade.
    EXPECT_EQ(control.calls, (QStringList{"SetBitmapOverlay 150 8x6 0 0 0 255 0 0", "MoveOverlay 150 0 0 640 480 0 0 255 0"}));
    layers.setFileName("a.avi", "SeqA", 0, {});
    EXPECT_EQ(layers.layerFile(150), "") << "a sequence's media takes the preset layer off";
    layers.setFileName(still, "preset", 1, {});
    layers.setFileName(still, "SeqS", 0, {});
    EXPECT_EQ(layers.layerFile(150), still) << "unless the preset layer shows that very file";

    // Layer 150 is owned by none of these names as far as fades go: the preset's own name, an
    // empty one and an unknown one all send nothing.
    for (const QString name : {"preset", "", "nobody"}) {
        control.calls.clear();
        layers.updateTransperancy(name, 200);
        layers.doneWithFade(name);
        EXPECT_TRUE(control.calls.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(layers.layerFile(150), still);
    EXPECT_FALSE(layers.setFileName("x.avi", "", 0, {}));
    // SeqA holds 100 and SeqS holds 101, so 102 is the layer a nameless sequence would have been
    // given.
    EXPECT_EQ(layers.layerOwner(102), "") << "a nameless sequence owns no layer";

    control.calls.clear();
    layers.updateTransperancy("SeqA", 255);
    layers.updateTransperancy("SeqA", 51);
    // The volume follows the opacity as a percentage: 51 of 255 is 20.
    EXPECT_EQ(control.calls, (QStringList{"SetOverlayAlpha 100 255", "SetOverlayVolume 100 100", "SetOverlayAlpha 100 51",
                                          "SetOverlayVolume 100 20"}));
    control.calls.clear();
    layers.doneWithFade("SeqA");
    // The call ends in 1 here, while clearall and the blanking of layer 150 end in 0.
    EXPECT_EQ(control.calls, QStringList{"SetVideoOverlay 100 \"\" 0 0 0 0 0 0 1"});
    EXPECT_EQ(layers.layerOwner(100), "");
}

// A picture comes at the opacity the fades gave its layer while it was read; a newer file on the
// layer drops the older one's read; a picture once read is shown at once the next time, unread.
TEST_F(VideoLayersTest, APictureComesAtTheLevelGivenMeanwhileAndIsKeptForNextTime)
{
    const QString a = picture("a.png"), b = picture("b.png");
    // Atomic because the reader runs beside the test's thread.
    std::atomic<int> reads{0};
    layers.setPictureReaderForTest([&reads](const QString &path, const PictureFile::Options &options) {
        ++reads;
        return PictureFile::read(path, options);
    });
    // No event loop runs between these three calls, so neither picture can be shown before b has
    // replaced a and the level 77 is set.
    layers.setFileName(a, "SeqA", 0, {});
    layers.setFileName(b, "SeqA", 0, {});
    layers.updateTransperancy("SeqA", 77);
    settle();
    EXPECT_EQ(control.calls.filter("SetBitmapOverlay"), QStringList{"SetBitmapOverlay 100 8x6 0 0 0 77 0 0"});
    EXPECT_EQ(layers.layerFile(100), b);
    // Taken as a starting point and not checked against a fixed number, since the dropped read of
    // a may or may not have been counted.
    const int readSoFar = reads;
    layers.doneWithFade("SeqA");
    control.calls.clear();
    layers.setFileName(b, "SeqB", 0, {});
    // The opacity is 0 and not 77: the level given to SeqA did not outlive doneWithFade. No settle
    // is needed, as the kept picture is shown within the call.
    EXPECT_EQ(control.calls.filter("SetBitmapOverlay"), QStringList{"SetBitmapOverlay 100 8x6 0 0 0 0 0 0"});
    EXPECT_FALSE(layers.picturesComing());
    EXPECT_EQ(reads.load(), readSoFar);
    // Copied in anew, the file is read again.
    layers.forgetPicture(b);
    layers.setFileName(b, "preset", 1, {});
    settle();
    EXPECT_EQ(reads.load(), readSoFar + 1);
}

TEST_F(VideoLayersTest, ClearAllEmptiesEveryLayerAndKeepsTheRecords)
{
    layers.setFileName("a.avi", "SeqA", 0, "1:2:3:4:5:6:7:8:9");
    layers.setFileName(picture("p.png"), "preset", 1, {});
    control.calls.clear();
    layers.clearall();
    // Only the two layers in use get a call. Layer 150 is among them although its picture was
    // still being read, because the file was already entered for it.
    EXPECT_EQ(control.calls, (QStringList{"SetVideoOverlay 100 \"\" 0 0 0 0 0 0 0", "SetVideoOverlay 150 \"\" 0 0 0 0 0 0 0"}));
    for (int layer = 100; layer <= 150; ++layer) {
        EXPECT_EQ(layers.layerOwner(layer), "");
        EXPECT_EQ(layers.layerFile(layer), "");
    }
    EXPECT_NE(layers.layerInfo(100), nullptr);
}

TEST_F(VideoLayersTest, NotesThatDoNotCountAndPicturesThatCannotLoad)
{
    // Notes count only with nine fields and a ninth that isn't empty, which is why the last
    // string, ending in a colon, is refused.
    for (const QString notes : {"", "0", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8:"}) {
        EXPECT_FALSE(VideoLayerNotes::read(notes)) << notes.toStdString();
    }
    // Text that is no number reads as 0, and a space before a digit does no harm. Whole-number
    // fields round a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while the rate
    // keeps its fraction.
    const auto fields = VideoLayerNotes::read("x:2.5:3.5: 4:125.5:a6:7:8:9");
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)[VideoLayerNotes::Brightness], 0);
    EXPECT_EQ((*fields)[VideoLayerNotes::Contrast], 2);
    EXPECT_EQ((*fields)[VideoLayerNotes::Hue], 4);
    EXPECT_EQ((*fields)[VideoLayerNotes::Saturation], 4);
    EXPECT_DOUBLE_EQ((*fields)[VideoLayerNotes::Rate], 125.5);
    EXPECT_EQ((*fields)[VideoLayerNotes::Width], 0);

    QStringList told;
    QObject::connect(&layers, &VideoLayers::failed, [&told](const QString &t) { told << t; });
    const QString broken = dir.filePath("broken.jpg");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    control.calls.clear();
    EXPECT_FALSE(layers.setFileName(broken, "SeqX", 0, {}));
    // The failure is known only once the read has ended, so failed arrives while the loop runs and
    // not inside setFileName.
    settle();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("SetFileName MEdiaPlayer: "));
    EXPECT_EQ(layers.layerOwner(100), "") << "a failure leaves the layer free again";
    EXPECT_EQ(layers.layerFile(100), "");
    // Not even layer 150 was blanked, as clip.txt below does do.
    EXPECT_TRUE(control.calls.isEmpty());

    control.calls.clear();
    layers.setFileName("clip.txt", "SeqT", 0, {});
    EXPECT_EQ(layers.layerOwner(100), "SeqT") << "another type shows nothing yet takes the layer";
    EXPECT_EQ(control.calls, QStringList{"SetVideoOverlay 150 \"\" 0 0 0 0 0 0 0"});
}

// A media step's hue field may lie far outside 0 to 255: the picture turns by that many degrees,
// round the circle, and never goes black.
TEST(VideoPictureAdjustTest, AnyHueTurnsRoundTheCircle)
{
    QImage red(2, 2, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    // Pure red has hue 0, so the result is the adjustment brought into 0 to 359: -400 + 720 = 320
    // and 500 - 360 = 140. The remainder operator alone would leave -400 at -40.
    const std::pair<int, int> cases[] = {{-400, 320}, {-362, 358}, {-720, 0}, {500, 140}, {120, 120}};
    for (const auto &[hue, expected] : cases) {
        VideoPictureAdjust adjust;
        adjust.hue = hue;
        QImage out;
        adjust.apply(red, out);
        const QColor pixel = out.pixelColor(1, 1);
        // Needed beside the hue check: black has no hue and hsvHue gives -1 for it, which would
        // pass as within 1 of the 0 expected for -720.
        EXPECT_NE(pixel, QColor(Qt::black)) << hue;
        EXPECT_NEAR(pixel.hsvHue(), expected, 1) << hue;
    }
    // From the notes: a hue field of -200 sends -462 degrees to the control.
    EXPECT_EQ(VideoLayers::hueValue(-200), -462);
}
