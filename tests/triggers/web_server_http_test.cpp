// The web remote's server over raw HTTP on 127.0.0.1: files of the Web folder, the command paths,
// buffering, limits and paths that try to leave the folder.
#include "common/LogCapture.h"
#include "common/TestFiles.h"
#include "platform/ConsoleClock.h"
#include "triggers/WebHttpClient.h"
#include "triggers/clsWebServer.h"
#include "triggers/frmWebServer.h"
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const QByteArray IndexPage = "<html><body>remote</body></html>";
const QByteArray Secret = "[Secret]\r\nkey=do not serve\r\n";

struct WebServerTest : ::testing::Test {
    QTemporaryDir dir;
    ConsoleClock clock;
    clsWebServer server{clock};
    int port = 0;
    QStringList presses;
    QString pressFailure;

    QString web(const QString &name) const { return dir.filePath(QStringLiteral("Web/") + name); }
    void SetUp() override
    {
        writeAll(dir.filePath(QStringLiteral("ruz.ini")), Secret);
        writeAll(web(QStringLiteral("Index.htm")), IndexPage);
        writeAll(web(QStringLiteral("Sub/index.HTM")), "sub page");
        writeAll(web(QStringLiteral("remote.css")), "body{}");
        writeAll(web(QStringLiteral("remote.js")), "let x;");
        QDir().mkpath(web(QStringLiteral("Empty")));
        QFile::link(dir.filePath(QStringLiteral("ruz.ini")), web(QStringLiteral("link.htm")));
        clock.useManualTime(QDateTime(QDate(2026, 3, 4), QTime(20, 0, 0), Qt::UTC));
        server.setListenAddress(QHostAddress::LocalHost);
        server.setButtonPressed([this](const QString &page, const QString &button, const QString &action) {
            presses << page + QLatin1Char('|') + button + QLatin1Char('|') + action;
            return pressFailure;
        });
        port = WebHttpClient::freePort();
        QString error;
        ASSERT_TRUE(server.StartServer(dir.filePath(QStringLiteral("Web/")), port, &error)) << error.toStdString();
        ASSERT_EQ(server.getThePort(), port);
    }
    std::unique_ptr<WebHttpClient> client()
    {
        auto c = std::make_unique<WebHttpClient>();
        EXPECT_TRUE(c->connectTo(port));
        return c;
    }
};
} // namespace

TEST_F(WebServerTest, ServesFilesAndKeepsTheConnectionOpen)
{
    auto c = client();
    const WebAnswer index = c->get("/");
    EXPECT_EQ(index.head, QByteArray("HTTP/1.1 200 OK\r\n"
                                     "Date: Wed, 04 Mar 2026 20:00:00 GMT\r\n"
                                     "Server: Calvero web remote\r\n"
                                     "Content-Length: 32\r\n"
                                     "Content-Type: text/html\r\n"
                                     "Expires: Thu, 05 Mar 2026 20:00:00 GMT\r\n"
                                     "Cache-control: private\r\n"
                                     "X-Frame-Options: DENY\r\n"
                                     "Content-Security-Policy: frame-ancestors 'none'\r\n\r\n"));
    EXPECT_EQ(index.body, IndexPage);

    const struct {
        QByteArray target, status, type, body;
    } cases[] = {
        {"/remote.css", "HTTP/1.1 200 OK", "text/css", "body{}"},
        {"/REMOTE.JS", "HTTP/1.1 200 OK", "text/javascript; charset=utf-8", "let x;"},
        {"/Sub", "HTTP/1.1 200 OK", "text/html", "sub page"},
        {"/sub/", "HTTP/1.1 200 OK", "text/html", "sub page"},
        {"/Empty", "HTTP/1.1 404 Not Found", "text/html", ""},
        {"/missing.png", "HTTP/1.1 404 Not Found", "text/html", ""},
    };
    for (const auto &k : cases) {
        const WebAnswer a = c->get(k.target);
        EXPECT_EQ(a.statusLine, k.status) << k.target.toStdString();
        EXPECT_EQ(a.header("Content-Type"), k.type) << k.target.toStdString();
        EXPECT_EQ(a.body, k.body) << k.target.toStdString();
        EXPECT_EQ(a.header("Content-Length"), QByteArray::number(k.body.size())) << k.target.toStdString();
    }
    const WebAnswer missing = c->get("/missing.png");
    EXPECT_EQ(missing.header("Expires"), missing.header("Date"));

    const WebAnswer head = c->get("/", "HEAD");
    EXPECT_EQ(head.header("Content-Length"), "32");
    EXPECT_EQ(c->get("/").body, IndexPage); // nothing of a body followed the HEAD answer
    EXPECT_TRUE(c->pending().isEmpty());
}

