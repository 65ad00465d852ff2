/*
 * Exercises the sequence buttons, their menus and dialogs, the keyboard and MIDI shortcuts, the
 * web remote, the auto pilot and the timers on a complete console. InstallRig writes the show's
 * files into a temporary folder, builds console, playback manager and main window on them, and
 * installs the pages before the triggers. The tests then act through mouse clicks, key events,
 * menu actions, ports or HTTP, and read the outcome back from the page state, the playback
 * manager, the dialogs or the INI files. Tests that need the start-up restore call
 * buttonTimer_Timer() themselves instead of waiting for the timer.
 */
#include "SourcePaths.h"
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/OptionsPorts.h"
#include "core/MainState.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "engine/ArtNetOutput.h"
#include "engine/DmxOutput.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackManager.h"
#include <QMdiSubWindow>
#include "pages/SequencePages.h"
#include "pages/ui/PagesInstall.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/FakeDmxUsbDriver.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "core/LiveKeyCommands.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/ShortcutCommands.h"
#include "triggers/ui/TriggersInstall.h"
#include "pages/ui/PageButton.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/ProgrammingInstall.h"
#include "core/ui/ButtonPlus.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonTimers.h"
#include "triggers/ui/frmAddTimer.h"
#include "triggers/ui/TimeOfDayBox.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include "triggers/WebHttpClient.h"
#include "triggers/WebRemote.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The pages window and the presses on the real playback manager, a sequence button "Intro" whose
// file carries the extension in mixed case.
struct InstallRig {
    // Declared first and so destroyed last: the console works on paths inside this folder until it
    // is gone.
    QTemporaryDir dir;
    // The console keeps a pointer to it, so it has to be declared before the console. What the
    // console would say to the user is collected here for the tests to read.
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    // Borrowed: the rig does not delete it. It was given references into the console, so it must
    // not be used once the console is reset.
    PlaybackManager *manager = nullptr;

