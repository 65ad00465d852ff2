// Every saved fuzz input and every crash reproducer, fed to the same entry the fuzz target calls: the
// ordinary build keeps the faults the fuzzers found mended (run under the sanitizers by scripts/fuzz).
#include "FuzzEntries.h"
#include "SourcePaths.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

int replay(const fuzz::Target &target, const QString &kind)
{
    const QDir folder(QStringLiteral(CALVERO_FUZZ_DIR "/") + kind + QLatin1Char('/') + QLatin1String(target.name));
    int count = 0;
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(kind.toStdString() + "/" + target.name + "/" + name.toStdString());
        target.entry(reinterpret_cast<const uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
        ++count;
    }
    return count;
}

} // namespace

TEST(FuzzReplay, TheSavedCorpusOfEveryReaderRunsClean)
{
    for (const fuzz::Target &target : fuzz::targets())
        EXPECT_GT(replay(target, QStringLiteral("corpus")), 0) << target.name << ": no corpus";
}

TEST(FuzzReplay, EveryCrashReproducerRunsClean)
{
    for (const fuzz::Target &target : fuzz::targets())
        replay(target, QStringLiteral("crashes"));
}
