#pragma once
// The control wing's side of the palette window: the lamps of the tab keys, the bank keys and the
// wheel and press keys, and the wing's yellow highlight on the preset buttons (next, previous, press,
// delete), which lives only in the frames' colours. It answers the wing's WingPalettePort; the
// wing's notes are decided by its PaletteWingInput.
//
// A child of the palette window, made by installPalette; the window asks for its tab lamps by signal.
#include "core/HookRegistry.h"
#include "palette/ui/PaletteWingInput.h"
#include <QObject>
#include <QString>
#include <memory>

class Console;
class frmPalettes;
class WingPalettePort;

class PaletteWing : public QObject, public PaletteWingInput::Highlight
{
    Q_OBJECT
public:
    // The wing's keys (notes) the lamps use.
    static constexpr int FirstTabKey = 16, LastTabKey = 31, ColorKey = 16, FadersKey = 27, JoystickKey = 28;
    static constexpr int BankKeys[3] = {114, 115, 116};
    static constexpr int WheelKeys[8] = {52, 57, 62, 67, 72, 77, 82, 87};
    static constexpr int PressKey = 90, ValueKeys[2] = {93, 96};

    explicit PaletteWing(frmPalettes &window);
    ~PaletteWing() override;

    // The tab lamps: the key of the tab now shown lit, every other tab key and the bank keys dark.
    void turnMidiDisplay(int exceptFor) override;
    // The wheel and press key lamps: "palettes", "joystick" or empty (on the Joystick tab with the
    // main window's fade-time adjust on, empty means "joystick").
    void showActiveWheels(const QString &turnOn);

    // --- the highlight (button indexes, 0 for none) ----------------------------------------------------
    int getHighlightedPreset() const;
    void clearHighlights();
    void moveNextHighLight() override;
    // With nothing highlighted, the last framed button is marked: a press then fires what the operator
    // sees marked.
    void movePreviousHighLight() override;
    void pressHighlightedPreset() override;
    void refreshPanelAndWheels() override;
    // With nothing highlighted, or on a tab whose buttons are no files (Groups, RGB FX, Media,
    // LIVE!), nothing is done.
    void deleteHighlightedPreset() override;
    // A preset button that fits the selection (its frame transparent): the ones the wing counts.
    bool framed(int index) const override;

private:
    class Port;
    int returnFirst() const;
    int returnLast() const;
    int nextAfter(int index) const;
    int lastBefore(int index) const;
    void highlight(int index);
    void lamp(int channel, int note, bool on);

    frmPalettes &m_window;
    Console &m_console;
    std::unique_ptr<PaletteWingInput> m_input;
    std::unique_ptr<Port> m_port;
    HookRegistration m_registration;
};
