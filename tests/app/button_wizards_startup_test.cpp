// The button wizards in the running console, from their real openers: the lower half of "Release
// All" opens "Task", which opens the multi-button and AutoPilot wizards; the main desk's save-multi
// opens the multi wizard in its all-playbacks mode.
#include "StartupRig.h"
#include "core/ShowHooks.h"
#include "engine/Playback.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "programming/MainDeskPorts.h"
#include "programming/ui/MainDeskModes.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonPresses.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/ui/ButtonWizards.h"
#include "triggers/ui/ShortcutCommands.h"
#include "triggers/ui/frmAutoPilotWizard.h"
#include "triggers/ui/frmMultiWizard.h"
#include "triggers/ui/frmStartWizard.h"
#include "core/ui/ButtonPlus.h"
#include "engine/PlaybackLoader.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace
{

// Drives the wizards against a fully started console and judges them by three traces: the windows
// that ButtonWizards hands out, the messages caught by the prompter, and the .MUL and .ATO files
// left in the page folder. SetUp writes two blank looks into that folder, starts the console and
// switches it to programming mode, because several tests check that a wizard switches it back to
// playback mode. Most tests then press looks or "Release All" through the trigger port, open a
// wizard from "Task" and step through it by its own slots or by real key events. Files are read
// back from disk after a save, so the checks cover what was written and not only what the window
// shows.
class ButtonWizardsStartupTest : public StartupRig
{
protected:
    QString pageFolder() const { return clubPageFolder(); }

    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepareClubShow());
        // The looks must be on disk before start(), since the tests find them as page buttons
        // without reloading the page. ASSERT_NO_FATAL_FAILURE is needed because a failed ASSERT
        // inside a helper only leaves the helper; the wrapper ends SetUp as well.
        for (const QString &name : {QStringLiteral("Look 01"), QStringLiteral("Look 02")})
            ASSERT_NO_FATAL_FAILURE(writeBlankLook(pageFolder(), name));
        manualTime = fixedTime();
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        // The wizards that make page buttons switch the top bar to playback mode: start programming.
        topBar().cmdProgramingMode_Click();
        ASSERT_TRUE(topBar().programingMode());
        wizards = console->find<ButtonWizards>();
        ASSERT_NE(wizards, nullptr);
    }
    ShowTopBarHooks &topBar() const { return console->hooks().get<ShowTopBarHooks>(); }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    AutoPilot &autoPilot() const { return *console->find<AutoPilot>(); }
    ButtonTriggerPort &press() const { return console->hooks().get<ButtonTriggerPort>(); }
    // Page buttons count from 1, and 0 means not found. Since click() takes 0 as "Release All", a
    // name passed on to it has to be on the page.
    int buttonNamed(const QString &name) const
    {
        for (int i = 1; i <= pages().currentPageButtonCount; ++i)
            if (pages().button(i).name == name)
                return i;
        return 0;
    }
    // A left click at (x, y) twips on button index (0: "Release All").
    void click(int index, double y = 300)
    {
        // Both halves of the click are sent, at the same point. The height matters: 300 falls in
        // the upper half of a button and 800 in the lower, and the two do different things.
        press().cmdSequence_MouseDown(index, 1, 0, 100, y);
        press().cmdSequence_MouseUp(index, 1, 0, 100, y);
    }
    void openTask() { click(0, 800); }
    // "Task" opened from "Release All", the option chosen and Start clicked.
    void startFromTask(int option)
    {
        // The ASSERT below leaves only this helper when Task did not open, so callers check the
        // wizard they expect for themselves.
        openTask();
        ASSERT_NE(wizards->startWizard(), nullptr);
        wizards->startWizard()->choose(option);
        wizards->startWizard()->cmdStart_Click();
    }
    // The name is appended directly, so pageFolder() has to end with a separator.
    bool fileExists(const QString &name) const { return QFileInfo::exists(pageFolder() + name); }

    ButtonWizards *wizards = nullptr;
};

