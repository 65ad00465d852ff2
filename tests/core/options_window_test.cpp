// The preferences window with the later subsystems it drives stood in by recording ports.
#include "MainWindowRig.h"
#include "common/TestFiles.h"
#include "core/OptionsPorts.h"
#include "core/OptionsRules.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/Options.h"
#include "core/ui/OptionsInstall.h"
#include "core/UserModeLock.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Stands in for the output with nothing but its frame interval in milliseconds. The starting 50 is
// the rate listed as 20 Hz (1000 / 50). Tests set the field to choose the rate in force and read
// it back to see what the window applied.
class ClockOnly : public OptionsOutputPort
{
public:
    int interval = 50;
    int frameInterval() const override { return interval; }
    void setFrameInterval(int ms) override { interval = ms; }
};

// One object answers three ports and writes the calls that act on it into the rig's log, so a test
// can check the order of calls across ports, such as a server start followed by the restoring of
// the buttons.
class RecordingRemote : public OptionsWebRemotePort, public OptionsPageRestorePort, public OptionsMidiPort
{
public:
    explicit RecordingRemote(CommandLog &log) : m_log(log) {}
    QString failure;        // what StartServer answers
    int storedPort = 8080;  // the port 0 means
    // The port being served, with 0 for a stopped server. getPort() and getIP() both answer from
    // it, so a test may set it directly to imitate a server that is already running.
    int listening = 0;
    QStringList devices;

    // The call is logged before the outcome is decided, so a refused start shows in the log too.
    // With a failure text set, listening keeps its old value. Otherwise port 0 falls back to
    // storedPort: asked for 0 with 8090 stored, it listens on 8090.
    QString StartServer(int port) override
    {
        m_log.add(QStringLiteral("start %1").arg(port));
        if (failure.isEmpty())
            listening = port ? port : storedPort;
        // An empty text reports success; the window shows any other text to the operator.
        return failure;
    }
    void StopServer() override
    {
        m_log.add(QStringLiteral("stop"));
        listening = 0;
    }
    int getPort() const override { return listening; }
    QString getIP() const override { return listening ? QStringLiteral("127.0.0.1") : QString(); }
    void startUpSequencesFromIniFile() override { m_log.add(QStringLiteral("restore buttons")); }
    QStringList GetMIDIInDevice() override { return devices; }
    void closeMIDI() override { m_log.add(QStringLiteral("close midi")); }
    void initMidi() override { m_log.add(QStringLiteral("open midi")); }

private:
    // The rig's log, held by reference and shared with RecordingTopBar, so entries from both stand
    // in one sequence.
    CommandLog &m_log;
};

// Records which of the two modes the window asks the top bar for, without switching anything.
class RecordingTopBar : public ShowTopBarHooks
{
public:
    explicit RecordingTopBar(CommandLog &log) : m_log(log) {}
    void cmdProgramingMode_Click() override { m_log.add(QStringLiteral("programming mode")); }
    void cmdPlaybackMode_Click() override { m_log.add(QStringLiteral("playback mode")); }

private:
    CommandLog &m_log;
};

class OptionsWindow : public ::testing::Test
{
protected:
    MainWindowRig rig;
    ClockOnly clock;
    RecordingRemote remote{rig.log};
    RecordingTopBar topBar{rig.log};
    Options *window = nullptr;

    void SetUp() override
    {
        HookRegistry &hooks = rig.console->hooks();
        registrations.push_back(hooks.install<OptionsOutputPort>(clock));
        remoteRegistration = hooks.install<OptionsWebRemotePort>(remote);
        registrations.push_back(hooks.install<OptionsPageRestorePort>(remote));
        registrations.push_back(hooks.install<OptionsMidiPort>(remote));
        registrations.push_back(hooks.install<ShowTopBarHooks>(topBar));
    }
    void TearDown() override
    {
        registrations.clear();
        remoteRegistration.reset();
    }
    std::vector<HookRegistration> registrations;
    HookRegistration remoteRegistration;

