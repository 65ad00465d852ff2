// The backup, update and feedback commands in the running program: their menu entries open the
// windows, and a verified installer ends in the program's own exit.
#include "StartupRig.h"
#include "common/LocalHttpServer.h"
#include "core/HookRegistry.h"
#include "maintenance/ShowBackup.h"
#include "maintenance/ui/MaintenanceCommands.h"
#include "maintenance/ui/frmAutoUpdate.h"
#include "maintenance/ui/frmBackupRestore.h"
#include "maintenance/ui/frmDriveDir.h"
#include "maintenance/ui/frmSendFeedBack.h"
#include <QAction>
#include <QCryptographicHash>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

namespace
{

// Runs the maintenance commands against a fully started console, once through the menus and once
// through a whole update. The menu test triggers real menu actions, then looks for the resulting
// windows under the main window or through the commands object. The update test serves a version
// file and an installer from a local HTTP server, then checks what reached the disk and the
// program's end. Both call start() first, because the helpers work through the running console and
// its main window.
class MaintenanceCommandsTest : public StartupRig
{
protected:
    // Matches the whole visible text and returns the first hit, or nullptr when the menu has no
    // such entry.
    QAction *entry(const QString &menu, const QString &text) const
    {
        for (QAction *action : main->menuNamed(menu)->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    MaintenanceCommands &commands() const { return *console->find<MaintenanceCommands>(); }
};

TEST_F(MaintenanceCommandsTest, TheMenuEntriesOpenTheWindows)
{
    start();
    ASSERT_NE(console->find<MaintenanceCommands>(), nullptr);

    entry(QStringLiteral("File"), QStringLiteral("Backup and Restore"))->trigger();
    auto *chooser = main->findChild<frmBackupRestore *>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Backup and Restore"));
    chooser->cmdRestore->click();
    ASSERT_NE(commands().driveWindow(), nullptr);
    EXPECT_EQ(commands().driveWindow()->myMode, frmDriveDir::RestoreMode);
    EXPECT_TRUE(commands().driveWindow()->isVisible());

    entry(QStringLiteral("Help"), QStringLiteral("Send Us Feedback"))->trigger();
    ASSERT_NE(commands().feedbackWindow(), nullptr);
    EXPECT_TRUE(commands().feedbackWindow()->isVisible());

    // No update site is set up in a fresh data root.
    entry(QStringLiteral("Help"), QStringLiteral("Check for Update"))->trigger();
    // The check ends in this message because no Site value was written, unlike in the update test.
    EXPECT_EQ(prompter.lastMessage(), frmAutoUpdate::NoConnection);

    // Regenerating the sequences backs up through the quick backup.
    EXPECT_EQ(&console->hooks().get<ShowBackupCommand>(),
              static_cast<ShowBackupCommand *>(&commands().backup()));
}

TEST_F(MaintenanceCommandsTest, AVerifiedInstallerReachesTheProgramsEndOnce)
{
    LocalHttpServer server;
    const QByteArray installer(120000, 'x');
    // The digest is computed from the same bytes the server hands out, so the download matches it.
    server.answers[QStringLiteral("/currentVersion.ini")] = {
        200, "[CurrentVersion]\r\ntheMajor=4\r\ntheMinor=2\r\ntheRev=0\r\nsha256="
                 + QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex() + "\r\n"};
    server.answers[QStringLiteral("/Calvero Setup.exe")] = {200, installer};
    start();
    ASSERT_TRUE(IniFile::write(ruzIni(), QStringLiteral("Update"), QStringLiteral("Site"), server.site()));
    prompter.answers.push_back(Prompter::Answer::Yes);
    // Connected before the check starts; wait() then needs the signal to arrive while it runs,
    // within 5 seconds.
    QSignalSpy ended(&commands().updateWindow(), &frmAutoUpdate::downloadEnded);

    commands().checkForUpdate();
    ASSERT_TRUE(ended.wait(5000));

    const QString path = root + QStringLiteral("/Calvero Setup.exe");
    // Comparing the whole list also fails on a second hand-over, not only on a wrong path.
    EXPECT_EQ(end.installers, std::vector<QString>{path});
    EXPECT_EQ(readAll(path), installer);
    EXPECT_TRUE(prompter.messages().contains(MainShutdown::UpdateMessage));
}

} // namespace