TEST_F(ButtonWizardsStartupTest, TheLowerHalfOfReleaseAllOpensTaskWithTheSequenceButtonChosen)
{
    click(0, 300); // the upper half only releases
    EXPECT_EQ(wizards->startWizard(), nullptr);
    openTask();
    frmStartWizard *task = wizards->startWizard();
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->isVisible());
    EXPECT_EQ(task->windowTitle(), QStringLiteral("Task"));
    EXPECT_EQ(task->choice(), frmStartWizard::SequenceButton);
    // Start right away asks for the sequence wizard and stays out of playback mode.
    task->cmdStart_Click();
    EXPECT_TRUE(topBar().programingMode());
    // A window given to deleteLater() lives until its DeferredDelete event is delivered, and no
    // event loop runs here. Delivering those events by hand lets the next check see the chooser
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizards->startWizard(), nullptr);
}

TEST_F(ButtonWizardsStartupTest, MultiAndAutoPilotFromTaskSwitchToPlaybackModeAndStartAfresh)
{
    wizards->showMultiWizard(QString()); // an earlier run left open: the chooser starts afresh
    // A QPointer turns null when its object is destroyed, so the isNull() check below proves that
    // the earlier window was deleted and not just hidden. A raw pointer would dangle.
    QPointer<frmMultiWizard> earlier = wizards->multiWizard();
    startFromTask(frmStartWizard::MultiButton);
    ASSERT_NE(wizards->multiWizard(), nullptr);
    EXPECT_EQ(wizards->multiWizard()->txtFileName->text(), frmMultiWizard::Placeholder);
    EXPECT_EQ(wizards->multiWizard()->windowTitle(), QStringLiteral("Multi Button Wizard"));
    EXPECT_FALSE(topBar().programingMode());
    EXPECT_TRUE(earlier.isNull());
    // The multi wizard left the console in playback mode. Without switching back, the last check
    // would pass even if the AutoPilot choice switched nothing.
    topBar().cmdProgramingMode_Click();
    startFromTask(frmStartWizard::AutoPilotButton);
    ASSERT_NE(wizards->autoPilotWizard(), nullptr);
    EXPECT_EQ(wizards->autoPilotWizard()->windowTitle(), QStringLiteral("Auto Pilot Wizard"));
    EXPECT_FALSE(topBar().programingMode());
}

TEST_F(ButtonWizardsStartupTest, TheMultiWizardRefusesNamelessButtonsAndSavesTheRunningOnesOnEnter)
{
    // A null `typed` leaves the name field untouched, which differs from typing blanks. `file` is
    // looked at only when `saved` is true.
    struct Case {
        const char *typed;
        bool saved;
        const char *file;
    };
    const Case cases[] = {
        {nullptr, false, ""},                 // the untouched placeholder (F19)
        {"   ", false, ""},                   // empty
        {"..", false, ""},                    // names no file
        {"Big Look", true, "Big Look.MUL"},
        {"Odd:Name*", true, "Odd&Name&.MUL"}, // made file-safe, as sequence buttons are
    };
    // Pressed in the lower half, the second look does not end the first. Both are running when the
    // wizard saves, which is why each saved file must hold two members.
    click(buttonNamed(QStringLiteral("Look 01")), 800);
    click(buttonNamed(QStringLiteral("Look 02")), 800);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(placeholder)");
        startFromTask(frmStartWizard::MultiButton);
        // A successful save may hide the window or destroy it. The QPointer lets the later checks
        // accept either without touching a deleted object.
        QPointer<frmMultiWizard> wizard = wizards->multiWizard();
        ASSERT_NE(wizard, nullptr);
        wizard->txtFileName->setFocus();
        if (c.typed) {
            QTest::mouseClick(wizard->txtFileName, Qt::LeftButton); // clears the placeholder
            QTest::keyClicks(wizard->txtFileName, QString::fromLatin1(c.typed));
        }
        // Messages of the previous case would otherwise spoil the check that a successful save
        // shows none.
        prompter.shown.clear();
        QTest::keyClick(wizard->txtFileName, Qt::Key_Return);
        if (!c.saved) {
            EXPECT_TRUE(wizard && wizard->isVisible());
            EXPECT_FALSE(prompter.shown.empty());
            // Two refusals are told apart. The placeholder and "   " count as no name and get
            // EnterName, while ".." is text that cannot name a file and gets a message quoting it.
            if (!c.typed || QString::fromLatin1(c.typed).trimmed().isEmpty()) {
                EXPECT_EQ(prompter.lastMessage(), frmMultiWizard::EnterName);
            } else {
                EXPECT_EQ(prompter.lastMessage(),
                          QStringLiteral("Save Multi Button: \"..\" is not a file name, nothing was saved"));
            }
            // This is the file an empty name would produce once the extension is added.
            EXPECT_FALSE(fileExists(QStringLiteral(".MUL")));
            continue;
        }
        EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
        EXPECT_TRUE(!wizard || !wizard->isVisible());
        ASSERT_TRUE(fileExists(QString::fromLatin1(c.file)));
        const auto members = MultiSequenceFile::read(pageFolder() + QString::fromLatin1(c.file), false);
        EXPECT_EQ(members.size(), 2u);
    }
    // Two of the five cases save, so exactly two files prove that the refused ones wrote nothing
    // under some other name either.
    EXPECT_EQ(QDir(pageFolder()).entryList({QStringLiteral("*.MUL")}).size(), 2);
}

