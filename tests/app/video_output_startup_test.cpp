// The video output through the real start-up: a type-8 step command, "CLEAR ALL", a released
// button's stop, the Media tab's wheels and "Pick Screen To Output" reach the real window.
#include "StartupRig.h"
#include "common/LogCapture.h"
#include "common/VideoClips.h"
#include "core/ui/Options.h"
#include "engine/PlaybackManager.h"
#include "engine/StepCommandExecutor.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "programming/MainDeskPorts.h"
#include "visual/ui/MediaPlayerWindow.h"
#include "visual/ui/VideoCompositor.h"
#include "visual/ui/frmMediaPlayer.h"
#include "visual/ui/frmMonitor.h"
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMediaPlayer>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

class VideoOutputStartup : public StartupRig
{
protected:
    frmMediaPlayer *window() const { return main->findChild<frmMediaPlayer *>(); }
    QString picture(const QString &name) const
    {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = root + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

} // namespace

TEST_F(VideoOutputStartup, AMediaStepCommandAndClearAllReachTheWindow)
{
    startWithShippedData();
    frmMediaPlayer *output = window();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->isLoaded()) << "nothing runs before first use";
    const QString still = picture(QStringLiteral("still.png"));
    const QString error = console->hooks().get<StepCommandExecutor>().readAndExecuteEventString(
        QStringLiteral("8,") + still + QStringLiteral(",100,200:64:200:64:250:128:128:127:127"), 1, QStringLiteral("SeqA"));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(output->isLoaded());
    EXPECT_EQ(output->layers().layerOwner(100), QStringLiteral("SeqA"));
    EXPECT_EQ(output->layers().layerFile(100), still);
    ASSERT_NE(output->compositor(), nullptr);
    // The picture is read beside: it shows once it came.
    ASSERT_TRUE(QTest::qWaitFor([output] { return !output->layers().picturesComing(); }, 5000));
    EXPECT_TRUE(output->compositor()->layerShown(100));
    EXPECT_EQ(output->compositor()->layerAlpha(100), 255) << "the notes' place sends the grand master's alpha";
    EXPECT_TRUE(output->compositor()->baseIsBlack()) << "no 1.wmv in the data root";

    console->hooks().get<VideoLayerHooks>().updateTransperancy(QStringLiteral("SeqA"), 40);
    EXPECT_EQ(output->compositor()->layerAlpha(100), 40);

    console->hooks().get<DeskVideoPort>().clearall();
    EXPECT_EQ(output->layers().layerFile(100), QString());
    EXPECT_FALSE(output->compositor()->layerShown(100));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(VideoOutputStartup, AReleasedButtonStopsThePlayerItStarted)
{
    startWithShippedData();
    frmMediaPlayer *output = window();
    ASSERT_NE(output, nullptr);
    MediaPlayerWindow &player = output->mediaPlayer(1);
    player.setURL(root + QStringLiteral("/intro.avi"));
    output->fromSequence1 = QStringLiteral("Sequences\\Demo\\Full Stage.ASQ");
    SequencePages &pages = *console->find<SequencePages>();
    const int button = pages.returnButtonIndexByName(QStringLiteral("Full Stage"));
    ASSERT_GE(button, 1);
    const auto click = [&] {
        pages.ports().triggers().cmdSequence_MouseUp(button, 1, 0, 500, 300);
        for (int t = 0; t < 10; ++t)
            manager().HiResTimer1_Timer();
        pages.ports().triggers().buttonTimer_Timer();
    };
    click();
    EXPECT_FALSE(player.URL().isEmpty()) << "a press starts, it stops nothing";
    click();
    EXPECT_TRUE(player.URL().isEmpty()) << "the release stops the player its sequence started";
    EXPECT_TRUE(output->fromSequence1.isEmpty());
}

TEST_F(VideoOutputStartup, PickScreenToOutputOpensTheMonitorChoice)
{
    start();
    for (QAction *entry : main->menuNamed(QStringLiteral("File"))->actions())
        if (entry->text() == QStringLiteral("Settings "))
            entry->trigger();
    auto *options = main->findChild<Options *>();
    ASSERT_NE(options, nullptr);
    options->showSection(Options::VideoPlayback);
    auto *pick = options->findChild<QPushButton *>(QStringLiteral("cmdPickScreen"));
    ASSERT_NE(pick, nullptr);
    QString prompt;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmMonitor *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        prompt = dialog->windowTitle();
        buttons = int(dialog->cmdMonitor().size());
        dialog->cmdAction(1)->click();
    });
    pick->click();
    EXPECT_EQ(prompt, QStringLiteral("Virtual Desktop"));
    EXPECT_GE(buttons, 1);
    EXPECT_FALSE(window()->fullScreen);
}

