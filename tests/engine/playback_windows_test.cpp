// The windows: the manager window with its playback windows, headings, captions and step grid.
#include "EngineTestSupport.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "engine/ui/EngineInstall.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/ui/frmPlayBackManager.h"
#include "engine/PlaybackLoader.h"
#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Adds nothing to EngineTest and only gives these tests their own suite name; manager, show,
// prompter and dir are not declared here and come from the shared test support.
class WindowsTest : public EngineTest
{
};

// Builds a real Console and Main and lets installEngine create the manager, so the manager checked
// here is the one found in the console, not the fixture's.
TEST_F(WindowsTest, InstallOpensPlaybacksOneToEightAndAMenuEntry)
{
    Console console(dir.path(), &prompter);
    Main main(console);
    installEngine(console, main);
    auto *engine = console.find<PlaybackManager>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->registry().DocumentCount(), 8);
    EXPECT_EQ(engine->HiResTimer1().interval(), 50); // no ruz.ini key
    EXPECT_TRUE(engine->HiResTimer1().isActive());
    auto *window = main.findChild<frmPlayBackManager *>();
    ASSERT_NE(window, nullptr);
    for (int i = 1; i <= 8; ++i) {
        // Asking for the window comes first: a hidden playback's window is built on request, and
        // the next line then proves that building it does not show it.
        ASSERT_NE(window->playbackWindow(i), nullptr);
        EXPECT_FALSE(window->subWindow(i)->isVisible());
    }
    // The show model asks the manager about priorities now.
    engine->registry().findPlayback(2)->setPriority(8);
    // Playback 2 holds channel 5 at priority 8 while playback 1, its priority untouched, is
    // current, so the request is refused.
    console.showModel().channelOwner[5] = 2;
    console.showModel().currentPlayback = 1;
    EXPECT_FALSE(console.showModel().checkPriorities(5));

    // From here on this local hides the fixture's show, so the name means the menu action.
    QAction *show = nullptr;
    for (QAction *a : main.menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QLatin1String("Playback Manager"))
            show = a;
    ASSERT_NE(show, nullptr);
    // Hidden first, so that the visibility checked below can only come from the menu entry.
    window->hide();
    show->trigger();
    EXPECT_TRUE(window->isVisible());
    engine->HiResTimer1().stop();
}

TEST_F(WindowsTest, WindowsFollowTheirPlaybacks)
{
    // Eight playbacks exist before the manager window is made and one is added after it, which
    // covers both ways a window can come about.
    for (int i = 1; i <= 8; ++i)
        manager->commands().clkAddPlaybackControl(i, false, false, false);
    // The window takes ownership of its links, so the count lives outside them and is reached by
    // pointer; the int is declared before the window and therefore outlives it.
    struct CountedExits : PlaybackWindowLinks {
        int *exits;
        explicit CountedExits(int *e) : exits(e) {}
        void exitProgram() override { ++*exits; }
    };
    int exits = 0;
    frmPlayBackManager window(*manager, nullptr, nullptr, std::make_unique<CountedExits>(&exits));
    window.show();

    // Commands and the registry take the playback's number, while playbackWindow and subWindow
    // take its position: number 12 is the ninth made, hence index 9.
    manager->commands().clkAddPlaybackControl(12, false, false, false);
    frmPlayBackControl *twelve = window.playbackWindow(9);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->headingText(), QStringLiteral("  Playback #: 12"));
    EXPECT_FALSE(window.subWindow(9)->isVisible());
    manager->commands().showPlayback(12);
    EXPECT_TRUE(window.subWindow(9)->isVisible());

    // Closing a playback window only hides it; closing the manager asks the program to exit.
    window.subWindow(9)->close();
    EXPECT_FALSE(manager->registry().findPlayback(12)->isVisible());
    window.close();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(window.isVisible());

    patch(1, 10);
    show.playbackLabels[3] = QStringLiteral("Bar");
    int doc = 3;
    manager->commands().loadSequenceInDoc(doc, oneStepFile(QStringLiteral("Strobe.ASQ"), 1, 255), true, false, 0);
    // The title joins the file's base name, the playback number and the label set above in quotes.
    EXPECT_EQ(window.playbackWindow(3)->windowTitle(), QStringLiteral("Strobe  ( Playback3)'Bar'"));

    // GO from the window runs the playback.
    manager->commands().showPlayback(3);
    QTest::mouseClick(window.playbackWindow(3)->findChild<QPushButton *>(QStringLiteral("cmdGo")), Qt::LeftButton);
    EXPECT_TRUE(manager->registry().findPlayback(3)->getTimerStatus());

    manager->registry().reDimAllPlaybackControls();
    // Emptying the registry takes the windows along, so pointers fetched earlier, such as twelve,
    // must not be used past this point.
    EXPECT_EQ(window.playbackWindow(1), nullptr);
    EXPECT_EQ(manager->registry().DocumentCount(), 0);
}

