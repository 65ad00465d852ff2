/*
 * Supplies icon painting with scaled pictures, fonts, prepared percentage texts and pre-drawn
 * readout strips, each made on first request and then looked up by a key. Pictures come later than
 * they are asked for: picture() requests a missing one and returns a null pixmap, and the arrival
 * handler stores it and calls m_arrived to prompt a repaint. Readout strips are built from the
 * cached fonts and texts.
 */
#include "stage/ui/IconPictureCache.h"
#include "stage/IconLiveState.h"
#include "stage/FixtureIconModel.h"
#include "platform/BgrColour.h"
#include <QLatin1Char>
#include <QPainter>
#include <algorithm>
#include <cmath>

int IconPictureCache::sizeKey(double pointSize)
{
    // Hundredths of a point make an exact integer key: 9.754 becomes 975, and sizes below 1 share
    // key 100.
    return int(std::lround(std::max(1.0, pointSize) * 100));
}

// Within the console's bounds whatever the file declares, no larger than an icon is drawn.
IconPictureCache::IconPictureCache(QObject *owner, std::function<void()> arrived)
    : m_reading(new PicturesBeside(QSize(512, 512), owner)), m_arrived(std::move(arrived))
{
    m_reading->setObjectName(QStringLiteral("iconPictures"));
    QObject::connect(m_reading, &PicturesBeside::arrived, m_reading, [this](const QString &path, const QImage &picture) {
        // Stored before m_arrived runs, so a repaint finds it. The new Source has no scaled
        // copies, so those of an earlier picture go with it.
        m_pictures.insert(path, Source{QPixmap::fromImage(picture), {}});
        if (m_arrived)
            m_arrived();
    });
}

// Its reading stops and goes with it.
IconPictureCache::~IconPictureCache()
{
    delete m_reading;
}

// The result refers into a QHash, so use or copy it before another call inserts or clears
// pictures.
const QPixmap &IconPictureCache::picture(const QString &path, QSize size)
{
    if (path.isEmpty() || size.isEmpty())
        return m_none;
    auto source = m_pictures.find(path);
    if (source == m_pictures.end()) {
        m_reading->want(path);
        return m_none;
    }
    if (source->original.isNull())
        return m_none;
    const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
    auto scaled = source->scaled.find(key);
    if (scaled == source->scaled.end())
        scaled = source->scaled.insert(key, source->original.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return *scaled;
}

const QFont &IconPictureCache::font(double pointSize)
{
    const int key = sizeKey(pointSize);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        QFont f(QStringLiteral("Arial"));
        // Set from the key, not from pointSize, so the font doesn't depend on which of several
        // nearly equal sizes came first.
        f.setPointSizeF(key / 100.0);
        found = m_fonts.emplace(key, f).first;
    }
    return found->second;
}

const QStaticText &IconPictureCache::percent(int value, double pointSize)
{
    const int key = sizeKey(pointSize);
    auto texts = m_percentTexts.find(key);
    if (texts == m_percentTexts.end()) {
        std::vector<QStaticText> laidOut(102);
        const QFont &f = font(pointSize);
        for (int v = 0; v <= 101; ++v) {
            laidOut[size_t(v)].setText(v <= 100 ? QString::number(v) + QLatin1Char('%') : QStringLiteral("0"));
            laidOut[size_t(v)].setTextFormat(Qt::PlainText);
            laidOut[size_t(v)].prepare(QTransform(), f);
        }
        texts = m_percentTexts.insert(key, std::move(laidOut));
    }
    // Index 101 holds the "0" for negative values; a value such as 150 is cut to 100 and shows
    // "100%".
    return (*texts)[value < 0 ? 101 : size_t(std::min(value, 100))];
}

QColor IconPictureCache::readableOn(const QColor &back)
{
    // The readout's grey follows the level down to black, and a pressed name strip takes the
    // (black) colour variable: light text keeps both legible.
    const int luma = (299 * back.red() + 587 * back.green() + 114 * back.blue()) / 1000;
    // The weights add up to 1000, so a grey keeps its own value: 127 gets white text, 128 black.
    return luma < 128 ? Qt::white : Qt::black;
}

IconPictureCache::Readouts &IconPictureCache::readouts(QSize size, double pointSize)
{
    // Width starts at bit 40, height at bit 20 and the font size key at bit 0: 60 x 14 at 8 points
    // is 60 << 40 | 14 << 20 | 800.
    const uint64_t key = (uint64_t(uint32_t(std::max(size.width(), 0)) & 0xFFFFF) << 40) |
                         (uint64_t(uint32_t(std::max(size.height(), 0)) & 0xFFFFF) << 20) | uint32_t(sizeKey(pointSize));
    Readouts &set = m_readouts[key];
    set.size = size;
    set.pointSize = pointSize;
    return set;
}

QRect IconPictureCache::readoutRow(const Readouts &set, int level)
{
    return QRect(QPoint(0, std::clamp(level, 0, int(NoLevel)) * set.size.height()), set.size);
}

const QPixmap &IconPictureCache::readoutRows(Readouts &set)
{
    if (!set.rows.isNull() || set.size.isEmpty())
        return set.rows;
    // There are 257 rows, levels 0 to 255 plus NoLevel, so a strip 14 pixels high needs a pixmap
    // 3598 high. A new QPixmap has undefined content, but the loop fills each row.
    set.rows = QPixmap(set.size.width(), set.size.height() * (NoLevel + 1));
    QPainter painter(&set.rows);
    painter.setFont(font(set.pointSize));
    for (int level = 0; level <= NoLevel; ++level) {
        const QRect row = readoutRow(set, level);
        const QColor back = BgrColour::toColor(level == NoLevel ? IconLiveState::UnlitBack : IconLiveState::grey(level));
        painter.setClipRect(row); // the text stays inside its row
        painter.fillRect(row, back);
        painter.setPen(readableOn(back));
        const QStaticText &text = percent(level == NoLevel ? -1 : FixtureIconModel::percentOf(level), set.pointSize);
        const QSizeF textSize = text.size();
        painter.drawStaticText(QPointF((row.width() - textSize.width()) / 2, row.top() + (row.height() - textSize.height()) / 2),
                               text);
    }
    return set.rows;
}

// Fonts, texts and readouts stay, as they don't depend on files; the next picture() call for a
// path requests it again.
void IconPictureCache::clearPictures()
{
    m_reading->forget();
    m_pictures.clear();
}
