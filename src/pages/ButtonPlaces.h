#pragma once
// The places the stored buttons of a page cover, and the first free place a button without one
// steps aside to, so that no button lands on top of another. Every button covers a cell of the
// template button's size; all in twips.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

class IniFile;

class ButtonPlaces
{
public:
    static constexpr double Gap = 30;

    explicit ButtonPlaces(QSizeF cell) : m_cell(cell) {}
    // The stored places of the named buttons, but the one named `except`.
    void takeStored(const IniFile &settings, const QStringList &names, const QString &except = QString());
    void take(QPointF topLeft) { m_taken.emplace_back(topLeft, m_cell); }
    // A part of the page no button may land on (one another window covers).
    void takeArea(const QRectF &area) { m_taken.push_back(area); }
    bool isFree(QPointF topLeft) const;
    // From `first` leftwards along the row, then a row up: the way from the New Button Area at the
    // bottom right, no further left or up than the corner `least`. A page full to there keeps `first`.
    QPointF freeLeftwards(QPointF first, QPointF least = {}) const;
    // From `first` rightwards along the row, then a row down from the left edge: the way of the
    // page's grid. There is always room further down.
    QPointF freeRightwards(QPointF first, double pageWidth) const;

private:
    QSizeF m_cell;
    std::vector<QRectF> m_taken;
};