TEST_F(WindowsTest, PlaybacksMenuShowsWindowsAndLoadsSequences)
{
    for (int i = 1; i <= 8; ++i)
        manager->commands().clkAddPlaybackControl(i, false, false, false);
    struct Folder : PlaybackWindowLinks {
        QString folder;
        explicit Folder(QString f) : folder(std::move(f)) {}
        QString sequenceFolder() const override { return folder; }
    };
    frmPlayBackManager window(*manager, nullptr, nullptr, std::make_unique<Folder>(dir.path()));
    window.show();
    // Refills the menu on every call so that the ticks show the current state; look an entry up
    // again after a change instead of keeping its pointer. Returns null when no text matches.
    auto entry = [&](const QString &text) -> QAction * {
        window.fillPlaybacksMenu();
        for (QAction *a : window.playbacksMenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };

    QAction *four = entry(QStringLiteral("Playback #: 4"));
    ASSERT_NE(four, nullptr);
    EXPECT_FALSE(four->isChecked());
    four->trigger();
    EXPECT_TRUE(manager->registry().findPlayback(4)->isVisible());
    EXPECT_TRUE(window.subWindow(4)->isVisible());
    EXPECT_TRUE(entry(QStringLiteral("Playback #: 4"))->isChecked());
    // Triggering the entry of a shown playback hides it again.
    entry(QStringLiteral("Playback #: 4"))->trigger();
    EXPECT_FALSE(window.subWindow(4)->isVisible());

    // Cancelled: nothing loads. Chosen: the first free playback gets it, runs and is shown.
    patch(1, 10);
    const QString file = oneStepFile(QStringLiteral("Wash.ASQ"), 2, 200);
    // The answers are used in order, one per file prompt: the first cancels, the second picks the
    // file.
    prompter.files = {std::nullopt, file};
    entry(QStringLiteral("Load Sequence..."))->trigger();
    EXPECT_TRUE(manager->registry().findPlayback(1)->theSequenceFilename.isEmpty());
    entry(QStringLiteral("Load Sequence..."))->trigger();
    EXPECT_EQ(manager->registry().findPlayback(1)->theSequenceFilename, file);
    EXPECT_TRUE(manager->registry().findPlayback(1)->getTimerStatus());
    EXPECT_TRUE(window.subWindow(1)->isVisible());
    // The folder given by the links reaches the file prompt as its detail.
    EXPECT_EQ(prompter.shown.back().detail, dir.path());
}

TEST_F(WindowsTest, StepGridShowsNamesTimesAndCommands)
{
    Playback &p = open(9); // not on the main desk: the grid shows the stored times
    p.loader().setMaxSequenceSteps(3);
    p.stepSceneName[3] = QStringLiteral("Intro");
    p.stepCommandText[3] = QStringLiteral("4,2,0,note");
    p.stepCommandText[2] = QStringLiteral("17,0");
    p.stepFadeUpStored[3] = 1.5f;
    p.stepFadeDownStored[3] = 2.25f;
    p.stepNextStep[3] = 1;
    frmPlayBackControl window(p);
    p.displaySequenceData();
    QTableWidget *grid = window.msfgSequenceDetail();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(8)->text(), QStringLiteral("Command"));
    // Steps count from 1 and grid rows from 0, so step 3 is row 2. A named step shows its number
    // in brackets before the name, an unnamed one the bare number.
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("[3] Intro"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("2"));
    // Times get two digits before the point and no padding after it: 1.5 becomes 01.5 and 2.25
    // becomes 02.25.
    EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("01.5"));
    EXPECT_EQ(grid->item(2, 3)->text(), QStringLiteral("02.25"));
    EXPECT_EQ(grid->item(2, 6)->text(), QStringLiteral("1"));
    // The number before the first comma picks the command's name: "4,2,0,note" gives type 4.
    EXPECT_EQ(grid->item(2, 8)->text(), QStringLiteral("Goto Step"));
    EXPECT_EQ(grid->item(1, 8)->text(), QStringLiteral("Level Meter")); // type 17, the last sound-to-light mode
}

} // namespace
