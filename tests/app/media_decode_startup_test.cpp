// Pictures read, scaled and made into frames beside the user-interface thread, through the real
// start-up with the frame clock running a crossfade: the Media tab's press and its buttons'
// pictures, a step that shows a picture, the matrix editor's picture pick and its picture effect.
// Each path's reader (or frame maker) is slowed to 2 s: the clock gives up no run of frames
// meanwhile (a read back under the engine lock gives up some hundred), the output shows what it
// showed until the picture comes, and then the picture. Judged on the wall clock: RealClock.
#include "MatrixEditorStartupRig.h"
#include "MediaPanelRig.h"
#include "common/CrossfadeShow.h"
#include "common/VideoClips.h"
#include "engine/PlaybackHooks.h"
#include "engine/StepCommandExecutor.h"
#include "matrix/MatrixEffects.h"
#include "matrix/MatrixLibrary.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixLibraryList.h"
#include "matrix/ui/MatrixLibraryPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "platform/FrameClock.h"
#include "visual/ui/MediaPanel.h"
#include "visual/ui/VideoCompositor.h"
#include "visual/ui/frmMediaPlayer.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
constexpr int SlowMs = 2000;
// At 20 ms a frame, a 2 s hold gives up about a hundred; a loaded machine gives up a few anyway.
constexpr long long FewFrames = 25;

void slowly()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(SlowMs));
}

// A crossfade on the frame clock's own thread; `act` run as a handler of the event loop, which then
// runs until done() (at most 10 s): the frames the clock gave up from the act on.
long long framesGivenUpWhile(PlaybackManager &manager, const std::function<void()> &act,
                             const std::function<bool()> &done)
{
    const FrameClock &clock = manager.HiResTimer1();
    long long before = -1;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        before = clock.framesGivenUp();
        act();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (before >= 0 && done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(done()) << "it came within 10 s";
    return clock.framesGivenUp() - before;
}

void crossfadeOnTheClock(PlaybackManager &manager, ShowModel &show)
{
    manager.HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager, show, 9, 1, 64);
}

QString savedPicture(const QString &path, QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path));
    return path;
}

class MediaDecodeRealClock : public MediaPanelStartup
{
protected:
    std::atomic<int> reads{0};

    void openCrossfading()
    {
        ASSERT_NO_FATAL_FAILURE(open());
        crossfadeOnTheClock(manager(), show());
    }
    VideoLayers::PictureReader slowReader()
    {
        return [this](const QString &path, const PictureFile::Options &options) {
            ++reads;
            slowly();
            return PictureFile::read(path, options);
        };
    }
};

} // namespace

TEST_F(MediaDecodeRealClock, TheMediaTabsPressShowsThePictureWhenItComesWhileTheLightGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(openCrossfading());
    QDir().mkpath(misc3());
    savedPicture(misc3(QStringLiteral("photo.png")), QSize(640, 480), Qt::yellow);
    palette->cmdMisc3_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !media->picturesComing(); }, 5000));
    const int button = mediaButton(QStringLiteral("photo.png"));
    ASSERT_GT(button, 0);
    output->layers().setPictureReaderForTest(slowReader());
    bool shownAtOnce = true;
    const long long givenUp = framesGivenUpWhile(
        manager(),
        [&] {
            media->mediaPress(button, false);
            shownAtOnce = output->compositor()->layerShown(VideoLayers::PresetLayer);
        },
        [&] { return output->compositor()->layerShown(VideoLayers::PresetLayer); });
    EXPECT_FALSE(shownAtOnce) << "the output shows what it showed until the picture comes";
    EXPECT_LT(givenUp, FewFrames);
    EXPECT_EQ(output->compositor()->layerAlpha(VideoLayers::PresetLayer), 255) << "the press's level, given while it came";
    EXPECT_EQ(reads.load(), 1);
}

