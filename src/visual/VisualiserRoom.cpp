/*
 * Works on the six surface pictures through an index into the dialog's list. surfaceField() turns
 * that index into a pointer to the matching field of the show's clsWallTextures, and choosing,
 * storing and previewing a picture all go through it, so an index outside the list is caught
 * there. A new picture is first brought into the wall folder, then written to the field, and the
 * show is marked changed.
 */
#include "visual/VisualiserRoom.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "visual/ThreeDFolderCopy.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

VisualiserRoom::VisualiserRoom(ShowModel &show, MainState &main, Prompter &prompter, QString dataRoot)
    : m_show(show), m_main(main), m_prompter(prompter), m_dataRoot(std::move(dataRoot))
{
}

const QStringList &VisualiserRoom::surfaceNames()
{
    static const QStringList names{QStringLiteral("Cieling"),    QStringLiteral("Right Wall"),
                                   QStringLiteral("Left Wall"),  QStringLiteral("Back Wall"),
                                   QStringLiteral("Front Wall"), QStringLiteral("Floor")};
    return names;
}

// The order here must match surfaceNames(), as both are addressed by the same index. The pointer
// leads into walls itself, so writing through it changes the stored picture.
QString *VisualiserRoom::surfaceField(clsWallTextures &walls, int index)
{
    QString *fields[SurfaceCount] = {&walls.ceiling,  &walls.rightWall, &walls.leftWall,
                                     &walls.backWall, &walls.frontWall, &walls.floor};
    return index >= 0 && index < SurfaceCount ? fields[index] : nullptr;
}

float VisualiserRoom::sizeFromText(const QString &text)
{
    // Anchored at the start only, so trailing text is ignored: "12.5 m" gives 12.5 and "3,5" gives
    // 3.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}

QString VisualiserRoom::wallFolder() const
{
    return Paths::resolveIn(m_dataRoot, QStringLiteral("3dObjects/Wall Textures"));
}

bool VisualiserRoom::cmdSelectTexture_Click(int index)
{
    // Tested before the file dialog opens, so nobody picks a file for a surface that is not there.
    if (!surfaceField(m_main.myClsWallImages, index)) {
        m_prompter.message(NoSurfaceText);
        return false;
    }
    const std::optional<QString> chosen = m_prompter.openFileName(FileTitle, wallFolder(), FileFilter);
    return chosen && !chosen->isEmpty() && setSurfacePicture(index, *chosen);
}

bool VisualiserRoom::setSurfacePicture(int index, const QString &file)
{
    QString *field = surfaceField(m_main.myClsWallImages, index);
    if (!field || file.isEmpty())
        return false;
    const std::optional<QString> inside = ThreeDFolderCopy::intoFolder(file, wallFolder(), m_prompter);
    // Choosing the picture already stored counts as no change and does not mark the show.
    if (!inside || *inside == *field)
        return false;
    *field = *inside;
    // The show file gives the surfaces their pictures back only when the ceiling's is found; an
    // empty ceiling takes the picture it is drawn with anyway, so the chosen one is kept.
    QString &ceiling = m_main.myClsWallImages.ceiling;
    // Runs after the field was written: when the surface is the ceiling itself, it already holds
    // the chosen picture and is not replaced.
    if (ceiling.isEmpty())
        ceiling = QDir(wallFolder()).filePath(QStringLiteral("Generic.bmp"));
    m_show.setShowChanged(true);
    return true;
}

QString VisualiserRoom::previewPicture(int index) const
{
    const QString *field = surfaceField(m_main.myClsWallImages, index);
    return field && !field->isEmpty() && QFileInfo::exists(*field) ? *field : QString();
}