    // secondPage: a "Page 2" beside, with a sequence button "Other".
    explicit InstallRig(const QByteArray &ruzIni = {}, const QByteArray &status = {}, bool secondPage = false)
    {
        // Settings and show files are written before the console exists, so that its start-up
        // already finds them. With the default argument ruz.ini has no content, and so no section
        // switches anything on.
        writeAll(dir.filePath(QStringLiteral("ruz.ini")), ruzIni);
        const QString page = dir.filePath(QStringLiteral("Sequences/Demo/Page 1/"));
        // The tests count on the order of the two files: "Intro" becomes button 1 and "Second"
        // button 2.
        writeAll(page + QStringLiteral("Intro.Asq"),
                 readAll(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Sequences/Demo/Full Stage.ASQ")));
        writeAll(page + QStringLiteral("Second.ASQ"),
                 readAll(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Sequences/Demo/Spot Sweep.ASQ")));
        if (secondPage)
            writeAll(dir.filePath(QStringLiteral("Sequences/Demo/Page 2/Other.ASQ")),
                     readAll(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Sequences/Demo/Spot Sweep.ASQ")));
        // Without a status text the file is not created at all, which is the case of a show with
        // nothing to restore.
        if (!status.isEmpty())
            writeAll(dir.filePath(QStringLiteral("Sequences/Demo/shortcutsStatus.ini")), status);
        console = std::make_unique<Console>(dir.path(), &prompter);
        new ShowFileFlows(*console);
        manager = new PlaybackManager(console->showModel(), console->prompter(), console->hooks(), console.get());
        // No member holds it: the Art-Net test gets it back with console->find<DmxOutput>(). The
        // two fakes take the place of the USB driver and the datagram socket.
        new DmxOutput(*console, std::make_unique<FakeDmxUsbDriver>(), std::make_unique<FakeDatagramSocket>(),
                      console.get());
        // The name is set by hand instead of loading a show. It has to match the folder
        // Sequences/Demo written above, and it is also the page title the web remote test expects.
        console->showModel().showName = QStringLiteral("Demo");
        main = std::make_unique<Main>(*console);
        (new frmPlayBackManager(*manager, nullptr, main.get()))->show();
        installPages(*console, *main);
        installTriggers(*console, *main);
        main->show();
        QApplication::processEvents(); // the window loads
    }
    // The window was built on a reference to the console, so it goes first. Both are gone before
    // the prompter and the folder, which are destroyed after this body.
    ~InstallRig()
    {
        main.reset();
        console.reset();
    }
    // Dereferenced without a check, here and in window(), so both work only once the constructor
    // has run its installs.
    SequencePages &pages() { return *console->find<SequencePages>(); }
    frmSequenceShortcuts &window() { return *main->findChild<frmSequenceShortcuts *>(); }
    // The tests read a result above 0 as the playback "Intro" runs in, and 0 as not running. The
    // name is given without extension, so "Intro.Asq" has to be matched whatever the case of its
    // ending.
    int introPlayback() { return pages().getButtonPlayback(QStringLiteral("Intro")); }
};
} // namespace

// Follows two buttons through a start, a stacked start and a fade out, checking page state and
// playback manager side by side, because a button lit without a playback would pass a check of the
// page alone.
TEST(TriggersInstall, AClickOnAButtonStartsItsSequenceHiddenAndASecondFadesItOut)
{
    InstallRig rig;
    rig.pages().ports().triggers().buttonTimer_Timer(); // the restore finds nothing to restore
    ASSERT_EQ(rig.pages().currentPage, QStringLiteral("Page 1"));
    SequenceButtonFace *intro = rig.window().cmdSequence(1);
    ASSERT_EQ(intro->toolTip(), QStringLiteral("Intro"));
    // The position inside the face decides what a click does. At (5, 5) it is a plain press, while
    // the click at (5, 70) further down stacks "Second" beside the running "Intro", which must
    // keep its playback.
    QTest::mouseClick(intro, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rig.pages().button(1).tag, QStringLiteral("on"));
    const int pb = rig.introPlayback();
    ASSERT_GT(pb, 0) << "Intro.Asq is found as running";
    EXPECT_FALSE(rig.manager->registry().findPlayback(pb)->isVisible());

    // A second button, stacked, goes to a new playback: hidden as well.
    QTest::mouseClick(rig.window().cmdSequence(2), Qt::LeftButton, {}, QPoint(5, 70));
    EXPECT_GT(rig.pages().getButtonPlayback(QStringLiteral("Second")), 0);
    EXPECT_EQ(rig.introPlayback(), pb);
    QApplication::processEvents();
    // Looks at all subwindows instead of the two playbacks, so that a playback window appearing
    // under some other title is caught too. The event loop has just run, which gives a delayed
    // show the chance to happen.
    for (QMdiSubWindow *sub : rig.main->findChildren<QMdiSubWindow *>())
        EXPECT_FALSE(sub->isVisible()) << sub->windowTitle().toStdString();
    // The second press does not free the playback at once. Face and playback manager both have to
    // report the fade, and the manager is asked with the number taken at the start.
    QTest::mouseClick(intro, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(rig.pages().button(1).face.fading);
    EXPECT_TRUE(rig.manager->queries().returnFadeOutStatus(pb));
}

// Runs the restore three times, by the timer, after a reload and through the preferences' port, to
// show that only the first one changes anything.
TEST(TriggersInstall, TheRestoreLocksWhatWasLockedAndStartsArtNetOnce)
{
    // In the status text the section is the sequence, the key "Page 1" holds its state on that
    // page, and Locked applies to the section's sequence. The Art-Net destination is the local
    // machine.
    InstallRig rig("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n",
                   "[Intro]\r\nPage 1=on\r\nLocked=True\r\n");
    QStringList told;
    rig.console->find<DmxOutput>()->artNet().setStatusReporter([&told](const QString &text) { told << text; });
    // The spy is connected before the restore so that the first start is counted. A count still at
    // 1 after later restores proves that Art-Net was neither stopped nor started again, which
    // artNetEnabled alone could not show.
    QSignalSpy switched(&rig.console->find<DmxOutput>()->artNet(), &ArtNetOutput::runningChanged);
    EXPECT_FALSE(rig.console->mainState().artNetEnabled) << "nothing starts Art-Net before the restore";
    rig.pages().ports().triggers().buttonTimer_Timer();
    const int pb = rig.introPlayback();
    ASSERT_GT(pb, 0);
    // The lock is read at the playback, where it shows as priority 10, and not at the button's
    // face.
    EXPECT_EQ(rig.manager->queries().reportPlayBackPriority(pb), 10);
    EXPECT_TRUE(rig.console->mainState().artNetEnabled);
    EXPECT_TRUE(told.isEmpty()) << "a start that went well leaves the status line to the show's title";
    EXPECT_EQ(switched.count(), 1);
    EXPECT_TRUE(rig.prompter.messages().isEmpty()) << "no box from the timer";
    // One run is enough: the handler stops its own timer, so the restore does not repeat while the
    // window stays open.
    EXPECT_FALSE(rig.window().buttonTimer.isActive());

    // The window loaded again (a show load) restores again: nothing switches off, Art-Net is not restarted.
    rig.window().reopenAfterLoad();
    rig.pages().ports().triggers().buttonTimer_Timer();
    EXPECT_EQ(rig.introPlayback(), pb);
    EXPECT_EQ(switched.count(), 1);

    // The preferences' web-remote switch runs the same restore.
    OptionsPageRestorePort &restore = rig.console->hooks().get<OptionsPageRestorePort>();
    // get() hands out a reference whether or not the presses were installed, so a missing
    // registration would pass unnoticed without this cast.
    EXPECT_NE(dynamic_cast<QObject *>(&restore), nullptr) << "the presses answer, not the default";
    restore.startUpSequencesFromIniFile();
    EXPECT_EQ(rig.introPlayback(), pb);
    EXPECT_EQ(switched.count(), 1);
}

namespace {
// Counts the one keyboard command the test uses, to show whether a key got past the shortcut
// bindings.
struct RecordingLiveKeys : LiveKeyCommands {
    int strobes = 0;
    void strobeButtonDown() override { ++strobes; }
};

// A key event as the window system delivers it: to the focus widget of the window, else the window.
void sendKey(QWidget &window, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *receiver = focus && focus->window() == window.window() ? focus : &window;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    // sendEvent() delivers at once and does not take the event over, so it can live on the stack
    // and the caller can check the result on its next line.
    QApplication::sendEvent(receiver, &event);
}
} // namespace

TEST(TriggersInstall, ThePagesWindowsKeysPressBoundButtonsThroughTheKeyRouter)
{
    InstallRig rig;
    rig.pages().ports().triggers().buttonTimer_Timer();
    RecordingLiveKeys live;
    // The registration is kept for the whole test. Being declared after the rig and the recorder,
    // it is released before either of them is destroyed.
    HookRegistration liveRegistration = rig.console->hooks().install<LiveKeyCommands>(live);
    // The section names the key, and the entry "Page 1" names the sequence it presses on that
    // page. The file is written with the window already open, and the next key press must still
    // find the binding.
    writeAll(rig.dir.filePath(QStringLiteral("Sequences/Demo/keyboardShortcuts.ini")),
             "[I]\r\nPage 1=Intro\r\nTriggerIntro=1\r\n");

    sendKey(rig.window(), QEvent::KeyPress, Qt::Key_I);
    const int playback = rig.introPlayback();
    ASSERT_GT(playback, 0);
    // The repeat of the held key does not toggle it off again; its release does nothing to a latch key.
    sendKey(rig.window(), QEvent::KeyPress, Qt::Key_I, true);
    sendKey(rig.window(), QEvent::KeyRelease, Qt::Key_I);
    EXPECT_EQ(rig.introPlayback(), playback);
    EXPECT_EQ(live.strobes, 0);
    // A key bound to nothing reaches the keyboard commands.
    sendKey(rig.window(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(live.strobes, 1);
    // After the release a fresh press counts again and switches off: introPlayback() is back at 0
    // although the test runs no frame tick in between.
    sendKey(rig.window(), QEvent::KeyPress, Qt::Key_I);
    EXPECT_EQ(rig.introPlayback(), 0);
}

// Opens the same dialog from a button and from a page tab, then follows one MIDI message from the
// dialog's labels into the saved file.
TEST(TriggersInstall, TheMenusOpenTheAssignmentDialogWhichSeesMidiFirst)
{
    InstallRig rig;
    rig.pages().ports().triggers().buttonTimer_Timer();
    auto *commands = rig.console->find<ShortcutCommands>();
    ASSERT_NE(commands, nullptr);
    ASSERT_NE(rig.console->find<ShortcutTriggers>(), nullptr);

    // A right click on a button pops up its menu; its keyboard item opens the dialog for that button.
    QTest::mouseClick(rig.window().cmdSequence(1), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(commands->clkMenu()->isVisible());
    commands->clkMenu()->hide();
    // The item is found by its object name and triggered directly, so no pointer position in the
    // popup matters. A renamed action would give null here and crash the test instead of failing
    // it.
    commands->clkMenu()->findChild<QAction *>(QStringLiteral("clkKeyboardShortcuts"))->trigger();
    frmAssignKeyboardShortcut *dialog = commands->assignDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->lblSequenceName->text(), QStringLiteral("Intro"));

    // The page menu's MIDI item opens it afresh for the page; a message shows there first.
    rig.window().cmdPages(1)->customContextMenuRequested(QPoint(1, 1));
    EXPECT_TRUE(commands->clkPageMenu()->isVisible());
    commands->clkPageMenu()->hide();
    commands->clkPageMenu()->findChild<QAction *>(QStringLiteral("clkAssignMidiShortcutForPage"))->trigger();
    // Asked for again, since opening afresh may have replaced the dialog the earlier pointer
    // refers to.
    dialog = commands->assignDialog();
    EXPECT_EQ(dialog->lblSequenceName->text(), QStringLiteral("Page 1"));
    // True means the open dialog took the message. From the arguments 60, 3, 100 it shows note 60
    // and channel 1, and the shortcut is later saved in the section "60,1", note before channel.
    EXPECT_TRUE(commands->recieveMidi(60, 3, 100));
    EXPECT_EQ(dialog->lblNote->text(), QStringLiteral("60"));
    EXPECT_EQ(dialog->lblChannel->text(), QStringLiteral("1"));
    dialog->cmdSaveShortcut->click();
    // Saving closes the dialog with a deferred deletion, which nothing would carry out here, as
    // the test does not return to an event loop. Without this line assignDialog() could still hand
    // out the closed dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(commands->assignDialog(), nullptr);
    // The same message is now refused although a shortcut for it has just been saved, so the
    // result depends on the dialog being open.
    EXPECT_FALSE(commands->recieveMidi(60, 3, 100));
    EXPECT_EQ(IniFile::read(rig.dir.filePath(QStringLiteral("Sequences/Demo/MIDIShortcuts.ini")), QStringLiteral("60,1"),
                            QStringLiteral("PageName")),
              QStringLiteral("Page 1"));
}

// A right click on another page's tab makes that page current for the page menu, while the window
// still shows the first page's buttons. Closed without a choice, the menu gives the current page back
// to the page shown: a press on its buttons finds their sequences. A choice acts on the page clicked.
TEST(TriggersInstall, APageMenuClosedWithoutAChoiceLeavesThePageShownCurrent)
{
    // Needs the second page: with one page only, the clicked page and the page shown could not
    // differ.
    InstallRig rig({}, {}, true);
    rig.pages().ports().triggers().buttonTimer_Timer(); // the restore finds nothing to restore
    auto *commands = rig.console->find<ShortcutCommands>();
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(rig.pages().currentPage, QStringLiteral("Page 1"));

    rig.window().cmdPages(2)->customContextMenuRequested(QPoint(1, 1));
    ASSERT_TRUE(commands->clkPageMenu()->isVisible());
    EXPECT_EQ(rig.pages().currentPage, QStringLiteral("Page 2"));
    commands->clkPageMenu()->hide();
    // The page is given back once the event loop has run after the menu closed, hence the check
    // comes after this line and not directly after hide().
    QApplication::processEvents();
    EXPECT_EQ(rig.pages().currentPage, QStringLiteral("Page 1"));
    // Button 1 exists on both pages. Were "Page 2" still current, this press would look for
    // "Other", or fail with the message printed here.
    QTest::mouseClick(rig.window().cmdSequence(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_GT(rig.introPlayback(), 0) << rig.prompter.lastMessage().toStdString();

    rig.window().cmdPages(2)->customContextMenuRequested(QPoint(1, 1));
    // Here the choice follows hide() with no event loop in between, so it arrives before the page
    // is given back. It must then keep "Page 2" current, even after the events have run.
    commands->clkPageMenu()->hide();
    commands->clkPageMenu()->findChild<QAction *>(QStringLiteral("clkAssignKeyboardShortcutPage"))->trigger();
    QApplication::processEvents();
    ASSERT_NE(commands->assignDialog(), nullptr);
    EXPECT_EQ(commands->assignDialog()->lblSequenceName->text(), QStringLiteral("Page 2"));
    EXPECT_EQ(rig.pages().currentPage, QStringLiteral("Page 2"));
    commands->assignDialog()->close();
}

// Reaches one web remote through three different ports, those of the pages, the preferences and
// the show flows, and checks that a start through one is seen by the others.
TEST(TriggersInstall, WebRemoteAnswersThePagesThePreferencesAndTheShowFlows)
{
    // Picked before the rig is built, because the port has to stand in ruz.ini when the console
    // starts.
    const int port = WebHttpClient::freePort();
    InstallRig rig(QStringLiteral("[Webserver]\r\nPort=%1\r\n").arg(port).toLatin1());
    auto *remote = dynamic_cast<WebRemote *>(&rig.console->hooks().get<WebRemotePort>());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->getPort(), 0) << "not enabled: the window's load starts nothing";
    // Bound to the local machine only, and set before the start, which is when the address is used
    // for listening.
    remote->setListenAddress(QHostAddress::LocalHost);

    // The preferences' box starts it on the stored port, then marks it enabled.
    OptionsWebRemotePort &options = rig.console->hooks().get<OptionsWebRemotePort>();
    // Port 0 asks for the stored port, and an empty answer means the start succeeded. It works
    // although Enabled is not yet set.
    EXPECT_EQ(options.StartServer(0), QString());
    EXPECT_EQ(options.getPort(), port);
    IniFile::write(rig.dir.filePath(QStringLiteral("ruz.ini")), QStringLiteral("Webserver"), QStringLiteral("Enabled"),
                   QStringLiteral("True"));
    rig.pages().ports().triggers().buttonTimer_Timer(); // the restore rebuilds the remote's pages

    WebHttpClient client;
    ASSERT_TRUE(client.connectTo(port));
    // Page and button count from 1. The answer is the whole page document after the press, so the
    // button already reads as on.
    const QString pressed = QString::fromUtf8(client.press("/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1").body);
    EXPECT_GT(rig.introPlayback(), 0);
    EXPECT_TRUE(pressed.contains(QStringLiteral("sCaption: \"Intro\", bIsOn: true"))) << pressed.toStdString();
    EXPECT_TRUE(pressed.endsWith(QStringLiteral("sPageTitle: \"Demo\" }")));
    EXPECT_TRUE(rig.prompter.messages().isEmpty());

    // A show load stops it.
    rig.console->hooks().get<WebRemoteHooks>().StopServer();
    EXPECT_EQ(options.getPort(), 0);
    EXPECT_TRUE(client.closedByServer());
}

// Searches the controls inside the frame, which proves that the panel was put there and is not a
// window of its own. The restore is not needed for this, so the test skips it.
TEST(TriggersInstall, TheAutoPilotPanelSitsInItsFrameAndCountsBeats)
{
    InstallRig rig;
    auto *autoPilot = rig.console->find<AutoPilot>();
    ASSERT_NE(autoPilot, nullptr);
    QFrame *frame = rig.window().frmDmxPilot;
    auto *start = frame->findChild<ButtonPlus *>(QStringLiteral("cmdStart"));
    auto *beats = frame->findChild<ButtonPlus *>(QStringLiteral("cmdBeats"));
    auto *list = frame->findChild<QListWidget *>(QStringLiteral("lstSequences"));
    ASSERT_TRUE(start && beats && list && frame->findChild<QLineEdit *>(QStringLiteral("txtTime")));
    EXPECT_EQ(beats->faceColor(), 255) << "Beats mode when the window opens";
    // The beat is counted and shown although the pilot has not been started.
    autoPilot->recieveBeat();
    EXPECT_EQ(beats->text(), QStringLiteral("Beats:1"));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(autoPilot->tmrLapse.isActive());
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_FALSE(autoPilot->tmrLapse.isActive());
}

// Checks the path from a changed timer file to a started sequence: the file watch reloads the
// timers, and the frame clock compares them with the time of day.
TEST(TriggersInstall, TheFrameClockChecksTheDailyTimers)
{
    InstallRig rig;
    rig.pages().ports().triggers().buttonTimer_Timer();
    auto *timers = rig.console->find<ButtonTimers>();
    ASSERT_NE(timers, nullptr);
    // The section is the time in twelve-hour form with a leading zero, a comma and the kind of
    // timer. The other two writes complete the same entry.
    IniFile::write(timers->file(), QStringLiteral("08:05 PM,Daily"), QStringLiteral("PageName"), QStringLiteral("Page 1"));
    IniFile::write(timers->file(), QStringLiteral("08:05 PM,Daily"), QStringLiteral("Button"), QStringLiteral("Intro"));
    IniFile::write(timers->file(), QStringLiteral("08:05 PM,Daily"), QStringLiteral("Status"), QStringLiteral("ON"));
    // 20:05:30 is half a minute past 08:05 PM, so the timer has to match on the minute and not on
    // the exact second.
    rig.console->clock().useManualTime(QDateTime(QDate(2026, 3, 6), QTime(20, 5, 30)));
    // Between the write and the clock's checks the event loop runs, and the watch on the file tells
    // the timers of it.
    QDeadlineTimer deadline(5000);
    // The file watch reports at a moment the test cannot foresee, so it retries until the sequence
    // runs, for at most 5 seconds. A failure then shows in the check after the loop.
    while (rig.introPlayback() == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Runs one tick more than ClockCheckTicks, so that a clock check falls into every pass
        // wherever the tick counter stood.
        for (int tick = 0; tick <= PlaybackFrameDriver::ClockCheckTicks; ++tick)
            rig.manager->HiResTimer1_Timer();
    }
    EXPECT_GT(rig.introPlayback(), 0);
}

// The timer dialog left with a time box that reads as no time cannot save: "Set To Timer" on another
// button leaves it on its own button, or its ticks would be saved under the other one.
TEST(TriggersInstall, ATimerDialogThatCannotSaveStaysOnItsButton)
{
    InstallRig rig;
    rig.pages().ports().triggers().buttonTimer_Timer();
    QMenu *menu = rig.console->find<ShortcutCommands>()->clkMenu();
    auto *setTimer = menu->findChild<QAction *>(QStringLiteral("clkSetTimer"));
    // Repeats what a user does: right button up on the face, menu closed, item chosen. The handler
    // is called directly, with 2 for the right button and the point (5, 5).
    const auto openFor = [&](int index) {
        rig.pages().ports().triggers().cmdSequence_MouseUp(index, 2, 0, 5, 5);
        menu->hide();
        setTimer->trigger();
    };
    openFor(1);
    // One dialog serves all buttons: the same pointer stays in use below while openFor(2) tries to
    // move it to another button.
    auto *dialog = rig.main->findChild<frmAddTimer *>();
    ASSERT_NE(dialog, nullptr);
    dialog->chkDailyOn[0]->setChecked(true);
    // Hour 25 and minute 61 are both out of range, so the text cannot be read as a time. The
    // ticked daily box is the unsaved change at stake.
    dialog->DTPickerON->setText(QStringLiteral("25:61"));
    openFor(2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Add timer to: Intro"));
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(frmAddTimer::NotATime));
    dialog->DTPickerON->setText(QStringLiteral("9:30 PM"));
    // With a readable time the change to another button first saves what was entered for "Intro".
    // The text "9:30 PM" ends up in the section "09:30 PM,Daily", so the time is brought to a
    // fixed form on the way.
    openFor(2);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Add timer to: Second"));
    const QString file = rig.console->find<ButtonTimers>()->file();
    EXPECT_EQ(IniFile::read(file, QStringLiteral("09:30 PM,Daily"), QStringLiteral("Button")), QStringLiteral("Intro"));
}

// Takes both items of the button menu through to their effect, the mark on the button's face for
// the timer and the compact properties for the fade times.
TEST(TriggersInstall, TheButtonMenuSetsTimersAndAdjustsFadeTimes)
{
    InstallRig rig;
    // Needed for this test only: the fade item shows the properties dialog of
    // MainSequenceCommands, which is looked up in the console below.
    installProgramming(*rig.console, *rig.main);
    rig.pages().ports().triggers().buttonTimer_Timer();
    rig.pages().ports().triggers().cmdSequence_MouseUp(1, 2, 0, 5, 5); // right button on "Intro"
    QMenu *menu = rig.console->find<ShortcutCommands>()->clkMenu();
    EXPECT_TRUE(menu->isVisible());
    auto *setTimer = menu->findChild<QAction *>(QStringLiteral("clkSetTimer"));
    auto *adjust = menu->findChild<QAction *>(QStringLiteral("clkAdjustFadeInFadeOut"));
    ASSERT_TRUE(setTimer && adjust);
    EXPECT_EQ(setTimer->text(), QStringLiteral("Set To Timer"));
    EXPECT_EQ(adjust->text(), QStringLiteral("Adjust Fade In and Fade Out Times"));
    menu->hide();

    setTimer->trigger();
    auto *dialog = rig.main->findChild<frmAddTimer *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Add timer to: Intro"));
    dialog->chkDailyOn[0]->setChecked(true);
    // Adds a timer at whatever time the dialog opened with, since only the mark counts here. The
    // mark has to appear without the page being loaded again.
    dialog->cmdAddTimer_Click();
    EXPECT_TRUE(rig.pages().button(1).face.timerMark);

    // A button that is off is started first; then the compact properties show.
    rig.pages().ports().triggers().cmdSequence_MouseUp(1, 2, 0, 5, 5);
    menu->hide();
    adjust->trigger();
    EXPECT_EQ(rig.pages().button(1).tag, QStringLiteral("on"));
    auto *properties = rig.console->find<MainSequenceCommands>()->propertiesDialog();
    ASSERT_NE(properties, nullptr);
    // The same properties dialog has a full form, so being visible is not enough: this flag and
    // the title tell that it opened for the fade times.
    EXPECT_TRUE(properties->FadeChangeMode);
    EXPECT_TRUE(properties->isVisible());
    EXPECT_EQ(properties->lblTitle->text(), QStringLiteral("Adjust Fade In/Fade Out times"));
}
