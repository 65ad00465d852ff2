// The update check against a version file and installers served on 127.0.0.1.
#include "common/LocalHttpServer.h"
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/ProgramExit.h"
#include "maintenance/UpdateCheck.h"
#include "maintenance/ui/frmAutoUpdate.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QCryptographicHash>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// Stands in for the real exit so that a test run survives the hand-over: closeProgram notes the
// path it was given and returns. The bool is ignored. Comparing the vector with a single path
// therefore checks both the path and that there was just one call.
class FakeExit : public ProgramExit
{
public:
    using ProgramExit::ProgramExit;
    std::vector<QString> installers;
    void closeProgram(bool, const QString &startNew) override { installers.push_back(startNew); }
};

// The version parts are text, not numbers, so a test can serve "010", "09" or "x" exactly as
// written. An empty sha leaves the sha256 line out altogether instead of writing an empty value.
QByteArray versionFile(const QByteArray &major, const QByteArray &minor, const QByteArray &rev,
                       const QByteArray &sha = {})
{
    QByteArray text = "[CurrentVersion]\r\ntheMajor=" + major + "\r\ntheMinor=" + minor + "\r\ntheRev=" + rev + "\r\n";
    return sha.isEmpty() ? text : text + "sha256=" + sha + "\r\n";
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

class UpdateCheckTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    LocalHttpServer server;
    // Declared after dir and prompter and before window, because members are destroyed in reverse:
    // the window goes first, then the console it was built on, then what the console was given.
    std::unique_ptr<Console> console;
    FakeExit *exit = nullptr;
    std::unique_ptr<frmAutoUpdate> window;

    void SetUp() override
    {
        setSite(server.site());
        console = std::make_unique<Console>(dir.path(), &prompter);
        exit = new FakeExit(console.get());
        window = std::make_unique<frmAutoUpdate>(*console);
    }

    void setSite(const QString &site)
    {
        // ASSERT_TRUE can only be used in a function returning void, which is why this helper
        // hands nothing back.
        ASSERT_TRUE(IniFile::write(dir.filePath(QStringLiteral("ruz.ini")), QStringLiteral("Update"),
                                   QStringLiteral("Site"), site));
    }
    QString installer() const { return dir.filePath(QStringLiteral("Calvero Setup.exe")); }

    // Publishes a newer version whose installer is body, answers the offer with Yes and waits.
    void download(const LocalHttpServer::Answer &answer, const QByteArray &sha)
    {
        // 4.2.0 is newer than the running 4.1.9 by its minor number, so the offer is made and the
        // Yes queued below is used.
        server.answers[QStringLiteral("/currentVersion.ini")] = {200, versionFile("4", "2", "0", sha)};
        server.answers[QStringLiteral("/Calvero Setup.exe")] = answer;
        prompter.answers.push_back(Prompter::Answer::Yes);
        QSignalSpy ended(window.get(), &frmAutoUpdate::downloadEnded);
        window->checkForUpdate(false);
        // wait() counts only a signal that arrives while it runs. So checkForUpdate must return
        // with the download still under way, and the end must come through the event loop within
        // five seconds.
        ASSERT_TRUE(ended.wait(5000));
    }
};

TEST_F(UpdateCheckTest, ThePublishedVersionIsComparedWithTheRunningOne)
{
    // The two spaces after %1 belong to the expected text, since messages are compared whole.
    const QString offer = QStringLiteral("A newer version: %1  is available, would you like to download and install it now?");
    const QString noUpdate = QStringLiteral("No Update Needed! You have the latest Version: 4.1.9 Server Version: %1.");
    const struct {
        LocalHttpServer::Answer file;
        bool silent;
        QString message; // empty: nothing shown
    } cases[] = {
        {{200, versionFile("4", "1", "12")}, false, offer.arg(QStringLiteral("4.1.12"))},
        {{200, versionFile("4", "0", "15")}, false, noUpdate.arg(QStringLiteral("4.0.15"))},
        {{200, versionFile("4", "010", "0")}, false, offer.arg(QStringLiteral("4.10.0"))},
        {{200, versionFile("4", "1", "09")}, false, noUpdate.arg(QStringLiteral("4.1.9"))},
        {{200, versionFile("5", "0", "0")}, true, offer.arg(QStringLiteral("5.0.0"))},
        {{200, versionFile("3", "9", "9")}, false, noUpdate.arg(QStringLiteral("3.9.9"))},
        {{200, versionFile("3", "9", "9")}, true, {}},
        {{200, versionFile("4", "x", "0")}, false, {}},
        // An error page in place of the version file is no answer at all.
        {{200, "<html><body>Site maintenance</body></html>"}, false, frmAutoUpdate::NoConnection},
        {{404, "[CurrentVersion]\r\ntheMajor=9\r\n"}, false, frmAutoUpdate::NoConnection},
        {{200, versionFile("9", "0", "0"), 4096}, false, frmAutoUpdate::NoConnection},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.body.toStdString());
        server.answers[QStringLiteral("/currentVersion.ini")] = c.file;
        prompter.shown.clear();
        // Assigned, not appended, so a case that asks nothing leaves no spare answer behind for
        // the next one.
        prompter.answers = {Prompter::Answer::No};
        window->checkForUpdate(c.silent);
        // The check has finished when checkForUpdate returns, so the messages can be read without
        // waiting. Comparing the whole list also fails on a second message.
        EXPECT_EQ(prompter.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->downloading());
    }
    // Each offer above was answered with No, so the installer must not have been requested at all.
    EXPECT_EQ(server.requests.count(QStringLiteral("/Calvero%20Setup.exe")), 0);
}

