// The exit command: the save questions, the final confirmation, the power-off and the update hand-over.
#include "StartupRig.h"
#include "core/MainState.h"
#include "engine/ArtNetOutput.h"
#include "engine/Playback.h"
#include "engine/SequenceFile.h"
#include "live/ui/MasterFader.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/frmCommandViewer.h"
#include "programming/ui/sequenceProperties.h"
#include <QComboBox>
#include <QLineEdit>
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>

namespace
{

// Runs the exit through closeProgram, the close boxes and the Exit menu entry, and checks what was
// asked, in which order, and what came of it: a power-off, a quit, an installer started, or a
// console that runs on. A test sets the changed flags in show(), queues the operator's answers in
// prompter, triggers the exit, then reads prompter.shown and the record kept in end. Answers have
// to be queued first, because the questions come up during the exit itself. The fixture starts a
// console on an empty show, so a question about unsaved work comes from what the test changed. The
// last test needs no console and checks the power-off command alone.
class ShutdownTest : public StartupRig
{
protected:
    // The show file and the ini entry naming it have to be on disk before start(), which brings
    // the console up on them. The prompter is cleared at the end so that questions() holds nothing
    // left over from the startup.
    void SetUp() override
    {
        StartupRig::SetUp();
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n");
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        prompter.shown.clear();
    }

    // Everything shown since prompter.shown was last cleared, oldest first. The update message
    // turns up here as well, so comparing the whole list also proves that nothing else was shown.
    QStringList questions() const
    {
        QStringList texts;
        for (const auto &s : prompter.shown)
            texts << s.text;
        return texts;
    }

    // Reads the ini file itself rather than the console's state; "unset" tells a missing key from
    // a written value.
    QString interfaceOn() const
    {
        return IniFile::read(ruzIni(), QStringLiteral("Interface"), QStringLiteral("On"), QStringLiteral("unset"));
    }

    QString showFile() const { return root + QStringLiteral("/Configurations/Club.ACF"); }
};

TEST_F(ShutdownTest, AnUnsavedShowAnsweredYesIsSavedThenTheComputerIsSwitchedOffOnce)
{
    show().showChanged = true;
    show().sequenceChanged = true;
    // Removed so that its existence after the exit proves a fresh write, not the file SetUp made.
    QFile::remove(showFile());
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};

    shutdown->closeProgram(true, QString());
    QCoreApplication::sendPostedEvents(); // the windows closed by the exit ask again: no second run

