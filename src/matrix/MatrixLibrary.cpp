/*
 * Keeps one folder of source files as the library: its files are listed with icons, deleted by
 * name, or added from a drop. Loading and dropping both judge a file through check, so what a drop
 * lets in is held to the rules a load applies. Results travel as optional reasons, where nothing
 * means success. No list is kept between calls; each load reads the folder again.
 */
#include "matrix/MatrixLibrary.h"
#include "matrix/AnimatedGif.h"
#include "platform/DataRoot.h"
#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// No separator is put in, because TooLarge and NoPicture bring their own leading spaces.
QString line(const QString &path, const QString &reason)
{
    return QStringLiteral(" FILE: ") + path + reason;
}
} // namespace

MatrixLibrary::MatrixLibrary(const DataRoot &root, Kind kind) : m_root(root), m_kind(kind) {}

// The folder is made on each call, so pathOf, which goes through here, also creates it before a
// name is added.
QString MatrixLibrary::folder() const
{
    const QString relative = m_kind == Kind::Pictures ? QStringLiteral("images/MatrixImages")
                                                      : QStringLiteral("images/MatrixGIFs");
    const QString path = Paths::resolveIn(m_root.path(), relative);
    QDir().mkpath(path);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QImage MatrixLibrary::readPicture(const QString &path, QSize fitIn, const std::function<bool()> &stop)
{
    PictureFile::Options options;
    options.fitIn = fitIn;
    return PictureFile::read(path, options, stop).image;
}

// The tests run from cheap to costly: file kind, byte size or GIF work, then the decode. The icon
// is written only once they have all passed, so a refusal leaves it untouched.
std::optional<QString> MatrixLibrary::check(const QString &path, QImage *icon, const std::function<bool()> &stop) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return NoPicture;
    // 49,999 bytes pass and 50,000 are refused; a GIF is bounded by its decoding work instead.
    if (m_kind == Kind::Pictures && info.size() > MaxPictureBytes)
        return TooLarge;
    if (m_kind == Kind::Gifs) {
        // What playing it would decode is reckoned before its first frame is.
        QByteArray bytes;
        if (!AnimatedGif::readFile(path, &bytes))
            return NoPicture;
        const AnimatedGif::Work work = AnimatedGif::workOf(GifCut(bytes));
        if (!work.gif)
            return NoPicture;
        const QString why = AnimatedGif::tooLarge(work);
        if (!why.isEmpty())
            return why;
    }
    PictureFile::Options options;
    options.fitIn = QSize(IconSide, IconSide);
    const PictureFile::Read read = PictureFile::read(path, options, stop);
    if (!read.refusal.isEmpty())
        return read.refusal;
    if (read.image.isNull())
        return NoPicture;
    // The longer side becomes 50 and the shape is kept: a 20 x 10 picture gives a 50 x 25 icon.
    if (icon)
        *icon = read.image.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return std::nullopt;
}

std::optional<QString> MatrixLibrary::refusal(const QString &path) const
{
    return check(path, nullptr, {});
}

MatrixLibrary::Listing MatrixLibrary::load() const
{
    Listing listing;
    listing.refused = load([&listing](Entry entry) { listing.entries.push_back(std::move(entry)); });
    return listing;
}

QString MatrixLibrary::load(const std::function<void(Entry)> &listed, const std::function<bool()> &stop) const
{
    const QString dir = folder();
    QStringList refused;
    for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        if (stop && stop())
            break;
        const QString path = dir + name;
        QImage icon;
        const std::optional<QString> reason = check(path, &icon, stop);
        // Asked again because a stop during check can come back as a reason; the file is then
        // neither listed nor named as refused.
        if (stop && stop())
            break; // a read cut short is no refusal
        if (reason) {
            refused << line(path, *reason);
            continue;
        }
        listed({name, icon});
    }
    return refused.join(QLatin1Char('\n'));
}

std::optional<QString> MatrixLibrary::remove(const QString &name) const
{
    // With an empty name pathOf would give the folder itself.
    if (name.isEmpty())
        return QStringLiteral("no file selected");
    QFile file(pathOf(name));
    if (!file.remove())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> MatrixLibrary::drop(const QStringList &localFiles) const
{
    if (localFiles.isEmpty())
        return DropError + QStringLiteral("no file in the drop");
    const QString source = localFiles.first();
    if (const std::optional<QString> reason = refusal(source))
        return line(source, *reason);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return DropError + in.errorString();
    QString why;
    // Only the file name is kept from the source path, so the copy lands directly in the library
    // folder.
    if (!SafeFileWriter::saveFrom(pathOf(QFileInfo(source).fileName()), in, &why))
        return DropError + why;
    return std::nullopt;
}
