#pragma once
// A button of the shape controls whose caption always shows whole in the width the frame gives it:
// the caption is drawn at the largest font (down to a floor) at which it fits on one line, or broken
// at a space into two; only past the floor is a line elided. text() keeps the whole caption.
//
// The shape controls' buttons: a caption always drawn whole in the width the frame gives (a smaller
// font, or broken at a space onto two lines; elided only below 6.5 pt), `text()` kept whole.
#include "core/ui/CaptionFit.h"
#include <QToolButton>

class CaptionButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CaptionButton(const QString &text, QWidget *parent = nullptr);

    // The room the caption is drawn in, and how it is drawn there now.
    QRect captionRoom() const;
    CaptionFit shownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