TEST_F(WebServerTest, CommandPaths)
{
    server.setPageTitle(QStringLiteral("Show"));
    server.AddPage(QStringLiteral("1"))->setName(QStringLiteral("Early"));
    auto c = client();
    const WebAnswer data = c->get("/cgi/getdata.asp");
    EXPECT_EQ(data.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(QString::fromUtf8(data.body), server.pageDocument());
    EXPECT_EQ(data.header("Expires"), "Wed, 04 Mar 2026 19:59:00 GMT");

    EXPECT_EQ(c->get("/CGI/other.asp").body, "{ bSuccess: false, sErrorMsg: 'Unknown URL: /CGI/other.asp' }");
    EXPECT_EQ(c->get("/CGI//Dir/it's.asp").body, "{ bSuccess: false, sErrorMsg: 'Unknown URL: /CGI/Dir/it\\'s.asp' }");

    const WebAnswer pressed = c->press("/CGI/ButtonClick.asp?PageID=2&ButtonID=3&ButtonAction=click");
    EXPECT_EQ(presses, QStringList{QStringLiteral("2|3|click")});
    EXPECT_EQ(QString::fromUtf8(pressed.body), server.pageDocument());

    pressFailure = QStringLiteral("no \"such\" button");
    EXPECT_EQ(c->press("/CGI/BUTTONCLICK.ASP?ButtonID=9").body,
              "{ bSuccess: false, sErrorMsg: \"Internal server error: no \\\"such\\\" button\" }");
    EXPECT_EQ(presses.last(), QStringLiteral("|9|"));
}

TEST_F(WebServerTest, RequestsInPiecesKeepTheirOwnBuffers)
{
    auto one = client();
    auto two = client();
    const QByteArray request = "GET /remote.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int piece = 0; piece < 3; ++piece) {
        one->send(request.mid(piece * 12, 12));
        two->send(QByteArray("GET /Sub HTTP/1.1\r\n").mid(piece * 7, 7));
        EXPECT_TRUE(one->pending().isEmpty());
        EXPECT_TRUE(two->pending().isEmpty());
    }
    one->send(request.mid(36));
    two->send(QByteArray("GET /Sub HTTP/1.1\r\n").mid(21) + "\r\n");
    EXPECT_EQ(one->answer().body, "body{}");
    EXPECT_EQ(two->answer().body, "sub page");
    EXPECT_TRUE(one->pending().isEmpty());
}

TEST_F(WebServerTest, PathsOutOfTheWebFolderAreNotFound)
{
    auto c = client();
    for (const QByteArray &target : {QByteArray("/../ruz.ini"), QByteArray("/%2e%2e/ruz.ini"), QByteArray("//etc/passwd"),
                                    QByteArray("/Index.htm%00.css"), QByteArray("/..%2fruz.ini"), QByteArray("/%5c..%5cruz.ini"),
                                    QByteArray("/Sub/../../ruz.ini"), QByteArray("/link.htm"), QByteArray("/%252e%252e/ruz.ini")}) {
        const WebAnswer a = c->get(target);
        EXPECT_EQ(a.statusLine, "HTTP/1.1 404 Not Found") << target.toStdString();
        EXPECT_TRUE(a.body.isEmpty()) << target.toStdString();
    }
    EXPECT_FALSE(c->pending().contains("do not serve"));
}

TEST_F(WebServerTest, BurstOfBadRequestsLeavesTheServerAnswering)
{
    const QByteArray bad[] = {"GET\r\n\r\n", "GET /../ruz.ini HTTP/1.1\r\n\r\n", "BREW relative HTTP/1.1\r\n\r\n",
                              "\x01\x02\x03\r\n\r\n", "GET /%00 HTTP/1.1\r\n\r\n", "GET /%2e%2e%2fruz.ini HTTP/1.1\r\n\r\n"};
    auto c = client();
    QByteArray burst;
    for (int i = 0; i < 1000; ++i)
        burst += bad[i % std::size(bad)];
    c->send(burst);
    int answered = 0;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray status = c->answer().statusLine;
        answered += status == "HTTP/1.1 400 Bad Request" || status == "HTTP/1.1 404 Not Found";
    }
    EXPECT_EQ(answered, 1000);
    EXPECT_EQ(client()->get("/").body, IndexPage);
}

