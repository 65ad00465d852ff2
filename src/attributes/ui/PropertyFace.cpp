/*
 * Chooses how a property text appears on a label and the picture lying with it. show asks
 * WheelState for the kind of text and passes picture names and colour numbers to a helper of their
 * own. The label's colours are kept as dynamic properties, which lets repeated calls skip the
 * style sheet.
 */
#include "attributes/ui/PropertyFace.h"
#include "attributes/FaderChannels.h"
#include "attributes/WheelState.h"
#include "core/NumberText.h"
#include "platform/BgrColour.h"
#include <QLabel>
#include <QPixmap>

namespace PropertyFace {

void setColours(QLabel &label, int back, int fore)
{
    // Asked again on every frame tick for the colour-mixer texts: a style sheet is costly to apply.
    if (label.property("BackColor").isValid() && backColour(label) == back && foreColour(label) == fore)
        return;
    label.setProperty("BackColor", back);
    label.setProperty("ForeColor", fore);
    label.setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                            .arg(BgrColour::toColor(back).name(), BgrColour::toColor(fore).name()));
}

int backColour(const QLabel &label)
{
    return label.property("BackColor").toInt();
}

int foreColour(const QLabel &label)
{
    return label.property("ForeColor").toInt();
}

namespace
{
Outcome showPicture(QLabel &label, QLabel &picture, const QString &text, const QString &imagesFolder)
{
    const QString path = FaderChannels::propertyPicturePath(imagesFolder, text);
    if (path.isEmpty())
        return Outcome::Unchanged;
    // The picture is read before either widget is touched, so a file that does not load leaves the
    // display as it was.
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return Outcome::Failed;
    picture.hide();
    picture.setPixmap(pixmap);
    picture.show();
    label.hide();
    return Outcome::Shown;
}

Outcome showSwatch(QLabel &label, QLabel &picture, const QString &text, ColourRead read)
{
    std::optional<int> colour;
    if (read == ColourRead::WholeText)
        colour = NumberText::wholeNumberRounded<int>(text);
    else
        colour = roundToInt<int>(NumberText::leadingNumber(text));
    if (!colour)
        return Outcome::Failed;
    // Back and text get the same colour, which makes the digits vanish: "255" gives a plain red
    // field, since red is the lowest byte.
    setColours(label, *colour, *colour);
    label.show();
    picture.hide();
    return Outcome::Shown;
}
} // namespace

Outcome show(QLabel &label, QLabel &picture, const QString &text, const QString &imagesFolder, ColourRead read)
{
    switch (WheelState::propertyDisplayKind(text)) {
    case 1: return showPicture(label, picture, text, imagesFolder);
    case 3: return showSwatch(label, picture, text, read);
    case 2:
        label.show();
        picture.hide();
        return Outcome::Shown;
    default: return Outcome::Unchanged;
    }
}

} // namespace PropertyFace
