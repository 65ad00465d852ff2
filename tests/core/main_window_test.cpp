// The main window's own events and commands: dropped files, the loaded-playback list, the scene box,
// its four pop-up menus and the name window with its fixture and sequence renames.
#include "MainWindowRig.h"
#include "common/TestFiles.h"
#include "core/FixtureSelection.h"
#include "core/KeyPadOpener.h"
#include "core/NameEntryActions.h"
#include "core/SequenceRegeneration.h"
#include "core/SequenceRegenerationHooks.h"
#include "core/ui/Dialog.h"
#include "core/ui/MainMenus.h"
#include "core/ui/PlaybackPanel.h"
#include "core/ui/WindowPlacement.h"
#include "platform/Twips.h"
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QCoreApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}

TEST(MainWindow, DroppedFilesOpenByTheirKind)
{
    MainWindowRig rig;
    QStringList opened;
    rig.main->setDropHandler(QStringLiteral(".asq"), [&opened](const QString &p) { opened << "sequence " + p; });
    rig.main->setDropHandler(QStringLiteral(".FIX"), [&opened](const QString &p) { opened << "profile " + p; });

    rig.main->Form_OLEDragDrop({QStringLiteral("/shows/show.acf")});
    rig.main->Form_OLEDragDrop({QStringLiteral("/scenes/Warm.APR")});
    EXPECT_EQ(rig.prompter.messages(), (QStringList{" Not Suported Yet", " Not Suported Yet"}));
    rig.main->Form_OLEDragDrop({QStringLiteral("/seq/A.ASQ"), QStringLiteral("/seq/B.ASQ")}); // two: nothing
    rig.main->Form_OLEDragDrop({QStringLiteral("/notes.txt")});                                 // unknown: nothing
    rig.main->Form_OLEDragDrop({QStringLiteral("/seq/Intro.Asq")});
    rig.main->Form_OLEDragDrop({QStringLiteral("/lib/Spot.fix")});
    EXPECT_EQ(opened, (QStringList{"sequence /seq/Intro.Asq", "profile /lib/Spot.fix"}));
    EXPECT_EQ(rig.prompter.messages().size(), 2);

    rig.main->setDropHandler(QStringLiteral(".ASQ"), [](const QString &) { throw std::runtime_error("file is short"); });
    rig.main->Form_OLEDragDrop({QStringLiteral("/seq/Broken.ASQ")});
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral("Error Occured: file is short"));
}

TEST(MainWindow, LoadedPlaybackListKeepsWindowOrderSkipsHiddenAndFirstWins)
{
    MainWindowRig rig;
    rig.playbacks.windows = {{1, "1 - Intro", true}, {2, "2 - Hidden", false}, {3, "3 - Chase", true},
                             {3, "3 - Again", true}, {12, "12 - Strobe", true}};
    rig.main->updateLoadedPlaybackCollection();
    const LoadedPlaybackList &list = rig.console->mainState().loadedPlaybacks;
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(1).key, QStringLiteral(" 1"));
    EXPECT_EQ(list.at(2).caption, QStringLiteral("3 - Chase")); // playback 3 at position 2
    EXPECT_EQ(list.at(2).key, QStringLiteral(" 3"));
    EXPECT_EQ(list.at(3).key, QStringLiteral(" 12"));
    EXPECT_EQ(list.at(3).number, 12);

    rig.playbacks.windows = {{1, "1 - Intro", false}};
    rig.main->updateLoadedPlaybackCollection();
    EXPECT_TRUE(list.isEmpty());
}

// Opening "Advanced" twice adds no second chooser entry; a playback hidden since stays offered.
TEST(MainWindow, OpeningAdvancedFillsThePlaybackChooserOnce)
{
    MainWindowRig rig;
    rig.playbacks.windows = {{1, "1 - Intro", true}, {2, "2 - Chase", true}};
    emit rig.main->menus().Prefrences()->aboutToShow();
    rig.playbacks.windows[1].visible = false;
    emit rig.main->menus().Prefrences()->aboutToShow();
    QMenu *chooser = rig.main->playbackPanel().cmdOveride()->menu();
    EXPECT_EQ(captions(chooser), (QStringList{"1 - Intro", "2 - Chase"}));
    chooser->actions().at(1)->trigger();
    EXPECT_EQ(rig.console->showModel().currentPlayback, 2);
}

