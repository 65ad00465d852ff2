#pragma once
// Copies of the show: the quick backup into Backup/<show> under the data root, the full backup onto
// a drive into CalveroBackup/<show> (laid out like the data root, so that a restore copies it back
// over it), and that restore.
//
// A backup never costs the last good one: the full backup is built beside it and takes its place
// only when every step succeeded. A restore is one transaction (RestoreJournal, RestoreStage): the
// backup is copied into a staging folder of the data root and checked against its own listing
// before anything of the show is touched, a journal written first tells every step, and renames put
// the staged copy in place; a failure at any step puts back what was there and says so with the
// path, and a crash is finished or taken back at the next start. Every failure is named; success is
// said only when nothing failed.
//
// The full backup also holds the fixture library (the operator's own profiles are in no other
// copy); a restore adds the profiles the machine lacks and never replaces one it has.
#include "core/SequenceRegenerationHooks.h"
#include "core/miscGlobalFunctions.h"
#include "maintenance/RestoreJournal.h"
#include "maintenance/RestoreStage.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class Console;

class ShowBackup : public QObject, public ShowBackupCommand
{
    Q_OBJECT
public:
    static inline const QString QuickSuccess =
        QStringLiteral("Backup was successful.  Refer to help file to restore back ups.");
    static inline const QString FullSuccess = QStringLiteral("Backup was successful.");
    static inline const QString BackupFolder = QStringLiteral("CalveroBackup");
    // The fixture library below the data root, backed up whole and merged on a restore.
    static inline const QString FixturesFolder = RestoreStage::FixturesFolder;
    // The folders a show folder of a backup may stand in, relative to the drive root.
    static inline const QStringList RestoreRoots = {QStringLiteral("/CalveroBackup/"), QStringLiteral("/BrionneBackup/"),
                                                    QStringLiteral("/TavishDMXBackup/")};
    static inline const QString DeletingText = QStringLiteral(" Deleting Existing Backup Please Wait...");
    static inline const QString SequencesText = QStringLiteral("Backing up Sequence files Please Wait...");
    static inline const QString PalettesText = QStringLiteral("Backing up Palettes Files Please Wait...");
    static inline const QString ImagesText = QStringLiteral("Backing up Images Files Please Wait...");

    // Created as a child of the console, which the windows find it by.
    explicit ShowBackup(Console &console);

    // How files are copied (tests make single copies fail); empty: copyFileReplacing.
    void setCopier(miscGlobalFunctions::FileCopier copier) { m_copier = std::move(copier); }
    // Asked after each step of a restore (tests make one fail there, or stop dead as a crash would).
    void setStepHook(RestoreStepHook hook) { m_stepHook = std::move(hook); }

    // The quick backup (Main.backUpConfiguration), also run before the sequences are regenerated.
    // showResult false shows the success message, true leaves it out; failures are always shown.
    void backUpConfiguration(bool showResult) override { quickBackup(showResult); }
    // The same; true when everything was copied.
    bool quickBackup(bool showResult);
    // The full backup onto the drive whose root is thePath. True when every step succeeded.
    bool newBackUpConfiguration(const QString &thePath);
    // Copies the show folder of a backup back over the data root and loads its show.
    bool restoreBackup(const QString &showFolder);

    // The show name when folder is a show folder directly inside a backup folder at driveRoot.
    static std::optional<QString> restoreShowName(const QString &driveRoot, const QString &folder);
    // The base name of the current show file.
    QString showName() const;

signals:
    // The working box: opened, its text changed, closed (before the closing message).
    void workingStarted();
    void workingText(const QString &text);
    void workingFinished();

private:
    struct Step;
    QStringList copyTree(const QString &from, const QString &to) const;
    bool copyFile(const QString &from, const QString &to, QString *error) const;
    QStringList quickCopyEntries(const QString &target, QStringList &skipped) const;
    QStringList fullBackupSteps(const QString &stage);
    QString runStep(const Step &step, const QString &stage) const;
    bool swapIn(const QString &stage, const QString &final, const QString &old) const;
    RestoreJournal::Outcome restoreInto(const QString &showFolder, const QString &show, QString *error);
    bool restorable(const QString &showFolder, const QString &show, QString *error) const;
    RestoreJournal::Outcome putInPlace(RestoreJournal &journal, QString *error);
    RestoreJournal::Outcome giveUp(const RestoreJournal &journal, QString *error) const;
    RestoreFault fault(const QString &step, const QString &path) const;
    void finishWorking(const QString &message);
    QString root(const QString &relative) const;

    Console &m_console;
    miscGlobalFunctions::FileCopier m_copier;
    RestoreStepHook m_stepHook;
};
