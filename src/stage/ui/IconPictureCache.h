#pragma once
// What the layout window's icons share when they paint: each picture file read once and kept at
// the size it is shown, the label fonts by size, and the intensity readouts ("0%" .. "100%" on the
// grey of their level) drawn once per level, strip size and font size. A repaint then only copies
// pixmaps and draws the names' prepared text.
//
// A picture is read beside the user-interface thread (PicturesBeside): the icon shows none until it
// is read, then the owner is told (picturesArrived) and paints the icons again.
#include "core/PicturesBeside.h"
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class IconPictureCache
{
public:
    // arrived is called (user-interface thread) when pictures asked for came: what was painted
    // without them is to be painted again. The reading is owner's child.
    IconPictureCache(QObject *owner, std::function<void()> arrived);
    ~IconPictureCache();
    IconPictureCache(const IconPictureCache &) = delete;
    IconPictureCache &operator=(const IconPictureCache &) = delete;
    // The picture of the file at the size; a null pixmap for an empty path, a file that is no
    // picture, or one still being read (it is asked for then).
    const QPixmap &picture(const QString &path, QSize size);
    const QFont &font(double pointSize);
    // Black or white, whichever reads on the background.
    static QColor readableOn(const QColor &back);
    // The readout for a percentage 0 .. 100 ("0" for a negative value: no level shown yet), laid
    // out in font(pointSize).
    const QStaticText &percent(int value, double pointSize);
    // The intensity readouts of one strip size and font size, all levels in one picture (a row
    // each), drawn when first asked for; kept for as long as the cache (an icon holds on to it).
    struct Readouts {
        QSize size;
        double pointSize = 0;
        QPixmap rows;
    };
    static constexpr int NoLevel = 256; // the readout before the first level: "0" on mid grey
    Readouts &readouts(QSize size, double pointSize);
    // Where the readout of a level 0 .. 255 (or NoLevel) lies in readoutRows(set): its strip
    // filled with the level's grey and the percentage centred on it, cut at the strip's edge.
    static QRect readoutRow(const Readouts &set, int level);
    const QPixmap &readoutRows(Readouts &set);
    // Forgets every picture (the files may have changed).
    void clearPictures();

private:
    struct Source {
        QPixmap original;
        QHash<quint64, QPixmap> scaled; // by width << 32 | height
    };
    QHash<QString, Source> m_pictures;
    PicturesBeside *m_reading;
    std::function<void()> m_arrived;
    std::unordered_map<int, QFont> m_fonts;                // by the point size in hundredths; nodes stay put
    QHash<int, std::vector<QStaticText>> m_percentTexts;  // by the point size in hundredths
    std::unordered_map<uint64_t, Readouts> m_readouts;     // by size and point size; nodes stay put
    QPixmap m_none;

    static int sizeKey(double pointSize);
};