TEST_F(WebServerTest, OversizedHeadIsCutOff)
{
    auto c = client();
    c->send(QByteArray(1024 * 1024, 'a'));
    EXPECT_TRUE(c->closedByServer());
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.clientCount() == 0; }, WebHttpClient::Patience));
    EXPECT_EQ(client()->get("/").body, IndexPage);
}

TEST_F(WebServerTest, BodyIsReadByItsLengthAndDropped)
{
    auto c = client();
    c->send("POST /remote.css HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel");
    EXPECT_TRUE(c->pending().isEmpty());
    c->send("loGET /Sub HTTP/1.1\r\n\r\n");
    EXPECT_EQ(c->answer().body, "body{}");
    EXPECT_EQ(c->answer().body, "sub page");

    c->send("POST / HTTP/1.1\r\nContent-Length: many\r\n\r\nxyz");
    EXPECT_EQ(c->answer().statusLine, "HTTP/1.1 400 Bad Request");
    EXPECT_TRUE(c->closedByServer());
}

TEST_F(WebServerTest, ClientsAreCountedAndFreed)
{
    std::vector<std::unique_ptr<WebHttpClient>> clients;
    for (int i = 0; i < frmWebServer::MaxClients; ++i)
        clients.push_back(client());
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.clientCount() == frmWebServer::MaxClients; }, WebHttpClient::Patience));
    auto refused = client();
    EXPECT_TRUE(refused->closedByServer());

    clients.front()->socket.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.clientCount() == frmWebServer::MaxClients - 1; },
                                WebHttpClient::Patience));
    EXPECT_EQ(client()->get("/").body, IndexPage);
}

