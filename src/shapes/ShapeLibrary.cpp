/*
 * Finds the shape files below the data root, reads their steps for the preview and writes a BMP
 * thumbnail for each. Start-up comes in through the hook that StartupAnswer installs, and a look
 * at the first shape file decides whether the whole set is painted again. A thumbnail pass runs
 * from the listing through loadShapePoints and ShapePreview::thumbnail to SafeFileWriter, then
 * shows at most one failure message. No listing is kept between calls: the folder is read each
 * time.
 */
#include "shapes/ShapeLibrary.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/StartupHooks.h"
#include "core/libParsePath.h"
#include "platform/DataRoot.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "shapes/ShapePreview.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>

class ShapeLibrary::StartupAnswer : public StartupShapeHooks
{
public:
    StartupAnswer(ShapeLibrary &library, HookRegistry &hooks)
        : m_library(library), m_registration(hooks.install<StartupShapeHooks>(*this))
    {
    }
    void updateShapePictures() override { m_library.updateShapePicturesIfMissing(); }

private:
    ShapeLibrary &m_library;
    HookRegistration m_registration;
};

// The hook is installed last: m_startup is declared after m_root and m_prompter, so both are bound
// before start-up can call in.
ShapeLibrary::ShapeLibrary(Console &console, QObject *parent)
    : QObject(parent), m_root(console.dataRoot()), m_prompter(console.prompter()),
      m_startup(std::make_unique<StartupAnswer>(*this, console.hooks()))
{
}

// Defined here because the unique_ptr needs the complete StartupAnswer to delete it, and the
// header only declares that class.
ShapeLibrary::~ShapeLibrary() = default;

QString ShapeLibrary::shapesFolder() const
{
    return m_root.filePath(QStringLiteral("Shapes"));
}

QString ShapeLibrary::thumbnailFolder() const
{
    return m_root.filePath(QStringLiteral("images/Shapes"));
}

// The wildcard also lets through names such as wave.ashx or wave.ash.bak; isShapeFile drops those
// before thumbnails are made.
QStringList ShapeLibrary::listShapes() const
{
    QDir folder(shapesFolder());
    folder.setNameFilters({QStringLiteral("*.ash*")});
    folder.setFilter(QDir::Files | QDir::Readable);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    return folder.exists() ? folder.entryList() : QStringList();
}

bool ShapeLibrary::isShapeFile(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("ash"), Qt::CaseInsensitive) == 0;
}

QString ShapeLibrary::shapePath(const QString &fileName) const
{
    return shapesFolder() + QLatin1Char('/') + fileName;
}

QString ShapeLibrary::thumbnailPath(const QString &fileName) const
{
    return m_root.filePath(QStringLiteral("images/Shapes/") + libParsePath::parsePath(fileName, 4) +
                           QStringLiteral(".bmp"));
}

// A blank path and an unreadable file both give no steps; the thumbnail pass then paints a plain
// black square.
std::vector<ShapeStep> ShapeLibrary::loadShapePoints(const QString &path) const
{
    if (path.trimmed().isEmpty())
        return {};
    const std::optional<QByteArray> bytes = MovementShapeFile::readFile(path);
    return bytes ? MovementShapeFile::previewSteps(*bytes) : std::vector<ShapeStep>();
}

QString ShapeLibrary::firstShapeFile() const
{
    for (const QString &name : listShapes())
        if (isShapeFile(name))
            return name;
    return {};
}

bool ShapeLibrary::checkIfDirecotoryWasCreated() const
{
    // An empty folder is nothing to mend: start-up tells the operator nothing then.
    const QString first = firstShapeFile();
    return first.isEmpty() || ShowModel::FileExists(thumbnailPath(first));
}

int ShapeLibrary::updateShapePictures()
{
    const QStringList shapes = listShapes();
    int written = 0;
    QString failure;
    for (const QString &name : shapes) {
        if (!isShapeFile(name))
            continue;
        // Made inside the loop, so a folder without shape files gets no thumbnail folder. mkpath
        // also succeeds when the folder exists; when it fails the pass ends, as no later thumbnail
        // would have a place either.
        if (!QDir().mkpath(thumbnailFolder())) {
            failure = QStringLiteral("the folder %1 cannot be made").arg(thumbnailFolder());
            break;
        }
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ShapePreview::thumbnail(loadShapePoints(shapePath(name))).save(&buffer, "BMP");
        QString reason;
        if (SafeFileWriter::save(thumbnailPath(name), bmp, &reason))
            ++written;
        else if (failure.isEmpty())
            failure = thumbnailPath(name) + QStringLiteral(": ") + reason;
    }
    if (!failure.isEmpty())
        m_prompter.message(QStringLiteral("Error Creating Shapes Images Directory") + failure);
    if (written > 0)
        emit shapesChanged();
    return written;
}

void ShapeLibrary::updateShapePicturesIfMissing()
{
    if (!checkIfDirecotoryWasCreated())
        updateShapePictures();
}
