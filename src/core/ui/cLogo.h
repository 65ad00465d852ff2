#pragma once
// Paints a vertical caption strip on a picture: a colour gradient from the bottom to the top with two
// lines of white text written upward over it, the name and the crossfade time of a submaster group.
// Colours are 32-bit colour values: red in the lowest byte, then green and blue, or a system colour
// (highest bit set, the system colour's index below).
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFont;
class QImage;

class cLogo
{
public:
    static constexpr quint32 ButtonFace = 0x8000000F;

    cLogo();

    QString Caption() const { return m_caption; }
    void setCaption(const QString &sCaption) { m_caption = sCaption; }
    QString secondCaption() const { return m_secondCaption; }
    void setSecondCaption(const QString &sCaption) { m_secondCaption = sCaption; }
    // The picture painted on; not owned. Setting it does not paint.
    void setDrawingObject(QWidget *picThis) { m_picture = picThis; }

    quint32 StartColor() const { return m_startColor; }
    void setStartColor(quint32 oColor); // a new value repaints at once when a picture is set
    quint32 EndColor() const { return m_endColor; }
    void setEndColor(quint32 oColor);

    // Paints the strip on the picture; with no picture, or one of no size, nothing happens.
    void Draw();

    // The strip painted into an image of the picture's size with the given font and the screen's dpi.
    // Returns the number of bands filled.
    int paint(QImage &image, const QFont &font, double dpiY) const;

    // The colour a colour value stands for now; black for one that cannot be translated.
    static QColor resolve(quint32 value);

private:
    void paintBands(QImage &image) const;

    QString m_caption;
    QString m_secondCaption;
    QPointer<QWidget> m_picture;
    quint32 m_startColor = 0;
    QColor m_start;
    quint32 m_endColor = ButtonFace;
    QColor m_end;
};