// No answer may be shown in a frame of another site's page: every one, whatever its status, says so
// both ways (the older field and the policy).
TEST_F(WebServerTest, EveryAnswerForbidsFramingTheRemote)
{
    const struct {
        QByteArray request, status;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK"},
        {"HEAD /remote.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK"},
        {"GET /CGI/GETDATA.ASP HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK"},
        {"POST /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 403 Forbidden"},
        {"GET /missing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET /../ruz.ini HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"DELETE / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n", "HTTP/1.1 403 Forbidden"},
        {"nonsense\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"POST / HTTP/1.1\r\nContent-Length: many\r\n\r\n", "HTTP/1.1 400 Bad Request"},
    };
    for (const auto &c : cases) {
        auto one = client();
        one->send(c.request);
        const WebAnswer a = one->answer(c.request.startsWith("HEAD"));
        EXPECT_EQ(a.statusLine, c.status) << c.request.toStdString();
        EXPECT_EQ(a.header("X-Frame-Options"), "DENY") << c.request.toStdString();
        EXPECT_EQ(a.header("Content-Security-Policy"), "frame-ancestors 'none'") << c.request.toStdString();
    }
}

TEST_F(WebServerTest, StartAndStop)
{
    clsWebServer second{clock};
    second.setListenAddress(QHostAddress::LocalHost);
    QString error;
    EXPECT_FALSE(second.StartServer(dir.path(), port, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(second.getThePort(), 0);
    EXPECT_TRUE(second.StopServer()); // stopping what does not run is no failure

    auto c = client();
    EXPECT_TRUE(server.StopServer());
    EXPECT_EQ(server.getThePort(), 0);
    EXPECT_TRUE(c->closedByServer());
    EXPECT_TRUE(second.StartServer(dir.path(), port, &error)) << error.toStdString();
}

TEST_F(WebServerTest, MethodsLineEndsAndEchoedPaths)
{
    auto c = client();
    for (const char *method : {"PUT", "DELETE", "OPTIONS", "TRACE"}) {
        const WebAnswer a = c->get("/remote.css", method);
        EXPECT_EQ(a.statusLine, "HTTP/1.1 405 Method Not Allowed") << method;
        EXPECT_EQ(a.header("Allow"), "GET, HEAD, POST");
        EXPECT_TRUE(a.body.isEmpty());
    }
    EXPECT_EQ(c->get("/remote.css", "POST").body, "body{}");

    // A head in bare line feeds is answered, and so is the request after it.
    c->send("GET /remote.css HTTP/1.1\nHost: 127.0.0.1\n\nGET /Sub HTTP/1.1\r\n\r\n");
    EXPECT_EQ(c->answer().body, "body{}");
    EXPECT_EQ(c->answer().body, "sub page");

    // An unknown command path comes back as text, its markup escaped.
    const WebAnswer echo = c->get("/CGI/%3Cscript%3Ealert(1)%3C/script%3E&x");
    EXPECT_EQ(echo.header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(echo.body, "{ bSuccess: false, sErrorMsg: 'Unknown URL: /CGI/\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\\u0026x' }");
    EXPECT_EQ(c->get("/cgi/getdata.asp").header("Content-Type"), "text/plain; charset=utf-8");
}

TEST_F(WebServerTest, PressesFromAPageOfAnotherSiteAreRefused)
{
    auto c = client();
    const QByteArray press = "POST /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=2 HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                             "\r\nX-Calvero-Remote: press\r\n";
    c->send(press + "Origin: http://evil.example\r\n\r\n");
    const WebAnswer refused = c->answer();
    EXPECT_EQ(refused.statusLine, "HTTP/1.1 403 Forbidden");
    EXPECT_TRUE(refused.body.contains("bSuccess: false"));
    c->send(press + "Referer: http://attacker.example/pwn.html\r\nSec-Fetch-Site: cross-site\r\n\r\n");
    EXPECT_EQ(c->answer().statusLine, "HTTP/1.1 403 Forbidden");
    EXPECT_TRUE(presses.isEmpty());

    // The console's own page (its Referer names the console) and a client naming no page press.
    c->send(press + "Referer: http://127.0.0.1:" + QByteArray::number(port) + "/\r\nSec-Fetch-Site: same-origin\r\n\r\n");
    EXPECT_EQ(c->answer().statusLine, "HTTP/1.1 200 OK");
    c->send(press + "\r\n");
    EXPECT_EQ(c->answer().statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(presses, (QStringList{QStringLiteral("1|2|"), QStringLiteral("1|2|")}));
    // Reading the state from another page stays allowed: it presses nothing.
    c->send("GET /CGI/GETDATA.ASP HTTP/1.1\r\nOrigin: http://evil.example\r\n\r\n");
    EXPECT_EQ(c->answer().statusLine, "HTTP/1.1 200 OK");
}

// Each client's time is measured on the console's clock: idle connections, unfinished heads and
// bodies shorter than announced are closed, a client that keeps talking is not.
TEST_F(WebServerTest, IdleAndUnfinishedClientsAreClosedOnTheConsoleClock)
{
    const WebLimits limits;
    auto idle = client();
    auto head = client();
    auto body = client();
    auto busy = client();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.clientCount() == 4; }, WebHttpClient::Patience));
    head->send("GET /remote.css HTTP/1.1\r\nHost: 127.");
    body->send("POST /remote.css HTTP/1.1\r\nContent-Length: 100\r\n\r\nonly this");
    EXPECT_TRUE(head->pending().isEmpty());
    QTest::qWait(20);

    clock.advance(limits.incompleteMs - 1);
    server.host()->closeStaleClients();
    EXPECT_EQ(server.clientCount(), 4);
    EXPECT_EQ(busy->get("/remote.css").body, "body{}");
    clock.advance(1);
    server.host()->closeStaleClients();
    EXPECT_TRUE(head->closedByServer());
    EXPECT_TRUE(body->closedByServer());
    EXPECT_EQ(server.clientCount(), 2);

    clock.advance(limits.idleMs - limits.incompleteMs);
    server.host()->closeStaleClients();
    EXPECT_TRUE(idle->closedByServer());
    EXPECT_EQ(server.clientCount(), 1); // busy asked a minute fraction ago
    clock.advance(limits.incompleteMs);
    server.host()->closeStaleClients();
    EXPECT_TRUE(busy->closedByServer());
    EXPECT_EQ(server.clientCount(), 0);
}

namespace {
// A server on real time with short limits, so that a test sees them act without long waits.
struct ShortLimitsTest : WebServerTest {
    static constexpr qint64 IdleMs = 400, IncompleteMs = 200;
    ConsoleClock realTime;
    clsWebServer quick{realTime};
    int quickPort = 0;
    void SetUp() override
    {
        WebServerTest::SetUp();
        WebLimits limits;
        limits.idleMs = IdleMs;
        limits.incompleteMs = IncompleteMs;
        quick.setLimits(limits);
        quick.setListenAddress(QHostAddress::LocalHost);
        quickPort = WebHttpClient::freePort();
        QString error;
        ASSERT_TRUE(quick.StartServer(dir.filePath(QStringLiteral("Web")), quickPort, &error)) << error.toStdString();
    }
    std::unique_ptr<WebHttpClient> quickClient()
    {
        auto c = std::make_unique<WebHttpClient>();
        EXPECT_TRUE(c->connectTo(quickPort));
        return c;
    }
};
} // namespace

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using ShortLimitsRealClock = ShortLimitsTest;

// 64 connections that say nothing fill every place; within the idle time they are gone and a phone
// is served again.
TEST_F(ShortLimitsRealClock, SixtyFourIdleClientsAreClosedAndANewRequestIsServedWithinTheIdleTime)
{
    std::vector<std::unique_ptr<WebHttpClient>> squatters;
    for (int i = 0; i < frmWebServer::MaxClients; ++i)
        squatters.push_back(quickClient());
    ASSERT_TRUE(QTest::qWaitFor([this] { return quick.clientCount() == frmWebServer::MaxClients; }, WebHttpClient::Patience));
    QElapsedTimer waited;
    waited.start();
    auto refused = quickClient();
    EXPECT_TRUE(refused->closedByServer());

    ASSERT_TRUE(QTest::qWaitFor([this] { return quick.clientCount() == 0; }, WebHttpClient::Patience));
    const qint64 freed = waited.elapsed();
    auto phone = quickClient();
    EXPECT_EQ(phone->get("/").body, IndexPage);
    const qint64 served = waited.elapsed();
    for (const auto &s : squatters)
        EXPECT_EQ(s->socket.state(), QAbstractSocket::UnconnectedState);
    // The sweep looks every quarter of the shortest limit: the places are free within idle time
    // and one sweep, measured from the last connection.
    EXPECT_LE(freed, IdleMs + IncompleteMs / 4 + 250);
    std::printf("[ figures  ] 64 idle clients closed after %lld ms (idle limit %lld ms), a new request served after %lld ms\n",
                qlonglong(freed), qlonglong(IdleMs), qlonglong(served));

    // A head left unfinished and a body shorter than announced hold their place no longer.
    auto slow = quickClient();
    auto shortBody = quickClient();
    slow->send("GET / HTTP/1.1\r\nHo");
    shortBody->send("POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\nabc");
    waited.restart();
    EXPECT_TRUE(slow->closedByServer());
    EXPECT_TRUE(shortBody->closedByServer());
    EXPECT_LT(waited.elapsed(), IdleMs);
}

// A client that sends request after request and never reads an answer: the answers queued for it
// stay under the bound, and nothing is lost once it reads.
TEST_F(WebServerTest, AClientThatNeverReadsHoldsNoMoreThanTheBound)
{
    writeAll(web(QStringLiteral("remote.js")), QByteArray(200, 'x'));
    const qint64 answerSize = client()->get("/remote.js").head.size() + 200;
    const QByteArray request = "GET /remote.js HTTP/1.1\r\n\r\n";
    constexpr int Requests = 78'000; // 2.1 MB of requests, 46 MB of answers
    auto c = client();
    c->socket.setReadBufferSize(1); // takes nothing from the system until told
    QByteArray burst;
    burst.reserve(request.size() * Requests);
    for (int i = 0; i < Requests; ++i)
        burst += request;
    c->send(burst);

    // The server answers until the queue is full, then stops reading: run until nothing moves.
    qint64 largest = 0, last = -1;
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 300) {
        QTest::qWait(10);
        const qint64 queued = server.host()->largestQueue();
        largest = std::max(largest, queued);
        if (queued != last)
            still.restart();
        last = queued;
    }
    const WebLimits limits;
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, limits.maxQueuedBytes + answerSize);
    EXPECT_EQ(server.clientCount(), 1);
    std::printf("[ figures  ] %d pipelined requests (%lld bytes) from a client that does not read: at most %lld bytes "
                "queued (bound %lld)\n",
                Requests, qlonglong(burst.size()), qlonglong(largest), qlonglong(limits.maxQueuedBytes));

    // Once it reads, every answer comes, whole and in order.
    // (Read as it arrives: a poll with pauses between would take far longer.)
    qint64 received = 0;
    QEventLoop loop;
    const auto take = [&] {
        received += c->socket.readAll().size();
        if (received >= Requests * answerSize)
            loop.quit();
    };
    QObject::connect(&c->socket, &QTcpSocket::readyRead, &loop, take);
    QTimer::singleShot(WebHttpClient::Patience * 6, &loop, &QEventLoop::quit);
    c->socket.setReadBufferSize(0);
    take();
    if (received < Requests * answerSize)
        loop.exec();
    EXPECT_EQ(received, Requests * answerSize);
}

// A press presses only when it carries what a page of another site cannot send: it is a POST, it
// carries the remote's own field, it names no other site, and it is addressed to this console (a
// rebinding page's name for the console's address is refused whatever it asks).
TEST_F(WebServerTest, OnlyThePressesOfTheRemotesOwnPagePress)
{
    const QByteArray own = "127.0.0.1:" + QByteArray::number(port);
    const QByteArray target = "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=2";
    const struct {
        const char *what;
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {"an <img> or a form's GET", "GET " + target + " HTTP/1.1\r\nHost: " + own + "\r\n\r\n", "405 Method Not Allowed"},
        {"a HEAD", "HEAD " + target + " HTTP/1.1\r\nHost: " + own + "\r\n\r\n", "405 Method Not Allowed"},
        {"a form's POST without a referrer",
         "POST " + target + " HTTP/1.1\r\nHost: " + own + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\na=b",
         "403 Forbidden"},
        {"a no-cors fetch naming its page",
         "POST " + target + " HTTP/1.1\r\nHost: " + own + "\r\nOrigin: http://10.0.0.9:8000\r\nContent-Length: 0\r\n\r\n",
         "403 Forbidden"},
        {"the field from another site (a browser would have asked first)",
         "POST " + target + " HTTP/1.1\r\nHost: " + own + "\r\nX-Calvero-Remote: press\r\nOrigin: http://10.0.0.9:8000\r\n\r\n",
         "403 Forbidden"},
        {"a rebinding page: its own name as the host, its own origin",
         "POST " + target + " HTTP/1.1\r\nHost: evil.example:" + QByteArray::number(port) +
             "\r\nX-Calvero-Remote: press\r\nOrigin: http://evil.example:" + QByteArray::number(port) + "\r\n\r\n",
         "403 Forbidden"},
        {"a rebinding page reading the state", "GET /CGI/GETDATA.ASP HTTP/1.1\r\nHost: evil.example\r\n\r\n", "403 Forbidden"},
        {"a rebinding page reading a file", "GET /Index.htm HTTP/1.1\r\nHost: evil.example.\r\n\r\n", "403 Forbidden"},
        {"the remote's own press", "POST " + target + " HTTP/1.1\r\nHost: " + own +
             "\r\nX-Calvero-Remote: press\r\nOrigin: http://" + own + "\r\nContent-Length: 0\r\n\r\n", "200 OK"},
        {"the remote opened as localhost",
         "POST " + target + " HTTP/1.1\r\nHost: LocalHost:" + QByteArray::number(port) + "\r\nX-Calvero-Remote: press\r\n\r\n", "200 OK"},
        {"the remote opened by the computer's name",
         "POST " + target + " HTTP/1.1\r\nHost: " + QHostInfo::localHostName().toLatin1() + "\r\nX-Calvero-Remote: press\r\n\r\n",
         "200 OK"},
        {"the remote opened on IPv6 loopback",
         "POST " + target + " HTTP/1.1\r\nHost: [::1]:" + QByteArray::number(port) + "\r\nX-Calvero-Remote: press\r\n\r\n", "200 OK"},
    };
    auto c = client();
    int pressed = 0;
    for (const auto &k : cases) {
        c->send(k.request);
        const WebAnswer a = c->answer(k.request.startsWith("HEAD"));
        EXPECT_EQ(a.statusLine, "HTTP/1.1 " + k.status) << k.what;
        pressed += k.status == "200 OK";
        EXPECT_EQ(presses.size(), pressed) << k.what;
        if (k.status == "405 Method Not Allowed") {
            EXPECT_EQ(a.header("Allow"), "POST") << k.what;
        }
    }
    // The page of an older remote shows why its press did nothing.
    c->send("GET " + target + " HTTP/1.1\r\nHost: " + own + "\r\n\r\n");
    EXPECT_TRUE(c->answer().body.contains("reload the page"));
    // Another computer's address is not the console's either.
    EXPECT_FALSE(server.isOwnHost(QStringLiteral("192.0.2.7")));
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        EXPECT_TRUE(server.isOwnHost(address.toString())) << address.toString().toStdString();
}

// A file larger than what a client may have waiting goes out a piece at a time as the client takes
// it: a client that asks for it again and again without reading holds no more than the bound, and
// what it reads in the end is every copy, whole.
TEST_F(WebServerTest, AFileGoesOutAPieceAtATime)
{
    QByteArray big(3 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) >> 5);
    writeAll(web(QStringLiteral("big.bin")), big);
    const WebLimits limits;
    auto c = client();
    c->socket.setReadBufferSize(1);
    constexpr int Copies = 6;
    for (int i = 0; i < Copies; ++i)
        c->send("GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    qint64 largest = 0;
    for (int i = 0; i < 30; ++i) {
        QTest::qWait(10);
        largest = std::max(largest, server.host()->largestQueue());
    }
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, limits.maxQueuedBytes + frmWebServer::FilePiece);

    QByteArray received;
    c->socket.setReadBufferSize(0);
    qint64 wanted = 0;
    for (int i = 0; i < Copies; ++i) {
        const WebAnswer a = c->answer();
        ASSERT_EQ(a.statusLine, "HTTP/1.1 200 OK") << i;
        EXPECT_TRUE(a.body == big) << i;
        wanted += a.body.size();
    }
    EXPECT_EQ(wanted, Copies * big.size());
}

