// The palette's Media tab through the real start-up: the import into the show's Misc3 folder with
// thumbnails, the refusals, the buttons and their press onto the video output's preset layer.
#include "MediaPanelRig.h"
#include "common/VideoClips.h"
#include "pages/PagePorts.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "visual/ui/MediaPanel.h"
#include "visual/ui/VideoCompositor.h"
#include "visual/ui/frmMediaPlayer.h"
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <iostream>

TEST_F(MediaPanelStartup, ImportCopiesWithThumbnailsRefusesWhatCannotServeAndRebuildsOnce)
{
    open();
    const bool realClip = VideoClips::make(source.filePath(QStringLiteral("clip.avi")), 100);
    if (!realClip)
        writeAll(source.filePath(QStringLiteral("clip.avi")), "no real clip here");
    picture(QStringLiteral("photo.png"), "PNG");
    picture(QStringLiteral("pic.bmp"), "BMP");
    picture(QStringLiteral("bad,name.jpg"), "JPG");
    writeAll(source.filePath(QStringLiteral("song.mp3")), "ID3");

    importFiles(source.path(), {QStringLiteral("clip.avi"), QStringLiteral("song.mp3"),
                QStringLiteral("bad,name.jpg"), QStringLiteral("missing.avi"),
                QStringLiteral("photo.png"), QStringLiteral("pic.bmp")});
    EXPECT_TRUE(QFileInfo::exists(misc3(QStringLiteral("clip.avi"))));
    EXPECT_TRUE(QFileInfo::exists(misc3(QStringLiteral("photo.png"))));
    EXPECT_TRUE(QFileInfo::exists(misc3(QStringLiteral("pic.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(misc3(QStringLiteral("bad,name.jpg"))));
    if (realClip) {
        const QImage thumbnail(misc3(QStringLiteral("VideoThumbnails/clip.bmp")));
        EXPECT_EQ(thumbnail.size(), QSize(49, 46));
    }
    EXPECT_FALSE(QFileInfo::exists(misc3(QStringLiteral("VideoThumbnails/photo.bmp")))) << "pictures show themselves";

    const QStringList told = messages();
    EXPECT_TRUE(told.contains(QStringLiteral("song.mp3") + MediaPanel::Refused));
    EXPECT_TRUE(told.contains(QStringLiteral("bad,name.jpg") + MediaPanel::CommaRefused));
    EXPECT_EQ(told.filter(QStringLiteral("missing.avi could not be copied")).size(), 1);

    const QStringList tips = tooltips();
    EXPECT_TRUE(tips.contains(QStringLiteral("\\Misc3\\clip.avi")));
    EXPECT_TRUE(tips.contains(QStringLiteral("\\Misc3\\photo.png")));
    EXPECT_TRUE(tips.contains(QStringLiteral("\\Misc3\\pic.bmp"))) << "a bmp is listed";

    // A file chosen from Misc3 itself stays whole.
    const qint64 size = QFileInfo(misc3(QStringLiteral("photo.png"))).size();
    importFiles(misc3(), {QStringLiteral("photo.png")});
    EXPECT_EQ(QFileInfo(misc3(QStringLiteral("photo.png"))).size(), size);
    EXPECT_GT(size, 0);
}

// The import's file dialog opens in the show's media folder (the data folder while the show has
// none), then where the last files came from; not in the folder the program was started from.
TEST_F(MediaPanelStartup, TheImportDialogOpensInTheMediaFolderThenTheLastOneUsed)
{
    open();
    QDir(misc3()).removeRecursively();
    EXPECT_EQ(QDir(media->importStartFolder()), QDir(root));
    ASSERT_TRUE(QDir().mkpath(misc3()));
    EXPECT_EQ(QDir(media->importStartFolder()), QDir(misc3()));
    picture(QStringLiteral("photo.png"), "PNG");
    // Picked in the import's dialog, which the prompter opens over the palette like every other.
    prompter.files.push_back(source.filePath(QStringLiteral("photo.png")));
    media->chooseMediaFiles();
    importEnded();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, QStringLiteral("open"));
    EXPECT_EQ(prompter.shown.back().title, MediaPanel::DialogTitle);
    EXPECT_EQ(QDir(prompter.shown.back().detail), QDir(misc3()));
    EXPECT_TRUE(QFileInfo::exists(misc3(QStringLiteral("photo.png"))));
    EXPECT_EQ(QDir(media->importStartFolder()), QDir(source.path()));
}

TEST_F(MediaPanelStartup, APngButtonPutsThePictureOnThePresetLayerAndTheStep)
{
    open();
    picture(QStringLiteral("photo.png"), "PNG");
    importFiles(source.path(), {QStringLiteral("photo.png")});
    PalettePresetPanel &panel = palette->presetPanel();
    const int index = mediaButton(QStringLiteral("photo.png"));
    ASSERT_GT(index, 0);
    panel.imgProperty_MouseDown(index, 1, 0);
    panel.imgProperty_MouseUp(index, 1, 0);
    settled();
    EXPECT_TRUE(output->isLoaded());
    EXPECT_TRUE(output->layers().layerFile(150).endsWith(QStringLiteral("Misc3/photo.png")))
        << output->layers().layerFile(150).toStdString();
    ASSERT_NE(output->compositor(), nullptr);
    EXPECT_TRUE(output->compositor()->layerShown(150));
    const QString command = manager().queries().getSceneStringLong(show().currentPlayback, 1);
    EXPECT_TRUE(command.startsWith(QStringLiteral("8,"))) << command.toStdString();
    EXPECT_TRUE(command.contains(QStringLiteral("photo.png,100,")));
}

TEST_F(MediaPanelStartup, DeleteVideoPresetFindsTheFileBehindTheButtonAndItsThumbnail)
{
    open();
    picture(QStringLiteral("photo.png"), "PNG");
    importFiles(source.path(), {QStringLiteral("photo.png")});
    writeAll(misc3(QStringLiteral("VideoThumbnails/photo.bmp")), "thumbnail");
    PalettePresetPanel &panel = palette->presetPanel();
    const int index = mediaButton(QStringLiteral("photo.png"));
    ASSERT_GT(index, 0);
    EXPECT_EQ(panel.mediaPath(index), misc3(QStringLiteral("photo.png")));
    prompter.answers.push_back(Prompter::Answer::Yes);
    palette->state().pressedPresetFile = panel.mediaPath(index);
    // The desktop trash of a scratch home: nothing of the test reaches the user's own.
    QTemporaryDir trashHome;
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", trashHome.path().toLocal8Bit());
    const auto restore = qScopeGuard(
        [&oldDataHome] { oldDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldDataHome); });
    palette->panelMenus().clkDeleteVideoPreset_Click();
    EXPECT_FALSE(QFileInfo::exists(misc3(QStringLiteral("photo.png"))));
    EXPECT_FALSE(QFileInfo::exists(misc3(QStringLiteral("VideoThumbnails/photo.bmp"))));
}

// H.264 in MP4 and in AVI and MPEG-4 in AVI, made here, play from the Media tab on the video output:
// frames arrive, the position moves on, nothing is reported. Each thumbnail is the clip's own frame
// although a picture from the tab covers the output, and a clip that cannot play is told on the
// palette that started it, once.
TEST_F(MediaPanelStartup, H264AndMpeg4ClipsPlayFromTheMediaTabEachWithItsOwnThumbnail)
{
    open();
    output->setPreviewTimeLimitMsForTest(6000);
    QStringList reports;
    QObject::connect(output, &frmMediaPlayer::report, [&reports](const QString &text) { reports << text; });
    picture(QStringLiteral("photo.png"), "PNG");
    importFiles(source.path(), {QStringLiteral("photo.png")});
    const auto press = [this](const QString &name) {
        PalettePresetPanel &panel = palette->presetPanel();
        const int index = mediaButton(name);
        if (index > 0) {
            panel.imgProperty_MouseDown(index, 1, 0);
            panel.imgProperty_MouseUp(index, 1, 0);
        }
        return index > 0;
    };
    ASSERT_TRUE(press(QStringLiteral("photo.png")));
    settled();
    ASSERT_TRUE(output->compositor()->layerShown(150)) << "the yellow picture covers the output";

    const struct {
        const char *name;
        VideoClips::Kind kind;
    } clips[] = {{"h264.mp4", VideoClips::Kind::H264Mp4},
                 {"mpeg4.avi", VideoClips::Kind::Mpeg4Avi},
                 {"x264.avi", VideoClips::Kind::H264Avi}};
    QStringList names;
    for (const auto &c : clips) {
        names << QString::fromLatin1(c.name);
        ASSERT_TRUE(VideoClips::make(source.filePath(names.back()), 75, c.kind, QStringLiteral("blue")))
            << c.name << ": the encoders come with scripts/install-deps";
    }
    importFiles(source.path(), names);
    for (const QString &name : names) {
        const QImage thumbnail(misc3(QStringLiteral("VideoThumbnails/") + QFileInfo(name).completeBaseName() +
                                     QStringLiteral(".bmp")));
        ASSERT_EQ(thumbnail.size(), QSize(49, 46)) << name.toStdString();
        const QColor middle = thumbnail.pixelColor(24, 23);
        EXPECT_GT(middle.blue(), 150) << name.toStdString() << ": the clip's own blue, not the yellow picture";
        EXPECT_LT(middle.red(), 80) << name.toStdString();
    }

    for (const QString &name : names) {
        ASSERT_TRUE(press(name)) << name.toStdString();
        VideoCompositor &shown = *output->compositor();
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.layerShown(150) && shown.layerPosition(150) > 400; }, 8000))
            << name.toStdString() << ": frames arrive and the position moves on";
        EXPECT_GT(shown.GetOutputBitmap().pixelColor(160, 120).blue(), 150) << name.toStdString();
        EXPECT_EQ(reports.filter(name).size(), 0) << reports.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();

    // A clip that cannot play: no thumbnail, and its press told over the palette once.
    writeAll(source.filePath(QStringLiteral("broken.mp4")), QByteArray(4096, 'x'));
    importFiles(source.path(), {QStringLiteral("broken.mp4")});
    EXPECT_EQ(messages(), QStringList{frmMediaPlayer::noThumbnailText(QStringLiteral("broken.mp4"))});
    prompter.shown.clear();
    ASSERT_TRUE(press(QStringLiteral("broken.mp4")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !prompter.shown.empty(); }, 5000));
    QTest::qWait(300);
    ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages().front().startsWith(QStringLiteral("broken.mp4") + MediaPanel::PlayFailed))
        << messages().front().toStdString();
}

