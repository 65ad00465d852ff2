/*
 * Creates the maintenance commands, registers their backup with the console's hooks and adds the
 * menu entries that call their slots. The command object has to come first, since the hook and the
 * entries all refer to it.
 */
#include "maintenance/ui/MaintenanceInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "maintenance/ShowBackup.h"
#include "core/ui/Main.h"
#include "maintenance/ui/MaintenanceCommands.h"
#include "platform/EngineLock.h"
#include <QMenu>

void installShowMaintenance(Console &console, Main &main)
{
    // The console is its parent and deletes it, so the pointer is not kept here.
    auto *commands = new MaintenanceCommands(console, main);
    // Regenerating the sequences offers this backup first.
    new HookKeeper(console.hooks().install<ShowBackupCommand>(commands->backup()), commands->backup());
    main.menuNamed(QStringLiteral("File"))
        ->addAction(QStringLiteral("Backup and Restore"), commands,
                    EngineLock::asWindowWork([commands] { commands->openBackupRestore(); }));
    QMenu *help = main.menuNamed(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Check for Update"), commands, &MaintenanceCommands::checkForUpdate);
    help->addAction(QStringLiteral("Send Us Feedback"), commands, &MaintenanceCommands::sendFeedback);
}