// A client that sends request after request and never reads: what the console read of them and has
// not answered stays under its bound (the rest waits in the system's buffers), as do the answers.
TEST_F(WebServerTest, WhatIsReadAndNotAnsweredIsBounded)
{
    const WebLimits limits;
    auto c = client();
    c->socket.setReadBufferSize(1);
    const QByteArray request = "GET /remote.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    QByteArray burst;
    for (int i = 0; i < 60'000; ++i)
        burst += request;
    c->send(burst);
    qint64 unanswered = 0, queued = 0;
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(10);
        unanswered = std::max(unanswered, server.host()->largestUnanswered());
        queued = std::max(queued, server.host()->largestQueue());
    }
    EXPECT_GT(unanswered, 0);
    EXPECT_LE(unanswered, limits.maxUnansweredBytes + frmWebServer::ReadChunk);
    EXPECT_LE(queued, limits.maxQueuedBytes + 1024);
    std::printf("[ figures  ] %lld bytes of pipelined requests from a client that does not read: at most %lld read and "
                "unanswered, %lld queued\n",
                qlonglong(burst.size()), qlonglong(unanswered), qlonglong(queued));
}

// Every place taken by one machine (slow but live: each connection asked something): another
// machine's phone still gets places, each taken from the busiest machine's quietest connection, and
// the busy machine gets no place back while it holds more than the other.
TEST_F(WebServerTest, OneMachineCannotKeepAnotherOut)
{
    const QHostAddress first(QStringLiteral("127.0.0.1")), second(QStringLiteral("127.0.0.2"));
    std::vector<std::unique_ptr<WebHttpClient>> busy;
    for (int i = 0; i < frmWebServer::MaxClients; ++i) {
        busy.push_back(std::make_unique<WebHttpClient>());
        ASSERT_TRUE(busy.back()->connectTo(port, first));
        ASSERT_EQ(busy.back()->get("/remote.css").body, "body{}") << i;
    }
    ASSERT_EQ(server.clientCount(), frmWebServer::MaxClients);
    clock.advance(1000);
    // Those that spoke last are the liveliest; the first eight are the quietest.
    for (int i = 8; i < frmWebServer::MaxClients; ++i)
        ASSERT_EQ(busy[size_t(i)]->get("/remote.css").body, "body{}");
    std::vector<std::unique_ptr<WebHttpClient>> phone;
    for (int i = 0; i < 6; ++i) {
        phone.push_back(std::make_unique<WebHttpClient>());
        ASSERT_TRUE(phone.back()->connectTo(port, second));
        EXPECT_EQ(phone.back()->get("/").body, IndexPage) << i;
    }
    EXPECT_EQ(server.host()->clientsFrom(second), 6);
    EXPECT_EQ(server.host()->clientsFrom(first), frmWebServer::MaxClients - 6);
    QTest::qWait(50);
    int closed = 0;
    for (int i = 0; i < frmWebServer::MaxClients; ++i)
        if (busy[size_t(i)]->socket.state() == QAbstractSocket::UnconnectedState) {
            EXPECT_LT(i, 8);
            ++closed;
        }
    EXPECT_EQ(closed, 6);
    auto again = std::make_unique<WebHttpClient>();
    ASSERT_TRUE(again->connectTo(port, first));
    EXPECT_TRUE(again->closedByServer());
    EXPECT_EQ(server.clientCount(), frmWebServer::MaxClients);
}

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using WebServerRealClock = WebServerTest;

