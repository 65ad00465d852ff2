#include "stage/ui/IconPictureCache.h"
#include <QLatin1Char>
#include <algorithm>
#include <cmath>

int IconPictureCache::sizeKey(double pointSize)
{
    return int(std::lround(std::max(1.0, pointSize) * 100));
}

const QPixmap &IconPictureCache::picture(const QString &path, QSize size)
{
    if (path.isEmpty() || size.isEmpty())
        return m_none;
    auto source = m_pictures.find(path);
    if (source == m_pictures.end())
        source = m_pictures.insert(path, Source{QPixmap(path), {}});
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
        f.setPointSizeF(key / 100.0);
        found = m_fonts.insert(key, f);
    }
    return *found;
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
    return (*texts)[value < 0 ? 101 : size_t(std::min(value, 100))];
}

void IconPictureCache::clearPictures()
{
    m_pictures.clear();
}
