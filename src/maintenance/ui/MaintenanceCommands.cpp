/*
 * Opens the maintenance windows on request and shows the backup's progress in one working dialog.
 * The windows are held in guarded pointers that turn null when a window is destroyed, so a window
 * is built when its pointer is empty and reused otherwise. The drive window is the exception: each
 * opening replaces the one before it.
 */
#include "maintenance/ui/MaintenanceCommands.h"
#include "core/Console.h"
#include "maintenance/ShowBackup.h"
#include "core/ui/Main.h"
#include "maintenance/ui/frmAutoUpdate.h"
#include "maintenance/ui/frmBackupRestore.h"
#include "maintenance/ui/frmDriveDir.h"
#include "maintenance/ui/frmSendFeedBack.h"
#include "core/ui/frmWorkingDialog.h"
#include "platform/VolumeList.h"

MaintenanceCommands::MaintenanceCommands(Console &console, Main &main)
    : QObject(&console), m_console(console), m_main(main), m_backup(new ShowBackup(console)),
      m_volumes(std::make_unique<VolumeList>())
{
    connect(m_backup, &ShowBackup::workingStarted, this, [this] { workingDialog().showWorking(); });
    connect(m_backup, &ShowBackup::workingText, this, [this](const QString &text) { workingDialog().setCaption(text); });
    // Tests the pointer instead of calling workingDialog, which would create a dialog just to
    // close it.
    connect(m_backup, &ShowBackup::workingFinished, this, [this] {
        if (m_working)
            m_working->close();
    });
}

MaintenanceCommands::~MaintenanceCommands() = default;

frmWorkingDialog &MaintenanceCommands::workingDialog()
{
    if (!m_working)
        m_working = new frmWorkingDialog(&m_main);
    return *m_working;
}

void MaintenanceCommands::setVolumes(std::unique_ptr<VolumeList> volumes)
{
    m_volumes = std::move(volumes);
}

frmDriveDir *MaintenanceCommands::driveWindow() const
{
    return m_driveDir;
}

frmSendFeedBack *MaintenanceCommands::feedbackWindow() const
{
    return m_feedback;
}

frmAutoUpdate &MaintenanceCommands::updateWindow()
{
    if (!m_update)
        m_update = new frmAutoUpdate(m_console, &m_main);
    return *m_update;
}

void MaintenanceCommands::openBackupRestore()
{
    // One chooser: a second press brings the open one to the front.
    if (!m_chooser) {
        m_chooser = new frmBackupRestore(&m_main);
        connect(m_chooser, &frmBackupRestore::driveWindowWanted, this, &MaintenanceCommands::openDriveWindow);
    }
    m_chooser->show();
    m_chooser->raise();
    m_chooser->activateWindow();
}

void MaintenanceCommands::openDriveWindow(const QString &mode)
{
    // Form_Load sets a window up for one mode, so an open one is closed rather than switched over.
    if (m_driveDir)
        m_driveDir->close();
    m_driveDir = new frmDriveDir(*m_backup, *m_volumes, m_console.prompter(), m_console.dataRoot().path(), &m_main);
    // The mode must be set before Form_Load, which reads it to choose the captions and to enable
    // or lock the folder list.
    m_driveDir->myMode = mode;
    m_driveDir->Form_Load();
    m_driveDir->show();
}

void MaintenanceCommands::checkForUpdate()
{
    // False means not silent: the operator is also told when no update is needed or no connection
    // was found.
    updateWindow().checkForUpdate(false);
}

void MaintenanceCommands::sendFeedback()
{
    if (!m_feedback)
        m_feedback = new frmSendFeedBack(m_console, &m_main);
    m_feedback->show();
    m_feedback->raise();
}
