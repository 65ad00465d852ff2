// The web remote in the running console: presses from its own page, none from another site's, and
// connections that stand idle let go on the console's clock.
#include "StartupRig.h"
#include "SourcePaths.h"
#include "common/PeakMemory.h"
#include "engine/SequenceFile.h"
#include "pages/PagePorts.h"
#include "triggers/WebHttpClient.h"
#include "triggers/WebRemote.h"
#include "triggers/clsWebServer.h"
#include "triggers/frmWebServer.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class WebRemoteStartupTest : public StartupRig
{
protected:
    int port = WebHttpClient::freePort();

    void SetUp() override
    {
        StartupRig::SetUp();
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni(QStringLiteral("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n"
                                   "[Webserver]\r\nEnabled=True\r\nPort=%1\r\n")
                        .arg(port)
                        .toLatin1());
        const QString page = root + QStringLiteral("/Sequences/Club/Page 1/");
        QDir().mkpath(page);
        QString error;
        ASSERT_TRUE(SequenceFile::blank(2, 1).write(page + QStringLiteral("Intro.ASQ"), &error)) << error.toStdString();
        const QString second = root + QStringLiteral("/Sequences/Club/Page 2/");
        QDir().mkpath(second);
        writeBlankLook(second, QStringLiteral("Outro"));
        manualTime = fixedTime();
        build();
        // Only this computer reaches the remote under test.
        remote().setListenAddress(QHostAddress::LocalHost);
        startup->Form_Load();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        ASSERT_EQ(remote().getPort(), port);
    }
    WebRemote &remote() const { return dynamic_cast<WebRemote &>(console->hooks().get<WebRemotePort>()); }
    QByteArray press(const QByteArray &extraFields) const
    {
        return "POST /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click HTTP/1.1\r\nHost: 127.0.0.1:" +
               QByteArray::number(port) + "\r\nX-Calvero-Remote: press\r\n" + extraFields + "\r\n";
    }
};

TEST_F(WebRemoteStartupTest, ThePressesOfAnotherSiteAreRefusedAndIdlePhonesLetGo)
{
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port));
    phone.send(press("Origin: http://shop.example\r\n"));
    EXPECT_EQ(phone.answer().statusLine, "HTTP/1.1 403 Forbidden");
    const PagePlaybackView &playbacks = console->hooks().get<PagePlaybackView>();
    const QString intro = root + QStringLiteral("/Sequences/Club/Page 1/Intro");
    EXPECT_EQ(playbacks.runningPlayback(intro), 0);

    phone.send(press("Referer: http://127.0.0.1:" + QByteArray::number(port) + "/Index.htm\r\n"));
    const WebAnswer pressed = phone.answer();
    EXPECT_EQ(pressed.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(pressed.body.contains("sCaption: \"Intro\", bIsOn: true")) << pressed.body.toStdString();
    EXPECT_GT(playbacks.runningPlayback(intro), 0);
    EXPECT_TRUE(prompter.messages().isEmpty());

    // Half a minute without a word: the place is free again.
    frmWebServer &host = *remote().theWebServer()->host();
    console->clock().advance(WebLimits().idleMs - 1);
    host.closeStaleClients();
    EXPECT_EQ(host.clientCount(), 1);
    console->clock().advance(1);
    host.closeStaleClients();
    EXPECT_TRUE(phone.closedByServer());
    EXPECT_EQ(host.clientCount(), 0);
}

// The phone hears of its press in the turn of the loop that carried it out, not after everything the
// press set off for later turns.
TEST_F(WebRemoteStartupTest, APressIsAnsweredInTheTurnThatCarriesItOut)
{
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port));
    const PagePlaybackView &playbacks = console->hooks().get<PagePlaybackView>();
    const QString intro = root + QStringLiteral("/Sequences/Club/Page 1/Intro");
    phone.send(press({}));
    QTimer wake; // a turn of the loop that finds nothing to do still ends
    wake.start(20);
    for (int turn = 0; turn < 500 && playbacks.runningPlayback(intro) == 0; ++turn)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_GT(playbacks.runningPlayback(intro), 0);
    // Read past the client's own buffering: what the console's side has handed to the system.
    char first[12] = {};
    const ssize_t arrived = ::recv(int(phone.socket.socketDescriptor()), first, sizeof first, MSG_PEEK | MSG_DONTWAIT);
    EXPECT_EQ(QByteArray(first, int(std::max<ssize_t>(arrived, 0))), "HTTP/1.1 200") << "the answer waited for a later turn";
    EXPECT_TRUE(phone.answer().body.contains("sCaption: \"Intro\", bIsOn: true"));
}

