/*
 * Lets the operator pick a colour from a chart or a dialog and sends it to the selection as a
 * palette preset. layoutColorPicker renders the chart for the current mode and paints it into the
 * box; a left press or drag then reads the pixel under the pointer back from the box. The press
 * takes the undo point, the moves send colours, and the release names the live playback.
 */
#include "attributes/ui/ColourPicker.h"
#include "attributes/ColourCharts.h"
#include "attributes/ui/ColourPaletteBox.h"
#include "attributes/ui/PaletteEdits.h"
#include "core/Console.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/clsPalettePreset.h"
#include <QCheckBox>
#include <QLabel>
#include <exception>

namespace
{
int px(double twips)
{
    return Twips::toPixels(twips);
}

double twips(int pixels)
{
    return Twips::fromPixels(pixels);
}
} // namespace

ColourPicker::ColourPicker(Console &console, frmPalettes &window)
    : QObject(&window), m_console(console), m_window(window), m_box(new ColourPaletteBox(&window)),
      m_modeButton(new ButtonPlus(&window))
{
    // Both scroll with the panel's buttons, beside which they stand.
    m_box->setProperty("controlKind", QStringLiteral("Image"));
    m_box->hide();
    m_modeButton->setObjectName(QStringLiteral("btnChangeColorMode"));
    m_modeButton->setProperty("controlKind", QStringLiteral("Image"));
    m_modeButton->setText(ColourCharts::caption(ColourCharts::Normal));
    m_modeButton->setToolTip(ModeToolTip);
    m_modeButton->hide();
    connect(m_modeButton, &ButtonPlus::Click, this, &ColourPicker::btnChangeColorMode_Click);
    connect(m_box, &ColourPaletteBox::MouseDown, this, &ColourPicker::pctColorPalette_MouseDown);
    connect(m_box, &ColourPaletteBox::MouseMove, this, &ColourPicker::pctColorPalette_MouseMove);
    connect(m_box, &ColourPaletteBox::MouseUp, this, &ColourPicker::pctColorPalette_MouseUp);
    connect(m_box, &ColourPaletteBox::DblClick, this, &ColourPicker::pctColorPalette_DblClick);
    m_registration = console.hooks().install<PaletteColourPicker>(*this);
}

void ColourPicker::btnChangeColorMode_Click()
{
    // The mode changes before the layout, which sees that the kept chart is of another mode and
    // renders a new one.
    m_mode = ColourCharts::nextMode(m_mode);
    m_modeButton->setText(ColourCharts::caption(m_mode));
    layoutColorPicker();
}

void ColourPicker::layoutColorPicker()
{
    if (!m_window.isTabActive(frmPalettes::cmdColor)) {
        m_modeButton->hide();
        return;
    }
    const QLabel *createNew = m_window.presetPanel().imgProperty(0);
    const double imageWidth = m_window.widthTwips() - 2500;
    const double imageHeight = twips(createNew->height()) + 100;
    const double top = twips(createNew->y()) - 50;
    const double left = twips(createNew->x() + createNew->width()) + 100;
    // The size is set before the chart is painted, since the box fits its bitmap to its size at
    // that moment. The box is 10 twips wider and 30 taller than the chart, so a thin edge may lie
    // outside it.
    m_box->setGeometry(px(left), px(top), px(imageWidth + 10), px(imageHeight + 30));
    m_box->show();
    // The picture is made at the size it is shown, once per layout: a pick reads it pixel for pixel.
    const QSize chartSize(px(imageWidth), px(imageHeight));
    // Rendering is repeated only when mode or size differ from the kept chart; otherwise that
    // chart is painted again.
    if (m_chartMode != m_mode || m_chart.size() != chartSize) {
        m_chart = ColourCharts::render(m_mode, chartSize);
        m_chartMode = m_mode;
    }
    m_box->paintPicture(m_chart);
    // Read from the box after its geometry is set, so the button stands 100 twips to its right at
    // the same height.
    m_modeButton->setGeometry(m_box->x() + m_box->width() + px(100), m_box->y(), px(800), m_box->height());
    m_modeButton->show();
    m_modeButton->raise();
}

void ColourPicker::hideColorPicker()
{
    m_box->hide();
    m_modeButton->hide();
}

void ColourPicker::sendColour(int32_t colour, bool addWhiteAmber)
{
    m_window.myPaletteCls().executePreset(QString::number(colour), -1, addWhiteAmber);
}

// Both coordinates are changed in place to the held point, so the marker and the colour read
// belong to the same pixel.
void ColourPicker::CheckColor(double &x, double &y)
{
    try {
        const ColourCharts::Point held = ColourCharts::heldPick(x, y, m_box->width(), m_box->height());
        x = held.x;
        y = held.y;
        // The marker is centred on the pick: 10 pixels wide, it goes to 45 for a pick at 50. For a
        // point outside the box it stays where it was.
        if (x >= 0 && x < m_box->width() && y >= 0 && y < m_box->height()) {
            QWidget *marker = m_box->Shape1();
            marker->move(int(x) - marker->width() / 2, int(y) - marker->height() / 2);
        }
        // A pixel that cannot be read is no colour: nothing is sent.
        const int32_t colour = ColourCharts::colourNumberAt(m_box->bitmap(), x, y);
        // 0 is black and is sent like any other colour; only a negative number means that no pixel
        // was read.
        if (colour >= 0)
            sendColour(colour, m_box->chkAdustWhite()->isChecked());
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral("error changing Color:") + QString::fromUtf8(e.what()));
    }
}

void ColourPicker::pctColorPalette_MouseDown(int Button, int /*Shift*/, double X, double Y)
{
    // Taken at the press, before the first colour goes out, so a whole drag has one undo point. It
    // is taken for every button, though only the left one picks.
    PaletteEdits::takeUndoPoint(m_console, m_window);
    if (Button == 1)
        CheckColor(X, Y);
}

void ColourPicker::pctColorPalette_MouseMove(int Button, int /*Shift*/, double X, double Y)
{
    // A move reports the sum of the held buttons, so left and right together give 3 and pick
    // nothing.
    if (Button == 1)
        CheckColor(X, Y);
}

void ColourPicker::pctColorPalette_MouseUp(int /*Button*/, int /*Shift*/, double X, double Y)
{
    const int32_t colour = ColourCharts::colourNumberAt(m_box->bitmap(), X, Y);
    // The colour is read at the raw release point, not at the held one. Black, number 0, gives the
    // playback no name, although CheckColor does send it.
    if (colour > 0)
        PaletteEdits::nameLivePlayback(m_console, QString::number(colour), QStringLiteral("color"));
}

void ColourPicker::pctColorPalette_DblClick()
{
    // Only a colour the operator chose is sent: a cancelled dialog changes nothing.
    const std::optional<QColor> chosen = m_console.prompter().chooseColour(ColourDialogTitle, m_dialogColour);
    if (!chosen)
        return;
    // Remembered so that the next dialog opens on the colour chosen last.
    m_dialogColour = *chosen;
    // A colour from the dialog goes out without white and amber, whatever the check box says.
    sendColour(ColourCharts::colourNumber(chosen->rgb()), false);
}