// A click on a media button's picture puts it on the preset layer at the grand master's level (the
// submaster page's fader); a press on its caption at full level whatever the grand master.
TEST_F(MediaPanelStartup, APicturePressTakesTheGrandMasterLevelACaptionPressFull)
{
    open();
    picture(QStringLiteral("photo.png"), "PNG");
    importFiles(source.path(), {QStringLiteral("photo.png")});
    palette->show();
    settled();
    PalettePresetPanel &panel = palette->presetPanel();
    const int index = mediaButton(QStringLiteral("photo.png"));
    ASSERT_GT(index, 0);
    struct Case {
        int grandMaster;
        bool onPicture;
        int alpha;
    };
    for (const Case c : {Case{50, true, 128}, Case{100, true, 255}, Case{20, true, 51}, Case{50, false, 255}}) {
        SCOPED_TRACE(testing::Message() << c.grandMaster << (c.onPicture ? " picture" : " caption"));
        console->hooks().get<GroupSurfacePort>().setGrandMaster(c.grandMaster);
        if (c.onPicture) {
            // Where the operator clicks: the picture lies over the caption.
            QWidget *top = panel.Image1(index)->window();
            const QPoint centre = panel.Image1(index)->mapTo(top, panel.Image1(index)->rect().center());
            ASSERT_EQ(top->childAt(centre), panel.Image1(index));
            QTest::mouseClick(panel.Image1(index), Qt::LeftButton);
        } else {
            panel.imgProperty_MouseDown(index, 1, 0);
            panel.imgProperty_MouseUp(index, 1, 0);
        }
        settled();
        ASSERT_NE(output->compositor(), nullptr);
        EXPECT_TRUE(output->compositor()->layerShown(150));
        EXPECT_EQ(output->compositor()->layerAlpha(150), c.alpha);
    }
}

