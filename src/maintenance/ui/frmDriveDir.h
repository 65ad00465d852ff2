#pragma once
// The drive and folder window of the backup: in "Backup" mode the operator picks a drive and the
// show is backed up into CalveroBackup/<show> at its root; in "Restore" mode they walk the folder
// list to the show folder of a backup, and OK copies it back and loads it. The OK button turns
// blue only when the list stands on such a show folder.
#include <QString>
#include <QWidget>
#include <vector>

class Prompter;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;
class ShowBackup;
class VolumeList;

class frmDriveDir : public QWidget
{
    Q_OBJECT
public:
    static inline const QString BackupMode = QStringLiteral("Backup");
    static inline const QString RestoreMode = QStringLiteral("Restore");
    static inline const QString Caption = QStringLiteral("Select Drive for Backup Files Below");
    static inline const QString BackupCaption = QStringLiteral("Backup to Selected Drive");
    // A backup asked for while no drive but the system's own is mounted.
    static inline const QString NoDriveFound =
        QStringLiteral("No drive to back up to was found. Plug in a memory stick or a drive, then open the backup again.");
    static inline const QString FindCaption =
        QStringLiteral("Find the CalveroBackup folder and double click on the show Name");
    // Button colours as the console stores them (blue, green, red).
    static constexpr int Blue = 16711680;
    static constexpr int Green = 65280;
    static constexpr int Red = 255;

    frmDriveDir(ShowBackup &backup, const VolumeList &volumes, Prompter &prompter, const QString &programFolder,
                QWidget *parent = nullptr);

    // Set by the opener before Form_Load.
    QString myMode;

    QComboBox *Drive1;
    QListWidget *Dir1;
    QLabel *lblPath;
    std::vector<QPushButton *> cmdDrive; // 0: the "Select Drive" heading, 1..n: the drives
    QPushButton *cmdOK;

    // Fills the drive buttons and sets the window up for myMode.
    void Form_Load();
    // Moves the folder list to path (the list's change notification).
    void setDir1Path(const QString &path);
    const QString &dir1Path() const { return m_dir1Path; }
    bool restoreReady() const { return m_restoreReady; }
    // The stored colour of a button (Blue, Green, Red), 0 when none was set.
    static int backColour(const QPushButton *button);

public slots:
    void cmdDrive_Click(int index);
    void cmdOK_Click();

private:
    void Dir1_Change();
    void Dir1_Activated(QListWidgetItem *item);
    void refreshDir1();
    void clearDriveButtons();
    bool onListedDrive() const;
    static void setBackColour(QPushButton *button, int colour);

    ShowBackup &m_backup;
    const VolumeList &m_volumes;
    Prompter &m_prompter;
    QString m_programFolder;
    QString m_driveRoot;
    QString m_dir1Path;
    bool m_restoreReady = false;
    QVBoxLayout *m_driveColumn;
};