TEST_F(MediaDecodeRealClock, TheMediaTabsButtonsTakeTheirPicturesAsTheyCome)
{
    ASSERT_NO_FATAL_FAILURE(openCrossfading());
    QDir().mkpath(misc3());
    savedPicture(misc3(QStringLiteral("large.jpg")), QSize(2000, 1500), Qt::red);
    media->setPictureReaderForTest(slowReader());
    const long long givenUp = framesGivenUpWhile(
        manager(), [&] { palette->cmdMisc3_Click(); },
        [&] {
            const int button = mediaButton(QStringLiteral("large.jpg"));
            return button > 0 && !palette->presetPanel().Image1(button)->pixmap().isNull();
        });
    EXPECT_LT(givenUp, FewFrames);
    const int button = mediaButton(QStringLiteral("large.jpg"));
    ASSERT_GT(button, 0);
    EXPECT_EQ(palette->presetPanel().Image1(button)->pixmap().size(), palette->presetPanel().imgProperty(button)->size())
        << "scaled to the button beside";
}

TEST_F(MediaDecodeRealClock, AStepShowingAPictureReadsItBesideOnceAndAtOnceThereafter)
{
    ASSERT_NO_FATAL_FAILURE(openCrossfading());
    const QString still = savedPicture(root + QStringLiteral("/still.png"), QSize(800, 600), Qt::blue);
    const QString command = QStringLiteral("8,") + still + QStringLiteral(",100,");
    StepCommandExecutor &steps = console->hooks().get<StepCommandExecutor>();
    output->load(false);
    output->layers().setPictureReaderForTest(slowReader());
    const long long givenUp = framesGivenUpWhile(
        manager(), [&] { steps.readAndExecuteEventString(command, 1, QStringLiteral("SeqA")); },
        [&] { return output->compositor()->layerShown(100); });
    EXPECT_LT(givenUp, FewFrames);
    EXPECT_EQ(output->layers().layerOwner(100), QStringLiteral("SeqA"));

    // The chase comes round to the step again: the picture kept is shown in the step's own handler.
    console->hooks().get<VideoLayerHooks>().mediaDoneWithFade(QStringLiteral("SeqA"));
    ASSERT_FALSE(output->compositor()->layerShown(100));
    bool shownAtOnce = false;
    const long long again = framesGivenUpWhile(
        manager(),
        [&] {
            steps.readAndExecuteEventString(command, 1, QStringLiteral("SeqA"));
            shownAtOnce = output->compositor()->layerShown(100);
        },
        [&] { return true; });
    EXPECT_TRUE(shownAtOnce);
    EXPECT_LT(again, FewFrames);
    EXPECT_EQ(reads.load(), 1) << "read once for both runs of the step";
}

// A clip imported into the Media tab: the handler returns at once, the copy and the thumbnail
// coming in steps of their own (the thumbnail's writing slowed to 2 s here); the tab shows what it
// showed until the import ended, and the clock gives up no run of frames meanwhile. (A nested wait
// for the thumbnail inside the handler, as the import once had, keeps the handler 2 s and more.)
TEST_F(MediaDecodeRealClock, AClipImportedReturnsAtOnceWhileItsThumbnailIsMadeAndTheLightGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(openCrossfading());
    if (!VideoClips::make(source.filePath(QStringLiteral("clip.avi")), 100))
        GTEST_SKIP() << "no GStreamer tools to make a clip";
    output->setPreviewTimeLimitMsForTest(3000);
    std::atomic<int> saves{0};
    output->setThumbnailSaverForTest([&saves](const QImage &frame, const QString &path, QString &reason) {
        ++saves;
        slowly();
        return frmMediaPlayer::saveThumbnail(frame, path, reason);
    });
    qint64 handlerMs = -1;
    bool listedAtOnce = true;
    const long long givenUp = framesGivenUpWhile(
        manager(),
        [&] {
            QElapsedTimer handler;
            handler.start();
            media->importMediaFiles(source.path(), {QStringLiteral("clip.avi")});
            handlerMs = handler.elapsed();
            listedAtOnce = mediaButton(QStringLiteral("clip.avi")) > 0;
        },
        [&] { return !media->importing(); });
    EXPECT_LT(handlerMs, 1000) << "the import's handler returns at once";
    EXPECT_FALSE(listedAtOnce) << "the tab shows what it showed until the import ended";
    EXPECT_LT(givenUp, FewFrames);
    EXPECT_EQ(saves.load(), 1);
    EXPECT_EQ(QImage(misc3(QStringLiteral("VideoThumbnails/clip.bmp"))).size(), QSize(49, 46));
    EXPECT_GT(mediaButton(QStringLiteral("clip.avi")), 0) << "listed once it ended";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
}

