#pragma once
// A backup copied into a restore's staging folder and checked there, and the swap that puts the
// staged copy in place (RestoreJournal runs it).
//
// The copy walks the backup itself and refuses, naming the path, a folder it cannot list, a link
// (a linked folder would bring in whatever it points at, or be passed over), anything that is not a
// plain file or folder, and a file it cannot read. The staged tree is then held against the listing
// of the backup the walk made: every folder there, every file there at its full size. Only then is
// the swap planned: the show's sequence and palette folders are replaced whole; every other file
// replaces the data folder's file of that name (found in any letter case) or is added, except in
// the fixture library, where a profile this machine has already stays (maybe edited since, maybe
// used by its own shows) and the backup adds the profiles it lacks.
#include "core/miscGlobalFunctions.h"
#include "maintenance/RestoreJournal.h"
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class RestoreStage
{
public:
    // The fixture library below the data folder, merged on a restore.
    static inline const QString FixturesFolder = QStringLiteral("Fixtures");

    RestoreStage(const RestoreJournal &journal, miscGlobalFunctions::FileCopier copier, RestoreStepHook hook);

    // Makes the staging folder and copies the backup's show folder into it, checked; error names the
    // path that failed.
    RestoreJournal::Outcome copyIn(const QString &backup, QString *error);
    // The steps that put the staged copy in place; false with the reason when the data folder holds a
    // file where the backup has a folder (or the other way round).
    bool plan(std::vector<RestoreJournal::Step> &steps, QString *error);

private:
    RestoreJournal::Outcome copyFolder(const QString &from, const QString &relative, QString *error);
    RestoreJournal::Outcome copyEntry(const QString &from, const QString &relative, QString *error);
    bool check(QString *error) const;
    bool planShowFolders(std::vector<RestoreJournal::Step> &steps, QStringList &whole, QString *error);
    bool planMerge(const QStringList &whole, std::vector<RestoreJournal::Step> &steps, QString *error);
    void makeFolders(const QString &live, std::vector<RestoreJournal::Step> &steps);
    void moveAside(const QString &live, std::vector<RestoreJournal::Step> &steps);
    RestoreFault ask(const QString &step, const QString &path) const;

    const RestoreJournal &m_journal;
    miscGlobalFunctions::FileCopier m_copier;
    RestoreStepHook m_hook;
    QStringList m_folders;                           // the backup's folders, relative to its show folder
    std::vector<std::pair<QString, qint64>> m_files; // its files with their sizes
    QStringList m_madeFolders; // the folders the swap makes
    int m_kept = 0;            // the files and folders it moves aside
};
