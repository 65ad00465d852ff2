#pragma once
// One fixture icon as the layout window paints it: its FixtureIconModel (name strip, picture,
// colour swatch, gobo, intensity readout, frame) drawn into the window's own painter from cached
// pixmaps and pre-laid-out text. No widget of its own: the window hit-tests the icons itself, so a
// changed level repaints the icon's rectangle only, with no per-icon widget to clip against.
#include <QPixmap>
#include <QRect>
#include <QStaticText>
#include <QString>

class FixtureIconModel;
class IconPictureCache;
class QPainter;

class FixtureIcon
{
public:
    explicit FixtureIcon(FixtureIconModel &model);

    FixtureIconModel &model() const { return m_model; }
    // Takes the model's place and size (twips to pixels); the icon's rectangle on the window.
    void syncGeometry();
    QRect rect() const { return m_rect; }
    bool isShown() const;
    // A part's rectangle on the window (FixtureIconModel::Part).
    QRectF partRect(int part) const;
    // Paints the parts of the icon that reach into `shown` (window coordinates; the part of the
    // icon that other icons leave uncovered and the repaint reaches).
    void paint(QPainter &painter, IconPictureCache &pictures, const QRect &shown);

    static QColor colour(int32_t value);
    // Black or white, whichever reads on the background.
    static QColor readableOn(const QColor &back);
    // The text a label of that width shows: whole when it fits, else without its middle.
    static QString fittedText(const QString &text, const QFont &font, double width);
    static int toPixels(double twips);
    // The console's mouse codes: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    static int mouseButtonCode(Qt::MouseButton button);
    static int modifierCode(Qt::KeyboardModifiers modifiers);

private:
    FixtureIconModel &m_model;
    QRect m_rect;
    // The name as laid out for its font size, done again only when either changes.
    QStaticText m_name;
    QString m_nameText;
    double m_nameFontSize = -1;
    double m_nameWidth = -1;

    void paintLabel(QPainter &painter, IconPictureCache &pictures, int part, int32_t back, const QStaticText &text);
    QStaticText &laidOutName(IconPictureCache &pictures);
};
