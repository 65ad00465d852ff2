/*
 * Builds each path from the level above it (root, show, page, file), working from the three stored
 * strings at every call.
 */
#include "programming/SequenceFolders.h"
#include "core/miscGlobalFunctions.h"
#include <QDir>

namespace
{
// A show or page name becomes one folder name: never a way out of the folder above it.
QString folderName(QString name)
{
    return miscGlobalFunctions::makeSafeFileName(name, miscGlobalFunctions::SafeNameStyle::Sequence);
}
} // namespace

QString SequenceFolders::sequenceRoot() const
{
    return QDir(m_dataRoot).filePath(QStringLiteral("Sequences"));
}

QString SequenceFolders::showFolder() const
{
    const QString show = folderName(m_showName);
    // The cleaned name is tested, so a show name that cleaning leaves empty also falls back to the
    // root.
    return show.isEmpty() ? sequenceRoot() : QDir(sequenceRoot()).filePath(show);
}

QString SequenceFolders::pageFolder() const
{
    const QString page = folderName(m_page);
    // Both levels can drop out: with no show name, a page cleaned to "P1" gives Sequences/P1.
    return page.isEmpty() ? showFolder() : QDir(showFolder()).filePath(page);
}

QString SequenceFolders::pageFile(const QString &name) const
{
    // QDir::filePath returns an absolute path unchanged, so the result lies in the page folder
    // only if name was cleaned beforehand.
    return QDir(pageFolder()).filePath(name + QStringLiteral(".ASQ"));
}

QString SequenceFolders::showFile(const QString &name) const
{
    return QDir(showFolder()).filePath(name + QStringLiteral(".ASQ"));
}