// Sixty-four machines holding a place each (every place taken, each connection live): a phone from a
// sixty-fifth is served at once, in place of the longest-quiet of them; a machine that holds a place
// already gets no second one while every other holds one too.
TEST_F(WebServerRealClock, ManyMachinesHoldingAPlaceEachCannotKeepANewPhoneOut)
{
    const auto address = [](int n) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(n)); };
    std::vector<std::unique_ptr<WebHttpClient>> held;
    for (int i = 0; i < frmWebServer::MaxClients; ++i) {
        held.push_back(std::make_unique<WebHttpClient>());
        ASSERT_TRUE(held.back()->connectTo(port, address(2 + i))) << i;
        ASSERT_EQ(held.back()->get("/remote.css").body, "body{}") << i;
        clock.advance(10); // each spoke after the one before: the first is the quietest
    }
    ASSERT_EQ(server.clientCount(), frmWebServer::MaxClients);
    QElapsedTimer took;
    took.start();
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port, address(2 + frmWebServer::MaxClients)));
    EXPECT_EQ(phone.get("/").body, IndexPage);
    EXPECT_LT(took.elapsed(), 1000);
    std::printf("[ figures  ] a phone from a 65th address with 64 addresses holding every place: served in %lld ms\n",
                qlonglong(took.elapsed()));
    EXPECT_TRUE(held.front()->closedByServer());
    for (size_t i = 1; i < held.size(); ++i)
        EXPECT_EQ(held[i]->socket.state(), QAbstractSocket::ConnectedState) << i;

    WebHttpClient second;
    ASSERT_TRUE(second.connectTo(port, address(3)));
    EXPECT_TRUE(second.closedByServer());
    EXPECT_EQ(server.clientCount(), frmWebServer::MaxClients);
}