    // Replaces any window opened before, so pointers to the earlier window's widgets must not be
    // used after a second call. window is null until this has run (or a test has set it), and
    // ticked() and releaseOverRate() both need it.
    Options &open()
    {
        window = openOptions(*rig.console, *rig.main);
        return *window;
    }
    QString ruzIni() const { return rig.console->dataRoot().ruzIni(); }
    QString ini(const QString &section, const QString &key) const
    {
        return IniFile::read(ruzIni(), section, key, QStringLiteral("<none>"));
    }
    // Gives the texts of all ticked rows in list order, so a comparison with a one-entry list also
    // proves that no second row is ticked.
    QStringList ticked() const
    {
        QStringList on;
        for (int row = 0; row < window->List1->count(); ++row)
            if (window->List1->item(row)->checkState() == Qt::Checked)
                on << window->List1->item(row)->text();
        return on;
    }
    // Imitates the end of a click on a rate. The entry is made current first, and then just the
    // release is sent, to the viewport, since that is the widget that receives a list's mouse
    // events. The text has to match an entry exactly; value(0) gives null otherwise.
    void releaseOverRate(const QString &text)
    {
        QListWidgetItem *item = window->List1->findItems(text, Qt::MatchExactly).value(0);
        window->List1->setCurrentItem(item);
        QTest::mouseRelease(window->List1->viewport(), Qt::LeftButton, {},
                            window->List1->visualItemRect(item).center());
    }
};

TEST_F(OptionsWindow, OpensOnThePasswordSectionAndSavesItsPlaceWhenClosed)
{
    QAction *entry = nullptr;
    installOptions(*rig.console, *rig.main);
    // The menu entry's text ends in a blank, and the comparison has to include it.
    for (QAction *b : rig.main->menuNamed(QStringLiteral("File"))->actions())
        if (b->text() == QStringLiteral("Settings "))
            entry = b;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    auto *shown = rig.main->findChild<Options *>();
    ASSERT_NE(shown, nullptr);
    window = shown;
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->visibleSection(), Options::Password);
    EXPECT_TRUE(shown->sectionButton(Options::Password)->styleSheet().contains(QStringLiteral("008000")));
    shown->showSection(Options::Midi);
    EXPECT_FALSE(shown->pane(Options::Password)->isVisible());
    EXPECT_TRUE(shown->pane(Options::Midi)->isVisible());

    // Opening again closes the window (its place saved) and loads a fresh one on the Password section.
    entry->trigger();
    EXPECT_FALSE(rig.console->windowPositions().value(QStringLiteral("Startup"), QStringLiteral("Options")).isEmpty());
    // Looked up afresh, as the first window may be gone. That one was left on the Midi section, so
    // finding Password here shows that this is a new window and not the old one brought back.
    auto *again = rig.main->findChild<Options *>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->visibleSection(), Options::Password);
    again->cmdDone->click();
    // No event loop runs in the test, so a window deleted with deleteLater() would linger. Sending
    // the deferred deletions by hand lets the next line see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.main->findChild<Options *>(), nullptr);
}

TEST_F(OptionsWindow, RateListTicksTheRateInForceAndAppliesTheOneChosen)
{
    // The labels are 1000 / interval with the fraction dropped: 37 ms gives 27.03 and reads "27
    // Hz", 30 ms gives 33.3 and reads "33 Hz". The last row, 45 ms, has no entry in the list, so
    // nothing may be ticked or current for it.
    const std::pair<int, const char *> table[] = {{50, "20 Hz"}, {40, "25 Hz"}, {37, "27 Hz"}, {33, "30 Hz"},
                                                  {30, "33 Hz"}, {25, "40 Hz"}, {45, nullptr}};
    for (const auto &[interval, entry] : table) {
        clock.interval = interval;
        // A new window per row, so that the list is set up from the interval just put in force.
        open();
        if (entry) {
            EXPECT_EQ(ticked(), QStringList{QLatin1String(entry)}) << interval;
            EXPECT_EQ(window->List1->currentItem()->text(), QLatin1String(entry));
        } else {
            EXPECT_TRUE(ticked().isEmpty());
            EXPECT_EQ(window->List1->currentItem(), nullptr);
        }
    }
    // A release with no current entry writes the interval in force back.
    window->showSection(Options::DmxRefresh);
    // The last row of the table left 45 in force with no current entry, so 45 has to survive the
    // release and also reach the ini file.
    QTest::mouseRelease(window->List1->viewport(), Qt::LeftButton);
    EXPECT_EQ(clock.interval, 45);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate")), QStringLiteral("45"));

    releaseOverRate(QStringLiteral("33 Hz"));
    EXPECT_EQ(clock.interval, 30);
    EXPECT_EQ(ini(QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate")), QStringLiteral("30"));
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("33 Hz")});

    // Ticking one entry unticks the others.
    window->List1->item(0)->setCheckState(Qt::Checked);
    // Row 1 is the 25 Hz entry. Ticking it has to clear both row 0 and the 33 Hz tick left by the
    // release above, so the last one ticked wins.
    window->List1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("25 Hz")});
}