TEST_F(UpdateCheckTest, NoReachableSiteIsNoConnectionAndSilentSaysNothing)
{
    server.stop();
    window->checkForUpdate(true);
    EXPECT_TRUE(prompter.shown.empty());
    // The list is not cleared after the silent check, so the single message expected here also
    // relies on that check having added none.
    window->checkForUpdate(false);
    EXPECT_EQ(prompter.messages(), QStringList{frmAutoUpdate::NoConnection});

    for (const QString &site : {QString(), QStringLiteral("http://updates.example.com"), QStringLiteral("ftp://127.0.0.1")}) {
        setSite(site);
        prompter.shown.clear();
        window->checkForUpdate(false);
        EXPECT_EQ(prompter.messages(), QStringList{frmAutoUpdate::NoConnection}) << site.toStdString();
    }
}

TEST_F(UpdateCheckTest, TheProgressIsCountedInMegabytesOfAMillionBytes)
{
    // 2250000 bytes give 2.25, where units of 1048576 would give 2.15. Trailing zeros are dropped,
    // and 1005000 bytes, or 1.005, must show as 1 and not 1.01.
    EXPECT_EQ(UpdateCheck::progressText(500000, 2250000), QStringLiteral("0.5 of 2.25 megabytes completed"));
    EXPECT_EQ(UpdateCheck::progressText(1500000, 12340000), QStringLiteral("1.5 of 12.34 megabytes completed"));
    EXPECT_EQ(UpdateCheck::progressText(0, 1005000), QStringLiteral("0 of 1 megabytes completed"));
    EXPECT_EQ(UpdateCheck::progressText(2000000, 2000000), QStringLiteral("2 of 2 megabytes completed"));
}

TEST_F(UpdateCheckTest, AVerifiedInstallerIsHandedToTheExitOnce)
{
    const QByteArray body(300000, 'i');
    download({200, body}, sha256(body));
    EXPECT_EQ(exit->installers, std::vector<QString>{installer()});
    EXPECT_EQ(readAll(installer()), body);
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("Download complete."));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("currentVersion.ini"))));
}

TEST_F(UpdateCheckTest, ARedirectedInstallerIsFollowed)
{
    const QByteArray body(5000, 'r');
    server.answers[QStringLiteral("/files/setup.bin")] = {200, body};
    // The checksum belongs to the body at the redirect's target, not to "moved". The file must
    // still be saved under the installer's own name, not as setup.bin.
    download({302, "moved", -1, false, server.site().toLatin1() + "/files/setup.bin"}, sha256(body));
    EXPECT_EQ(exit->installers, std::vector<QString>{installer()});
    EXPECT_EQ(readAll(installer()), body);
}

TEST_F(UpdateCheckTest, AFailedDownloadIsReportedLeavesNoFileAndDoesNotShutDown)
{
    const QByteArray body(1000, 'i');
    const struct {
        const char *what;
        // The second answer sends 400 bytes but announces 1000. The published checksum fits the
        // full body in both cases, so the failure comes from the transfer.
        LocalHttpServer::Answer answer;
    } cases[] = {{"not found", {404, "<html>Not Found</html>"}}, {"cut short", {200, body.left(400), 1000}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        download(c.answer, sha256(body));
        EXPECT_TRUE(window->lblStatus->text().startsWith(QStringLiteral("The download failed: ")))
            << window->lblStatus->text().toStdString();
        EXPECT_FALSE(QFile::exists(installer()));
        EXPECT_TRUE(window->isVisible());
        // Closes the window, so that its being visible in the next round is due to that round's
        // failure.
        window->cmdCancel_Click();
    }
    EXPECT_TRUE(exit->installers.empty());
    // The exact list also catches a partial file left under another name. The inner parentheses
    // keep the macro from splitting the braces at the comma.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("currentVersion.ini"), QStringLiteral("ruz.ini")}));
}

TEST_F(UpdateCheckTest, AnInstallerWithoutAMatchingChecksumIsKeptButNotStarted)
{
    const QByteArray body(2000, 'i');
    // First no checksum is published, then one that belongs to other bytes. Both end alike: the
    // complete file stays on disk and the exit is not called.
    for (const QByteArray &published : {QByteArray(), sha256("something else")}) {
        download({200, body}, published);
        EXPECT_TRUE(window->lblStatus->text().contains(QStringLiteral("so it was not started")));
        EXPECT_EQ(readAll(installer()), body);
    }
    EXPECT_TRUE(exit->installers.empty());
}

TEST_F(UpdateCheckTest, AShorterInstallerReplacesALongerOneExactly)
{
    // If the old file were overwritten without being cut, 49300 of its 50000 bytes would remain
    // after the new 700.
    writeAll(installer(), QByteArray(50000, 'o'));
    const QByteArray body(700, 'n');
    download({200, body}, sha256(body));
    EXPECT_EQ(readAll(installer()), body);
}

TEST_F(UpdateCheckTest, CancelBeforeAnyDataLeavesNoFile)
{
    server.answers[QStringLiteral("/currentVersion.ini")] = {200, versionFile("4", "2", "0", sha256("x"))};
    server.answers[QStringLiteral("/Calvero Setup.exe")] = {200, {}, -1, true};
    prompter.answers.push_back(Prompter::Answer::Yes);
    window->checkForUpdate(false);
    ASSERT_TRUE(window->downloading());
    // Runs the event loop until the server has seen both requests, the version file and the
    // installer. Otherwise Cancel could come before the installer was even asked for.
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() == 2, 5000);

    window->cmdCancel_Click();

    EXPECT_FALSE(window->downloading());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(installer()));
    EXPECT_TRUE(exit->installers.empty());
}

} // namespace
