#pragma once
// The palette window's bottom row, acting on the selected fixtures as a whole: Init (lights on),
// release (the colour mixers released; with the right button also lights on with pan and tilt
// centred), the undo button that pops the last undo point of the current playback, and the lamps
// struck or doused. Each press of Init, release and undo shows white while the button is held.
#include <QObject>

class ButtonPlus;
class Console;
class frmPalettes;

class PaletteBottomRow : public QObject
{
    Q_OBJECT
public:
    static inline const QString LampOffQuestion = QStringLiteral(
        "Are you sure you would like to Lamp Off Selected Fixtures, you will not be able to re-strike them for at "
        "least 5 minutes?");

    PaletteBottomRow(Console &console, frmPalettes &window);

    void Init_Click();
    // Init shown held from its press to its release.
    void Init_MouseDown();
    void Init_MouseUp();
    void release_MouseDown(int button);
    void btnReleaseToInit_Click();
    void LampOn_Click();
    void LampOff_Click();

    ButtonPlus *button(int which) const;

private:
    void pressColour(ButtonPlus *button, bool pressed);

    Console &m_console;
    frmPalettes &m_window;
};