// A second import given while one runs joins it: both clips are copied with their thumbnails, in
// order, and the panel is rebuilt once at the end.
TEST_F(MediaDecodeRealClock, AnImportGivenWhileOneRunsJoinsIt)
{
    ASSERT_NO_FATAL_FAILURE(openCrossfading());
    if (!VideoClips::make(source.filePath(QStringLiteral("one.avi")), 50) ||
        !VideoClips::make(source.filePath(QStringLiteral("two.avi")), 50))
        GTEST_SKIP() << "no GStreamer tools to make a clip";
    QStringList made;
    QObject::connect(output, &frmMediaPlayer::thumbnailMade,
                     [&made](const QString &file, const QString &) { made << QFileInfo(file).fileName(); });
    framesGivenUpWhile(
        manager(),
        [&] {
            media->importMediaFiles(source.path(), {QStringLiteral("one.avi")});
            media->importMediaFiles(source.path(), {QStringLiteral("two.avi")});
        },
        [&] { return !media->importing(); });
    EXPECT_EQ(made, (QStringList{QStringLiteral("one.avi"), QStringLiteral("two.avi")}));
    for (const char *name : {"one", "two"})
        EXPECT_TRUE(QFileInfo::exists(misc3(QStringLiteral("VideoThumbnails/%1.bmp").arg(QLatin1String(name))))) << name;
    EXPECT_GT(mediaButton(QStringLiteral("one.avi")), 0);
    EXPECT_GT(mediaButton(QStringLiteral("two.avi")), 0);
}

namespace
{
class MatrixDecodeRealClock : public MatrixEditorStartup
{
protected:
    MatrixLibraryPanel *libraries = nullptr;
    MatrixEffects *effects = nullptr;

    void openOnWall()
    {
        QDir().mkpath(root + QStringLiteral("/images/MatrixImages"));
        // Some kilobytes of PNG for a picture of 1024 x 1024: what the library takes.
        savedPicture(root + QStringLiteral("/images/MatrixImages/big.png"), QSize(1024, 1024), Qt::green);
        frmCalveroMatrix &window = editorOnWall();
        libraries = window.libraries;
        effects = &window.findChild<MatrixEffectControls *>()->effects();
        window.findChild<ButtonPlus *>(QStringLiteral("cmdImage"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !libraries->readingLibrary() && libraries->ListView1->count() == 1; }, 10000));
        crossfadeOnTheClock(manager(), show());
    }
};
} // namespace

TEST_F(MatrixDecodeRealClock, APickedPictureIsReadAtTheMatrixSizeBesideWhileTheLightGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(openOnWall());
    QSize askedFor;
    libraries->setPictureReaderForTest([&askedFor](const QString &path, QSize fitIn, const std::function<bool()> &stop) {
        askedFor = fitIn;
        slowly();
        return MatrixLibrary::readPicture(path, fitIn, stop);
    });
    const long long givenUp = framesGivenUpWhile(
        manager(), [&] { libraries->ListView1_ItemClick(0); }, [&] { return !libraries->decoding() && !effects->makingFrames(); });
    EXPECT_LT(givenUp, FewFrames);
    EXPECT_EQ(askedFor, QSize(3, 3));
    EXPECT_EQ(libraries->picFrom().size(), QSize(3, 3)) << "nothing larger than the matrix crosses";
    EXPECT_EQ(effects->pictureSource.size(), QSize(3, 3));
}

TEST_F(MatrixDecodeRealClock, RotateClockwiseMakesItsFramesBesideWhileTheLightGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(openOnWall());
    libraries->ListView1_ItemClick(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !libraries->decoding() && !effects->makingFrames(); }, 10000));
    const auto before = editor()->model().pictureAnimation;
    bool keptMeanwhile = false;
    effects->setFrameMakerForTest(
        [](const QImage &source, int w, int h, const PictureFrameSettings &s, PictureFrameStep *step) {
            slowly();
            return generatePictureFrames(source, w, h, s, step);
        });
    const long long givenUp = framesGivenUpWhile(
        manager(),
        [&] {
            effects->optRotate_Click(0);
            keptMeanwhile = editor()->model().pictureAnimation == before;
        },
        [&] { return !effects->makingFrames(); });
    EXPECT_TRUE(keptMeanwhile) << "the frames shown stay until the new ones come";
    EXPECT_LT(givenUp, FewFrames);
    ASSERT_TRUE(editor()->model().pictureAnimation);
    EXPECT_EQ(editor()->model().pictureAnimation->Count(), 20);
    EXPECT_EQ(manager().queries().getMaxSteps(show().currentPlayback), 20) << "written into the playback when they came";
}

