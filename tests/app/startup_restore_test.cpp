// The start-up restore of the buttons that ran at the last exit, in the running console: its first
// hold tick starts it from the event loop, each page's build and each press goes as an event of its
// own, so the frame clock's frames go on from the first one (a page is built as window work), a press
// from the web remote that comes meanwhile is answered at once, and the page on show at the end has
// its buttons shown, the running ones with their on face.
#include "StartupRig.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/FrameClock.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/WebHttpClient.h"
#include "triggers/WebRemote.h"
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <thread>

namespace
{

class StartupRestoreRig : public StartupRig
{
protected:
    // The restore is started by the pages window's own hold timer and goes on an event at a time:
    // these tests follow it through the event loop, so the rig leaves the console's timers running.
    StartupRestoreRig() { realTimers = true; }

    QString pageFolder(const QString &page) const { return root + QStringLiteral("/Sequences/Club/") + page + QLatin1Char('/'); }

    // Page 1 holds "A" and "B", page 2 "C" and "D", page 3 "E" and "F"; status: shortcutsStatus.ini as
    // the last run left it. ruzExtra: more of ruz.ini.
    void prepare(const QByteArray &status, const QByteArray &ruzExtra = {})
    {
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n" + ruzExtra);
        const std::pair<const char *, const char *> looks[] = {{"Page 1", "A"}, {"Page 1", "B"}, {"Page 2", "C"},
                                                               {"Page 2", "D"}, {"Page 3", "E"}, {"Page 3", "F"}};
        for (const auto &[page, look] : looks) {
            ASSERT_TRUE(QDir().mkpath(pageFolder(QLatin1String(page))));
            ASSERT_NO_FATAL_FAILURE(writeBlankLook(pageFolder(QLatin1String(page)), QLatin1String(look)));
        }
        writeAll(root + QStringLiteral("/Sequences/Club/shortcutsStatus.ini"), status);
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }
    ButtonPresses &presses() const { return console->find<ShortcutTriggers>()->presses(); }
    frmSequenceShortcuts &window() const { return *main->findChild<frmSequenceShortcuts *>(); }
    bool runs(const QString &page, const QString &look) const
    {
        return console->hooks().get<PagePlaybackView>().runningPlayback(pageFolder(page) + look) > 0;
    }

    // Runs the event loop from the console's start until its restore has ended (the pages window
    // loads, its hold timer ticks and the restore goes on by itself; the first restore sets firstLoad
    // as it ends); false when it did not end.
    bool runUntilRestored()
    {
        QEventLoop loop;
        QTimer check;
        check.callOnTimeout([&] {
            if (presses().firstLoad)
                loop.quit();
        });
        check.start(10);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a guard only
        loop.exec();
        return presses().firstLoad;
    }

