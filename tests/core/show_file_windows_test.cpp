// The windows around show files: the confirmation dialog, the splash windows and the about box.
#include "AcfBuilder.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/ui/About.h"
#include "core/ui/DialogConfirm.h"
#include "core/ui/Main.h"
#include "core/ui/ShowFileInstall.h"
#include "core/ui/SplashScreens.h"
#include "core/ui/frmBrionneSplash.h"
#include "core/ui/frmSplash.h"
#include "core/ui/frmTavishSplash.h"
#include "core/ui/frmWorkingDialog.h"
#include "platform/Prompter.h"
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Counts the times a window is shown and hidden.
class ShowHideCounter : public QObject
{
public:
    int shown = 0, hidden = 0;
    // Returning false passes the event on, so the watched window behaves as if no one were
    // counting.
    bool eventFilter(QObject *, QEvent *event) override
    {
        shown += event->type() == QEvent::Show;
        hidden += event->type() == QEvent::Hide;
        return false;
    }
};

// Writes both calls into one list with the playback number, so a test can check their order as
// well as their target.
class RecordingPlayback : public ShowPlaybackHooks
{
public:
    QStringList calls;
    void clearSequenceInChaser(int playback) override { calls << QStringLiteral("clear %1").arg(playback); }
    void hidePlayback(int playback) override { calls << QStringLiteral("hide %1").arg(playback); }
};

// Runs the real console and main window on a temporary folder, with a scripted prompter in place
// of the file dialogs.
class ShowWindowsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Configurations"));
        console = std::make_unique<Console>(dir.path(), &prompter);
        main = std::make_unique<Main>(*console);
        // Has to run before a test uses flows(), which dereferences what it finds in the console
        // without checking.
        installShowFiles(*console, *main);
    }
    void TearDown() override
    {
        // The main window was built on a reference to the console, so it has to go first.
        main.reset();
        console.reset();
    }
    ShowFileFlows &flows() { return *console->find<ShowFileFlows>(); }
    // Looks the dialog up anew on each call and gives null when the main window has no child of
    // that name, hence the check before its first use.
    DialogConfirm *dialog() { return main->findChild<DialogConfirm *>(QStringLiteral("DialogConfirm")); }
};

// The menu command only opens the question and returns while it is still on screen. The clearing
// happens on OK, and that is when the name for the new show is asked for.
TEST_F(ShowWindowsTest, NewShowIsConfirmedWithOk)
{
    console->showModel().showFilePath = QStringLiteral("Club.ACF");
    clearall_Click(*console, *main);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("CalveroDMX Lighting Controll Software"));

    // The answer must be in place before the click, since the click runs the whole clearing, save
    // dialog included.
    prompter.files.push_back(dir.filePath(QStringLiteral("Configurations/Fresh.ACF")));
    QTest::mouseClick(dialog()->OKButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(console->showModel().showFilePath, QStringLiteral("Fresh.ACF"));
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("Configurations/Fresh.ACF"))).size(), emptyShowSize(1));
}

