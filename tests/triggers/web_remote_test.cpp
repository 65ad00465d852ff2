// The button pages' side of the web remote: settings, the page model rebuilt from the show's
// folders, remote presses and what they may not do.
#include "platform/ConsoleClock.h"
#include "platform/IniFile.h"
#include "triggers/TriggersRig.h"
#include "triggers/WebHttpClient.h"
#include "triggers/WebRemote.h"
#include "triggers/clsWebServer.h"
#include <gtest/gtest.h>

namespace {
// The show "Harbour Nights": page "Early" with the sequences W and X, the AutoPilot Z and the multi
// Y; page "Late" with the timeline V. The remote listens on 127.0.0.1.
struct WebRemoteTest : ::testing::Test {
    // The order of the members matters: the remote refers to the rig and the clock, and the
    // registration to the remote, so each is declared after what it needs and destroyed before it.
    TriggersRig rig;
    int port = WebHttpClient::freePort();
    ConsoleClock clock;
    // Built on the rig's pages, presses and prompter, so a press from the web runs through the
    // same code as a click made with rig.click().
    WebRemote remote{*rig.pages, *rig.presses, rig.prompter, clock, rig.ruzIni(), rig.dir.filePath(QStringLiteral("Web"))};
    HookRegistration registration = rig.hooks.install<WebRemotePort>(remote);
    WebHttpClient client;