TEST_F(ButtonWizardsStartupTest, WithNothingRunningTheMultiWizardTellsToTryAgainAndCloses)
{
    startFromTask(frmStartWizard::MultiButton);
    QPointer<frmMultiWizard> wizard = wizards->multiWizard();
    // A usable name, so the refusal can only come from there being no running buttons.
    wizard->txtFileName->setText(QStringLiteral("Empty"));
    wizard->cmdNext_Click();
    EXPECT_EQ(prompter.lastMessage(), AutoPilot::NoRunningButtons);
    EXPECT_TRUE(!wizard || !wizard->isVisible());
    EXPECT_FALSE(fileExists(QStringLiteral("Empty.MUL")));
}

TEST_F(ButtonWizardsStartupTest, SaveMultiOnTheMainDeskSavesEveryShownPlaybackWithoutPressedButtons)
{
    // Two shown playbacks of one step each, with no page button pressed: the two members read back
    // below can only come from the playbacks themselves.
    for (int n = 1; n <= 2; ++n) {
        manager().commands().clkAddPlaybackControl(n, false, true, false);
        manager().registry().findPlayback(n)->loader().setMaxSequenceSteps(1);
    }
    auto *modes = console->find<MainDeskModes>();
    ASSERT_NE(modes, nullptr);
    modes->cmdSaveMulti_Click();
    QPointer<frmMultiWizard> wizard = wizards->multiWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->mode(), frmMultiWizard::AllPlaybacksMode);
    EXPECT_EQ(wizard->lblTitle->text(), QStringLiteral("Multi From all Playbacks"));
    // The colon becomes '&' and the space stays, which gives "Whole& Look.MUL".
    wizard->txtFileName->setText(QStringLiteral("Whole: Look"));
    wizard->cmdNext_Click();
    ASSERT_TRUE(fileExists(QStringLiteral("Whole& Look.MUL"))) << prompter.lastMessage().toStdString();
    EXPECT_EQ(MultiSequenceFile::read(pageFolder() + QStringLiteral("Whole& Look.MUL"), true).size(), 2u);
    EXPECT_FALSE(topBar().programingMode());
    EXPECT_TRUE(!wizard || !wizard->isVisible());
}

