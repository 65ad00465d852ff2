/*
 * Shows two large buttons, each of which announces the wanted mode by a signal and closes the
 * window. The listener opens the drive window, so this one needs to know only the names of the two
 * modes.
 */
#include "maintenance/ui/frmBackupRestore.h"
#include "core/ui/CloseBox.h"
#include "maintenance/ui/frmDriveDir.h"
#include <QHBoxLayout>
#include <QPushButton>

frmBackupRestore::frmBackupRestore(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmBackupRestore"));
    // With the deletion the guarded pointer in MaintenanceCommands turns null, and the next
    // opening builds a new chooser.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Backup and Restore"));
    cmdBackup = new QPushButton(QStringLiteral("Backup Current Show"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    cmdRestore = new QPushButton(QStringLiteral("Restore Show"), this);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    for (QPushButton *button : {cmdBackup, cmdRestore})
        button->setMinimumSize(200, 80);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 24, 9, 9); // the close control's row above the buttons
    layout->addWidget(cmdBackup);
    layout->addWidget(cmdRestore);
    connect(cmdBackup, &QPushButton::clicked, this, &frmBackupRestore::cmdBackup_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmBackupRestore::cmdRestore_Click);
    // Without a window manager nothing else would close it short of a choice.
    CloseBox::add(this);
}

void frmBackupRestore::cmdBackup_Click()
{
    // Emitted before close, so a directly connected slot has opened the drive window by the time
    // the chooser goes.
    emit driveWindowWanted(frmDriveDir::BackupMode);
    close();
}

void frmBackupRestore::cmdRestore_Click()
{
    emit driveWindowWanted(frmDriveDir::RestoreMode);
    close();
}
