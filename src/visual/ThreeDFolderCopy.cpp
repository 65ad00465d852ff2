/*
 * Makes sure a chosen file lies inside a given folder and returns the path to use. A file already
 * inside is returned untouched, an identical copy is reused without asking, and only a differing
 * file of the same name leads to a question before the write.
 */
#include "visual/ThreeDFolderCopy.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A file that cannot be opened counts as different, so the operator is asked rather than an unread
// file being taken as equal.
bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a), second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Piece = 1 << 16;
    // The sizes are equal here, so the end of the first file is the end of both; 64 KiB pieces
    // keep memory small.
    while (!first.atEnd())
        if (first.read(Piece) != second.read(Piece))
            return false;
    return true;
}
} // namespace

std::optional<QString> ThreeDFolderCopy::intoFolder(const QString &file, const QString &folder, Prompter &prompter)
{
    if (Paths::isInside(folder, file))
        return file;
    const QString name = QFileInfo(file).fileName();
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target)) {
        if (sameBytes(file, target))
            return target;
        const QString question = QStringLiteral("A different file named %1 is already in %2. Replace it?")
                                     .arg(name, QDir::toNativeSeparators(folder));
        if (prompter.message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question) != Prompter::Answer::Yes)
            return std::nullopt;
    }
    QFile source(file);
    QString reason;
    // The tests stop at the first failure, so reason stays empty when the folder or source fails,
    // and trimmed() drops the blank left behind.
    if (!QDir().mkpath(folder) || !source.open(QIODevice::ReadOnly) || !SafeFileWriter::saveFrom(target, source, &reason)) {
        prompter.message(QStringLiteral("Could not copy %1 into %2. %3")
                             .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(folder), reason)
                             .trimmed(),
                         Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return std::nullopt;
    }
    return target;
}