TEST_F(ButtonWizardsStartupTest, TheAutoPilotWizardStartsOnItsOwnDefaultsAndMirrorsItsChoicesIntoThePanel)
{
    // The panel is set to time mode with 7, the opposite of the wizard's defaults. Beats, 1 and 32
    // in the wizard then show that it did not copy the panel on opening.
    autoPilot().cmdTimeColour = AutoPilot::ActiveColour;
    autoPilot().cmdBeatsColour = 0;
    autoPilot().txtTime = QStringLiteral("7");
    startFromTask(frmStartWizard::AutoPilotButton);
    frmAutoPilotWizard *wizard = wizards->autoPilotWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->step(), 1);
    EXPECT_TRUE(wizard->beatsChosen());
    EXPECT_EQ(wizard->txtTime->text(), QStringLiteral("1"));
    EXPECT_EQ(wizard->txtBeats->text(), QStringLiteral("32"));
    EXPECT_TRUE(autoPilot().timeMode()); // the panel keeps its own until the wizard is used
    // Each click on either button flips the choice, and the panel follows.
    struct Flip {
        void (frmAutoPilotWizard::*click)();
        bool beats;
    };
    // Starting from beats, the Beats button turns beats off, the same button turns it on again,
    // and the Time button turns it off. Either button toggles; neither selects its own mode
    // outright.
    for (const Flip f : {Flip{&frmAutoPilotWizard::cmdBeats_Click, false}, Flip{&frmAutoPilotWizard::cmdBeats_Click, true},
                         Flip{&frmAutoPilotWizard::cmdTime_Click, false}}) {
        (wizard->*f.click)();
        EXPECT_EQ(wizard->beatsChosen(), f.beats);
        EXPECT_EQ(autoPilot().beatMode(), f.beats);
        EXPECT_EQ(autoPilot().timeMode(), !f.beats);
    }
    wizard->txtTime->setText(QStringLiteral("42")); // outside the up-down's range, still copied
    EXPECT_EQ(autoPilot().txtTime, QStringLiteral("42"));
    wizard->txtTime->setText(QStringLiteral("3"));
}

TEST_F(ButtonWizardsStartupTest, TheAutoPilotWizardCollectsPressesAndSavesThemWithTheirModes)
{
    startFromTask(frmStartWizard::AutoPilotButton);
    QPointer<frmAutoPilotWizard> wizard = wizards->autoPilotWizard();
    // One click is enough because the wizard opens on beats; a second would flip it back.
    wizard->cmdTime_Click(); // minutes
    wizard->txtTime->setText(QStringLiteral("3"));
    wizard->cmdNext_Click(); // step 2 collects
    ASSERT_TRUE(autoPilot().recordingAutoPilot);
    // This press is there to be thrown away. If going back kept it, the saved list would have
    // three entries instead of two.
    click(buttonNamed(QStringLiteral("Look 01")), 300);
    wizard->cmdNext_Click(); // step 3 stops collecting
    EXPECT_FALSE(autoPilot().recordingAutoPilot);
    wizard->cmdBack_Click(); // back to step 2: the list starts again from empty
    EXPECT_TRUE(autoPilot().autoPilotList().empty());
    EXPECT_TRUE(autoPilot().recordingAutoPilot);
    // The halves differ on purpose: a press at 300 is saved with releaseActive true, one at 800
    // with false. The order of the presses is the order of the entries checked below.
    click(buttonNamed(QStringLiteral("Look 02")), 300);
    click(buttonNamed(QStringLiteral("Look 01")), 800);
    wizard->cmdNext_Click();
    ASSERT_EQ(wizard->cmdNext->text(), QStringLiteral("Save"));

    // The placeholder, by Save or by Enter, names no button (F19); the wizard stays.
    wizard->cmdNext_Click();
    EXPECT_EQ(prompter.lastMessage(), frmAutoPilotWizard::EnterName);
    prompter.shown.clear();
    QTest::keyClick(wizard->txtFileName, Qt::Key_Return);
    EXPECT_EQ(prompter.lastMessage(), frmAutoPilotWizard::EnterName);
    EXPECT_FALSE(fileExists(QStringLiteral(".ATO")));
    ASSERT_TRUE(wizard && wizard->step() == 3);

    // The field is not clicked first, yet the message quotes exactly "Day/Night", so typing alone
    // has replaced the placeholder. A slash is refused here, not turned into '&'.
    QTest::keyClicks(wizard->txtFileName, QStringLiteral("Day/Night"));
    QTest::keyClick(wizard->txtFileName, Qt::Key_Return);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Save DMX Auto Pilot: \"Day/Night\" is not a file name, nothing was saved"));
    ASSERT_TRUE(wizard && wizard->step() == 3);
    // The refused text stays in the field, so it has to go before the next name is typed.
    wizard->txtFileName->clear();
    QTest::keyClicks(wizard->txtFileName, QStringLiteral("Night"));
    QTest::keyClick(wizard->txtFileName, Qt::Key_Return);
    EXPECT_TRUE(!wizard || !wizard->isVisible());
    ASSERT_TRUE(fileExists(QStringLiteral("Night.ATO"))) << prompter.lastMessage().toStdString();
    const auto entries = MultiSequenceFile::read(pageFolder() + QStringLiteral("Night.ATO"), false);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->theName.trimmed(), QStringLiteral("Look 02"));
    EXPECT_TRUE(entries[0]->releaseActive);
    EXPECT_EQ(entries[1]->theName.trimmed(), QStringLiteral("Look 01"));
    EXPECT_FALSE(entries[1]->releaseActive);
    // The mode and the time are chosen once in step 1 and must reach each entry: 3 minutes for
    // both looks.
    for (const auto &entry : entries) {
        EXPECT_TRUE(entry->timeBool);
        EXPECT_FALSE(entry->beatBool);
        EXPECT_EQ(entry->theTime, 3);
    }
}

