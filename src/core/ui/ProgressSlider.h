#pragma once
// A progress display that a running transition moves many times a second: the playback windows'
// progress sliders (with a handle the operator drags) and the main desk's progress bars (a filled
// share, no handle). It paints itself flat and opaque, and asks for a repaint only when what it
// draws moved by a pixel: the platform style draws sliders and bars from gradients, frames and
// cached images, which cost many times the few pixels that change, and a new value of a long fade
// often moves nothing on the screen.
//
// The handle, and with it the press, drag, wheel and keys, stays the slider's own: it is drawn
// where the style places it, so what the operator sees is what a press hits.
#include <QSlider>

class ProgressSlider : public QSlider
{
    Q_OBJECT
public:
    enum class Look { Handle, FilledShare };

    ProgressSlider(Qt::Orientation orientation, Look look, QWidget *parent = nullptr);

    // A running transition's progress: the range 0 .. maximum and the value in it. Taken at once
    // while the slider can be seen; out of sight (ConsoleApplication::outOfSight) it is kept and
    // taken as the slider is next painted: a new value costs the slider's accessibility news and
    // the work of whoever follows valueChanged, seen or not, many times a second on every covered
    // playback window. True when taken now (a change is told by valueChanged); a value kept is
    // told by no signal when it is taken: whoever follows the slider hears it from the caller.
    bool showProgress(int maximum, int value);

    // Where the drawn value ends, in pixels along the slider: the handle's leading edge, or the
    // end of the filled share. A repaint is asked for only when this moves.
    int drawnPosition() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect handleRect() const;
    bool upsideDown() const;
    // The handle's travel in pixels, as the style places it: kept, since asking the style for
    // the handle on every new value cost more than the rest of the value's way to the screen.
    void measureTravel();
    // The filled share's rectangle in a widget of the present size.
    QRect filledRect() const;

    // Takes the progress kept while out of sight, before a paint.
    void takeKeptProgress();

    Look m_look;
    bool m_kept = false;   // a progress waits for the next paint
    bool m_taking = false; // the kept progress is being taken inside a paint
    int m_keptMaximum = 0, m_keptValue = 0;
    int m_travel = 0;
    int m_drawn = -1; // drawnPosition() as last painted or asked to be
};
