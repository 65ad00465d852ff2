#include "pages/ButtonPlaces.h"
#include "pages/PageStore.h"
#include "platform/IniFile.h"
#include <algorithm>

void ButtonPlaces::takeStored(const IniFile &settings, const QStringList &names, const QString &except)
{
    for (const QString &name : names) {
        double top = 0, left = 0;
        if (name.compare(except, Qt::CaseInsensitive) != 0 && PageStore::storedPosition(settings, name, top, left))
            take(QPointF(left, top));
    }
}

bool ButtonPlaces::isFree(QPointF topLeft) const
{
    const QRectF cell(topLeft, m_cell);
    return std::none_of(m_taken.begin(), m_taken.end(), [&cell](const QRectF &r) { return r.intersects(cell); });
}

QPointF ButtonPlaces::freeLeftwards(QPointF first, QPointF least) const
{
    for (double top = first.y(); top >= least.y(); top -= m_cell.height() + Gap)
        for (double left = first.x(); left >= least.x(); left -= m_cell.width() + Gap)
            if (isFree(QPointF(left, top)))
                return {left, top};
    return first;
}

QPointF ButtonPlaces::freeRightwards(QPointF first, double pageWidth) const
{
    // A stored button covers cells of at most two rows: past that many rows one is free.
    const size_t rows = 2 * m_taken.size() + 2;
    double left = first.x(), top = first.y();
    for (size_t row = 0; row < rows; ++row, left = Gap, top += m_cell.height() + Gap) {
        // The first cell of a row is tried even where the page is narrower than a button.
        for (double x = left; x == left || x + m_cell.width() <= pageWidth; x += m_cell.width() + Gap)
            if (isFree(QPointF(x, top)))
                return {x, top};
    }
    return first;
}