// The video output, opened from the View menu, full screen or not, is dragged aside by its picture
// (it has no title bar when full screen) and stays open; a click without a drag still closes it.
TEST_F(VideoOutputStartup, TheOutputIsDraggedAsideAndAClickStillClosesIt)
{
    start();
    frmMediaPlayer *output = window();
    ASSERT_NE(output, nullptr);
    for (QAction *action : main->menuNamed(QStringLiteral("View"))->actions())
        if (action->text() == QLatin1String("Video Output"))
            action->trigger();
    ASSERT_TRUE(output->isLoaded());
    ASSERT_NE(output->compositor(), nullptr);
    QWidget *video = output->compositor();
    output->setWindowFlag(Qt::FramelessWindowHint, true); // as the monitor choice leaves it full screen
    output->setGeometry(0, 0, 640, 480);
    output->show();
    const QPoint place = output->pos();
    // Where the pointer is on the screen: the window follows it, so the points are taken from where
    // the drag began.
    const QPoint origin = video->mapToGlobal(QPoint());
    const auto send = [video, origin](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(origin + at), button, held, Qt::NoModifier);
        QApplication::sendEvent(video, &event);
    };
    const QPoint from(100, 100);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(300, 200), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(300, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(output->isLoaded()) << "a drag is no click";
    EXPECT_EQ(output->pos(), place + QPoint(300, 200));

    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(output->isLoaded()) << "a click takes the output away";
}

// The media backend's complaint about a clip that plays all the same ("Internal data stream error."
// from a damaged stretch) goes to the log once: the status line keeps what it said, since the
// operator sees the clip play.
TEST_F(VideoOutputStartup, ABackendErrorWhileTheClipPlaysGoesToTheLogOnceNotTheStatusLine)
{
    startWithShippedData();
    const QString clip = root + QStringLiteral("/clip2.avi");
    if (!VideoClips::make(clip, 250))
        GTEST_SKIP() << "no GStreamer tools to make a clip";
    frmMediaPlayer *output = window();
    output->load();
    console->hooks().get<StepCommandExecutor>().readAndExecuteEventString(QStringLiteral("8,") + clip + QStringLiteral(",100,"), 1,
                                                                          QStringLiteral("SeqA"));
    ASSERT_TRUE(QTest::qWaitFor([output] { return output->compositor()->layerShown(100); }, 10000)) << "the clip plays";
    QMediaPlayer *player = nullptr;
    for (QMediaPlayer *p : output->compositor()->findChildren<QMediaPlayer *>())
        if (p->source().toLocalFile().endsWith(QStringLiteral("clip2.avi")))
            player = p;
    ASSERT_NE(player, nullptr);
    main->statusBar()->showMessage(QStringLiteral("before"));
    LogCapture log("calvero.video");
    for (int i = 0; i < 3; ++i)
        emit player->errorOccurred(QMediaPlayer::ResourceError, QStringLiteral("Internal data stream error."));
    EXPECT_EQ(main->statusBar()->currentMessage(), QStringLiteral("before"));
    EXPECT_EQ(log.warnings, QStringList{QStringLiteral("Video output: clip2.avi: Internal data stream error.")});
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// The media backend's first start may fork its plugin scanner, which makes every later first write to a
// page of the console a fault: brought up in the start, before the engine's install starts the frame
// clock, that cost falls before the first frame and never on a catch-up after a clip's first open.
TEST_F(VideoOutputStartup, TheMediaBackendIsUpBeforeTheFrameClockStarts)
{
    LogCapture log("calvero.media");
    std::vector<bool> clockRunning; // as each line was logged
    log.onMessage = [this, &clockRunning](const QString &) {
        PlaybackManager *playbacks = console ? console->find<PlaybackManager>() : nullptr;
        clockRunning.push_back(playbacks && playbacks->HiResTimer1().isActive());
    };
    build();
    ASSERT_EQ(log.debug.size(), 1) << "brought up once, in the start";
    EXPECT_TRUE(log.debug[0].startsWith(QStringLiteral("The media backend is up"))) << log.debug[0].toStdString();
    EXPECT_TRUE(log.warnings.isEmpty()) << log.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(clockRunning, std::vector<bool>{false});
    EXPECT_TRUE(manager().HiResTimer1().isActive()) << "the clock runs once the console is built";
}