// The colour mode's frames (here the circle's turning rings, drawn again each main frame) are made
// beside from copies and written when they come; the frames shown stay meanwhile.
TEST_F(MatrixDecodeRealClock, TheColourModesCircleFramesAreMadeBesideWhileTheLightGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(openOnWall());
    MatrixEffectControls &controls = *editor()->findChild<MatrixEffectControls *>();
    // A third stop besides the spare: the circle turns.
    editor()->model().gradientPointers.insert(editor()->model().gradientPointers.end() - 1, {0x00FFFF, 75});
    const auto before = editor()->model().pictureAnimation;
    std::atomic<int> turnsSeen{0};
    effects->setFrameMakerForTest(
        [&turnsSeen](const QImage &source, int w, int h, const PictureFrameSettings &s, PictureFrameStep *step) {
            slowly();
            struct Counting : PictureFrameStep {
                PictureFrameStep *inner;
                std::atomic<int> *turns;
                void nextMainFrame() override
                {
                    ++*turns;
                    if (inner)
                        inner->nextMainFrame();
                }
            } counting;
            counting.inner = step;
            counting.turns = &turnsSeen;
            return generatePictureFrames(source, w, h, s, &counting);
        });
    bool keptMeanwhile = false;
    const long long givenUp = framesGivenUpWhile(
        manager(),
        [&] {
            controls.cmdColor->click();
            controls.cmdCircle->click();
            keptMeanwhile = editor()->model().pictureAnimation == before;
        },
        [&] { return !effects->makingFrames(); });
    EXPECT_TRUE(keptMeanwhile) << "the frames shown stay until the new ones come";
    EXPECT_LT(givenUp, FewFrames);
    ASSERT_TRUE(editor()->model().pictureAnimation);
    const int stops = int(editor()->model().gradientPointers.size()) - 2;
    EXPECT_EQ(editor()->model().pictureAnimation->Count(), stops) << "a frame per stop";
    EXPECT_GT(turnsSeen.load(), 0) << "the circle turned as the frames were made";
    EXPECT_EQ(manager().queries().getMaxSteps(show().currentPlayback), stops) << "written into the playback when they came";
}

// A newer pick stops the older picture's read at the decoder's next read of the file: the older
// read, slowed at each piece the decoder asks for, ends within a moment of the newer pick.
TEST_F(MatrixDecodeRealClock, ANewerPickStopsTheOlderPicturesDecode)
{
    ASSERT_NO_FATAL_FAILURE(openOnWall());
    // Noise, so that the PNG is large enough to be read in many pieces.
    QImage noise(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + 31 * y) % 255));
    ASSERT_TRUE(noise.save(root + QStringLiteral("/images/MatrixImages/big.png")));
    std::atomic<int> started{0};
    std::atomic<long long> firstEndedMs{-1};
    QElapsedTimer clock;
    clock.start();
    libraries->setPictureReaderForTest([&](const QString &path, QSize fitIn, const std::function<bool()> &stop) {
        const bool first = started++ == 0;
        // Each piece the decoder reads waits a little: the whole read takes seconds.
        QImage read = MatrixLibrary::readPicture(path, fitIn, [&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return stop && stop();
        });
        if (first)
            firstEndedMs = clock.elapsed();
        return read;
    });
    long long secondPickMs = -1;
    framesGivenUpWhile(
        manager(),
        [&] {
            libraries->ListView1_ItemClick(0);
            QTimer::singleShot(200, libraries, [&] {
                secondPickMs = clock.elapsed();
                libraries->ListView1_ItemClick(0);
            });
        },
        [&] { return secondPickMs >= 0 && !libraries->decoding(); });
    ASSERT_EQ(started.load(), 2);
    ASSERT_GE(firstEndedMs.load(), 0);
    EXPECT_LT(firstEndedMs.load() - secondPickMs, 300) << "the older decode stopped at its next read";
}