// A wizard's new button named like one the page has replaced that button's list without a word.
TEST_F(ButtonWizardsStartupTest, TheAutoPilotWizardAsksBeforeReplacingAnAutoPilotOfTheSameName)
{
    // Runs the wizard from Task to Save with the given looks and returns it, so that the caller
    // can check whether it stayed open. The answer is queued before the last click because that
    // click is what asks the question.
    const auto record = [&](const std::vector<QString> &looks, Prompter::Answer answer) {
        startFromTask(frmStartWizard::AutoPilotButton);
        QPointer<frmAutoPilotWizard> wizard = wizards->autoPilotWizard();
        wizard->cmdNext_Click();
        for (const QString &look : looks)
            click(buttonNamed(look), 800);
        wizard->cmdNext_Click();
        wizard->txtFileName->setText(QStringLiteral("night")); // the file's name in other capitals
        prompter.shown.clear();
        prompter.answers = {answer};
        wizard->cmdNext_Click();
        return wizard;
    };
    const auto entries = [&] { return MultiSequenceFile::read(pageFolder() + QStringLiteral("Night.ATO"), false); };
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. Being empty, it shows at once whether a refused save wrote anything.
    ASSERT_TRUE(QFile(pageFolder() + QStringLiteral("Night.ATO")).open(QIODevice::WriteOnly)); // an empty list
    QPointer<frmAutoPilotWizard> kept = record({QStringLiteral("Look 01")}, Prompter::Answer::No);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Night.ATO") + ButtonPresses::ReplaceQuestion);
    EXPECT_EQ(prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(kept && kept->isVisible() && kept->step() == 3);

    QPointer<frmAutoPilotWizard> replaced = record({QStringLiteral("Look 02")}, Prompter::Answer::Yes);
    EXPECT_TRUE(!replaced || !replaced->isVisible());
    // One entry means the list was replaced and not added to, and that the look collected in the
    // refused run was not carried over.
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0]->theName.trimmed(), QStringLiteral("Look 02"));
    // The save went into the existing file under its own capitals. The check relies on a file
    // system that tells "night.ATO" from "Night.ATO".
    EXPECT_FALSE(fileExists(QStringLiteral("night.ATO")));
}