// The working box is kept on top from its first showing: setting the flag on a shown window hides
// and shows it again, which a busy window manager could leave on the screen as an unpainted frame.
TEST_F(ShowWindowsTest, TheWorkingBoxIsShownOnceAndKeptOnTop)
{
    frmWorkingDialog working(main.get());
    ShowHideCounter counter;
    // Attached before the first showing, otherwise that one would be missed. Setting the flag on a
    // visible window would give 2 shown and 1 hidden.
    working.installEventFilter(&counter);
    working.showWorking();
    EXPECT_TRUE(working.isVisible());
    EXPECT_TRUE(working.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(counter.hidden, 0);
}

// Two ways of changing nothing. Cancel closes the dialog, while OK on a question the dialog has no
// action for leaves it open.
TEST_F(ShowWindowsTest, CancelAndUnknownQuestionsChangeNothing)
{
    console->showModel().showFilePath = QStringLiteral("Club.ACF");
    clearall_Click(*console, *main);
    QTest::mouseClick(dialog()->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog()->isVisible());

    dialog()->ask(QStringLiteral("Are You Sure?"), QStringLiteral("Delete everything?"));
    QTest::mouseClick(dialog()->OKButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(console->showModel().showFilePath, QStringLiteral("Club.ACF"));
    // Neither path may get as far as a file dialog or a message.
    EXPECT_TRUE(prompter.shown.empty());
}

// The sequence is cleared before its playback is hidden, and both calls must get number 3.
// Selecting playback 1 too early would send them to the wrong one.
TEST_F(ShowWindowsTest, ClearingTheCurrentPlaybackHidesItAndSelectsPlaybackOne)
{
    RecordingPlayback playback;
    HookRegistration registration = console->hooks().install<ShowPlaybackHooks>(playback);
    console->showModel().currentPlayback = 3;
    clearsequence_Click(*console, *main);
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Playback 3"));
    QTest::mouseClick(dialog()->OKButton(), Qt::LeftButton);
    EXPECT_EQ(playback.calls, (QStringList{QStringLiteral("clear 3"), QStringLiteral("hide 3")}));
    EXPECT_EQ(console->showModel().currentPlayback, 1);
    EXPECT_FALSE(dialog()->isVisible());
    registration.reset();
}

// Follows the splash through its life: the first status line creates it, a key closes it, a load
// brings it back, and the end of the load closes it again.
TEST_F(ShowWindowsTest, SplashShowsLoadProgressAndClosesAfterTheLoad)
{
    auto *splash = console->find<SplashScreens>();
    ASSERT_NE(splash, nullptr);
    splash->setLoadStatus(QStringLiteral("Initializing Values"));
    // The cast gives null for another edition's window, so it also checks that the right splash
    // was chosen.
    auto *window = qobject_cast<frmSplash *>(splash->current());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->loadlable->text(), QStringLiteral("Initializing Values"));
    EXPECT_EQ(window->lblVersion->text(), QStringLiteral("Version 4.1.9"));
    EXPECT_FALSE(window->lblCopyright->text().isEmpty());

    // A key closes the main edition's splash; the next status line brings it back.
    QTest::keyClick(window, Qt::Key_A);
    QApplication::processEvents();
    // Processing events does not carry out deferred deletions here, so they are delivered by hand.
    // The same is done after the load.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(splash->current(), nullptr);

    QFile file(dir.filePath(QStringLiteral("Configurations/Club.ACF")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(buildAcf({}));
    // Closing flushes the bytes to disk before the load opens the file.
    file.close();
    QStringList seen;
    // The texts are collected while the load runs, because the splash is gone when it returns. The
    // label is read after the splash has taken the new text, as slots run in the order they were
    // connected.
    QObject::connect(&flows(), &ShowFileFlows::loadStatus, [&] {
        if (splash->current())
            seen << splash->current()->loadStatusLabel()->text();
    });
    flows().loadTheConfiguration(false, file.fileName());
    // value(0) gives an empty text if nothing was seen, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_EQ(seen.value(0), QStringLiteral("LOADING FIXTURE TRAITS  'Open'"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(splash->current(), nullptr);
    EXPECT_TRUE(main->statusBar()->currentMessage().endsWith(QStringLiteral(" || Show Name: Club")));
}

// The splash follows two flags in the state. With calveroGo off, MorvellGO selects
// frmBrionneSplash with its second image, and both off give frmTavishSplash.
TEST_F(ShowWindowsTest, SisterEditionsHaveTheirOwnSplash)
{
    MainState state;
    state.calveroGo = false;
    state.MorvellGO = true;
    SplashScreens morvell(state);
    morvell.setLoadStatus(QStringLiteral("Loading"));
    auto *brionne = qobject_cast<frmBrionneSplash *>(morvell.current());
    ASSERT_NE(brionne, nullptr);
    EXPECT_TRUE(brionne->Image1->isHidden());
    EXPECT_FALSE(brionne->Image2->isHidden());
    EXPECT_EQ(brionne->Label1->text(), QStringLiteral("Stage Lighting Control"));

    state.MorvellGO = false;
    // A second SplashScreens is made after the flag changes, so the window the first one already
    // holds does not matter.
    SplashScreens tavish(state);
    tavish.setLoadStatus(QStringLiteral("Loading"));
    auto *tavishWindow = qobject_cast<frmTavishSplash *>(tavish.current());
    ASSERT_NE(tavishWindow, nullptr);
    EXPECT_EQ(tavishWindow->lblLoadStatus->text(), QStringLiteral("Loading"));
    EXPECT_EQ(tavishWindow->windowTitle(), QStringLiteral("TavishDMX"));
}

TEST_F(ShowWindowsTest, AboutBoxIsStyledForTheEdition)
{
    About calvero(Edition::Calvero);
    EXPECT_EQ(calvero.windowTitle(), QStringLiteral("About Calvero Nightclub And Lounge Control"));
    EXPECT_EQ(calvero.lblVersion->text(), QStringLiteral("Version 4.1.9"));
    // The box has not been shown yet, so isVisible would be false for every image. isHidden tells
    // which ones were hidden on purpose.
    EXPECT_FALSE(calvero.imgCalvero->isHidden());
    EXPECT_TRUE(calvero.imgBrionne->isHidden() && calvero.imgMorvell->isHidden() &&
                calvero.imgTavishDMX->isHidden());
    EXPECT_EQ(calvero.palette().color(QPalette::Window), QColor(64, 64, 64));
    EXPECT_EQ(calvero.lblCredits->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(calvero.cmdOK->text(), QStringLiteral("Close"));
    EXPECT_EQ(calvero.cmdOK->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(calvero.cmdOK->palette().color(QPalette::Button), QColor(64, 64, 64));

    About tavish(Edition::Tavish);
    EXPECT_TRUE(tavish.lblCredits->isHidden());
    About brionne(Edition::Brionne);
    EXPECT_EQ(brionne.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(brionne.cmdOK->palette().color(QPalette::ButtonText), QColor(0, 0, 255));

    // Created on the heap because closing it deletes it. The deletion is deferred, which is why
    // the window can still be asked right after the click.
    auto *shown = new About(Edition::Calvero);
    shown->show();
    QTest::mouseClick(shown->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(shown->isVisible()); // deletes itself
}

// Triggers the menu entries themselves, so a command that was never connected is noticed.
TEST_F(ShowWindowsTest, MenusReachTheShowCommands)
{
    QStringList fileItems;
    for (QAction *a : main->menuNamed(QStringLiteral("File"))->actions())
        fileItems << a->text();
    // The order is checked too, because Save is picked by its position further down.
    EXPECT_EQ(fileItems, (QStringList{QStringLiteral("New"), QStringLiteral("Load"), QStringLiteral("Save"),
                                      QStringLiteral("Save As...")}));
    QAction *credits = main->menuNamed(QStringLiteral("Help"))->actions().value(0);
    ASSERT_NE(credits, nullptr);
    credits->trigger();
    EXPECT_NE(main->findChild<About *>(), nullptr);

    // The playback window's "Clear Current Sequence/ Start New Sequence" ends here.
    clearsequence_Click(*console, *main);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->Dialoglabel()->text(), DialogConfirmActions::ClearSequenceQuestion);

    // No show name was set in this test, so Save has to ask for one. The single prompt counted
    // below also shows that the earlier steps opened none.
    main->menuNamed(QStringLiteral("File"))->actions().value(2)->trigger(); // Save, no name yet: asks
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Name and Save Show/Configuration File"));
}

} // namespace
