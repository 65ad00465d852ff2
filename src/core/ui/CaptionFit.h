#pragma once
// A caption drawn whole in the room a control gives it: at the largest font (down to a floor) at
// which it fits on one line, or broken at a space into two; only past the floor is a line elided.
#include <QFont>
#include <QSize>
#include <QStringList>

struct CaptionFit {
    // Smaller than this a name is no longer read at a glance on a console screen.
    static constexpr double LeastPointSize = 6.5;

    QFont font;
    QStringList lines;

    // How `text` is drawn in `room` starting from `font`.
    static CaptionFit fit(const QString &text, const QFont &font, const QSize &room);
};