TEST(MainWindow, SceneBoxNamesTheCurrentSceneAndTakesDetailsAsTheyAre)
{
    struct Names : ListedPlaybacks {
        QStringList set;
        void setSceneName(int playback, int step, const QString &name) override
        {
            set << QStringLiteral("%1/%2/%3").arg(playback).arg(step).arg(name);
        }
    } names;
    MainWindowRig rig;
    rig.playbacksRegistration.reset();
    HookRegistration registration = rig.console->hooks().install<MainPlaybackLink>(names);
    rig.console->showModel().currentPlayback = 4;
    QLineEdit *box = rig.main->playbackPanel().txtSequenceDetails();
    QTest::keyClicks(box, QStringLiteral("Up"));
    EXPECT_EQ(names.set, (QStringList{"4/0/U", "4/0/Up"}));
    rig.main->updateSequenceDetails(QStringLiteral("Scene 3"));
    EXPECT_EQ(box->text(), QStringLiteral("Scene 3"));
    EXPECT_EQ(names.set.size(), 2); // nothing else happens
}

TEST(MainWindow, FadeTimeBoxesOpenTheKeypadAtTheLowerRight)
{
    struct Pad : KeyPadOpener {
        QWidget window;
        QString box;
        int index = -1;
        QWidget *showKeyPad(const QString &textBoxName, int i) override
        {
            box = textBoxName;
            index = i;
            window.resize(200, 150);
            return &window;
        }
    } pad;
    MainWindowRig rig;
    HookRegistration registration = rig.console->hooks().install<KeyPadOpener>(pad);
    rig.main->setGeometry(10, 50, 760, 300);
    PlaybackPanel &panel = rig.main->playbackPanel();
    EXPECT_EQ(panel.txtfadeTime(0)->text(), QStringLiteral("1.0"));
    EXPECT_EQ(panel.txtfadeTime(5)->text(), QStringLiteral("0"));
    QTest::mouseClick(panel.txtfadeTime(3), Qt::LeftButton);
    EXPECT_EQ(pad.box, QStringLiteral("txtfadeTime"));
    EXPECT_EQ(pad.index, 3);
    const QRect main = rig.main->frameGeometry();
    EXPECT_EQ(pad.window.x(), main.right() + 1 - 200 - Twips::toPixels(650, rig.main->logicalDpiX()));
    EXPECT_EQ(pad.window.y(), main.bottom() + 1 - 150 - Twips::toPixels(350, rig.main->logicalDpiY()));

    // A main window lower than the keypad: the keypad leaves the boxes it fills in to be seen and
    // stays on the screen.
    const QRect screen = rig.main->screen()->availableGeometry();
    rig.main->setGeometry(screen.left(), screen.top() + 40, screen.width(), 120);
    rig.main->show();
    QCoreApplication::processEvents();
    for (int i : {0, 5}) {
        SCOPED_TRACE(i);
        QTest::mouseClick(panel.txtfadeTime(i), Qt::LeftButton);
        const QRect box(panel.txtfadeTime(i)->mapToGlobal(QPoint(0, 0)), panel.txtfadeTime(i)->size());
        const QRect placed(pad.window.pos(), pad.window.size());
        EXPECT_FALSE(placed.intersects(box));
        EXPECT_TRUE(screen.contains(placed));
    }
}

