/*
 * Lets the operator pick a drive and, for a restore, a folder on it, then passes the path to
 * ShowBackup. The caller sets myMode and then runs Form_Load, which builds the drive buttons and
 * goes to the program's own drive. Each change of folder goes through setDir1Path, which refills
 * the list and lets Dir1_Change decide whether the folder can be restored. m_driveRoot bounds the
 * navigation, while m_dir1Path is the folder that OK acts on.
 */
#include "maintenance/ui/frmDriveDir.h"
#include "core/ui/CloseBox.h"
#include "maintenance/ShowBackup.h"
#include "platform/Prompter.h"
#include "platform/VolumeList.h"
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString UpEntry = QStringLiteral("..");
}

frmDriveDir::frmDriveDir(ShowBackup &backup, const VolumeList &volumes, Prompter &prompter,
                         const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_backup(backup), m_volumes(volumes), m_prompter(prompter),
      m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmDriveDir"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->hide(); // the drive buttons stand for it
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    lblPath = new QLabel(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setMinimumHeight(48);
    // The heading takes index 0 of cmdDrive, so drive buttons count from 1 and button k belongs to
    // volume k - 1.
    auto *heading = new QPushButton(QStringLiteral("Select Drive"), this);
    heading->setObjectName(QStringLiteral("cmdDrive0"));
    heading->setEnabled(false);
    cmdDrive.push_back(heading);

    m_driveColumn = new QVBoxLayout;
    m_driveColumn->addWidget(heading);
    auto *folders = new QVBoxLayout;
    folders->addWidget(lblPath);
    folders->addWidget(Dir1);
    folders->addWidget(cmdOK);
    auto *layout = new QHBoxLayout(this);
    auto *drives = new QVBoxLayout;
    drives->addLayout(m_driveColumn);
    drives->addStretch();
    layout->addLayout(drives);
    layout->addLayout(folders, 1);
    resize(720, 420);

    connect(Dir1, &QListWidget::itemActivated, this, &frmDriveDir::Dir1_Activated);
    connect(cmdOK, &QPushButton::clicked, this, &frmDriveDir::cmdOK_Click);
    // It asks to plug a drive in and open it again: without a window manager it must close itself.
    CloseBox::add(this);
}

int frmDriveDir::backColour(const QPushButton *button)
{
    // Gives 0 for a button whose colour was never set.
    return button->property("backColour").toInt();
}

void frmDriveDir::setBackColour(QPushButton *button, int colour)
{
    // Stored as blue, green, red bytes from the high end down.
    button->setProperty("backColour", colour);
    // The low byte is red: 0x0000FF becomes rgb(255, 0, 0) and 0xFF0000 becomes rgb(0, 0, 255).
    button->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); color: black;")
                              .arg(colour & 0xFF)
                              .arg((colour >> 8) & 0xFF)
                              .arg((colour >> 16) & 0xFF));
}

void frmDriveDir::clearDriveButtons()
{
    // Stops at one entry to keep the heading. Clearing first lets Form_Load run again without
    // doubling the buttons.
    while (cmdDrive.size() > 1) {
        delete cmdDrive.back();
        cmdDrive.pop_back();
    }
    Drive1->clear();
}

void frmDriveDir::Form_Load()
{
    clearDriveButtons();
    const QList<VolumeList::Volume> volumes = m_volumes.volumes();
    for (int k = 1; k <= volumes.size(); ++k) {
        const VolumeList::Volume &volume = volumes[k - 1];
        Drive1->addItem(volume.name, volume.rootPath);
        auto *button = new QPushButton(volume.name, this);
        button->setObjectName(QStringLiteral("cmdDrive%1").arg(k));
        button->setToolTip(volume.name);
        button->setMinimumHeight(40);
        m_driveColumn->addWidget(button);
        cmdDrive.push_back(button);
        // k is captured by value, so each button keeps its own number after the loop moves on.
        connect(button, &QPushButton::clicked, this, [this, k] { cmdDrive_Click(k); });
    }
    if (myMode == BackupMode) {
        cmdOK->setText(BackupCaption);
        Dir1->setEnabled(false); // a backup always goes to the root of a drive
    } else if (myMode == RestoreMode) {
        cmdOK->setText(FindCaption);
        setWindowTitle(FindCaption);
    }
    m_driveRoot = m_volumes.rootOf(m_programFolder);
    // Must follow the assignment of m_driveRoot, which the refreshed list and the restore test
    // both use.
    setDir1Path(m_driveRoot);
}

