// The light goes on around the operator: Art-Net stored as on sends from start-up without a click,
// the frame clock runs while the load dialog is open, and a show that fails to load (or a cancelled
// dialog) leaves the frames going out. The clock has a thread of its own: frames go out while a
// window paints, and a pause of the clock holds there too.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "engine/ArtNetOutput.h"
#include "engine/DeviceArrivalHandler.h"
#include "pages/SequencePages.h"
#include "platform/ThreadPriority.h"
#include <QEventLoop>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <thread>

namespace
{

const QString ArtNetNotice = QStringLiteral("ArtNet Output Device Detected and Enabled");

class FrameClockAround : public StartupRig
{
protected:
    void startWithArtNet()
    {
        writeRuzIni("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
        start();
        // The button pages' window loads once the loop runs; the first tick of its hold timer
        // restores the buttons and starts Art-Net.
        QCoreApplication::processEvents();
        console->find<SequencePages>()->ports().triggers().buttonTimer_Timer();
    }
    FakeDatagramSocket &socket() const
    {
        return dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
    }
    // Packets that go out on n ticks of the clock.
    size_t sentOnTicks(int n)
    {
        const size_t before = socket().sent.size();
        for (int i = 0; i < n; ++i)
            manager().HiResTimer1_Timer();
        return socket().sent.size() - before;
    }
    bool statusShows(const QString &text) const
    {
        const QWidget *window = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
        return main->statusBar()->currentMessage() == text || (window && window->windowTitle() == text);
    }
};

TEST_F(FrameClockAround, ArtNetStoredAsOnSendsFromStartUpWithoutAClick)
{
    startWithArtNet();
    EXPECT_TRUE(console->mainState().artNetEnabled);
    EXPECT_FALSE(prompter.messages().contains(ArtNetNotice));
    EXPECT_TRUE(manager().HiResTimer1().isActive());
    EXPECT_EQ(sentOnTicks(1), 1u);
    EXPECT_EQ(socket().sent.back().address, QStringLiteral("127.0.0.1"));
    // Never in a box, nor over the status line: the main window's title says Art-Net sends.
    QCoreApplication::processEvents();
    EXPECT_FALSE(statusShows(ArtNetNotice));
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

// The show's title stays the playback manager's caption after start-up resumed Art-Net; a
// destination that is no address is still told there.
TEST_F(FrameClockAround, ArtNetResumedAtStartUpLeavesTheShowTitleInThePlaybackManagersCaption)
{
    startDemoWithArtNet();
    ASSERT_TRUE(console->mainState().artNetEnabled);
    QCoreApplication::processEvents();
    const QWidget *window = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    ASSERT_NE(window, nullptr);
    const ShowFileFlows &flows = *console->find<ShowFileFlows>();
    EXPECT_EQ(window->windowTitle(), flows.showTitle(show().showFilePath));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" || Show Name: Demo"))) << window->windowTitle().toStdString();

    ArtNetOutput &artNet = console->find<DmxOutput>()->artNet();
    artNet.stopArtnet();
    artNet.setDestination(QStringLiteral("lights"));
    artNet.resumeArtNet();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Error setting up ArtNet Drivers: ")))
        << window->windowTitle().toStdString();
}

// The interface search finds no USB interface before Art-Net starts: the main window's title then
// follows Art-Net's switch instead of saying there is no output while frames go out.
TEST_F(FrameClockAround, TheTitleSaysArtNetSendsWhileItDoes)
{
    writeRuzIni("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
    start();
    startup->continueAfterPause(); // the search: no USB interface
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral(" No DMX Output "))) << main->windowTitle().toStdString();
    QCoreApplication::processEvents();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore starts Art-Net
    ASSERT_TRUE(console->mainState().artNetEnabled);
    EXPECT_EQ(sentOnTicks(1), 1u);
    EXPECT_TRUE(main->windowTitle().startsWith(QStringLiteral("CalveroDMX Nightclub and Lounge Controller Art-Net Output ")))
        << main->windowTitle().toStdString();
    console->find<DmxOutput>()->artNet().stopArtnet();
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral(" No DMX Output "))) << main->windowTitle().toStdString();
}

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using FrameClockAroundRealClock = FrameClockAround;