TEST(MainWindow, FourPopupMenusWithTheirEntries)
{
    MainWindowRig rig;
    Main &main = *rig.main;
    EXPECT_EQ(captions(main.popupMenu(QStringLiteral("Edit"))),
              (QStringList{"Copy Scene", "Paste Scene", "Insert Scene", "Insert Blackout Scene", "Remove Scene",
                           "Show Embeded Preset Data"}));
    EXPECT_EQ(captions(main.popupMenu(QStringLiteral("Advanced"))),
              (QStringList{"Dmx View", "RGB and Matrix", "Advanced Tools"}));
    EXPECT_EQ(captions(main.popupMenu(QStringLiteral("Dmx View"))),
              (QStringList{"Dmx Output Window", "DMX Channel Configuration", "Patch List"}));
    EXPECT_EQ(captions(main.popupMenu(QStringLiteral("Groups"))), (QStringList{"Deselect All Groups "}));
    // Ten entries and the hidden "Remove This MATRIX", shown for a member of a pixel matrix.
    EXPECT_EQ(captions(main.popupMenu(QStringLiteral("Edit Current Fixture"))).size(), 11);
    EXPECT_FALSE(main.menuCommand(QStringLiteral("clkDeleteMatrix"))->isVisible());
    EXPECT_EQ(main.menuCommand(QStringLiteral("copyscene"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));

    // An entry nobody answers yet is greyed; connected, it runs its command.
    QAction *scheduler = main.menuCommand(QStringLiteral("schedulerclick"));
    EXPECT_FALSE(scheduler->isEnabled());
    int runs = 0;
    main.setMenuCommand(QStringLiteral("schedulerclick"), [&runs] { ++runs; });
    EXPECT_TRUE(scheduler->isEnabled());
    scheduler->trigger();
    EXPECT_EQ(runs, 1);

    // "Deselect All Groups " clears the selection until the groups answer it.
    FixtureSelection &selection = FixtureSelection::of(*rig.console);
    selection.resizeIcons(3);
    selection.setSelected(2, true);
    QSignalSpy groups(&main.menus(), &MainMenus::selectgroup_Click);
    main.popupMenu(QStringLiteral("Groups"))->actions().front()->trigger();
    ASSERT_EQ(groups.count(), 1);
    EXPECT_EQ(groups.front().front().toInt(), 0);
    EXPECT_FALSE(selection.rawSelected(2));
}

TEST(MainWindow, TheLayoutWindowOpensEditCurrentFixtureAndGroups)
{
    MainWindowRig rig;
    FixtureSelection &selection = FixtureSelection::of(*rig.console);
    emit selection.fixtureMenuRequested(3, false);
    EXPECT_TRUE(rig.main->popupMenu(QStringLiteral("Edit Current Fixture"))->isVisible());
    rig.main->popupMenu(QStringLiteral("Edit Current Fixture"))->hide();
    emit selection.groupMenuRequested();
    EXPECT_TRUE(rig.main->popupMenu(QStringLiteral("Groups"))->isVisible());
    rig.main->popupMenu(QStringLiteral("Groups"))->hide();
    // Its keys go to the button pages, then to the commands.
    emit selection.layoutKeyDown(Qt::Key_End, 0);
    EXPECT_EQ(rig.log.entries, (QStringList{"tap tempo"}));
}

// --- the name window -----------------------------------------------------------------------------

struct RenameRig : MainWindowRig {
    RenameRig()
    {
        ShowModel &show = console->showModel();
        show.fixtureCount = 3;
        show.fixtureName = {QString(), QStringLiteral("Spot 1"), QStringLiteral("Spot 2"), QStringLiteral("Spot 1")};
        show.channelFixtureName.assign(64, QString());
        show.channelFixtureName[10] = QStringLiteral("Spot 1");
        FixtureSelection &selection = FixtureSelection::of(*console);
        selection.selectedFixture = 1;
        selection.selectedFixtureStartChannel = 10;
    }
    Dialog &dialog() { return main->nameDialog(); }
};

TEST(NameDialog, FixtureRenameRefusesATakenNameAndTrimsBlanks)
{
    RenameRig rig;
    QSignalSpy renamed(&rig.dialog().actions(), &NameEntryActions::fixtureRenamed);
    rig.main->menuCommand(QStringLiteral("renamefixture"))->trigger();
    Dialog &dialog = rig.dialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Fixture Name"));
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("Spot 1"));
    EXPECT_EQ(dialog.Text1()->selectedText(), QStringLiteral("Spot 1"));

    dialog.OKButton()->click(); // unchanged: meets its own fixture
    dialog.Text1()->setText(QStringLiteral("Spot 2"));
    dialog.OKButton()->click();
    EXPECT_EQ(rig.prompter.messages(), QStringList(2, NameEntryActions::DuplicateNameText));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(rig.console->showModel().showChanged);

    dialog.Text1()->setText(QStringLiteral("  Spot 3  "));
    QTest::keyClick(dialog.Text1(), Qt::Key_Return); // Enter is OK
    const ShowModel &show = rig.console->showModel();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(show.fixtureName[1], QStringLiteral("Spot 3"));
    EXPECT_EQ(show.fixtureName[3], QStringLiteral("Spot 1")); // only the first of the same name
    EXPECT_EQ(show.channelFixtureName[10], QStringLiteral("Spot 3"));
    EXPECT_TRUE(show.showChanged);
    EXPECT_TRUE(rig.console->mainState().dialogMode.isEmpty());
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.front().at(0).toInt(), 1);
}

