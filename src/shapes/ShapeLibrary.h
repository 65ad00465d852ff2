#pragma once
// The saved movement shapes: the .ASH files of Shapes/ below the data root as the browser lists them
// (names matching "*.ash*" in any letter case, by name), and their thumbnails images/Shapes/<base>.bmp,
// which the palette's shape buttons show. Thumbnails are painted off the screen from the preview and
// written through SafeFileWriter, so no window needs to be shown to make them.
//
// It answers start-up's StartupShapeHooks: when the first listed shape has no thumbnail, all of them
// are made again.
//
// `ShapePreview`, `ShapeLibrary`: the numbered preview (one painter for the window and the
// thumbnails), the listing of `Shapes/`, the thumbnails `images/Shapes/<base>.bmp` painted off the
// screen. `StartupShapeHooks` makes the thumbnails again at start when the first listed shape has
// none.
#include "shapes/MovementShapeFile.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Console;
class DataRoot;
class Prompter;

class ShapeLibrary : public QObject
{
    Q_OBJECT
public:
    ShapeLibrary(Console &console, QObject *parent = nullptr);
    ~ShapeLibrary() override;

    QString shapesFolder() const;
    QString thumbnailFolder() const;
    // The file names the browser lists, sorted by name without regard to case; none while the folder
    // is missing.
    QStringList listShapes() const;
    // A listed name that is a shape file (extension "ash" in any case) gets a preview and a thumbnail.
    static bool isShapeFile(const QString &fileName);
    QString shapePath(const QString &fileName) const;
    QString thumbnailPath(const QString &fileName) const;

    // The browser's loadShapePoints: the pairs of the file, as many as it holds.
    std::vector<ShapeStep> loadShapePoints(const QString &path) const;

    // True when the first listed shape file has its thumbnail; true as well when there is no shape
    // to make one for.
    bool checkIfDirecotoryWasCreated() const;
    // Makes the thumbnail of every listed shape file. A thumbnail that cannot be written is told once
    // (the first failure), the others are still tried; the number written.
    int updateShapePictures();
    // Start-up's check: all thumbnails again when the first one is missing.
    void updateShapePicturesIfMissing();

signals:
    // The folder's shapes or thumbnails changed (a save, a thumbnail pass).
    void shapesChanged();

private:
    class StartupAnswer;
    QString firstShapeFile() const;

    const DataRoot &m_root;
    Prompter &m_prompter;
    std::unique_ptr<StartupAnswer> m_startup;
};