    // The shown page's buttons as the operator sees them: each shown, and the running ones (by name)
    // with their on face, the others with their off face.
    void expectShownPage(const QString &page, const QStringList &running)
    {
        ASSERT_EQ(pages().currentPage, page);
        ASSERT_GE(pages().currentPageButtonCount, 2);
        for (int i = 1; i <= pages().currentPageButtonCount; ++i) {
            const PageButtonState &b = pages().button(i);
            SCOPED_TRACE(b.name.toStdString());
            EXPECT_TRUE(window().cmdSequence(i)->isVisibleTo(&window()));
            EXPECT_EQ(b.picture.kind, running.contains(b.name) ? ButtonPicture::On : ButtonPicture::Off);
        }
    }
};

// Buttons saved as on on two pages: after the restore the first page is on show as the operator sees
// it, its buttons shown and the running one with its on face.
class StartupRestoreTest : public StartupRestoreRig
{
};

TEST_F(StartupRestoreTest, TheShownPageShowsItsButtonsWithTheRunningOnesOn)
{
    ASSERT_NO_FATAL_FAILURE(prepare("[A]\r\nPage 1=on\r\n[C]\r\nPage 2=on\r\n[D]\r\nPage 2=on\r\n"));
    start();
    ASSERT_TRUE(runUntilRestored());
    EXPECT_TRUE(runs(QStringLiteral("Page 1"), QStringLiteral("A")));
    EXPECT_TRUE(runs(QStringLiteral("Page 2"), QStringLiteral("C")));
    EXPECT_TRUE(runs(QStringLiteral("Page 2"), QStringLiteral("D")));
    EXPECT_FALSE(runs(QStringLiteral("Page 1"), QStringLiteral("B")));
    expectShownPage(QStringLiteral("Page 1"), {QStringLiteral("A")});
}

// On the frame clock's own thread, judged by the wall clock: each page build made slow (150 ms, seven
// frames of 20 ms) costs the light no frame, since the restore builds its pages as window work; and a
// remote press sent while the first page is being built is answered before the restore has ended, on
// the page it names, which stays on show once the restore is done.
class StartupRestoreRealClock : public StartupRestoreRig
{
};

TEST_F(StartupRestoreRealClock, TheClockRunsOnAndARemotePressIsAnsweredWhileTheRestoreGoes)
{
    const int port = WebHttpClient::freePort();
    ASSERT_NO_FATAL_FAILURE(prepare("[A]\r\nPage 1=on\r\n[B]\r\nPage 1=on\r\n[C]\r\nPage 2=on\r\n[E]\r\nPage 3=on\r\n",
                                    QStringLiteral("[Webserver]\r\nEnabled=True\r\nPort=%1\r\n").arg(port).toLatin1()));
    build();
    dynamic_cast<WebRemote &>(console->hooks().get<WebRemotePort>()).setListenAddress(QHostAddress::LocalHost);
    startup->Form_Load();
    manager().HiResTimer1().setInterval(20);
    ASSERT_TRUE(manager().HiResTimer1().isActive());

    // The phone is connected before the restore; it presses F on page 3 once the restore builds a page.
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, quint16(port));
    QByteArray answer;
    bool answeredWhileRestoring = false;
    QObject::connect(&phone, &QTcpSocket::readyRead, &phone, [&] {
        if (answer.isEmpty())
            answeredWhileRestoring = presses().restoreRunning();
        answer += phone.readAll();
    });
    int slowBuilds = 0;
    bool sent = false;
    long long givenUpBefore = -1;
    QObject::connect(&pages(), &SequencePages::layoutChanged, &phone, [&] {
        if (!pages().restoringStartup)
            return;
        if (givenUpBefore < 0)
            givenUpBefore = manager().HiResTimer1().framesGivenUp();
        ++slowBuilds;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (!sent && phone.state() == QAbstractSocket::ConnectedState) {
            sent = true;
            phone.write("POST /cgi/ButtonClick.asp?PageID=3&ButtonID=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "X-Calvero-Remote: press\r\nContent-Length: 0\r\n\r\n");
            phone.flush();
        }
    });
    ASSERT_TRUE(runUntilRestored());
    const long long givenUp = manager().HiResTimer1().framesGivenUp() - givenUpBefore;

    ASSERT_TRUE(sent) << "the phone pressed during the restore";
    EXPECT_GE(slowBuilds, 3) << "the restore built each page";
    EXPECT_LE(givenUp, 1) << "frames given up while the restore built its pages";
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("sCaption: \"F\", bIsOn: true")) << answer.toStdString();
    EXPECT_TRUE(answeredWhileRestoring) << "the press waited for the whole restore";
    for (const auto &[page, look] : {std::pair{"Page 1", "A"}, std::pair{"Page 1", "B"}, std::pair{"Page 2", "C"},
                                     std::pair{"Page 3", "E"}, std::pair{"Page 3", "F"}})
        EXPECT_TRUE(runs(QLatin1String(page), QLatin1String(look))) << page << ' ' << look;
    EXPECT_FALSE(runs(QStringLiteral("Page 2"), QStringLiteral("D")));
    // The page the remote showed stays on show, as the operator sees it.
    expectShownPage(QStringLiteral("Page 3"), {QStringLiteral("E"), QStringLiteral("F")});
}

} // namespace