TEST(NameDialog, NoSelectedFixtureOpensNothingAndCancelChangesNothing)
{
    RenameRig rig;
    FixtureSelection::of(*rig.console).selectedFixture = 0;
    rig.main->renamefixture_Click();
    EXPECT_FALSE(rig.dialog().isVisible());
    FixtureSelection::of(*rig.console).selectedFixture = 1;
    rig.main->renamefixture_Click();
    rig.dialog().Text1()->setText(QStringLiteral("Wash"));
    rig.dialog().CancelButton()->click();
    EXPECT_FALSE(rig.dialog().isVisible());
    EXPECT_EQ(rig.console->showModel().fixtureName[1], QStringLiteral("Spot 1"));
    EXPECT_EQ(rig.console->mainState().dialogMode, QStringLiteral("Spot 1"));
}

struct SequenceRig : MainWindowRig {
    QString sequences = dir.filePath(QStringLiteral("Sequences"));
    QString at(const QString &relative) const { return sequences + QLatin1Char('/') + relative; }
    void make(const QString &relative, const QByteArray &bytes) { writeAll(at(relative), bytes); }
    Dialog &open(const QString &original)
    {
        Dialog &dialog = main->nameDialog();
        dialog.openSequenceRename(original);
        return dialog;
    }
};

TEST(NameDialog, SequenceRenameMovesTheSequenceAndItsPresetEvents)
{
    SequenceRig rig;
    rig.make(QStringLiteral("Club/Intro.ASQ"), "steps");
    rig.make(QStringLiteral("Club/Intro.UQF"), "events");
    Dialog &dialog = rig.open(QStringLiteral("Club\\Intro.ASQ"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Sequence File"));
    EXPECT_EQ(dialog.Label1()->text(), QStringLiteral("Please enter new name for sequence"));
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("Club\\Intro"));
    EXPECT_EQ(rig.console->mainState().dialogMode, NameEntryActions::SequenceModeWord);

    dialog.Text1()->setText(QStringLiteral("Club\\Opening"));
    dialog.OKButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(readAll(rig.at(QStringLiteral("Club/Opening.ASQ"))), QByteArray("steps"));
    EXPECT_EQ(readAll(rig.at(QStringLiteral("Club/Opening.UQF"))), QByteArray("events"));
    EXPECT_FALSE(QFileInfo::exists(rig.at(QStringLiteral("Club/Intro.ASQ"))));
    EXPECT_FALSE(QFileInfo::exists(rig.at(QStringLiteral("Club/Intro.UQF"))));
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// Nothing is overwritten and nothing leaves the Sequences folder; the window stays open.
TEST(NameDialog, SequenceRenameRefusesClashesAndEscapes)
{
    struct Case {
        const char *entry;
        QString message;
    };
    const std::vector<Case> cases = {
        {"Outro", NameEntryActions::TargetExistsText.arg("Outro")},
        {"outro", NameEntryActions::TargetExistsText.arg("outro")}, // found in any case
        {"Events", NameEntryActions::TargetExistsText.arg("Events")},  // its .UQF would be overwritten
        {"..\\..\\Escaped", NameEntryActions::OutsideText.arg("..\\..\\Escaped")},
        {"../Configurations/Show", NameEntryActions::OutsideText.arg("../Configurations/Show")},
        {"   ", NameEntryActions::OutsideText.arg("   ")},
        {"Nowhere\\Intro", NameEntryActions::NoFolderText.arg("Nowhere\\Intro")},
    };
    for (const Case &c : cases) {
        SequenceRig rig;
        rig.make(QStringLiteral("Intro.ASQ"), "intro");
        rig.make(QStringLiteral("Intro.UQF"), "intro events");
        rig.make(QStringLiteral("Outro.ASQ"), "outro");
        rig.make(QStringLiteral("Events.UQF"), "other events");
        Dialog &dialog = rig.open(QStringLiteral("Intro.ASQ"));
        dialog.Text1()->setText(QString::fromUtf8(c.entry));
        dialog.OKButton()->click();
        EXPECT_EQ(rig.prompter.lastMessage(), c.message) << c.entry;
        EXPECT_TRUE(dialog.isVisible()) << c.entry;
        EXPECT_EQ(readAll(rig.at(QStringLiteral("Intro.ASQ"))), QByteArray("intro")) << c.entry;
        EXPECT_EQ(readAll(rig.at(QStringLiteral("Intro.UQF"))), QByteArray("intro events")) << c.entry;
        EXPECT_EQ(readAll(rig.at(QStringLiteral("Outro.ASQ"))), QByteArray("outro")) << c.entry;
        EXPECT_EQ(readAll(rig.at(QStringLiteral("Events.UQF"))), QByteArray("other events")) << c.entry;
    }
}

// A stored name that climbs out of the folder is refused too; a change of letter case is a rename.
TEST(NameDialog, SequenceRenameOfAForeignPathOrOnlyTheCase)
{
    SequenceRig rig;
    writeAll(rig.dir.filePath(QStringLiteral("ruz.ini")), "[Main]\r\n");
    Dialog &dialog = rig.open(QStringLiteral("..\\ruz.ini"));
    dialog.Text1()->setText(QStringLiteral("Taken"));
    dialog.OKButton()->click();
    EXPECT_EQ(rig.prompter.lastMessage(), NameEntryActions::OutsideText.arg("Taken"));
    EXPECT_TRUE(QFileInfo::exists(rig.dir.filePath(QStringLiteral("ruz.ini"))));

    rig.make(QStringLiteral("intro.ASQ"), "intro");
    rig.open(QStringLiteral("intro.ASQ")).Text1()->setText(QStringLiteral("Intro"));
    dialog.OKButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(readAll(rig.at(QStringLiteral("Intro.ASQ"))), QByteArray("intro"));
}

} // namespace

namespace {

// Where a window's frame goes on a 1366x768 screen under a main strip 0..129 high.
TEST(WindowPlacementRules, TitleBarsOnTheScreenAndOffTheStrip)
{
    struct Case {
        const char *name;
        QRect frame;
        QSize minimum;
        QRect expected;
    };
    const QRect screen(0, 0, 1366, 768), strip(0, 0, 1366, 130);
    const QMargins frameMargins(1, 20, 1, 1);
    const std::vector<Case> cases = {
        {"already clear stays", {100, 200, 600, 400}, {}, {100, 200, 600, 400}},
        {"over the strip moves below it", {100, 7, 600, 400}, {}, {100, 130, 600, 400}},
        {"title bar above the screen comes down", {100, -300, 600, 400}, {}, {100, 130, 600, 400}},
        {"stored on a larger screen comes back", {1500, 900, 600, 400}, {}, {766, 368, 600, 400}},
        {"too tall shrinks to the free area", {0, 130, 900, 1000}, {}, {0, 130, 900, 638}},
        {"too wide shrinks to the screen", {-50, 200, 2000, 300}, {}, {0, 200, 1366, 300}},
        {"a minimum too big keeps the title bar on the screen", {0, 300, 600, 400}, {500, 700}, {0, 130, 600, 721}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::placed(c.frame, screen, strip, c.minimum, frameMargins), c.expected) << c.name;
    // Without a strip only the screen counts.
    EXPECT_EQ(WindowPlacement::placed({100, 7, 600, 400}, screen, QRect(), {}, frameMargins), QRect(100, 7, 600, 400));
}

// A window with no kept place takes room clear of the windows shown, nearest the window that raised
// it, shrunk towards its least size where the room is smaller than it; none when even that has no room.
TEST(WindowPlacementRules, RoomClearOfTheWindowsShown)
{
    struct Case {
        const char *name;
        QRect area;
        std::vector<QRect> others;
        QSize size, least;
        QPoint near;
        QRect expected;
    };
    const QRect band(0, 0, 1000, 400);
    const std::vector<Case> cases = {
        {"below a band, under the window that raised it", {0, 0, 1000, 1000}, {band}, {200, 100}, {100, 50}, {500, 200},
         {400, 400, 200, 100}},
        {"beside a column", {0, 0, 1000, 1000}, {{0, 0, 600, 1000}}, {300, 200}, {100, 50}, {300, 500},
         {600, 400, 300, 200}},
        {"the nearer of two rooms", {0, 0, 1000, 1000}, {{0, 300, 1000, 100}}, {200, 200}, {100, 100}, {500, 420},
         {400, 400, 200, 200}},
        {"shrunk to the room below", {0, 0, 1000, 600}, {band}, {200, 300}, {100, 150}, {500, 200},
         {400, 400, 200, 200}},
        {"a sliver is no room", {0, 0, 1000, 600}, {{0, 0, 1000, 500}}, {200, 300}, {100, 150}, {500, 200}, {}},
        {"nothing shown: where it was raised", {0, 0, 1000, 1000}, {}, {200, 100}, {100, 50}, {500, 500},
         {400, 450, 200, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::clearPlace(c.size, c.least, c.area, c.others, c.near), c.expected) << c.name;
}

// A window with no free room on the screen (the fixture layout in playback mode at 1366 x 768, over
// the button pages and the playback manager in the column) keeps the others' title bars, menus and
// tools free, then covers as few windows as it can, then as little of them, nearest where it stood;
// whole where it can be, else as tall as the tools let it; never exactly on another window.
TEST(WindowPlacementRules, NoFreeRoomLeavesTheOthersToolsFree)
{
    struct Case {
        const char *name;
        QRect area;
        std::vector<QRect> others, tools;
        QSize size, least;
        QPoint near;
        QRect expected;
    };
    const QRect pages(0, 200, 1021, 568), manager(1021, 300, 345, 468);
    const QRect tabs(0, 210, 1000, 40), managerMenus(1021, 300, 345, 45);
    const std::vector<QRect> bands{{0, 200, 1021, 1}, tabs, managerMenus};
    const auto with = [&bands](const QRect &bottomTools) {
        std::vector<QRect> tools = bands;
        tools.push_back(bottomTools);
        return tools;
    };
    const QRect screen(0, 200, 1366, 568);
    const std::vector<Case> cases = {
        {"over the pages' buttons alone, between their tabs and their bottom tools", screen, {pages, manager},
         with({10, 710, 850, 53}), {676, 384}, {338, 192}, {1021, 500}, {345, 308, 676, 384}},
        {"cut to the room between the tools where the whole has none", screen, {pages, manager},
         with({10, 560, 850, 53}), {676, 384}, {338, 192}, {1021, 500}, {345, 250, 676, 310}},
        {"over one window rather than two, though nearer across both", {0, 0, 1000, 500},
         {{0, 0, 500, 500}, {500, 0, 500, 500}}, {}, {300, 200}, {150, 100}, {500, 250}, {500, 150, 300, 200}},
        {"never exactly on another window", {0, 0, 400, 400}, {{0, 0, 400, 200}}, {}, {400, 200}, {400, 200},
         {200, 100}, {0, 200, 400, 200}},
        {"no room clear of the tools", screen, {pages}, {screen}, {676, 384}, {338, 192}, {683, 500}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::leastCovering(c.size, c.least, c.area, c.others, c.tools, c.near), c.expected)
            << c.name;
}

// A window shown again over the others (the palette from the View menu in playback mode) takes free
// room only where it holds it whole; else it lies whole over as little of the others as it can, not
// at half its size in a free corner (the palette once took the room above the fixture list at
// 345 x 192 on a 1366 x 768 screen, where its own size is 676 x 384).
TEST(WindowPlacementRules, OverOthersWholeBeforeAFreeCorner)
{
    struct Case {
        const char *name;
        std::vector<QRect> others;
        QRect strips;
        QSize size;
        QRect expected;
    };
    const QRect area(0, 0, 1000, 600), pages(0, 0, 700, 600);
    const std::vector<QRect> tools{{0, 0, 700, 20}};
    const std::vector<Case> cases = {
        {"free room that holds it whole", {pages}, pages, {300, 200}, {700, 200, 300, 200}},
        {"whole over the pages, least of it over them, not in the corner", {pages}, pages, {600, 300},
         {400, 150, 600, 300}},
        {"the strips' band is no free room", {}, pages, {300, 200}, {700, 200, 300, 200}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::overOthers(c.size, c.size / 2, area, area, c.strips, c.others, tools, {350, 300}),
                  c.expected)
            << c.name;
}

// A strip that ends short of the screen's right edge (from x 1021 down from y 387) leaves the room
// beside it to the windows placed there.
TEST(WindowPlacementRules, WindowsBesideAStripThatEndsShort)
{
    const QRect screen(0, 0, 1366, 768);
    // A window beside the strip keeps its place; one reaching into the strip goes below it.
    const QRect strip(0, 387, 1021, 381);
    EXPECT_EQ(WindowPlacement::placed({1021, 530, 345, 238}, screen, strip, {}, {}), QRect(1021, 530, 345, 238));
    EXPECT_EQ(WindowPlacement::placed({900, 100, 300, 400}, screen, {0, 387, 1021, 143}, {}, {}), QRect(900, 530, 300, 238));
}

} // namespace

namespace {

struct RegenerationRig : MainWindowRig {
    struct Clock : ShowPlaybackHooks {
        CommandLog &log;
        explicit Clock(CommandLog &l) : log(l) {}
        void setFrameClockEnabled(bool on) override { log.add(on ? "clock on" : "clock off"); }
    } clock{log};
    struct Backup : ShowBackupCommand {
        CommandLog &log;
        explicit Backup(CommandLog &l) : log(l) {}
        void backUpConfiguration(bool quiet) override { log.add(quiet ? "backup quiet" : "backup"); }
    } backup{log};
    struct Presets : PresetSequenceRewriter {
        CommandLog &log;
        explicit Presets(CommandLog &l) : log(l) {}
        bool alterSequenceFileUsingPresetData(const QString &path) override
        {
            log.add("rewrite " + path);
            return true;
        }
    } presets{log};
    struct Bar : SequenceRegeneration::Progress {
        CommandLog &log;
        explicit Bar(CommandLog &l) : log(l) {}
        void open(int maximum, const QString &) override { log.add(QStringLiteral("bar max %1").arg(maximum)); }
        void advance(int value, const QString &) override { log.add(QStringLiteral("bar %1").arg(value)); }
        void close() override { log.add("bar closed"); }
    } bar{log};

    RegenerationRig()
    {
        clockRegistration = console->hooks().install<ShowPlaybackHooks>(clock);
        backupRegistration = console->hooks().install<ShowBackupCommand>(backup);
        presetsRegistration = console->hooks().install<PresetSequenceRewriter>(presets);
        console->showModel().sequenceShortcutFiles.assign(513, QString());
    }
    HookRegistration clockRegistration, backupRegistration, presetsRegistration;
    ~RegenerationRig()
    {
        clockRegistration.reset();
        backupRegistration.reset();
        presetsRegistration.reset();
    }
    QString seq(const QString &name) const { return dir.filePath(QStringLiteral("Sequences/") + name); }
};

TEST(SequenceRegenerationTest, AssignedSequencesInOrderWithTheClockStopped)
{
    RegenerationRig rig;
    auto &entries = rig.console->showModel().sequenceShortcutFiles;
    entries[3] = QStringLiteral("Club\\Intro.ASQ");
    entries[7] = QStringLiteral("Outro.ASQ");
    entries[9] = QStringLiteral("..\\..\\etc\\x.ASQ"); // outside: passed over
    entries[11] = QStringLiteral("A");                 // too short: passed over
    rig.prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    SequenceRegeneration(*rig.console).clkRefreshSequences_Click(rig.bar);
    EXPECT_EQ(rig.log.entries, (QStringList{"bar max 5", "clock off", "rewrite " + rig.seq("Club/Intro.UQF"), "bar 1",
                                            "rewrite " + rig.seq("Outro.UQF"), "bar 2", "bar 3", "bar 4",
                                            "bar closed", "clock on"}));
}

TEST(SequenceRegenerationTest, BackupOnYesAndNothingElseOnNo)
{
    RegenerationRig rig;
    rig.prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::No};
    SequenceRegeneration(*rig.console).clkRefreshSequences_Click(rig.bar);
    EXPECT_EQ(rig.log.entries, (QStringList{"backup"}));
    EXPECT_EQ(rig.prompter.messages(),
              (QStringList{SequenceRegeneration::BackupQuestion, SequenceRegeneration::ConfirmQuestion}));

    rig.log.entries.clear();
    rig.prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    SequenceRegeneration(*rig.console).clkRefreshSequences_Click(rig.bar);
    EXPECT_EQ(rig.log.entries, (QStringList{"bar max 1", "clock off", "bar closed", "clock on"}));
}

} // namespace

namespace {

// A window opened over another keeps that one's title and menu bar free; the open one stays put.
TEST(WindowPlacementRules, AWindowOpenedLaterOpensBelowTheTitleAndMenuBarsOfTheOpenOnes)
{
    MainWindowRig rig;
    rig.main->setGeometry(0, 0, 700, 60);
    rig.main->show();
    QMainWindow open;
    open.menuBar()->addMenu(QStringLiteral("Playbacks"));
    open.setGeometry(0, 200, 400, 300);
    open.show();
    const QRect before = open.frameGeometry();
    QWidget later;
    later.setGeometry(20, 210, 200, 100);
    later.show();
    EXPECT_EQ(open.frameGeometry(), before);
    EXPECT_GE(later.frameGeometry().top(), open.geometry().top() + open.menuBar()->height());
    EXPECT_EQ(later.geometry().x(), 20); // only moved down
    // Nothing but the main window on its strip.
    EXPECT_GT(open.frameGeometry().top(), rig.main->frameGeometry().bottom());
}

} // namespace

namespace {

// A window too tall for the room below the strips rises over the lower strips instead of leaving
// the screen at the bottom; the main window's strip stays free while the room below it is enough.
TEST(WindowPlacementRules, ATallWindowRisesOverTheLowerStripsOnly)
{
    MainWindowRig rig;
    const QRect screen = rig.main->screen()->availableGeometry();
    rig.main->setGeometry(screen.left(), screen.top(), screen.width(), 100);
    rig.main->show();
    QWidget strip;
    strip.setGeometry(screen.left(), screen.top() + 100, screen.width(), screen.height() - 200);
    strip.show();
    rig.main->windowPlacement().addStrip(&strip);
    for (const Qt::WindowFlags flags : {Qt::Window | Qt::WindowStaysOnTopHint, Qt::WindowFlags(Qt::Window)}) {
        QWidget tall(nullptr, flags);
        tall.setMinimumSize(200, 300);
        tall.setGeometry(screen.left() + 10, screen.bottom() - 50, 200, 300);
        tall.show();
        rig.main->windowPlacement().keepReachable(&tall, true);
        EXPECT_LE(tall.frameGeometry().bottom(), screen.bottom());
        EXPECT_GE(tall.frameGeometry().top(), rig.main->frameGeometry().bottom() + 1);
    }
    // Taller than the room below the main window: on the screen, over the main strip too.
    QWidget taller(nullptr, Qt::Window);
    taller.setMinimumSize(200, screen.height() - 50);
    taller.setGeometry(screen.left() + 10, screen.bottom() - 50, 200, screen.height() - 50);
    taller.show();
    rig.main->windowPlacement().keepReachable(&taller, true);
    EXPECT_TRUE(screen.contains(taller.frameGeometry()));
    rig.main->windowPlacement().keepReachable(&strip);
}

} // namespace

namespace {

// A modal prompt opening over another window's title bar (the playback manager's) is never cut down
// to the room left below it: it keeps the place it asked for, whole.
TEST(WindowPlacementRules, APromptIsNeverCutDownBelowATitleBar)
{
    MainWindowRig rig;
    const QRect screen = rig.main->screen()->availableGeometry();
    rig.main->setGeometry(screen.left(), screen.top(), screen.width() * 3 / 4, 60);
    rig.main->show();
    QMainWindow manager;
    manager.menuBar()->addMenu(QStringLiteral("Playbacks"));
    manager.setGeometry(screen.left() + screen.width() * 3 / 4, screen.top() + 200, screen.width() / 4, screen.height() - 200);
    manager.show();
    const int managerLeft = manager.frameGeometry().left();
    QDialog prompt;
    prompt.setModal(true);
    prompt.setMinimumSize(100, 50);
    const QRect asked(managerLeft - 20, manager.frameGeometry().top() - 10, 200, screen.bottom() - manager.frameGeometry().top());
    prompt.setGeometry(asked);
    prompt.show();
    EXPECT_EQ(prompt.geometry().size(), asked.size()) << "cut down below the manager's title";
    EXPECT_TRUE(screen.contains(prompt.frameGeometry()));
    prompt.hide();
}

// A window with no kept place opens near the window last clicked, which without a window manager a
// click does not make the active one: not beside the main window that stays active.
TEST(WindowPlacementRules, AWindowWithNoKeptPlaceOpensNearTheWindowClicked)
{
    MainWindowRig rig;
    const QRect screen = rig.main->screen()->availableGeometry();
    rig.main->setGeometry(screen.left(), screen.top(), screen.width(), 60);
    rig.main->show();
    rig.main->activateWindow();
    QWidget clicked;
    clicked.setGeometry(screen.right() - 200, screen.bottom() - 150, 200, 150);
    clicked.show();
    QTest::mouseClick(&clicked, Qt::LeftButton, {}, QPoint(10, 10));
    QWidget raised;
    raised.resize(120, 80);
    raised.move(screen.topLeft() + QPoint(7, 7));
    WindowPlacement::markNoKeptPlace(&raised, raised.pos());
    raised.show();
    const QPoint centre = raised.frameGeometry().center();
    const auto distance = [&centre](const QWidget &w) { return (w.frameGeometry().center() - centre).manhattanLength(); };
    EXPECT_LT(distance(clicked), distance(*rig.main)) << "opened by the main window, not the one clicked";
    EXPECT_FALSE(raised.frameGeometry().intersects(clicked.frameGeometry()));
}

} // namespace
