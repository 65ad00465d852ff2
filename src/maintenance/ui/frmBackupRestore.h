#pragma once
// The chooser between backing up the current show and restoring one; either leads to the drive
// window in its mode and closes the chooser.
#include <QWidget>

class QPushButton;

class frmBackupRestore : public QWidget
{
    Q_OBJECT
public:
    explicit frmBackupRestore(QWidget *parent = nullptr);

    QPushButton *cmdBackup;
    QPushButton *cmdRestore;

public slots:
    void cmdBackup_Click();
    void cmdRestore_Click();

signals:
    // "Backup" or "Restore": the drive window is to open in that mode.
    void driveWindowWanted(const QString &mode);
};
