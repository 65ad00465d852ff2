#pragma once
// The room dialog's rules: the six surfaces in the dialog's own list order (ceiling first, unlike the
// fields of clsWallTextures), a picture chosen for one of them (copied into the wall pictures' folder
// when it lies elsewhere, as the show keeps only its name), and the size texts OK reads.
#include <QString>
#include <QStringList>

class clsWallTextures;
class MainState;
class Prompter;
class ShowModel;

class VisualiserRoom
{
public:
    static constexpr int SurfaceCount = 6;
    static inline const QString NoSurfaceText = QStringLiteral("Please Select at least One Item in the listbox Above");
    static inline const QString FileTitle = QStringLiteral("Select Wall Texture");
    static inline const QString FileFilter = QStringLiteral("Pictures (*.bmp)");

    VisualiserRoom(ShowModel &show, MainState &main, Prompter &prompter, QString dataRoot);

    // "Cieling", "Right Wall", "Left Wall", "Back Wall", "Front Wall", "Floor".
    static const QStringList &surfaceNames();
    // The field of list entry index, or null outside 0..5.
    static QString *surfaceField(clsWallTextures &walls, int index);
    // A room size text as OK reads it: its leading number, 0 when there is none (which the room
    // turns into its fallback size).
    static float sizeFromText(const QString &text);

    QString wallFolder() const;
    // Asks for the picture of list entry index (none selected: -1) and stores it at once. True when
    // the surface's picture changed; a cancelled choice changes nothing.
    bool cmdSelectTexture_Click(int index);
    bool setSurfacePicture(int index, const QString &file);
    // The stored picture of entry index when its file is there (the preview), else empty.
    QString previewPicture(int index) const;

private:
    ShowModel &m_show;
    MainState &m_main;
    Prompter &m_prompter;
    QString m_dataRoot;
};