TEST_F(FrameClockAroundRealClock, FramesGoOnWhileTheLoadDialogIsOpenAndAfterAShowFailsToLoad)
{
    startWithArtNet();
    writeEmptyShow(root, QStringLiteral("Whole.ACF"));
    const QByteArray whole = readAll(root + QStringLiteral("/Configurations/Whole.ACF"));
    const QString cut = root + QStringLiteral("/Configurations/Cut.ACF");
    writeAll(cut, whole.left(whole.size() / 2));

    // Looks at the frame clock while the open dialog is up.
    using Rig = std::remove_reference_t<decltype(*this)>;
    struct ClockWatch : ScriptedPrompter::Watcher {
        Rig &rig;
        bool clockRanWhileAsked = false;
        size_t sentWhileAsked = 0;
        explicit ClockWatch(Rig &r) : rig(r) {}
        void whileShown(const ScriptedPrompter::Shown &shown) override
        {
            if (shown.kind != QLatin1String("open"))
                return;
            clockRanWhileAsked =
                rig.manager().HiResTimer1().isActive() && rig.manager().HiResTimer1().interval() == 50;
            sentWhileAsked = rig.sentOnTicks(3);
        }
    } watch(*this);
    prompter.watch(&watch);
    prompter.files.push_back(cut);
    console->find<ShowFileFlows>()->LOADCONFIG_Click();
    EXPECT_TRUE(watch.clockRanWhileAsked);
    EXPECT_EQ(watch.sentWhileAsked, 3u);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error loading Configuration File ")))
        << prompter.lastMessage().toStdString();
    EXPECT_TRUE(manager().HiResTimer1().isActive());
    EXPECT_EQ(sentOnTicks(2), 2u);

    // The same file named directly, and a random one.
    writeAll(root + QStringLiteral("/Configurations/Noise.ACF"), QByteArray(3000, '\x5a'));
    for (const QString &name : {cut, root + QStringLiteral("/Configurations/Noise.ACF")}) {
        prompter.shown.clear();
        console->find<ShowFileFlows>()->loadTheConfiguration(false, name);
        EXPECT_FALSE(show().showLoadSucceeded);
        EXPECT_EQ(prompter.messages().size(), 1) << name.toStdString();
        EXPECT_TRUE(manager().HiResTimer1().isActive()) << name.toStdString();
        EXPECT_EQ(sentOnTicks(2), 2u);
    }

    // A cancelled dialog: no error, the clock never stopped.
    prompter.shown.clear();
    prompter.files.push_back(std::nullopt);
    console->find<ShowFileFlows>()->LOADCONFIG_Click();
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(watch.clockRanWhileAsked);
    EXPECT_TRUE(manager().HiResTimer1().isActive());

    // And a good show loads with the clock running after it.
    prompter.files.push_back(root + QStringLiteral("/Configurations/Whole.ACF"));
    console->find<ShowFileFlows>()->LOADCONFIG_Click();
    EXPECT_TRUE(show().showLoadSucceeded) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(manager().HiResTimer1().isActive());
    EXPECT_EQ(sentOnTicks(1), 1u);
    prompter.watch(nullptr);
}

// A window whose painting takes a third of a second: a software-rendered 3D view, a display server
// holding the paint up.
class SlowWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ++paints;
    }
};

