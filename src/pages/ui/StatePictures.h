#pragma once
// The state pictures of the sequence buttons (imgOff, imgOn 0 .. 5, imgAuto, imgMulti, imgTimeline)
// and the timer mark, painted once when the window is made: 75 × 75 pixels, a lamp bar across the
// top, the trigger zone's icon at the lower left and the padlock over the lock zone at the lower right.
#include "pages/PageButtonState.h"
#include <QPixmap>
#include <map>

class StatePictures
{
public:
    static constexpr int Size = 75;
    StatePictures();
    const QPixmap &picture(const ButtonPicture &picture) const;
    const QPixmap &timerImage() const { return m_timer; }

private:
    static int key(const ButtonPicture &p) { return int(p.kind) * 10 + p.element; }
    static QPixmap paintOff();
    static QPixmap paintOn(int element);
    static QPixmap paintPlain(const QColor &body, const QColor &lamp, const QString &label);
    static QPixmap paintTimer();
    std::map<int, QPixmap> m_pictures;
    QPixmap m_timer;
};
