#include "stage/ui/IconPictureCache.h"
#include "stage/IconLiveState.h"
#include "stage/FixtureIconModel.h"
#include "stage/ui/FixtureIcon.h"
#include <QLatin1Char>
#include <QPainter>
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
    return (*texts)[value < 0 ? 101 : size_t(std::min(value, 100))];
}

IconPictureCache::Readouts &IconPictureCache::readouts(QSize size, double pointSize)
{
    const uint64_t key = (uint64_t(uint32_t(std::max(size.width(), 0)) & 0xFFFFF) << 40) |
                         (uint64_t(uint32_t(std::max(size.height(), 0)) & 0xFFFFF) << 20) | uint32_t(sizeKey(pointSize));
    Readouts &set = m_readouts[key];
    if (set.byLevel.empty()) {
        set.size = size;
        set.pointSize = pointSize;
        set.byLevel.resize(NoLevel + 1);
    }
    return set;
}

const QPixmap &IconPictureCache::readout(Readouts &set, int level)
{
    level = std::clamp(level, 0, int(NoLevel));
    QPixmap &shown = set.byLevel[size_t(level)];
    if (!shown.isNull() || set.size.isEmpty())
        return shown;
    const QColor back = FixtureIcon::colour(level == NoLevel ? IconLiveState::UnlitBack : IconLiveState::grey(level));
    shown = QPixmap(set.size);
    shown.fill(back);
    QPainter painter(&shown);
    painter.setFont(font(set.pointSize));
    painter.setPen(FixtureIcon::readableOn(back));
    const QStaticText &text = percent(level == NoLevel ? -1 : FixtureIconModel::percentOf(level), set.pointSize);
    const QSizeF textSize = text.size();
    painter.drawStaticText(QPointF((set.size.width() - textSize.width()) / 2, (set.size.height() - textSize.height()) / 2),
                           text);
    return shown;
}

void IconPictureCache::clearPictures()
{
    m_pictures.clear();
}
