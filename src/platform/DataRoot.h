#pragma once
// The folder that holds everything the console keeps (ruz.ini, Configurations, Sequences,
// Palettes, Fixtures, Web …): --data-dir DIR, else $CALVERO_HOME, else ~/.local/share/calvero.
// On first start it is seeded from the shipped data/ folder.
#include <QString>
#include <QStringList>

class DataRoot
{
public:
    explicit DataRoot(QString dir);

    // The folder chosen by the command line and the environment (not created).
    static QString locate(const QStringList &arguments);
    // The shipped data folder: beside the program when installed (../share/calvero/data), else the
    // source tree's data/ (found through the generated SourcePaths.h).
    static QString shippedDataDir();

    // Creates the folder and copies in what the shipped data has and the root lacks, each file through
    // the save routine. Existing files are never overwritten. A file that cannot be put in place is
    // passed over: false with the first failure in error, and each one (its path below the root and
    // the system's reason) in unplaced.
    bool ensure(const QString &shippedDir, QString *error = nullptr, QStringList *unplaced = nullptr) const;

    const QString &path() const { return m_dir; }
    // A path below the root; relative may use "\" and any case of existing names.
    QString filePath(const QString &relative) const;
    QString ruzIni() const { return filePath(QStringLiteral("ruz.ini")); }

private:
    QString m_dir;
};
