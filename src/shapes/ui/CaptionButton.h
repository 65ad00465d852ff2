#pragma once
// A button of the shape controls whose caption always shows whole in the width the frame gives it:
// the caption is drawn at the largest font (down to a floor) at which it fits on one line, or broken
// at a space into two; only past the floor is a line elided. text() keeps the whole caption.
#include "core/ui/CaptionFit.h"
#include <QToolButton>

class CaptionButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CaptionButton(const QString &text, QWidget *parent = nullptr);

    using Fit = CaptionFit;
    // How `text` is drawn in `room` starting from `font`.
    static Fit fit(const QString &text, const QFont &font, const QSize &room) { return CaptionFit::fit(text, font, room); }

    // The room the caption is drawn in, and how it is drawn there now.
    QRect captionRoom() const;
    Fit shownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