// A page switch reads again only the page folders that changed since the remote read them: what the
// model was told of a page left alone stays (a button's lock, which nothing in the console sets),
// every button reads as it runs now, and a look saved into a page is found.
TEST_F(WebRemoteStartupTest, APageSwitchReadsOnlyTheFoldersThatChanged)
{
    // Folders written a minute ago: a stamp taken right after a change is not trusted.
    for (const char *page : {"Page 1", "Page 2"}) {
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(root + "/Sequences/Club/" + page).constData(), times, 0), 0);
    }
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port));
    const auto document = [&] { return QString::fromUtf8(phone.get("/cgi/getdata.asp").body); };
    const auto entry = [](int page, int button, const char *caption, bool on, bool locked) {
        return QStringLiteral("{sPageID: \"%1\", sButtonID: \"%2\", sCaption: \"%3\", bIsOn: %4, bIsLocked: %5")
            .arg(page)
            .arg(button)
            .arg(QLatin1String(caption), on ? QStringLiteral("true") : QStringLiteral("false"),
                 locked ? QStringLiteral("true") : QStringLiteral("false"));
    };
    const auto listed = [](int page, int button, const char *caption) {
        return QStringLiteral("{sPageID: \"%1\", sButtonID: \"%2\", sCaption: \"%3\"").arg(page).arg(button).arg(QLatin1String(caption));
    };
    const auto press = [&](const char *page) {
        return phone.press(QByteArray("/cgi/ButtonClick.asp?PageID=") + page + "&ButtonID=1").statusLine;
    };
    ASSERT_EQ(press("2"), "HTTP/1.1 200 OK");
    ASSERT_EQ(press("1"), "HTTP/1.1 200 OK");
    remote().theWebServer()->Pages(QStringLiteral("1"))->Buttons(QStringLiteral("1"))->setIsLocked(true);

    ASSERT_EQ(press("2"), "HTTP/1.1 200 OK");
    ASSERT_EQ(console->find<SequencePages>()->currentPageIndex, 2);
    QString shown = document();
    EXPECT_TRUE(shown.contains(entry(1, 1, "Intro", true, true))) << shown.toStdString();

    writeBlankLook(clubPageFolder(), QStringLiteral("Zed"));
    ASSERT_EQ(press("1"), "HTTP/1.1 200 OK");
    shown = document();
    EXPECT_TRUE(shown.contains(listed(1, 1, "Intro"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(entry(1, 2, "Zed", false, false))) << shown.toStdString();
}

// A body whose end only its coding or one of two lengths tells: what it carries is never read as a
// request, so a press hidden in it presses nothing.
TEST_F(WebRemoteStartupTest, APressInsideABodyOfUnknownEndPressesNothing)
{
    const QByteArray hidden = press({});
    const QByteArray chunk = QByteArray::number(hidden.size(), 16) + "\r\n" + hidden + "\r\n0\r\n\r\n";
    const QByteArray heads[] = {
        "POST /Index.htm HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk,
        "POST /Index.htm HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: " + QByteArray::number(hidden.size()) +
            "\r\n\r\n" + hidden,
    };
    const PagePlaybackView &playbacks = console->hooks().get<PagePlaybackView>();
    const QString intro = root + QStringLiteral("/Sequences/Club/Page 1/Intro");
    for (const QByteArray &request : heads) {
        WebHttpClient phone;
        ASSERT_TRUE(phone.connectTo(port));
        phone.send(request);
        EXPECT_EQ(phone.answer().statusLine, "HTTP/1.1 400 Bad Request") << request.toStdString();
        EXPECT_TRUE(phone.closedByServer());
        EXPECT_EQ(playbacks.runningPlayback(intro), 0) << request.toStdString();
    }
}

// The remote's port held by another program: the pages window's load and its reopen after the show
// load both try to start the remote, and the operator is told of the failure once.
class WebRemoteTakenPortTest : public StartupRig
{
};

TEST_F(WebRemoteTakenPortTest, AStartFailureIsToldOnce)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
    writeEmptyShow(root, QStringLiteral("Club.ACF"));
    writeRuzIni(QStringLiteral("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n"
                               "[Webserver]\r\nEnabled=True\r\nPort=%1\r\n")
                    .arg(holder.serverPort())
                    .toLatin1());
    manualTime = fixedTime();
    build();
    auto &remote = dynamic_cast<WebRemote &>(console->hooks().get<WebRemotePort>());
    remote.setListenAddress(QHostAddress::LocalHost);
    startup->Form_Load();
    startup->continueAfterPause();
    ASSERT_EQ(startup->state(), MainStartup::State::Running);
    EXPECT_EQ(remote.getPort(), 0);
    const QStringList told = prompter.messages().filter(WebRemote::StartError);
    EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace
{
// A client that sends pipelined requests as fast as the system takes them and never reads: a plain
// socket, so that nothing on this side of the connection holds what it sends.
struct Flooder {
    int fd = -1;
    QByteArray burst;
    qsizetype at = 0;
    explicit Flooder(int port, const QByteArray &request)
    {
        for (int i = 0; i < 200; ++i)
            burst += request;
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(quint16(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
            ::close(fd);
            fd = -1;
            return;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ~Flooder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    void send()
    {
        for (;;) {
            const ssize_t sent = ::send(fd, burst.constData() + at, size_t(burst.size() - at), MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            at = (at + sent) % burst.size();
        }
    }
};
} // namespace

// 16 clients that send request after request and never read: the console's memory grows by no more
// than what the server bounds each client to.
TEST_F(WebRemoteStartupTest, SixteenClientsThatNeverReadLeaveTheMemoryWithinTheBound)
{
    const QByteArray requests[] = {"GET /CGI/GETDATA.ASP HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
                                   "GET /Index.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"};
    QDir().mkpath(root + QStringLiteral("/Web"));
    writeAll(root + QStringLiteral("/Web/Index.htm"), QByteArray(20'000, 'x'));
    QTest::qWait(50);
    const qint64 before = peakMemory::resident();
    std::vector<std::unique_ptr<Flooder>> clients;
    for (int i = 0; i < 16; ++i) {
        clients.push_back(std::make_unique<Flooder>(port, requests[i % 2]));
        ASSERT_GE(clients.back()->fd, 0);
    }
    QElapsedTimer flooding;
    flooding.start();
    qint64 sent = 0;
    while (flooding.elapsed() < 4000) {
        for (auto &c : clients) {
            const qsizetype was = c->at;
            c->send();
            sent += (c->at - was + c->burst.size()) % c->burst.size();
        }
        QTest::qWait(2);
    }
    const qint64 grown = peakMemory::resident() - before;
    const qint64 bound = 16 * frmWebServer::mostHeldByAClient(WebLimits());
    std::printf("[ figures  ] 16 clients that never read sent at least %lld bytes of requests in 4 s; resident memory "
                "grew by %.1f MB (the server's bound for 16 clients %.1f MB)\n",
                qlonglong(sent), grown / 1048576.0, bound / 1048576.0);
    if (peakMemory::measured) {
        EXPECT_LE(grown, bound + 8 * 1024 * 1024);
    }
    EXPECT_EQ(remote().theWebServer()->clientCount(), 16);
    // And a phone is still served.
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port));
    EXPECT_EQ(phone.get("/cgi/getdata.asp").statusLine, "HTTP/1.1 200 OK");
}

// Every place held by one machine whose 64 connections each asked something: a phone on another
// machine (another loopback address here) connects and presses.
TEST_F(WebRemoteStartupTest, AMachineHoldingEveryPlaceLeavesAPhoneOnAnotherServed)
{
    std::vector<std::unique_ptr<WebHttpClient>> slow;
    for (int i = 0; i < frmWebServer::MaxClients; ++i) {
        slow.push_back(std::make_unique<WebHttpClient>());
        ASSERT_TRUE(slow.back()->connectTo(port));
        ASSERT_EQ(slow.back()->get("/cgi/getdata.asp").statusLine, "HTTP/1.1 200 OK") << i;
    }
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port, QHostAddress(QStringLiteral("127.0.0.2"))));
    phone.send(press({}));
    const WebAnswer pressed = phone.answer();
    EXPECT_EQ(pressed.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(pressed.body.contains("sCaption: \"Intro\", bIsOn: true")) << pressed.body.toStdString();
    EXPECT_EQ(remote().theWebServer()->clientCount(), frmWebServer::MaxClients);
}

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using WebRemoteStartupRealClock = WebRemoteStartupTest;

// Every place held by 64 machines with one connection each (loopback addresses 127.0.0.2 ...
// 127.0.0.65): a phone on a 65th presses within a second, and no answer of the remote may be shown
// in another site's frame.
TEST_F(WebRemoteStartupRealClock, SixtyFourMachinesHoldingAPlaceEachLeaveAPhoneOnAnotherServed)
{
    std::vector<std::unique_ptr<WebHttpClient>> held;
    for (int i = 0; i < frmWebServer::MaxClients; ++i) {
        held.push_back(std::make_unique<WebHttpClient>());
        ASSERT_TRUE(held.back()->connectTo(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i))));
        const WebAnswer page = held.back()->get("/cgi/getdata.asp");
        ASSERT_EQ(page.statusLine, "HTTP/1.1 200 OK") << i;
        EXPECT_EQ(page.header("X-Frame-Options"), "DENY");
        EXPECT_EQ(page.header("Content-Security-Policy"), "frame-ancestors 'none'");
    }
    QElapsedTimer took;
    took.start();
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port, QHostAddress(QStringLiteral("127.0.0.66"))));
    phone.send(press({}));
    const WebAnswer pressed = phone.answer();
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(pressed.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(pressed.body.contains("sCaption: \"Intro\", bIsOn: true")) << pressed.body.toStdString();
    EXPECT_EQ(phone.get("/").header("X-Frame-Options"), "DENY");
    EXPECT_EQ(remote().theWebServer()->clientCount(), frmWebServer::MaxClients);
}

// A data root seeded by the first remote pages: the remote.js left as it shipped is replaced by the
// one that presses as the console asks; one edited by hand is kept, and its presses (the old way)
// are answered with why, which the page shows.
class WebRemoteOldPagesTest : public StartupRig
{
protected:
    QString oldScript() const { return QStringLiteral(CALVERO_TEST_DATA_DIR "/web/remote-first.js"); }
    QString remoteJs() const { return root + QStringLiteral("/Web/remote.js"); }
};

TEST_F(WebRemoteOldPagesTest, TheShippedOldPageIsReplacedAndAnEditedOneIsAnsweredWhy)
{
    const QByteArray first = readAll(oldScript());
    const QByteArray now = readAll(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Web/remote.js"));
    ASSERT_FALSE(first.isEmpty());
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "as shipped");
        const QByteArray before = edited ? "// the club's own colours\n" + first : first;
        writeAll(remoteJs(), before);
        build();
        EXPECT_EQ(readAll(remoteJs()), edited ? before : now);
        TearDown();
    }
    // The old way of pressing, from the edited page.
    const int port = WebHttpClient::freePort();
    writeEmptyShow(root, QStringLiteral("Club.ACF"));
    writeRuzIni(QStringLiteral("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n"
                               "[Webserver]\r\nEnabled=True\r\nPort=%1\r\n")
                    .arg(port)
                    .toLatin1());
    QDir().mkpath(clubPageFolder());
    writeBlankLook(clubPageFolder(), QStringLiteral("Intro"));
    manualTime = fixedTime();
    build();
    dynamic_cast<WebRemote &>(console->hooks().get<WebRemotePort>()).setListenAddress(QHostAddress::LocalHost);
    startup->Form_Load();
    startup->continueAfterPause();
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port));
    const WebAnswer refused = phone.get("/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click");
    EXPECT_EQ(refused.statusLine, "HTTP/1.1 405 Method Not Allowed");
    EXPECT_TRUE(refused.body.contains("reload the page")) << refused.body.toStdString();
    EXPECT_TRUE(prompter.messages().isEmpty());
}
