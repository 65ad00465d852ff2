// The web remote in the running console: presses from its own page, none from another site's, and
// connections that stand idle let go on the console's clock.
#include "StartupRig.h"
#include "engine/SequenceFile.h"
#include "pages/PagePorts.h"
#include "triggers/WebHttpClient.h"
#include "triggers/WebRemote.h"
#include "triggers/clsWebServer.h"
#include "triggers/frmWebServer.h"
#include <QTcpServer>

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
        return "GET /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click HTTP/1.1\r\nHost: 127.0.0.1:" +
               QByteArray::number(port) + "\r\n" + extraFields + "\r\n";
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
