#pragma once
// The Color tab's colour picker: a chart beside the create-new button (a hue spectrum, plain
// swatches, a colour-temperature chart, two gel swatch books) in which every point picked sends its
// colour to the selected fixtures through the preset engine, a mode button that steps through the
// charts, and the system colour dialog on a double click. Registered as the palette's
// PaletteColourPicker.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QColor>
#include <QImage>
#include <QObject>
#include <cstdint>

class ButtonPlus;
class ColourPaletteBox;
class Console;
class frmPalettes;

class ColourPicker : public QObject, public PaletteColourPicker
{
    Q_OBJECT
public:
    static inline const QString ColourDialogTitle = QStringLiteral("Pick Color");
    static inline const QString ModeToolTip = QStringLiteral(
        "Click here to use different Color Mixing Options including Color Rosco and Lee Filters and Color Temp to RGB.");

    ColourPicker(Console &console, frmPalettes &window);

    // --- PaletteColourPicker ---------------------------------------------------------------------------
    void layoutColorPicker() override;
    void hideColorPicker() override;

    int colorPickerMode() const { return m_mode; }
    void btnChangeColorMode_Click();
    // A point of the picture box, in its pixels; held on the picture (the held point is written back).
    void CheckColor(double &x, double &y);
    void pctColorPalette_MouseDown(int Button, int Shift, double X, double Y);
    void pctColorPalette_MouseMove(int Button, int Shift, double X, double Y);
    void pctColorPalette_MouseUp(int Button, int Shift, double X, double Y);
    void pctColorPalette_DblClick();

    ColourPaletteBox *pctColorPalette() const { return m_box; }
    ButtonPlus *btnChangeColorMode() const { return m_modeButton; }

private:
    void sendColour(int32_t colour, bool addWhiteAmber);

    Console &m_console;
    frmPalettes &m_window;
    ColourPaletteBox *m_box;
    ButtonPlus *m_modeButton;
    int m_mode = 0;
    QColor m_dialogColour = Qt::white; // the colour dialog opens on the colour chosen last
    // The chart last made, kept for the next layout at the same mode and size (a selection change
    // lays the Color tab out again).
    int m_chartMode = -1;
    QImage m_chart;
    HookRegistration m_registration;
};