void frmDriveDir::setDir1Path(const QString &path)
{
    // The cleaned form lets refreshDir1 recognise the drive's root by a plain comparison of text.
    m_dir1Path = QDir::cleanPath(path);
    refreshDir1();
    Dir1_Change();
}

void frmDriveDir::refreshDir1()
{
    lblPath->setText(m_dir1Path);
    Dir1->clear();
    // The list never leaves the drive it is on.
    if (m_dir1Path != QDir::cleanPath(m_driveRoot))
        Dir1->addItem(UpEntry);
    Dir1->addItems(QDir(m_dir1Path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void frmDriveDir::Dir1_Activated(QListWidgetItem *item)
{
    const QString name = item->text();
    // Going up from "/media/usb/Shows" gives "/media/usb/Shows/..", which setDir1Path cleans to
    // "/media/usb".
    setDir1Path(name == UpEntry ? QDir(m_dir1Path).absoluteFilePath(QStringLiteral(".."))
                                : QDir(m_dir1Path).filePath(name));
}

void frmDriveDir::Dir1_Change()
{
    if (myMode != RestoreMode)
        return;
    // A name means that the folder can be restored. It then appears on the OK button and the list
    // is locked, so a drive button is the way to another folder.
    const std::optional<QString> show = ShowBackup::restoreShowName(m_driveRoot, m_dir1Path);
    m_restoreReady = show.has_value();
    cmdOK->setText(show ? QStringLiteral("Restore: ") + *show : FindCaption);
    setBackColour(cmdOK, show ? Blue : Green);
    Dir1->setEnabled(!show);
}

void frmDriveDir::cmdDrive_Click(int index)
{
    // The drives are read again because they may have changed since the buttons were built, so the
    // index is checked against the new list.
    const QList<VolumeList::Volume> volumes = m_volumes.volumes();
    if (index < 1 || index > volumes.size())
        return;
    const QString root = volumes[index - 1].rootPath;
    // If the root is missing, the earlier drive, folder and button colours stay as they are.
    if (!QDir(root).exists()) {
        m_prompter.message(QStringLiteral("The drive is not ready: ") + root);
        return;
    }
    m_driveRoot = root;
    setDir1Path(root);
    // Starts at 1 to leave out the heading.
    for (size_t k = 1; k < cmdDrive.size(); ++k)
        setBackColour(cmdDrive[k], int(k) == index ? Green : Red);
}

bool frmDriveDir::onListedDrive() const
{
    // Both paths are cleaned, so "/media/usb/" and "/media/usb" count as the same drive.
    for (const VolumeList::Volume &volume : m_volumes.volumes())
        if (QDir::cleanPath(volume.rootPath) == QDir::cleanPath(m_driveRoot))
            return true;
    return false;
}

void frmDriveDir::cmdOK_Click()
{
    if (myMode == BackupMode) {
        // The program's own drive is the system's root here, which is no place for a backup.
        if (!onListedDrive()) {
            // With no drive to pick the operator is told what to do, not asked to pick one.
            m_prompter.message(m_volumes.volumes().isEmpty() ? NoDriveFound
                                                             : QStringLiteral("Please select a drive for the backup first."));
            return;
        }
        // The folder list is disabled in this mode, so the path is the root of the chosen drive.
        m_backup.newBackUpConfiguration(m_dir1Path);
        close();
    } else if (myMode == RestoreMode && m_restoreReady) {
        // Reached only when Dir1_Change found a show in the current folder; otherwise OK does
        // nothing and the window stays open.
        m_backup.restoreBackup(m_dir1Path);
        close();
    }
}
