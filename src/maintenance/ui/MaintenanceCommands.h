#pragma once
// The three commands of the top bar's backup button and its update and feedback entries: the top
// bar finds this object on the console (console.find<MaintenanceCommands>()) and only connects its
// controls to the slots. Until the top bar exists, menu entries of the main window stand in.
// Holds the windows of those commands and the list of drives the backup offers.
#include <QObject>
#include <QPointer>
#include <memory>

class Console;
class Main;
class ShowBackup;
class VolumeList;
class frmAutoUpdate;
class frmBackupRestore;
class frmDriveDir;
class frmSendFeedBack;
class frmWorkingDialog;

class MaintenanceCommands : public QObject
{
    Q_OBJECT
public:
    // Created as a child of the console; the windows are children of main.
    MaintenanceCommands(Console &console, Main &main);
    ~MaintenanceCommands() override;

    ShowBackup &backup() const { return *m_backup; }
    frmWorkingDialog &workingDialog();
    // The drives offered for a backup (the system's mounted volumes unless set).
    void setVolumes(std::unique_ptr<VolumeList> volumes);

    frmDriveDir *driveWindow() const;
    frmAutoUpdate &updateWindow();
    frmSendFeedBack *feedbackWindow() const;

public slots:
    // frmBackupRestore, the one open brought to the front
    void openBackupRestore();
    // frmDriveDir in "Backup" or "Restore" mode.
    void openDriveWindow(const QString &mode);
    // frmAutoUpdate.checkForUpdate(false)
    void checkForUpdate();
    // frmSendFeedBack, a fresh one unless it is open.
    void sendFeedback();

private:
    Console &m_console;
    Main &m_main;
    ShowBackup *m_backup;
    std::unique_ptr<VolumeList> m_volumes;
    QPointer<frmWorkingDialog> m_working;
    QPointer<frmBackupRestore> m_chooser;
    QPointer<frmDriveDir> m_driveDir;
    QPointer<frmAutoUpdate> m_update;
    QPointer<frmSendFeedBack> m_feedback;
};