    // The new sequence is not offered once the show was saved.
    EXPECT_EQ(questions(), (QStringList{MainShutdown::SaveShowQuestion, MainShutdown::QuitQuestion}));
    EXPECT_EQ(prompter.shown[0].buttons, Prompter::Buttons::YesNoCancel);
    EXPECT_EQ(prompter.shown[0].title, MainShutdown::SaveShowTitle);
    EXPECT_EQ(prompter.shown[1].buttons, Prompter::Buttons::YesNo);
    EXPECT_TRUE(QFile::exists(showFile()));
    EXPECT_FALSE(show().showChanged);
    EXPECT_EQ(interfaceOn(), QStringLiteral("0"));
    EXPECT_EQ(end.powerOffs, 1);
    // A second run set off by the posted close events would add another entry here and raise
    // powerOffs to 2.
    EXPECT_EQ(end.quits, std::vector<int>{0});
    EXPECT_TRUE(shutdown->exiting());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(ShutdownTest, NoToTheConfirmationKeepsTheConsoleRunning)
{
    // With DMXDongle set the value written is 7; the test above, which leaves the flag alone,
    // finds 0.
    console->mainState().DMXDongle = true;
    prompter.answers = {Prompter::Answer::No};

    shutdown->closeProgram(true, QString());

    EXPECT_EQ(questions(), QStringList{MainShutdown::QuitQuestion});
    EXPECT_EQ(interfaceOn(), QStringLiteral("7")); // written before the question
    EXPECT_EQ(end.powerOffs, 0);
    EXPECT_TRUE(end.quits.empty());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(shutdown->exiting());
}

// Cancelling the show question does not end the exit by itself: the sequence question still
// follows, and its answer decides whether the confirmation is reached.
TEST_F(ShutdownTest, CancelledShowQuestionThenTheSequenceQuestion)
{
    struct Case {
        Prompter::Answer sequenceAnswer;
        bool confirmationAsked;
    };
    // Yes saves the sequence and goes on although the show was not saved; No keeps both and runs on.
    for (const Case &c : {Case{Prompter::Answer::Yes, true}, Case{Prompter::Answer::No, false},
                          Case{Prompter::Answer::Cancel, false}}) {
        prompter.shown.clear();
        show().showChanged = true;
        show().sequenceChanged = true;
        // The third answer is meant for the confirmation, which only the Yes round reaches. The
        // list is assigned anew each round, so an answer left over from one round cannot slip into
        // the next.
        prompter.answers = {Prompter::Answer::Cancel, c.sequenceAnswer, Prompter::Answer::No};
        prompter.files = {root + QStringLiteral("/Kept.ASQ")}; // the save dialog's answer

        shutdown->closeProgram(true, QString());

        QStringList expected{MainShutdown::SaveShowQuestion, MainShutdown::SaveSequenceQuestion};
        // One more text appears between the sequence question and the confirmation. It is copied
        // from what was shown, so its place is checked but not its wording; the Yes round thus
        // expects four texts, the other two rounds two.
        if (c.confirmationAsked)
            expected << prompter.shown[2].text << MainShutdown::QuitQuestion;
        EXPECT_EQ(questions(), expected);
        EXPECT_EQ(prompter.shown[1].title, MainShutdown::SaveSequenceTitle);
        // After the Yes round the flag is down, although the show question was cancelled; after No
        // and Cancel it is still up.
        EXPECT_EQ(show().showChanged, !c.confirmationAsked);
        EXPECT_TRUE(end.quits.empty());
    }
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Kept.ASQ")));
}

TEST_F(ShutdownTest, ACancelledSequenceSaveKeepsTheRecordingAndTheConsole)
{
    show().sequenceChanged = true;
    // Nothing is queued in prompter.files, so the dialog returns without a name. The show is
    // unchanged, so this Yes goes to the sequence question.
    prompter.answers = {Prompter::Answer::Yes}; // save it; then the save dialog is cancelled
    shutdown->closeProgram(true, QString());
    EXPECT_TRUE(show().sequenceChanged);
    EXPECT_FALSE(prompter.messages().contains(MainShutdown::QuitQuestion));
    EXPECT_EQ(end.powerOffs, 0);
}

// A step command added to a sequence that was saved before is offered at the exit, and Yes puts
// it into the sequence's own file without a dialog.
TEST_F(ShutdownTest, AChangedSavedSequenceIsOfferedAndSavedIntoItsOwnFile)
{
    // Looks a menu entry up by object name, not by its visible text. The cast gives both return
    // statements the same type, which the lambda's deduced return type requires.
    const auto action = [this](const char *menu, const char *name) {
        for (QAction *a : main->menuNamed(QLatin1String(menu))->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    show().currentPlayback = 1;
    // Gives channel 1 an owner and a level of 90, so that cmdStore has something to record.
    show().channelOwner[1] = 1;
    show().channelValues[1] = 90;
    action("Playback", "cmdStore")->trigger();
    action("File", "SaveSeq")->trigger();
    sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
    dialog->txtButtonName->setText(QStringLiteral("Intro"));
    dialog->saveButton_Click();
    const QString file = manager().registry().findPlayback(1)->theSequenceFilename;
    ASSERT_TRUE(QFile::exists(file));
    // Both flags must be down here. Otherwise the question at the exit could stem from the first
    // recording, and a changed show would put its own question in front and take the first Yes.
    ASSERT_FALSE(show().sequenceChanged);
    ASSERT_FALSE(show().showChanged);

    action("Playback", "clkEditStepCommand")->trigger();
    auto *editor = main->findChild<frmCommandViewer *>();
    ASSERT_NE(editor, nullptr);
    editor->cmboCommandType->setCurrentIndex(4); // "Goto Step"
    editor->txtParamOne->setText(QStringLiteral("1"));
    editor->cmdSave_Click();
    prompter.shown.clear();
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};

    shutdown->closeProgram(true, QString());
    EXPECT_EQ(questions(), (QStringList{MainShutdown::SaveSequenceQuestion, MainShutdown::QuitQuestion}));
    SequenceFile saved;
    ASSERT_TRUE(SequenceFile::read(file, saved, nullptr));
    ASSERT_EQ(saved.timing.size(), 1u);
    // Entry 4 with parameter 1 is stored as text beginning "4,1"; whatever follows is left open.
    EXPECT_TRUE(saved.timing[0].commandText.trimmed().startsWith(QStringLiteral("4,1")))
        << saved.timing[0].commandText.toStdString();
    EXPECT_EQ(end.powerOffs, 1);
}

TEST_F(ShutdownTest, ALockedModeDropsUnsavedWorkWithoutAQuestion)
{
    console->mainState().userMode = MainState::ModeUserOnly;
    show().showChanged = true;
    // The single Yes is for the confirmation. A save question would take it first and show up in
    // questions().
    prompter.answers = {Prompter::Answer::Yes};

    shutdown->closeProgram(true, QString());

    EXPECT_EQ(questions(), QStringList{MainShutdown::QuitQuestion});
    EXPECT_EQ(end.powerOffs, 1);
}

TEST_F(ShutdownTest, AFailedSaveKeepsTheConsoleRunning)
{
    // The show's file cannot be written: a folder stands where it would go.
    QFile::remove(showFile());
    // The file has to be removed first, since mkpath cannot create a folder where a file of that
    // name stands.
    QDir().mkpath(showFile());
    show().showChanged = true;
    prompter.answers = {Prompter::Answer::Yes};

    shutdown->closeProgram(true, QString());

    EXPECT_TRUE(show().showChanged);
    EXPECT_FALSE(questions().contains(MainShutdown::QuitQuestion));
    EXPECT_EQ(end.powerOffs, 0);
    EXPECT_TRUE(end.quits.empty());
}

TEST_F(ShutdownTest, UpdateInstallerWaitsWhileAQuestionWasCancelled)
{
    const QString installer = root + QStringLiteral("/Calvero Setup.exe");
    writeAll(installer, "installer");
    show().showChanged = true;
    prompter.answers = {Prompter::Answer::Cancel};

    shutdown->closeProgram(true, installer);
    EXPECT_FALSE(questions().contains(MainShutdown::UpdateMessage));
    EXPECT_TRUE(end.installers.empty());
    EXPECT_TRUE(end.quits.empty());

    // With the show saved the hand-over goes through: no confirmation and no power-off.
    prompter.shown.clear();
    // Lowering the flag by hand stands for the save, so the second call meets no unsaved work.
    show().showChanged = false;
    shutdown->closeProgram(true, installer);
    EXPECT_EQ(questions(), QStringList{MainShutdown::UpdateMessage});
    EXPECT_EQ(end.installers, std::vector<QString>{installer});
    EXPECT_EQ(end.powerOffs, 0);
    EXPECT_EQ(end.quits, std::vector<int>{0});
}

// The path is given but names no file: no installer is recorded, yet the quit still is.
TEST_F(ShutdownTest, AMissingInstallerStartsNothingButTheProgramStillEnds)
{
    shutdown->closeProgram(true, root + QStringLiteral("/gone.exe"));
    EXPECT_TRUE(end.installers.empty());
    EXPECT_EQ(end.quits, std::vector<int>{0});
}

TEST_F(ShutdownTest, TheCloseBoxesOfTheMainWindowAndThePlaybackManagerAskForTheExit)
{
    QWidget *managerWindow = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    ASSERT_NE(managerWindow, nullptr);
    for (QWidget *window : {static_cast<QWidget *>(main.get()), managerWindow}) {
        prompter.shown.clear();
        prompter.answers = {Prompter::Answer::No};
        EXPECT_FALSE(window->close()); // refused: the exit command decides
        // Delivers whatever the refused close has posted, so that the question is there before it
        // is checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(questions(), QStringList{MainShutdown::QuitQuestion});
        EXPECT_TRUE(window->isVisible());
    }
    // The main window's own Exit entry asks the same.
    QAction *exit = menuEntry(QStringLiteral("File"), QStringLiteral("Exit"));
    ASSERT_NE(exit, nullptr);
    prompter.shown.clear();
    prompter.answers = {Prompter::Answer::No};
    exit->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(questions(), QStringList{MainShutdown::QuitQuestion});
    EXPECT_TRUE(end.quits.empty());
    // Yes comes last because it ends the console; the rounds before answer No to keep both windows
    // open for the next attempt.
    prompter.answers = {Prompter::Answer::Yes};
    main->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(end.quits, std::vector<int>{0});
    EXPECT_FALSE(main->isVisible());
}

TEST_F(ShutdownTest, LeavingStopsArtNetOutput)
{
    auto *output = console->find<DmxOutput>();
    ASSERT_NE(output, nullptr);
    // The loopback address keeps the packets on this computer.
    output->artNet().setDestination(QStringLiteral("127.0.0.1"));
    output->artNet().startArtNet();
    ASSERT_TRUE(console->mainState().artNetEnabled) << output->artNet().lastError().toStdString();
    prompter.answers = {Prompter::Answer::Yes};

    shutdown->closeProgram(true, QString());

    // The Art-Net output was ended; the setting itself stays for the next start.
    EXPECT_TRUE(console->mainState().artNetEnabled);
    // The flag above stays true either way, so this 0 is what shows that the output has ended.
    EXPECT_EQ(output->artNet().artNetReadWrite(), 0);
}

// The grand master window open (opened from the View menu, as the operator does) when the operator
// quits: after Yes to quitting it closes with the rest, asking nothing and refusing nothing, and
// the program ends at once. Its own close still asks while the console runs.
TEST_F(ShutdownTest, AnOpenGrandMasterClosesWithoutAQuestionOnceTheExitIsUnderWay)
{
    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewGrandMaster"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    auto *master = main->findChild<QWidget *>(QStringLiteral("MasterFader"));
    ASSERT_TRUE(master && master->isVisible());
    prompter.answers = {Prompter::Answer::No};
    master->close();
    EXPECT_EQ(questions(), QStringList{MasterFader::CloseQuestion});
    // The refused close must leave the window open, or the second half would quit without a grand
    // master to close.
    ASSERT_TRUE(master->isVisible());

    prompter.shown.clear();
    prompter.answers = {Prompter::Answer::Yes};
    prompter.defaultAnswer = Prompter::Answer::No; // a question asked now would be refused
    // The exit may delete the window. A QPointer then turns null, where the raw pointer would
    // dangle, so the check below accepts a window that is either gone or hidden.
    const QPointer<QWidget> window(master);
    shutdown->closeProgram(true, QString());
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(questions(), QStringList{MainShutdown::QuitQuestion});
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(end.quits, std::vector<int>{0});
}

TEST(SystemProgramEndTest, PowerOffRunsSystemctlUnlessSwitchedOffForDevelopers)
{
    const QByteArray saved = qgetenv("CALVERO_NO_POWEROFF");
    QStringList started;
    // Takes the place of the real process start: it notes the program and its arguments as one
    // line and reports success, so the computer running the test stays on.
    SystemProgramEnd end([&started](const QString &program, const QStringList &arguments) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });

    qputenv("CALVERO_NO_POWEROFF", "1");
    end.powerOff();
    EXPECT_TRUE(started.isEmpty());

    qunsetenv("CALVERO_NO_POWEROFF");
    end.powerOff();
    EXPECT_EQ(started, QStringList{QStringLiteral("systemctl poweroff")});

    // The environment belongs to the whole process, so a value set before the test is put back for
    // the tests after it. If there was none, the variable stays unset, as it was.
    if (!saved.isNull())
        qputenv("CALVERO_NO_POWEROFF", saved);
}

} // namespace