// Runs the event loop until the window painted once more.
void waitForPaint(SlowWindow &window)
{
    const int before = window.paints;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (window.paints > before)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows a slow window and paints it once more: the packets sent before that held paint (those after
// it went out while it held the user-interface thread).
size_t sentBeforeAHeldPaint(const FakeDatagramSocket &socket)
{
    SlowWindow window;
    window.resize(60, 60);
    window.show();
    waitForPaint(window);
    const size_t before = socket.sent.size();
    window.update();
    waitForPaint(window);
    return before;
}

TEST_F(FrameClockAroundRealClock, FramesGoOutWhileAWindowPaints)
{
    startWithArtNet();
    const size_t before = sentBeforeAHeldPaint(socket());
    // 300 ms at 50 Hz: six frames, had the clock been free the whole time.
    EXPECT_GE(socket().sent.size() - before, 3u);
}

// A running crossfade across the same held paint: every frame that goes out meanwhile carries new
// levels (the fade keeps its time), not the last frame again.
TEST_F(FrameClockAroundRealClock, AFadeKeepsItsTimeWhileAWindowPaints)
{
    startWithArtNet();
    manager().HiResTimer1().setInterval(20);
    crossfade::patchFourChannelFixtures(show());
    crossfade::startCrossfade(manager(), show(), 1, 1, 8);
    const size_t before = sentBeforeAHeldPaint(socket());
    const std::vector<FakeDatagramSocket::Sent> &sent = socket().sent;
    ASSERT_GE(sent.size() - before, 5u) << "300 ms at 50 Hz";
    // Art-Net's levels follow its 18-byte header; the fade turns once a second, and at its turn one
    // frame may equal the one before.
    int repeated = 0;
    for (size_t i = before + 1; i < sent.size(); ++i)
        repeated += sent[i].datagram.mid(18, 8) == sent[i - 1].datagram.mid(18, 8);
    EXPECT_LE(repeated, 1) << "of " << sent.size() - before << " frames";
}

// A device plugged in pauses the clock until the interfaces were searched again (four seconds later):
// no frame goes out meanwhile, though this thread is idle and the engine lock free.
TEST_F(FrameClockAroundRealClock, APauseOfTheClockHoldsWhileTheEventLoopIsIdle)
{
    startWithArtNet();
    DmxOutput &output = *console->find<DmxOutput>();
    const auto idle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle(150);
    const size_t running = socket().sent.size();
    EXPECT_GE(running, 1u);
    output.arrivals().deviceArrived();
    idle(200);
    EXPECT_EQ(socket().sent.size(), running);
    output.arrivals().settled();
    idle(200);
    EXPECT_GE(socket().sent.size() - running, 1u);
}

// At 50 Hz with nothing changing the user-interface thread sleeps between the slow checks (a second
// and more apart); with a crossfade running it is woken once per display frame, every other frame,
// not on every frame.
TEST_F(FrameClockAroundRealClock, TheUserInterfaceThreadIsWokenOnlyForWhatTheScreenShows)
{
    startWithArtNet();
    manager().HiResTimer1().setInterval(20);
    const auto framesShown = [this](int ms) {
        const QSignalSpy shown(&manager().ticks(), &PlaybackTicks::frameSent);
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return shown.count();
    };
    framesShown(100);
    EXPECT_LE(framesShown(500), 1) << "25 frames, nothing changing";

    crossfade::patchFourChannelFixtures(show());
    crossfade::startCrossfade(manager(), show(), 1, 1, 8);
    const int shown = framesShown(500);
    EXPECT_GE(shown, 5);
    EXPECT_LE(shown, 16) << "25 frames, every one changed";
}

} // namespace

// The clock ticks on the user-interface thread: start-up asks for it to go before ordinary programs,
// and gets it where the system grants a thread that priority.
TEST_F(FrameClockAround, StartUpRaisesTheClocksThreadWhereTheSystemGrantsIt)
{
    bool granted = false;
    std::thread([&] { granted = ThreadPriority::raiseCallingThread(ThreadPriority::FrameClockNice); }).join();
    startWithArtNet();
    if (granted)
        EXPECT_EQ(ThreadPriority::callingThreadNice(), ThreadPriority::FrameClockNice);
    else
        EXPECT_GT(ThreadPriority::callingThreadNice(), ThreadPriority::FrameClockNice);
}