// A press on a caption first empties the Media tab's wheel notes (the release sets the wheels up for
// the selection, which has no such channels): a picture press after it still puts the layer at the
// grand master's level, read off the layer the output composes.
TEST_F(MediaPanelStartup, APicturePressAfterACaptionPressStillTakesTheGrandMasterLevel)
{
    open();
    picture(QStringLiteral("photo.png"), "PNG");
    importFiles(source.path(), {QStringLiteral("photo.png")});
    palette->show();
    settled();
    PalettePresetPanel &panel = palette->presetPanel();
    const int index = mediaButton(QStringLiteral("photo.png"));
    ASSERT_GT(index, 0);
    QTest::mouseClick(panel.imgProperty(index), Qt::LeftButton);
    settled();
    ASSERT_EQ(output->compositor()->layerAlpha(150), 255);
    for (const auto &[grandMaster, alpha] : {std::pair{50, 128}, std::pair{20, 51}}) {
        SCOPED_TRACE(grandMaster);
        console->hooks().get<GroupSurfacePort>().setGrandMaster(grandMaster);
        QTest::mouseClick(panel.Image1(index), Qt::LeftButton);
        EXPECT_TRUE(output->compositor()->layerShown(150));
        EXPECT_EQ(output->compositor()->layerAlpha(150), alpha);
        std::cout << "preset layer alpha at " << grandMaster << " % grand master after a caption press: "
                  << output->compositor()->layerAlpha(150) << '\n';
    }
}

