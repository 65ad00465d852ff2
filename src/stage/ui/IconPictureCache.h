#pragma once
// What the layout window's icons share when they paint: each picture file read once and kept at
// the size it is shown, the label fonts by size, and the intensity readouts "0%" .. "100%" laid out
// once per font size. A repaint then only copies pixmaps and draws prepared text.
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <vector>

class IconPictureCache
{
public:
    // The picture of the file at the size; a null pixmap for an empty path or a file that is no picture.
    const QPixmap &picture(const QString &path, QSize size);
    const QFont &font(double pointSize);
    // The readout for a percentage 0 .. 100 ("0" for a negative value: no level shown yet), laid
    // out in font(pointSize).
    const QStaticText &percent(int value, double pointSize);
    // Forgets every picture (the files may have changed).
    void clearPictures();

private:
    struct Source {
        QPixmap original;
        QHash<quint64, QPixmap> scaled; // by width << 32 | height
    };
    QHash<QString, Source> m_pictures;
    QHash<int, QFont> m_fonts;                            // by the point size in hundredths
    QHash<int, std::vector<QStaticText>> m_percentTexts;  // by the point size in hundredths
    QPixmap m_none;

    static int sizeKey(double pointSize);
};
