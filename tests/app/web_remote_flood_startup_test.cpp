// Presses of a button that does not exist, from the web remote of the running console: each is
// answered with its error, and the log keeps to the remote's refusal throttle (the first ten, then
// one line a thousand, each with its count).
#include "StartupRig.h"
#include "triggers/WebHttpClient.h"
#include "triggers/WebRemote.h"
#include "triggers/clsWebServer.h"

namespace
{

QStringList webLog;
QtMessageHandler earlierHandler = nullptr;

void keepWebLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("web remote")))
        webLog.push_back(text);
    if (earlierHandler)
        earlierHandler(type, context, text);
}

class WebRemoteFloodStartupTest : public StartupRig
{
protected:
    int port = WebHttpClient::freePort();

    void SetUp() override
    {
        StartupRig::SetUp();
        prepareClubShow();
        writeBlankLook(clubPageFolder(), QStringLiteral("Intro"));
        writeRuzIni(QStringLiteral("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n"
                                   "[Webserver]\r\nEnabled=True\r\nPort=%1\r\n")
                        .arg(port)
                        .toLatin1());
        manualTime = fixedTime();
        build();
        remote().setListenAddress(QHostAddress::LocalHost);
        startup->Form_Load();
        startup->continueAfterPause();
        ASSERT_EQ(remote().getPort(), port);
        earlierHandler = qInstallMessageHandler(keepWebLog);
    }
    void TearDown() override
    {
        qInstallMessageHandler(earlierHandler);
        StartupRig::TearDown();
    }
    WebRemote &remote() const { return dynamic_cast<WebRemote &>(console->hooks().get<WebRemotePort>()); }
};

TEST_F(WebRemoteFloodStartupTest, PressesOfAMissingButtonLogOnlyTheThrottlesLinesWithTheirCount)
{
    const QByteArray press = "POST /CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=99&ButtonAction=click HTTP/1.1\r\nHost: 127.0.0.1:"
                             + QByteArray::number(port) + "\r\nX-Calvero-Remote: press\r\n\r\n";
    // One through the socket as a phone sends it, the rest straight to the same server.
    WebHttpClient phone;
    ASSERT_TRUE(phone.connectTo(port));
    phone.send(press);
    const WebAnswer first = phone.answer();
    EXPECT_EQ(first.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(first.body.contains("bSuccess: false")) << first.body.toStdString();
    clsWebServer &server = *remote().theWebServer();
    for (int i = 2; i <= 2000; ++i)
        server.answer(press);

    ASSERT_EQ(webLog.size(), 12) << webLog.join('\n').toStdString();
    EXPECT_TRUE(webLog[0].contains(QStringLiteral("press 1 failed")) && webLog[0].contains(QStringLiteral("button:99")))
        << webLog[0].toStdString();
    EXPECT_TRUE(webLog[10].contains(QStringLiteral("press 1000 failed"))) << webLog[10].toStdString();
    EXPECT_TRUE(webLog[11].contains(QStringLiteral("press 2000 failed"))) << webLog[11].toStdString();
    EXPECT_TRUE(prompter.messages().isEmpty());
}

} // namespace