// An AVI that plays but was written without its length or its index (a recorder stopped short) gets
// its own picture as thumbnail and no report; a file that gives no picture is told by the import
// alone, and the playback manager's title keeps naming the show. (The media backend here finds such
// a clip's length by reading it through; a clip that never tells it: video_output_window_test.)
TEST_F(MediaPanelStartup, AnAviWithoutItsLengthGetsAThumbnailAndNoReportReachesTheTitle)
{
    open();
    output->setPreviewTimeLimitMsForTest(6000);
    const QString clip = source.filePath(QStringLiteral("clip2.avi"));
    ASSERT_TRUE(VideoClips::make(clip, 50, VideoClips::Kind::MjpegAvi, QStringLiteral("blue")));
    QByteArray bytes = readAll(clip);
    const auto put32 = [&bytes](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    // The header's frame counts and the index go: nothing in the file tells the length any more.
    const qsizetype avih = bytes.indexOf("avih"), strh = bytes.indexOf("strh"), idx1 = bytes.indexOf("idx1");
    ASSERT_TRUE(avih > 0 && strh > 0 && idx1 > 0);
    put32(avih + 8 + 16, 0);
    put32(strh + 8 + 32, 0);
    bytes.truncate(idx1);
    put32(4, quint32(bytes.size() - 8));
    writeAll(clip, bytes);

    QWidget *managerWindow = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    ASSERT_NE(managerWindow, nullptr);
    importFiles(source.path(), {QStringLiteral("clip2.avi")});
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    const QImage thumbnail(misc3(QStringLiteral("VideoThumbnails/clip2.bmp")));
    ASSERT_EQ(thumbnail.size(), QSize(49, 46));
    EXPECT_GT(thumbnail.pixelColor(24, 23).blue(), 150) << "the clip's own picture";
    EXPECT_TRUE(managerWindow->windowTitle().contains(QStringLiteral("Show Name: Demo")) &&
                !managerWindow->windowTitle().contains(QStringLiteral("clip2")))
        << managerWindow->windowTitle().toStdString();

    // One that gives no picture at all: the import says so, the title stays the show's.
    writeAll(source.filePath(QStringLiteral("broken.avi")), QByteArray(4096, 'x'));
    importFiles(source.path(), {QStringLiteral("broken.avi")});
    EXPECT_EQ(messages(), QStringList{frmMediaPlayer::noThumbnailText(QStringLiteral("broken.avi"))});
    EXPECT_TRUE(managerWindow->windowTitle().contains(QStringLiteral("Show Name: Demo")) &&
                !managerWindow->windowTitle().contains(QStringLiteral("broken")))
        << managerWindow->windowTitle().toStdString();
}