TEST_F(ButtonWizardsStartupTest, TheMultiWizardAsksBeforeReplacingAnotherMultiButEditingOneSavesOverIt)
{
    const auto members = [&] { return MultiSequenceFile::read(pageFolder() + QStringLiteral("Mix.MUL"), false).size(); };
    const auto save = [&](Prompter::Answer answer) {
        startFromTask(frmStartWizard::MultiButton);
        QPointer<frmMultiWizard> wizard = wizards->multiWizard();
        wizard->txtFileName->setText(QStringLiteral("Mix"));
        prompter.shown.clear();
        prompter.answers = {answer};
        wizard->cmdNext_Click();
        return wizard;
    };
    click(buttonNamed(QStringLiteral("Look 01")), 800);
    save(Prompter::Answer::Yes); // a free name: nothing asked
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    ASSERT_EQ(members(), 1u);

    // With both looks running, a save would now write two members, so a count still at 1 shows
    // that No kept the old file.
    click(buttonNamed(QStringLiteral("Look 02")), 800);
    QPointer<frmMultiWizard> kept = save(Prompter::Answer::No);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Mix.MUL") + ButtonPresses::ReplaceQuestion);
    EXPECT_EQ(members(), 1u);
    ASSERT_TRUE(kept && kept->isVisible());
    kept->cmdBack_Click();

    // The button menu's edit of the multi offers its own name: saving over it is what was asked for.
    pages().selectedButtonIndex = buttonNamed(QStringLiteral("Mix"));
    // The menu's edit works on the selected button, and no mouse click has selected one here, so
    // index and name are set by hand.
    pages().selectedButtonName = QStringLiteral("Mix");
    QAction *edit = console->find<ShortcutCommands>()->clkMenu()->findChild<QAction *>(QStringLiteral("cmdEditButton"));
    ASSERT_NE(edit, nullptr);
    edit->trigger(); // starts the multi's own member again
    click(buttonNamed(QStringLiteral("Look 02")), 800);
    // The name passed is empty, yet the wizard opens with "Mix": the edit just triggered supplies
    // it. That is also what lets the save go through without the question.
    console->hooks().get<DeskTriggerPort>().showMultiWizard(QString());
    QPointer<frmMultiWizard> editing = wizards->multiWizard();
    ASSERT_EQ(editing->txtFileName->text(), QStringLiteral("Mix"));
    prompter.shown.clear();
    editing->cmdNext_Click();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    // Look 01, started by the edit, plus Look 02, pressed after it, make the count go from 1 to 2.
    EXPECT_EQ(members(), 2u);
}

TEST_F(ButtonWizardsStartupTest, ClosingTheAutoPilotWizardWhileCollectingStopsTheCollecting)
{
    startFromTask(frmStartWizard::AutoPilotButton);
    frmAutoPilotWizard *wizard = wizards->autoPilotWizard();
    wizard->cmdNext_Click();
    ASSERT_TRUE(autoPilot().recordingAutoPilot);
    // Closing the window skips step 3, where collecting normally stops, so the close itself has to
    // end it. Otherwise later presses on the page would keep landing in the list.
    wizard->close();
    EXPECT_FALSE(autoPilot().recordingAutoPilot);
    click(buttonNamed(QStringLiteral("Look 01")), 300);
    EXPECT_TRUE(autoPilot().autoPilotList().empty());
}

} // namespace

// The fixture class sits in the unnamed namespace above but is still visible here, within the same
// source file.
TEST_F(ButtonWizardsStartupTest, TheTopBarsButtonWizardOpensTaskAndLeavesThePageRunning)
{
    const int look = buttonNamed(QStringLiteral("Look 01"));
    click(look);
    // The look must be on beforehand, or finding it unchanged after the wizard opens would prove
    // nothing.
    ASSERT_EQ(pages().button(look).tag, QStringLiteral("on"));
    console->hooks().get<PageTopBarPort>().cmdButtonWizard_Click();
    EXPECT_EQ(pages().button(look).tag, QStringLiteral("on"));
    ASSERT_NE(wizards->startWizard(), nullptr);
    EXPECT_TRUE(wizards->startWizard()->isVisible());
}
