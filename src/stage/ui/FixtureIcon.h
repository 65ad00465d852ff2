#pragma once
// One fixture icon as the layout window paints it: its FixtureIconModel (name strip, picture,
// colour swatch, gobo, intensity readout, frame) drawn into the window's own painter from cached
// pixmaps and pre-laid-out text. No widget of its own: the window hit-tests the icons itself, so a
// changed level repaints the icon's rectangle only, with no per-icon widget to clip against.
//
// The level, readout and colour come from the layout's IconLiveState arrays, the frame and name
// colours from the selection's; the parts' rectangles, pictures and laid-out name are worked out
// from the icon object only when its shape stamp changes, so a repaint does not wait on the
// memory of one separate object per icon.
#include "platform/BgrColour.h"
#include "stage/FixtureIconModel.h"
#include "stage/ui/IconPictureCache.h"
#include <QPixmap>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <cstdint>
#include <span>

class FixtureSelection;
class IconLiveState;
class QPainter;

class FixtureIcon
{
public:
    FixtureIcon(FixtureIconModel &model, const IconLiveState &live, const FixtureSelection &selection);

    FixtureIconModel &model() const { return m_model; }
    // Takes the model's place and size (twips to pixels); the icon's rectangle on the window. The
    // parts are worked out again on the next paint.
    void syncGeometry();
    // Its pictures came (read beside): the parts take them on the next paint.
    void picturesArrived() { m_known = false; }
    QRect rect() const { return m_rect; }
    bool isShown() const;
    // A part's rectangle on the window (FixtureIconModel::Part).
    QRectF partRect(int part) const;
    // The tool tip at a point of the window inside the icon: the shown part's own there, else the
    // icon's (the fixture's name); `area` takes the part's rectangle (the icon's), outside which the
    // tip goes.
    QString toolTipAt(QPoint at, QRect &area) const;
    // Paints the parts of the icon that reach into `shown` (window coordinates; the part of the
    // icon that other icons leave uncovered and the repaint reaches), nothing outside it.
    void paint(QPainter &painter, IconPictureCache &pictures, const QRect &shown);
    // What of `box` (the icon's uncovered rectangle) must be painted again for what the icon shows
    // now, as up to two rectangles put into `parts` (their number returned): none when that is what
    // the window last showed, the swatch or the readout or both after a change of colour or level,
    // the whole box after a change of shape or when the window's pixels are not known.
    int lookChange(const QRect &box, QRect (&parts)[2]) const;
    // After paint(): `painted` (rectangles apart) is what of the window was painted (exact: nothing
    // else cut it), so what shows there is known for the next lookChange().
    void notePainted(std::span<const QRect> painted, const QRect &box, bool exact);

    static QColor colour(int32_t value) { return BgrColour::toColor(value); }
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
    const IconLiveState &m_live;
    const FixtureSelection &m_selection;
    int m_index;
    QRect m_rect;
    // What the parts look like, taken from the model at shape stamp m_stamp.
    uint32_t m_stamp = 0;
    bool m_known = false;
    QRect m_parts[FixtureIconModel::PartCount]; // in whole pixels, as the raster fills them
    uint8_t m_visible = 0; // bit per part
    QPixmap m_iconPicture, m_goboPicture;
    IconPictureCache::Readouts *m_readouts = nullptr;
    const QFont *m_nameFont = nullptr;
    // The name as fitted to its strip, laid out for the painter's font when first drawn.
    QStaticText m_name;
    QString m_nameText;
    double m_nameFontSize = -1;
    double m_nameWidth = -1;
    QFont m_nameLaidOutFor;
    QSizeF m_nameSize;
    bool m_nameLaidOut = false;
    // What the window shows of the icon, as far as it is known: the shape stamp the whole uncovered
    // box was last painted with, and the colour and level key the swatch and readout last were.
    static constexpr int32_t NotKnown = INT32_MIN;
    uint32_t m_shownStamp = 0; // stamps start at 1
    int32_t m_shownColour = NotKnown;
    int32_t m_shownLevel = NotKnown;
    int32_t levelKey() const;
    void notePart(int part, int32_t &shown, int32_t now, std::span<const QRect> painted, const QRect &box,
                  bool exact) const;

    void takeShape(IconPictureCache &pictures);
    void paintName(QPainter &painter, const QRect &shown);
    bool shows(int part) const { return m_visible & (1u << part); }
    // A shown part that reaches into the rectangle (both not empty).
    bool reaches(int part, const QRect &shown) const
    {
        const QRect &r = m_parts[part];
        return shows(part) && r.left() <= shown.right() && shown.left() <= r.right() && r.top() <= shown.bottom() &&
               shown.top() <= r.bottom();
    }
};