TEST_F(OptionsWindow, TimingBoxHoldsItsFourHundredNumbersAndKeepsTheChoice)
{
    // Set before the window opens, because the box takes its text from this value. The entries
    // checked below fit 10 + 25 * row, which makes row 399 9985. In that sequence 100 falls
    // between 85 and 110, and the box has to show it all the same.
    rig.console->mainState().hardwareTiming = 100;
    open();
    ASSERT_EQ(window->fixitcombo->count(), 400);
    EXPECT_EQ(window->fixitcombo->itemText(0), QStringLiteral("10"));
    EXPECT_EQ(window->fixitcombo->itemText(1), QStringLiteral("35"));
    EXPECT_EQ(window->fixitcombo->itemText(399), QStringLiteral("9985"));
    EXPECT_EQ(window->fixitcombo->currentText(), QStringLiteral("100"));
    // Called directly with a row number, not a timing: row 399 has to store its text, 9985, in the
    // running state and in the ini file.
    window->fixitcombo_Click(399);
    EXPECT_EQ(rig.console->mainState().hardwareTiming, 9985);
    EXPECT_EQ(ini(QStringLiteral("HTiming"), QStringLiteral("Timing")), QStringLiteral("9985"));
}

TEST_F(OptionsWindow, PortTextIsStoredOnlyWhenItIsAPort)
{
    open().showSection(Options::Remote);
    // Left is the text typed, right is the port found in the ini file afterwards. 1234 stands for
    // a refusal, as it is written before each row. A leading number is enough, so "80abc" stores
    // 80; 65535 is the highest port taken, and 0 and negative numbers are refused.
    const std::pair<const char *, const char *> table[] = {
        {"9999", "9999"},   {"", "1234"},  {"0", "1234"},      {"9998", "9998"}, {"80abc", "80"},
        {"-5", "1234"},     {"18080", "18080"}, {"65535", "65535"}, {"65536", "1234"}};
    for (const auto &[typed, stored] : table) {
        // Without this reset a refused text would leave the port of the row before, and the
        // expected value would depend on the order of the rows.
        IniFile::write(ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Port"), QStringLiteral("1234"));
        // QLineEdit signals a change only when the text differs from what it holds. Going through
        // "x", which has no number in it, makes sure that the typed text counts as a change.
        window->txtPortNumber->setText(QStringLiteral("x"));
        window->txtPortNumber->setText(QLatin1String(typed));
        EXPECT_EQ(ini(QStringLiteral("Webserver"), QStringLiteral("Port")), QLatin1String(stored)) << typed;
    }
}

// Before the remote listens the pane shows no address (none the operator could reach).
TEST_F(OptionsWindow, NoWebAddressBeforeTheRemoteListens)
{
    open().showSection(Options::Remote);
    EXPECT_FALSE(window->chkEnableWebServer->isChecked());
    EXPECT_TRUE(window->lblWebAdress->text().isEmpty()) << window->lblWebAdress->text().toStdString();
}

// A failed start has to be undone in all places: the box is unticked, the label says so, the ini
// file holds False so that the choice is not kept, and the operator sees the remote's own reason.
TEST_F(OptionsWindow, WebRemoteThatCannotListenEndsUntickedAndDisabled)
{
    open().showSection(Options::Remote);
    remote.failure = QStringLiteral("The address is already in use");
    window->chkEnableWebServer->click();
    EXPECT_FALSE(window->chkEnableWebServer->isChecked());
    EXPECT_EQ(window->lblWebAdress->text(), Options::RemoteDisabled);
    EXPECT_EQ(ini(QStringLiteral("Webserver"), QStringLiteral("Enabled")), QStringLiteral("False"));
    EXPECT_TRUE(rig.prompter.lastMessage().contains(remote.failure));
    // The buttons are restored only after a start that worked.
    EXPECT_FALSE(rig.log.entries.contains(QStringLiteral("restore buttons")));
}

TEST_F(OptionsWindow, WebRemoteStartsOnTheStoredPortAndStops)
{
    IniFile::write(ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Port"), QStringLiteral("8090"));
    open().showSection(Options::Remote);
    EXPECT_EQ(window->txtPortNumber->text(), QStringLiteral("8090"));
    remote.storedPort = 8090;
    // 0 is no port to store, so the ini file keeps 8090, while the start is still asked for with
    // 0. After the start the box shows the port really served, 8090, and no longer the 0 typed.
    window->txtPortNumber->setText(QStringLiteral("0"));
    window->chkEnableWebServer->click();
    EXPECT_TRUE(window->chkEnableWebServer->isChecked());
    EXPECT_EQ(window->txtPortNumber->text(), QStringLiteral("8090"));
    EXPECT_EQ(window->lblWebAdress->text(), QStringLiteral("http://127.0.0.1:8090"));
    EXPECT_EQ(ini(QStringLiteral("Webserver"), QStringLiteral("Enabled")), QStringLiteral("True"));
    // The order counts: the server starts first, then the buttons are restored, and only then is
    // the page reloaded.
    EXPECT_EQ(rig.log.entries.mid(0, 3),
              (QStringList{QStringLiteral("start 0"), QStringLiteral("restore buttons"), QStringLiteral("page reloaded")}));

    window->chkEnableWebServer->click();
    EXPECT_EQ(window->lblWebAdress->text(), Options::RemoteDisabled);
    EXPECT_EQ(ini(QStringLiteral("Webserver"), QStringLiteral("Enabled")), QStringLiteral("False"));
    // Showing the section again with the remote disabled leaves the text.
    window->showSection(Options::Remote);
    EXPECT_EQ(window->lblWebAdress->text(), Options::RemoteDisabled);
}

// The tick follows what the remote reports and not the Enabled key, which is True throughout. With
// getPort() at 0 the box is off; once the port is 8080, showing the section again is enough to
// tick it and fill in the address.
TEST_F(OptionsWindow, WebRemoteEnabledButNotListeningShowsUnticked)
{
    IniFile::write(ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("True"));
    open().showSection(Options::Remote);
    EXPECT_FALSE(window->chkEnableWebServer->isChecked()) << "its start failed: the box says it is off";
    remote.listening = 8080;
    window->showSection(Options::Remote);
    EXPECT_TRUE(window->chkEnableWebServer->isChecked());
    EXPECT_EQ(window->lblWebAdress->text(), QStringLiteral("http://127.0.0.1:8080"));
}

TEST_F(OptionsWindow, WithoutAWebRemoteTheBoxCannotStayTicked)
{
    // Withdraws the web remote port alone; the same object stays registered for page restoring and
    // MIDI.
    remoteRegistration.reset();
    open().showSection(Options::Remote);
    window->chkEnableWebServer->click();
    EXPECT_FALSE(window->chkEnableWebServer->isChecked());
    EXPECT_EQ(window->lblWebAdress->text(), Options::RemoteDisabled);
}

TEST_F(OptionsWindow, MidiDeviceIsChosenByNameAndMidiReopened)
{
    remote.devices = {QStringLiteral("Wing In"), QStringLiteral("Keys")};
    // The stored name is the menu's own first entry and no device, so it has to be accepted as a
    // caption too.
    IniFile::write(ruzIni(), QStringLiteral("Midi Input Device"), QStringLiteral("Device Name"),
                   QStringLiteral("Disable MIDI Input"));
    open().showSection(Options::Midi);
    EXPECT_EQ(window->cmdSelectMidi->text(), QStringLiteral("Disable MIDI Input"));
    QStringList entries;
    for (QAction *a : window->cmdSelectMidi->menu()->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Disable MIDI Input"), QStringLiteral("Wing In"), QStringLiteral("Keys")}));
    // The disabling entry takes place 0 and the devices follow in the order reported, so place 2
    // is "Keys". Choosing it stores the name, not the place.
    window->cmdSelectMidi->menu()->actions().at(2)->trigger();
    EXPECT_EQ(ini(QStringLiteral("Midi Input Device"), QStringLiteral("Device Name")), QStringLiteral("Keys"));
    // MIDI is closed before it is opened again, once each, so that the newly stored device is the
    // one picked up.
    EXPECT_EQ(rig.log.entries, (QStringList{QStringLiteral("close midi"), QStringLiteral("open midi")}));

    // A stored device no longer there leaves the caption.
    IniFile::write(ruzIni(), QStringLiteral("Midi Input Device"), QStringLiteral("Device Name"), QStringLiteral("Gone"));
    window->showSection(Options::Midi);
    EXPECT_EQ(window->cmdSelectMidi->text(), QStringLiteral("Keys"));
}

// Adds two real buttons registered with the user mode lock, so that the tests can see which
// controls a mode disables. The buttons are children of holder, which deletes them.
class LockedControls : public OptionsWindow
{
protected:
    QWidget holder;
    QPushButton *programmingMode = new QPushButton(&holder);
    QPushButton *save = new QPushButton(&holder);
    void SetUp() override
    {
        // This override replaces the base one, so the ports have to be installed by calling it
        // explicitly.
        OptionsWindow::SetUp();
        UserModeLock &lock = UserModeLock::of(*rig.console);
        lock.registerControl(UserModeLock::ProgrammingModeButton, programmingMode);
        lock.registerControl(UserModeLock::TopSave, save);
    }
};

TEST_F(LockedControls, WrongPasswordInAnotherCaseIsRefused)
{
    open();
    // The password in force is "lanterns"; the answer differs in case alone. A refusal has to
    // leave the mode, the ini file and the lock as they were.
    rig.prompter.inputs.push_back(QStringLiteral("LANTERNS"));
    window->cmbSelectMode_Click(MainState::ModeUserOnly);
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral("Password Incorrect, Please try again"));
    EXPECT_EQ(rig.console->mainState().userMode, MainState::ModeProgrammerUser);
    EXPECT_EQ(ini(QStringLiteral("Status"), QStringLiteral("currentMode")), QStringLiteral("<none>"));
    EXPECT_TRUE(save->isEnabled());
    // The prompt: its text, title and pre-filled answer.
    const auto &asked = rig.prompter.shown.front();
    EXPECT_EQ(asked.text, QStringLiteral("Please Enter Password"));
    EXPECT_EQ(asked.title, QStringLiteral("Password"));
    EXPECT_EQ(asked.detail, QStringLiteral("lanterns"));
}

// Goes through the modes in turn on the same window. Playback only disables both buttons,
// programmer and user enables both, and user only disables saving while programming mode stays
// available.
TEST_F(LockedControls, PlaybackOnlyDisablesProgrammingModeAndProgrammerUserEnablesIt)
{
    open();
    window->cmbSelectMode_Click(MainState::ModePlaybackOnly); // the pre-filled password is right
    EXPECT_FALSE(programmingMode->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(rig.log.entries, QStringList{QStringLiteral("playback mode")});
    EXPECT_EQ(rig.console->mainState().userMode, MainState::ModePlaybackOnly);
    EXPECT_EQ(ini(QStringLiteral("Status"), QStringLiteral("currentMode")), MainState::ModePlaybackOnly);
    EXPECT_EQ(ini(QStringLiteral("Status"), QStringLiteral("theThing")), QStringLiteral("lanterns"));

    window->cmbSelectMode_Click(MainState::ModeProgrammerUser);
    EXPECT_TRUE(programmingMode->isEnabled());
    EXPECT_TRUE(save->isEnabled());

    window->cmbSelectMode_Click(MainState::ModeUserOnly);
    EXPECT_TRUE(programmingMode->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    // A fresh window shows the mode in force without asking.
    const size_t asked = rig.prompter.shown.size();
    open();
    EXPECT_EQ(window->cmbSelectMode->currentText(), MainState::ModeUserOnly);
    EXPECT_EQ(rig.prompter.shown.size(), asked);
}

// A change takes three answers in order: the old password, the new one, and the new one again. The
// three rounds cover two new answers that differ, a wrong old password, and two that agree.
TEST_F(OptionsWindow, PasswordChangesOnlyWhenBothNewAnswersAgree)
{
    open();
    rig.prompter.inputs = {QStringLiteral("lanterns"), QStringLiteral("a"), QStringLiteral("b")};
    window->cmdChangePassword->click();
    EXPECT_EQ(rig.console->mainState().passWord, QStringLiteral("lanterns"));
    // The old password in another case ends the round after its first box, so the total is 3 boxes
    // from the round before plus 1.
    rig.prompter.inputs = {QStringLiteral("Lanterns")};
    window->cmdChangePassword->click();
    EXPECT_EQ(rig.prompter.shown.size(), 4u); // no message, no further box
    rig.prompter.inputs = {QStringLiteral("lanterns"), QString(), QString()};
    window->cmdChangePassword->click();
    EXPECT_EQ(rig.console->mainState().passWord, QString());
    EXPECT_EQ(ini(QStringLiteral("Status"), QStringLiteral("theThing")), QString());
    EXPECT_TRUE(rig.prompter.messages().isEmpty());
}

TEST_F(OptionsWindow, DualViewBoxesFollowRuzIni)
{
    IniFile::write(ruzIni(), QStringLiteral("DualView"), QStringLiteral("Enabled"), QStringLiteral("True"));
    open().showSection(Options::DualView);
    EXPECT_TRUE(window->chkDualView->isChecked());
    // Showing the section with dual view enabled already asks for programming mode once, so the
    // counts below start from 1. The click on the dual view box adds a second entry; the console
    // box writes its key and adds none.
    EXPECT_EQ(rig.log.entries, QStringList{QStringLiteral("programming mode")});
    window->chkDualView->click();
    EXPECT_EQ(ini(QStringLiteral("DualView"), QStringLiteral("Enabled")), QStringLiteral("False"));
    EXPECT_EQ(rig.log.entries.size(), 2);
    window->chkConsoleOne->click();
    EXPECT_EQ(ini(QStringLiteral("InterfaceType"), QStringLiteral("oneConsole")), QStringLiteral("True"));
    EXPECT_EQ(rig.log.entries.size(), 2);
}

TEST_F(OptionsWindow, VideoPlaceConvertsPixelsAndTwips)
{
    open();
    // Fixes the scale at 15 twips per pixel, so that the expected numbers do not depend on the
    // screen the test runs on.
    window->setTwipsPerPixelForTest(15, 15);
    OptionsVideoPort &video = rig.console->hooks().get<OptionsVideoPort>();
    // The port holds twips and the boxes show pixels: a left of 30 reads 2 and a width of 3000
    // reads 200.
    video.setPlace({30, 45, 3000, 1500});
    window->showSection(Options::VideoPlayback);
    const QSize screen = window->screen()->geometry().size();
    EXPECT_EQ(window->videoSliders[Options::Width]->maximum(), screen.width() * 15);
    EXPECT_EQ(window->videoBoxes[Options::Left]->text(), QStringLiteral("2"));
    EXPECT_EQ(window->videoBoxes[Options::Width]->text(), QStringLiteral("200"));

    // The tests hand in an entry by pressing Return after setting the text, as an operator would.
    auto enter = [this](Options::VideoQuantity q, const QString &text) {
        window->videoBoxes[q]->setText(text);
        QTest::keyClick(window->videoBoxes[q], Qt::Key_Return);
    };
    // 640 pixels * 15 = 9600 twips, which the slider and the port both have to hold.
    enter(Options::Width, QStringLiteral("640"));
    EXPECT_EQ(window->videoSliders[Options::Width]->value(), 9600);
    EXPECT_EQ(video.place().width, 9600);
    EXPECT_EQ(window->videoBoxes[Options::Width]->text(), QStringLiteral("640"));

    enter(Options::Width, QString::number(screen.width() + 1)); // wider than the screen: refused
    EXPECT_EQ(video.place().width, 9600);
    // Left and top differ at the edge: a left equal to the screen's width is refused and the old
    // 30 stays, while a top equal to its height is accepted further down.
    enter(Options::Left, QString::number(screen.width())); // a left at the screen's edge: refused
    EXPECT_EQ(video.place().left, 30);
    // The leading number counts: 12 * 15 = 180 twips.
    enter(Options::Left, QStringLiteral("12abc"));
    EXPECT_EQ(video.place().left, 180);
    enter(Options::Top, QString::number(screen.height())); // a top at the edge is taken
    EXPECT_EQ(video.place().top, screen.height() * 15);
    enter(Options::Height, QStringLiteral("tall")); // no number: nothing happens
    EXPECT_EQ(video.place().height, 1500);
    EXPECT_EQ(OptionsRules::twipsFromPixels(40000, 15), 600000); // beyond 16 bits
}

TEST_F(OptionsWindow, StartupShowIsWrittenWithoutRenamingTheRunningShow)
{
    ShowModel &show = rig.console->showModel();
    // A show is already running, and choosing the startup show must leave its path and name alone.
    show.showFilePath = QStringLiteral("Running.ACF");
    show.showName = QStringLiteral("Running");
    const QString folder = rig.flows->configurationsFolder();
    QDir().mkpath(folder);
    // The chosen file has to exist to be accepted; one byte of content is enough. The second file
    // exists as well but lies outside the folder, so its refusal can come only from its place.
    writeAll(folder + QStringLiteral("/Club.ACF"), "x");
    writeAll(rig.dir.path() + QStringLiteral("/Elsewhere.ACF"), "x");
    open().showSection(Options::StartFile);
    EXPECT_EQ(window->Text2->text(), QStringLiteral("Running.ACF"));

    rig.prompter.files = {folder + QStringLiteral("/Club.ACF")};
    window->SelectStartup->click();
    // The ini file stores the bare file name, while the box shows the full path.
    EXPECT_EQ(ini(QStringLiteral("StartupConfig"), QStringLiteral("File")), QStringLiteral("Club.ACF"));
    EXPECT_EQ(window->Text2->text(), folder + QStringLiteral("/Club.ACF"));
    EXPECT_EQ(show.showFilePath, QStringLiteral("Running.ACF"));
    EXPECT_EQ(show.showName, QStringLiteral("Running"));

    // Outside Configurations, missing, or cancelled: refused, nothing changes.
    for (const std::optional<QString> &chosen :
         {std::optional<QString>(rig.dir.path() + QStringLiteral("/Elsewhere.ACF")),
          std::optional<QString>(folder + QStringLiteral("/Gone.ACF")), std::optional<QString>()}) {
        // An entry without a value stands for a cancelled file dialog.
        rig.prompter.files = {chosen};
        window->SelectStartup->click();
        EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral(" File Not Valid"));
        EXPECT_EQ(ini(QStringLiteral("StartupConfig"), QStringLiteral("File")), QStringLiteral("Club.ACF"));
    }
}

TEST_F(OptionsWindow, PresetEmbeddingOptionFollowsRuzIni)
{
    open().showSection(Options::StartFile);
    EXPECT_TRUE(window->optEmbedPresets[0]->isChecked());
    window->optEmbedPresets[1]->click();
    EXPECT_EQ(miscGlobalFunctions::getPresetEmbedMode(ruzIni()), 1);
    // A second window has to show the choice, so it must come from the ini file and not from the
    // state of the first one.
    open().showSection(Options::StartFile);
    EXPECT_TRUE(window->optEmbedPresets[1]->isChecked());
}

TEST(OptionsRules, UniverseTextHasFourDigits)
{
    // Numbers are rounded to whole ones and padded to four digits. A half goes up, so "2.5" gives
    // 3 and not the even 2. The sign stands before the padding ("-7" gives "-0007"), longer
    // numbers are not cut, and texts without a number come back unchanged.
    const std::pair<const char *, const char *> table[] = {
        {"1", "0001"}, {"12", "0012"}, {"123", "0123"}, {"12345", "12345"}, {"abc", "abc"}, {"", ""},
        {"2.5", "0003"}, {"-7", "-0007"},
        // Beyond the range of a 64-bit whole number, still the number typed.
        {"9.3e18", "9300000000000000000"}, {"1e20", "100000000000000000000"}, {"-1e20", "-100000000000000000000"}};
    for (const auto &[typed, written] : table)
        EXPECT_EQ(OptionsRules::universeText(QLatin1String(typed)), QLatin1String(written)) << typed;
}

} // namespace