    void SetUp() override
    {
        rig.pages->setShowName(QStringLiteral("Harbour Nights"));
        // The numbering is not alphabetical across kinds: the tests expect W, X, Z, Y as buttons 1
        // to 4, with the AutoPilot Z ahead of the multi Y.
        for (const char *name : {"W.ASQ", "X.ASQ", "Z.ATO", "Y.MUL"})
            file(QStringLiteral("Early"), QLatin1String(name));
        file(QStringLiteral("Late"), QStringLiteral("V.ASC"));
        writeAll(rig.dir.filePath(QStringLiteral("Web/Index.htm")), "remote");
        setting(QStringLiteral("Enabled"), QStringLiteral("True"));
        setting(QStringLiteral("Port"), QString::number(port));
        remote.setListenAddress(QHostAddress::LocalHost);
        // Comes last, so that the page opens with all its files in place.
        rig.open(QStringLiteral("Early"));
    }
    void file(const QString &page, const QString &name)
    {
        // One letter is content enough: the tests look at names, kinds and states, not at what a
        // sequence contains.
        writeAll(rig.pages->store().pageFolder(page) + QLatin1Char('/') + name, "x");
    }
    void setting(const QString &key, const QString &value)
    {
        IniFile::write(rig.ruzIni(), QStringLiteral("Webserver"), key, value);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // without a connection, so the first failure reported is the one to read.
    void startAndConnect()
    {
        remote.StartServer(0);
        ASSERT_EQ(remote.getPort(), port);
        ASSERT_TRUE(client.connectTo(port));
    }
    QString get(const QByteArray &target) { return QString::fromUtf8(client.get(target).body); }
    QString press(const QByteArray &target) { return QString::fromUtf8(client.press(target).body); }
    // Builds the expected text of one button that is not locked. Caption and state go into one
    // arg() call, which fills both in a single pass, so a caption that contained "%4" would not be
    // filled in again.
    static QString entry(int page, int button, const char *caption, bool on, int type)
    {
        return QStringLiteral("{sPageID: \"%1\", sButtonID: \"%2\", sCaption: \"%3\", bIsOn: %4, bIsLocked: false, nButtonType: %5}")
            .arg(page)
            .arg(button)
            .arg(QLatin1String(caption), on ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(type);
    }
};
} // namespace

// Button numbers start again at 1 on the second page. The path is in small letters here and in
// capitals in other tests, so its case must not matter.
TEST_F(WebRemoteTest, DocumentOfTheShowsPages)
{
    startAndConnect();
    EXPECT_EQ(get("/cgi/getdata.asp"),
              QStringLiteral("{  bSuccess: true, aPages: [\r\n"
                             "{sID: \"1\", sName: \"Early\"},\r\n"
                             "{sID: \"2\", sName: \"Late\"}\r\n"
                             "], aButtons: [\r\n")
                  + entry(1, 1, "W", false, 0) + QStringLiteral(",\r\n") + entry(1, 2, "X", false, 0) + QStringLiteral(",\r\n")
                  + entry(1, 3, "Z", false, 2) + QStringLiteral(",\r\n") + entry(1, 4, "Y", false, 1) + QStringLiteral(",\r\n")
                  + entry(2, 1, "V", false, 3) + QStringLiteral("\r\n], sPageTitle: \"Harbour Nights\" }"));
}

// Presses on a page that is not shown, then on the first one again, and checks that the answer
// already holds the state after the press.
TEST_F(WebRemoteTest, PressSwitchesPageAndAnswersTheFreshState)
{
    startAndConnect();
    rig.click(QStringLiteral("X"), 0, 0);
    ASSERT_EQ(rig.tag(QStringLiteral("X")), QStringLiteral("on"));

    // The page number 2.4 is taken as 2. The press first makes that page the one shown and then
    // clicks its button, so the console's own window follows the remote.
    const QString answer = press("/CGI/BUTTONCLICK.ASP?PageID=2.4&ButtonID=1&ButtonAction=0");
    EXPECT_EQ(rig.pages->currentPageIndex, 2);
    EXPECT_EQ(rig.tag(QStringLiteral("V")), QStringLiteral("timeline on"));
    EXPECT_TRUE(answer.contains(entry(2, 1, "V", true, 3))) << answer.toStdString();

    // A rebuild reads the page shown from its buttons and the other pages from what plays.
    remote.updateWebInterface();
    const QString rebuilt = get("/CGI/GETDATA.ASP");
    EXPECT_TRUE(rebuilt.contains(entry(1, 2, "X", true, 0))) << rebuilt.toStdString();
    EXPECT_TRUE(rebuilt.contains(entry(2, 1, "V", true, 3)));
    EXPECT_TRUE(rebuilt.contains(entry(1, 1, "W", false, 0)));

    // The last of a repeated name counts: page 1, button 2 is X, faded out by the second press.
    const int pbX = rig.playbackOf(QStringLiteral("Early"), QStringLiteral("X"));
    // PageID and pageid count as the same name. A press that took the first value would click page
    // 2 and leave the current page index at 2.
    const QString back = press("/CGI/BUTTONCLICK.ASP?PageID=2&pageid=1&ButtonID=2");
    EXPECT_TRUE(back.startsWith(QStringLiteral("{  bSuccess: true"))) << back.toStdString();
    EXPECT_EQ(rig.pages->currentPageIndex, 1);
    EXPECT_EQ(rig.playbacks.fadedOut, std::vector<int>{pbX});
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// Shows that a press is checked completely before it does anything: no page change, no load and no
// message at the console.
TEST_F(WebRemoteTest, BadPressesAnswerAnErrorAndTouchNothing)
{
    startAndConnect();
    const int pages = rig.pages->pageCount();
    // Covers text instead of a number, numbers below and above the range, and a missing PageID.
    // "PageID=2&ButtonID=2" is the subtle one: the page exists but has one button, so switching
    // pages before checking the button would show up here.
    for (const char *query : {"PageID=1&ButtonID=abc", "PageID=1&ButtonID=0", "PageID=1&ButtonID=99", "PageID=2&ButtonID=2",
                              "PageID=0&ButtonID=1", "PageID=3&ButtonID=1", "PageID=99999&ButtonID=1", "ButtonID=1"}) {
        const QString answer = press(QByteArray("/CGI/BUTTONCLICK.ASP?") + query);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("{ bSuccess: false, sErrorMsg: \"Internal server error: "))) << query;
        EXPECT_EQ(rig.pages->currentPageIndex, 1) << query;
    }
    EXPECT_EQ(press("/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=99"),
              QStringLiteral("{ bSuccess: false, sErrorMsg: \"Internal server error: Error, web commands cannot be executed: "
                             "button:99Page:1\" }"));
    EXPECT_TRUE(rig.playbacks.loads.empty());
    // An unknown page number must not add a page either.
    EXPECT_EQ(rig.pages->pageCount(), pages);
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// Presses a locked button, which at the console brings up a message. From the web nobody stands
// there to close it, so the text has to go to the quieted list instead.
TEST_F(WebRemoteTest, RemotePressNeverShowsADialog)
{
    startAndConnect();
    rig.click(QStringLiteral("X"), 0, 0);
    // The point (900, 1000) lies in the part of the face that locks, so this click leaves X on and
    // locked.
    rig.click(QStringLiteral("X"), 900, 1000); // the lock zone
    press("/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=2");
    EXPECT_TRUE(rig.prompter.shown.empty());
    ASSERT_EQ(rig.prompter.quieted.size(), 1u);
    EXPECT_EQ(rig.prompter.quieted[0].text, ButtonPresses::LockedMessage);
    EXPECT_EQ(rig.tag(QStringLiteral("X")), QStringLiteral("on"));
    // Outside a remote press the console talks again.
    rig.click(QStringLiteral("X"), 0, 0);
    // The quiet mode ends with the remote press: the same refusal caused by a click at the console
    // is shown again.
    EXPECT_EQ(rig.prompter.lastMessage(), ButtonPresses::LockedMessage);
}

TEST_F(WebRemoteTest, CaptionsThatWouldBreakTheDocument)
{
    // Needs a file system that takes a backslash and a line feed in names, as on Linux. On Windows
    // the backslash would separate folders.
    file(QStringLiteral("Late"), QStringLiteral("Back\\.ASQ"));
    file(QStringLiteral("Late"), QStringLiteral("Two\nLines.ASQ"));
    startAndConnect();
    const QString document = get("/CGI/GETDATA.ASP");
    EXPECT_TRUE(document.contains(QStringLiteral("sCaption: \"Back\\\\\","))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("sCaption: \"Two\\nLines\",")));
}

// getWebServerMode() gives 0 for off and otherwise the port to use, so one number carries both
// settings.
TEST_F(WebRemoteTest, SettingsChooseWhetherAndWhere)
{
    // Enabled is accepted as "True" in either case or as "1", but not as "yes". A port that is
    // absent or not a number falls back to 8080, and a valid port alone does not switch the remote
    // on.
    const struct {
        const char *enabled, *port;
        int mode;
    } cases[] = {
        {nullptr, nullptr, 0}, {"True", nullptr, 8080}, {"yes", "9000", 0}, {"True", "eighty", 8080},
        {"1", "9000", 9000},   {"false", "9000", 0},    {"TRUE", "9001", 9001},
    };
    for (const auto &c : cases) {
        // Clears what SetUp() and the round before have written, so that a null in the table
        // really means an absent key.
        QFile::remove(rig.ruzIni());
        if (c.enabled)
            setting(QStringLiteral("Enabled"), QLatin1String(c.enabled));
        if (c.port)
            setting(QStringLiteral("Port"), QLatin1String(c.port));
        EXPECT_EQ(remote.getWebServerMode(), c.mode) << (c.enabled ? c.enabled : "-") << (c.port ? c.port : "-");
    }
    // Disabled: nothing starts and nothing is said.
    QFile::remove(rig.ruzIni());
    remote.StartServer(0);
    EXPECT_EQ(remote.getPort(), 0);
    EXPECT_EQ(remote.getIP(), QString());
    // Stopping a remote that does not run has to be harmless too.
    remote.StopServer();
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// Holds the port with a second server to force the failure, then follows when the user hears of
// it: once for a run of failures, and again after the remote has listened in between.
TEST_F(WebRemoteTest, TakenPortIsToldOnceAndLeavesTheRemoteOff)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, quint16(port)));
    remote.StartServer(0);
    EXPECT_EQ(remote.getPort(), 0);
    ASSERT_EQ(rig.prompter.messages().size(), 1);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error in clsWebServer.StartServer: ")));
    EXPECT_EQ(rig.prompter.shown[0].icon, Prompter::Icon::Critical);
    // The preferences' start says nothing itself: it hands the text back.
    EXPECT_TRUE(remote.startQuietly(port).startsWith(WebRemote::StartError));
    EXPECT_EQ(rig.prompter.messages().size(), 1);
    // 70000 is beyond 65535, the highest TCP port, and has to be refused by its value rather than
    // cut down to 16 bits, which would give 4464.
    EXPECT_TRUE(remote.startQuietly(70000).contains(QStringLiteral("not a TCP port")));
    // The same failure again is not told twice; once the remote has listened, a new failure is.
    remote.StartServer(0);
    EXPECT_EQ(rig.prompter.messages().size(), 1);
    holder.close();
    remote.StartServer(0);
    EXPECT_EQ(remote.getPort(), port);
    // The successful start above is what makes the next failure news again, so the message count
    // goes from 1 to 2.
    remote.StopServer();
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, quint16(port)));
    remote.StartServer(0);
    EXPECT_EQ(rig.prompter.messages().size(), 2);
}

// Starting again moves the remote to the new port without a stop in between.
TEST_F(WebRemoteTest, StartWhileRunningStopsTheOldListener)
{
    remote.StartServer(0);
    ASSERT_EQ(remote.getPort(), port);
    const int other = WebHttpClient::freePort();
    // A port other than 0 takes precedence over the stored one, which ruz.ini still holds.
    remote.StartServer(other);
    EXPECT_EQ(remote.getPort(), other);
    // Listening on the first port succeeds only if the old listener has let go of it, which
    // getPort() could not tell.
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, quint16(port)));
    // A fresh server is filled at once: the remote never shows an empty show.
    EXPECT_EQ(remote.theWebServer()->pageCount(), 2);
}