// What the sockets refuse or let go is logged once, then at most once per span with the counts: a
// flood of over-long heads, refused connections and stale clients is one line, not one per client.
TEST_F(WebServerTest, RefusalsAreLoggedAFewLinesAMinuteWhateverTheirNumber)
{
    LogCapture log("default");
    const auto lines = [&log] {
        return std::count_if(log.warnings.begin(), log.warnings.end(), [](const QString &l) { return l.startsWith(QStringLiteral("web remote: ")); });
    };
    for (int i = 0; i < 20; ++i) {
        auto c = client();
        c->send(QByteArray(frmWebServer::MaxHead + 10, 'a'));
        EXPECT_TRUE(c->closedByServer());
    }
    std::vector<std::unique_ptr<WebHttpClient>> clients;
    for (int i = 0; i < frmWebServer::MaxClients + 10; ++i)
        clients.push_back(client());
    QTest::qWait(100);
    EXPECT_EQ(lines(), 1) << log.warnings.join('\n').toStdString();
    clock.advance(WebLimits().idleMs);
    server.host()->closeStaleClients();
    EXPECT_EQ(lines(), 1);
    clock.advance(WebLimits().refusalLogMs);
    auto late = client();
    late->send(QByteArray(frmWebServer::MaxHead + 10, 'a'));
    EXPECT_TRUE(late->closedByServer());
    ASSERT_EQ(lines(), 2);
    // The counts since the first line: the other heads, the connections refused, the idle clients.
    EXPECT_EQ(log.warnings.last().toStdString(),
              "web remote: 10 connection(s) refused with all 64 places taken, 20 let go for a request head beyond the bound, "
              "64 let go standing idle");
}
