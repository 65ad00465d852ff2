#pragma once
// A picture the matrix tools draw on: an image with the few drawing habits they rely on. Its
// coordinates are in its scale mode's units (pixels, or twips at 15 to the pixel); lines and
// circles are drawn without antialiasing so that every colour lands on whole pixels, and a line
// covers its first point and leaves out its last. Setting the back colour clears the picture to it, as does Cls.
// Colours are the console's numbers (red in the low byte).
#include <QImage>
#include <QLineF>
#include <QList>
#include <QSize>

class QPainter;

class Picture
{
public:
    enum class ScaleMode { Twips = 1, Pixels = 3 };
    enum class FillStyle { Solid = 0, Transparent = 1 };

    explicit Picture(QSize pixels, int backColour = 0xFFFFFF);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }
    // A new size in pixels: the picture is cleared to its back colour.
    void resize(QSize pixels);

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    double scaleWidth() const;
    double scaleHeight() const;

    int backColor() const { return m_backColor; }
    void setBackColor(int colour);
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }
    int fillColor() const { return m_fillColor; }
    void setFillColor(int colour) { m_fillColor = colour; }

    void Cls();
    void line(double x1, double y1, double x2, double y2, int colour);
    // Many lines of one colour at once (a pattern of strokes).
    void lines(const QList<QLineF> &strokes, int colour);
    // A circle outlined in `outline`, filled with the fill colour when the fill style is solid.
    void circle(double x, double y, double radius, int outline);
    // The colour number of pixel (x, y), for tests and readers of the picture.
    int pixel(int x, int y) const;

private:
    void prepare(QPainter &painter) const;

    QImage m_image;
    ScaleMode m_scaleMode = ScaleMode::Pixels;
    int m_backColor;
    FillStyle m_fillStyle = FillStyle::Transparent;
    int m_fillColor = 0;
};
