// The start-up of the console: defaults, the start-up show, the playback sections, the frame clock,
// and what a bad ruz.ini does.
#include "StartupRig.h"
#include "core/ui/WindowPlacement.h"
#include "core/ShowHooks.h"
#include "core/StartupSettings.h"
#include "core/ui/SplashScreens.h"
#include "core/ui/FormControls.h"
#include "core/UserModeLock.h"
#include "platform/WindowPositionStore.h"
#include "common/GifBuilder.h"
#include "stage/ui/fixture.h"
#include "app/CalveroProgram.h"
#include <QTest>
#include <QDir>
#include <QImage>
#include <QPixmapCache>
#include <QPushButton>
#include <cstdlib>
#include <malloc.h>
#include <QScreen>
#include <QLabel>
#include <algorithm>
#include <QWidget>

namespace
{

using StartupTest = StartupRig;

TEST_F(StartupTest, WithoutRuzIniTheDefaultsApplyAndTheOperatorIsAskedForAShow)
{
    start();

    // The show dialog opens because the start-up show names only the Configurations folder.
    ASSERT_EQ(countShown(QStringLiteral("open")), 1);
    EXPECT_TRUE(prompter.shown.front().detail.endsWith(QStringLiteral("Configurations")));
    EXPECT_EQ(startup->state(), MainStartup::State::Paused);

    const MainState &state = console->mainState();
    EXPECT_FALSE(state.oneConsole);
    EXPECT_TRUE(state.calveroGo);
    EXPECT_EQ(state.userMode, QStringLiteral("Programmer/User"));
    EXPECT_EQ(state.passWord, QStringLiteral("lanterns"));
    const StartupSettings &settings = StartupSettings::of(*console);
    EXPECT_FALSE(settings.strobeUseMinimum);
    EXPECT_TRUE(settings.strobeChaseIntensity);
    EXPECT_FALSE(settings.strobeChaseRate);
    EXPECT_EQ(settings.fixtureWindowPicture, QStringLiteral("adc.ico"));
    EXPECT_EQ(settings.buttonWidth, 1800);
    EXPECT_EQ(settings.buttonHeight, 465);
    EXPECT_EQ(manager().HiResTimer1().interval(), 50);
    EXPECT_EQ(UserModeLock::of(*console).enabledState(), std::optional<bool>(true));

    EXPECT_EQ(show().channelCount, 512);
    EXPECT_EQ(show().currentPlayback, 1);
    EXPECT_FALSE(show().showChanged);
    EXPECT_EQ(show().channelFunction[512], QStringLiteral("none"));
    EXPECT_EQ(show().channelMixedColour[1], 0);
    EXPECT_EQ(show().channelSyncSource[7], 1);
    EXPECT_EQ(show().channelPilotStep[3], 1);
    for (int t = 1; t <= 25; ++t)
        ASSERT_TRUE(show().fixtureProfiles[size_t(t)]) << t;

    EXPECT_EQ(playbackNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(main->isVisible());
    const SplashWindow *splash = console->find<SplashScreens>()->current();
    EXPECT_TRUE(!splash || !splash->isVisible());

    // A second later the interfaces are searched and the console runs; nothing ended it.
    startup->continueAfterPause();
    EXPECT_EQ(startup->state(), MainStartup::State::Running);
    EXPECT_TRUE(end.quits.empty());
    EXPECT_TRUE(manager().HiResTimer1().isActive());
}

TEST_F(StartupTest, AShowChosenInTheDialogIsLoadedAndBecomesTheStartupShow)
{
    writeEmptyShow(root, QStringLiteral("Club.ACF"));
    prompter.files.push_back(root + QStringLiteral("/Configurations/Club.ACF"));
    start();

    EXPECT_EQ(show().showFilePath, QStringLiteral("Club.ACF"));
    EXPECT_EQ(show().showName, QStringLiteral("Club"));
    EXPECT_EQ(IniFile::read(ruzIni(), QStringLiteral("StartupConfig"), QStringLiteral("File")),
              QStringLiteral("Club.ACF"));
    EXPECT_EQ(startup->state(), MainStartup::State::Paused);
}

TEST_F(StartupTest, TheStartupShowNamedInRuzIniLoadsWithoutAQuestion)
{
    writeEmptyShow(root, QStringLiteral("Lounge.ACF"));
    writeRuzIni("[StartupConfig]\r\nFile=Lounge.ACF\r\n");
    start();

    EXPECT_EQ(countShown(QStringLiteral("open")), 0);
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    EXPECT_EQ(show().showName, QStringLiteral("Lounge"));
}

// On a first start the playback manager is maximised behind the others by playback mode, where the
// start ends, and stays so in programming mode; the layout waits for programming mode, which puts
// it below the top bar.
TEST_F(StartupTest, TheManagerIsMaximisedAndTheLayoutWaitsForProgrammingMode)
{
    writeEmptyShow(root, QStringLiteral("Lounge.ACF"));
    writeRuzIni("[StartupConfig]\r\nFile=Lounge.ACF\r\n");
    start();

    auto *managerWindow = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    auto *layoutWindow = main->findChild<QWidget *>(QStringLiteral("fixture"));
    ASSERT_NE(managerWindow, nullptr);
    ASSERT_NE(layoutWindow, nullptr);
    EXPECT_TRUE(managerWindow->isVisible());
    EXPECT_TRUE(WindowPlacement::isMaximised(managerWindow));
    EXPECT_FALSE(layoutWindow->isVisible());
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    EXPECT_TRUE(WindowPlacement::isMaximised(managerWindow));
    const QRect screen = main->screen()->availableGeometry();
    const QRect layout = layoutWindow->frameGeometry();
    const QWidget *bar = main->findChild<QWidget *>(QStringLiteral("frmTop"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(layout.top(), bar->frameGeometry().bottom() + 1);
    EXPECT_TRUE(screen.contains(layout));
}

TEST_F(StartupTest, PlaybackSectionsOpenVisiblePlaybacksUntilTheFirstWithoutAPriority)
{
    struct Case {
        const char *ini;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        // 8 and 9 visible, the scan stops at the missing 10 and 11 is never reached.
        {"[PlayBack  8]\nPlayBack Priority=5\nVisible=True\n[PlayBack  9]\nPlayBack Priority=5\nVisible=True\n"
         "[PlayBack  11]\nPlayBack Priority=5\nVisible=True\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // A section without its priority ends the scan even when it is visible.
        {"[PlayBack  8]\nPlayBack Priority=5\n[PlayBack  9]\nVisible=True\n", {1, 2, 3, 4, 5, 6, 7, 8}},
        // An invisible section is passed over, the scan goes on.
        {"[PlayBack  8]\nPlayBack Priority=5\n[PlayBack  9]\nPlayBack Priority=3\nVisible=False\n"
         "[PlayBack  10]\nPlayBack Priority=7\nVisible=True\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 10}},
    };
    for (const Case &c : cases) {
        TearDown();
        QFile::remove(ruzIni());
        prompter.shown.clear();
        writeRuzIni(c.ini);
        start();
        EXPECT_EQ(playbackNumbers(), c.numbers) << c.ini;
        EXPECT_EQ(startup->state(), MainStartup::State::Paused) << prompter.lastMessage().toStdString();
    }
    EXPECT_EQ(MainStartup::playbackSection(9), QStringLiteral("PlayBack  9"));
    EXPECT_EQ(MainStartup::playbackSection(12), QStringLiteral("PlayBack  12"));
}

TEST_F(StartupTest, RefreshRateOutsideOneTo99LeavesTheClockAlone)
{
    const std::pair<const char *, int> cases[] = {{"25", 25}, {"99", 99}, {" 40 ", 40}, {"0", 33}, {"100", 33}, {"-5", 33}};
    for (const auto &[stored, interval] : cases) {
        TearDown();
        writeRuzIni(QByteArray("[Main]\nDMX Refresh Rate=") + stored + "\n");
        start();
        EXPECT_EQ(manager().HiResTimer1().interval(), interval) << stored;
        EXPECT_EQ(startup->state(), MainStartup::State::Paused) << stored;
    }
}

TEST_F(StartupTest, AnUnreadableRefreshRateKeepsTheFileAsideNamesTheKeyAndEnds)
{
    manualTime = fixedTime(); // names the file set aside
    const QByteArray original = "[Status]\r\ncurrentMode=User Only\r\ntheThing=secret\r\n[Main]\r\nDMX Refresh Rate=fast\r\n";
    writeRuzIni(original);
    start();

    EXPECT_EQ(startup->state(), MainStartup::State::Failed);
    const QString aside = QStringLiteral("ruz.ini.bad-20260102-030405");
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("There was an error loading your settings, The ruz.ini has been moved to %1. "
                             "Try starting application again. [Main] \"DMX Refresh Rate\" holds \"fast\", which is not "
                             "a whole number.")
                  .arg(aside));
    EXPECT_FALSE(QFile::exists(ruzIni()));
    EXPECT_EQ(readAll(root + QLatin1Char('/') + aside), original); // the lock and password can come back
    EXPECT_EQ(end.quits, std::vector<int>{1});
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(console->mainState().hardwareTiming, 100);
}

TEST_F(StartupTest, BadValuesInEachRegionGiveTheirMessage)
{
    manualTime = fixedTime(); // names the file set aside
    struct Case {
        const char *ini;
        QString messageStart;
        const char *key;
    };
    const Case cases[] = {
        {"[Strobe]\nUse Min=sometimes\n", MainStartup::Settings1Text, "Use Min"},
        {"[Buttons]\nHeigth=tall\n", MainStartup::Settings1Text, "Heigth"},
        {"[Buttons]\nWidth=99999999999\n", MainStartup::Settings1Text, "Width"},
        {"[PlayBack  8]\nPlayBack Priority=5\nVisible=perhaps\n",
         QStringLiteral("ruz.ini file moved to ruz.ini.bad-20260102-030405. ") + MainStartup::Settings2Tail, "Visible"},
    };
    for (const Case &c : cases) {
        TearDown();
        for (const QString &name : QDir(root).entryList({QStringLiteral("ruz.ini*")}))
            QFile::remove(root + QLatin1Char('/') + name);
        end.quits.clear();
        writeRuzIni(c.ini);
        start();
        EXPECT_TRUE(prompter.lastMessage().startsWith(c.messageStart)) << prompter.lastMessage().toStdString();
        EXPECT_TRUE(prompter.lastMessage().contains(QLatin1String(c.key))) << c.key;
        EXPECT_TRUE(QFile::exists(root + QStringLiteral("/ruz.ini.bad-20260102-030405"))) << c.key;
        EXPECT_EQ(end.quits, std::vector<int>{1}) << c.key;
    }
}

TEST_F(StartupTest, AFixturePictureThatCannotBeLoadedOnlyDropsThePicture)
{
    writeRuzIni("[Fixture Window]\nFilename=broken.png\n");
    writeAll(root + QStringLiteral("/Images/broken.png"), "not a picture");
    start();
    EXPECT_EQ(startup->state(), MainStartup::State::Paused);
    EXPECT_TRUE(QFile::exists(ruzIni()));
}

// The layout's background is shown from the window's top left corner, scaled down to the free area
// of the window's screen when larger and decoded no larger (beside: the window shows first, its
// picture once read), and a GIF
// declaring more than 2048 x 2048 pixels is refused with a message naming it and the limit.
TEST_F(StartupTest, TheLayoutBackgroundIsDecodedNoLargerThanTheScreens)
{
    QImage wide(5000, 3000, QImage::Format_RGB32);
    wide.fill(qRgb(20, 40, 60));
    QDir().mkpath(root + QStringLiteral("/Images"));
    ASSERT_TRUE(wide.save(root + QStringLiteral("/Images/stage.jpg"), "JPEG"));
    writeRuzIni("[Fixture Window]\nFilename=stage.jpg\n");
    start();
    const auto *layout = main->findChild<fixture *>();
    ASSERT_NE(layout, nullptr);
    const QSize free = layout->screen()->availableGeometry().size();
    ASSERT_TRUE(QTest::qWaitFor([layout] { return !layout->picture().isNull(); }, 10000));
    EXPECT_EQ(layout->picture().size(), QSize(5000, 3000).scaled(free, Qt::KeepAspectRatio));
    TearDown();

    writeAll(root + QStringLiteral("/Images/huge.gif"), gifbuilder::tinyFramesOnScreen(20000, 20000, 1));
    writeRuzIni("[Fixture Window]\nFilename=huge.gif\n");
    start();
    const QString refused = root + QStringLiteral("/Images/huge.gif  This picture is 20000 x 20000 pixels: "
                                                  "the console takes at most 4,194,304 pixels (2048 x 2048).");
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompter.messages().contains(refused); }, 10000))
        << prompter.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(main->findChild<fixture *>()->picture().isNull());
}

// A decoded picture's buffer, freed, goes back to the system: the next one of its size is the system's
// pages again, not a block the C library kept in its heap (where ten background picks left 30 MB).
TEST_F(StartupTest, APictureSizedBlockFreedIsHandedBackNotKeptInTheHeap)
{
    start();
    constexpr size_t picture = size_t(2048) * 2048 * 4;
    for (int round = 0; round < 2; ++round) {
        const size_t mapped = mallinfo2().hblkhd;
        auto *block = static_cast<volatile char *>(std::malloc(picture));
        ASSERT_NE(block, nullptr);
        block[0] = 1;
        block[picture - 1] = 1;
        EXPECT_GE(mallinfo2().hblkhd, mapped + picture) << "round " << round;
        std::free(const_cast<char *>(block));
    }
}

// A button styled by a style sheet is drawn with a palette made anew for each painting: every
// repaint leaves a face in the style's cache. The console keeps that cache to a megabyte, so the
// repaints of its playback windows' buttons at each press do not make its memory grow for an hour.
TEST_F(StartupTest, RepaintedStyleSheetButtonsHoldAMegabyteOfFacesAtMost)
{
    QPixmapCache::setCacheLimit(10 * 1024); // Qt's own
    start();
    EXPECT_EQ(QPixmapCache::cacheLimit(), CalveroProgram::PixmapCacheKb);
    QPushButton button(QStringLiteral("Pause"));
    button.setStyleSheet(QStringLiteral("background-color: rgb(192, 64, 0); color: white;"));
    button.resize(90, 30);
    button.grab();
    const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    for (int i = 0; i < 1500; ++i)
        button.grab();
    const double grown = (double(mallinfo2().uordblks + mallinfo2().hblkhd) - double(before)) / 1048576.0;
    // With Qt's 10 MB the heap grew by 11.4 MB here; with the console's megabyte by 1.6.
    std::printf("[ figures  ] 1500 repaints of a style-sheet button: heap +%.2f MB\n", grown);
    EXPECT_LT(grown, 4.0);
}

TEST_F(StartupTest, OneConsoleModeTakesThePlaybackManagersFrameAfterThePause)
{
    writeRuzIni("[InterfaceType]\noneConsole=True\n");
    start();
    auto *window = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    startup->continueAfterPause();
    EXPECT_TRUE(console->mainState().oneConsole);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace

namespace
{

TEST_F(StartupTest, TheMainWindowsTaggedControlsKeepTheirProportions)
{
    build();
    main->resize(800, 400);
    auto *label = new QLabel(QStringLiteral("fade"), main.get());
    label->setGeometry(100, 40, 200, 20);
    FormControls::setTag(label, QStringLiteral("Size"));
    startup->Form_Load();

    // Start-up recorded the design size, then placed the window: from here the label follows it.
    // (Without the fixture list, which the main window would otherwise end beside.)
    if (auto *list = main->findChild<QWidget *>(QStringLiteral("FixtureList")))
        list->hide();
    const QSize placed = main->frameGeometry().size();
    main->resize(placed.width() * 2, placed.height() * 2);
    QCoreApplication::sendPostedEvents();
    const double wide = double(main->frameGeometry().width()) / 800;
    const double high = double(main->frameGeometry().height()) / 400;
    EXPECT_NEAR(label->x(), 100 * wide, 3);
    EXPECT_NEAR(label->y(), 40 * high, 3);
    EXPECT_NEAR(label->width(), 200 * wide, 3);
    EXPECT_GT(label->width(), 250); // it did grow with the window
}

TEST_F(StartupTest, AStartupShowThatDidNotLoadIsNotSavedOver)
{
    const QByteArray damaged(4096, 'x');
    writeAll(root + QStringLiteral("/Configurations/Club.ACF"), damaged);
    writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n");
    start();
    ASSERT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error loading Configuration File ")))
        << prompter.lastMessage().toStdString();
    EXPECT_FALSE(show().showLoadSucceeded);

    // What the operator builds now is not Club: the fixture removal's or the exit's save must not
    // put it over Club's file, which may still be mended.
    ShowFileFlows &flows = *console->find<ShowFileFlows>();
    prompter.files.push_back(std::nullopt);
    flows.saveConfiguration(false, false, false);
    EXPECT_EQ(readAll(root + QStringLiteral("/Configurations/Club.ACF")), damaged);
    EXPECT_EQ(IniFile::read(ruzIni(), QStringLiteral("StartupConfig"), QStringLiteral("File")),
              QStringLiteral("Club.ACF"));
}

} // namespace
