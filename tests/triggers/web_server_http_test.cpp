// The web remote's server over raw HTTP on 127.0.0.1: files of the Web folder, the command paths,
// buffering, limits and paths that try to leave the folder.
#include "common/TestFiles.h"
#include "triggers/WebHttpClient.h"
#include "triggers/clsWebServer.h"
#include "triggers/frmWebServer.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
const QByteArray IndexPage = "<html><body>remote</body></html>";
const QByteArray Secret = "[Secret]\r\nkey=do not serve\r\n";

struct WebServerTest : ::testing::Test {
    QTemporaryDir dir;
    clsWebServer server;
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
        server.setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(20, 0, 0), Qt::UTC); });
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
                                     "Cache-control: private\r\n\r\n"));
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

    const WebAnswer pressed = c->get("/CGI/ButtonClick.asp?PageID=2&ButtonID=3&ButtonAction=click");
    EXPECT_EQ(presses, QStringList{QStringLiteral("2|3|click")});
    EXPECT_EQ(QString::fromUtf8(pressed.body), server.pageDocument());

    pressFailure = QStringLiteral("no \"such\" button");
    EXPECT_EQ(c->get("/CGI/BUTTONCLICK.ASP?ButtonID=9").body,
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

TEST_F(WebServerTest, StartAndStop)
{
    clsWebServer second;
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
