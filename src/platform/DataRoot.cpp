#include "SourcePaths.h"
#include "platform/DataRoot.h"

#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace {

const QLatin1String DataDirOption("--data-dir");

// Links in the shipped tree could point back up it; no real data tree is this deep.
constexpr int MaxSeedDepth = 32;

QString fromArguments(const QStringList &arguments)
{
    QString dir;
    // The first entry is the program; the last --data-dir given wins, as with most programs.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == DataDirOption && i + 1 < arguments.size())
            dir = arguments.at(++i);
        else if (arg.startsWith(DataDirOption + QLatin1Char('=')))
            dir = arg.mid(DataDirOption.size() + 1);
    }
    return dir;
}

bool fail(QString *error, const QString &text)
{
    if (error && error->isEmpty())
        *error = text;
    return false;
}

struct Seeding {
    QString root;
    QString *error;
    QStringList *unplaced;
    bool failed(const QString &target, const QString &text, const QString &why)
    {
        if (unplaced)
            *unplaced << QDir(root).relativeFilePath(target) + QStringLiteral(" (") + why + QLatin1Char(')');
        return fail(error, text);
    }
};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// One shipped file, whole or not at all.
bool seedFile(const QString &from, const QString &target, Seeding &s)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return s.failed(target, QStringLiteral("cannot read %1: %2").arg(from, source.errorString()), source.errorString());
    const QByteArray bytes = source.readAll();
    QString reason;
    if (bytes.size() != source.size())
        return s.failed(target, QStringLiteral("cannot read %1").arg(from), QStringLiteral("read only part of it"));
    if (!SafeFileWriter::save(target, bytes, &reason)) {
        const int why = errno;
        return s.failed(target, reason, systemText(why));
    }
    return true;
}

// Copies what from has and to lacks; carries on past a failure so one bad file does not keep the
// rest of the starter data away, and reports each failure.
bool seed(const QString &from, const QString &to, int depth, Seeding &s)
{
    QString *error = s.error;
    if (depth > MaxSeedDepth)
        return fail(error, QStringLiteral("%1: folders nested too deep").arg(from));
    bool ok = true;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        const QFileInfo targetInfo(target);
        if (entry.isDir()) {
            if (targetInfo.exists() && !targetInfo.isDir()) {
                ok = s.failed(target, QStringLiteral("%1 is a file, not a folder").arg(target), QStringLiteral("a file is in the way"));
            } else if (!QDir().mkpath(target)) {
                const int why = errno;
                ok = s.failed(target, QStringLiteral("cannot create %1").arg(target), systemText(why));
            } else {
                ok = seed(entry.filePath(), target, depth + 1, s) && ok;
            }
            continue;
        }
        if (targetInfo.exists() || targetInfo.isSymLink())
            continue;
        // Written as every file is: new files get the user's own permissions, not the installed copy's.
        ok = seedFile(entry.filePath(), target, s) && ok;
    }
    return ok;
}

} // namespace

DataRoot::DataRoot(QString dir) : m_dir(std::move(dir)) {}

QString DataRoot::locate(const QStringList &arguments)
{
    QString dir = fromArguments(arguments);
    if (dir.isEmpty())
        dir = qEnvironmentVariable("CALVERO_HOME");
    if (dir.isEmpty()) {
        // ~/.local/share unless XDG_DATA_HOME moves it.
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (dir.isEmpty())
            dir = QDir::homePath() + QStringLiteral("/.local/share");
        dir += QStringLiteral("/calvero");
    }
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString DataRoot::shippedDataDir()
{
    if (QCoreApplication::instance()) {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                                  + QStringLiteral("/../share/calvero/data"));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR);
}

bool DataRoot::ensure(const QString &shippedDir, QString *error, QStringList *unplaced) const
{
    if (m_dir.isEmpty())
        return fail(error, QStringLiteral("no data folder given"));
    if (!QDir().mkpath(m_dir))
        return fail(error, QStringLiteral("cannot create %1").arg(m_dir));
    if (shippedDir.isEmpty() || !QFileInfo(shippedDir).isDir())
        return true;
    if (QFileInfo(shippedDir).canonicalFilePath() == QFileInfo(m_dir).canonicalFilePath())
        return true;
    Seeding s{m_dir, error, unplaced};
    return seed(shippedDir, m_dir, 0, s);
}

QString DataRoot::filePath(const QString &relative) const
{
    return Paths::resolveIn(m_dir, relative);
}
