/*
 * Lights the wing's key lamps through MidiLamps and walks a highlight over the preset buttons.
 * Notes come in through the installed Port, which hands them to PaletteWingInput; that class calls
 * back here to move, press or delete. No index of the highlighted button is stored:
 * getHighlightedPreset reads it back from the frames' border colours, which highlight and
 * clearHighlights set. Presses and deletions go through the panel's own mouse handlers, as a click
 * on the button would.
 */
#include "palette/ui/PaletteWing.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/miscGlobalFunctions.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWingInput.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include "triggers/ControlWingPorts.h"
#include <QSlider>
#include <algorithm>

// What the wing asks of the palette.
class PaletteWing::Port : public WingPalettePort
{
public:
    explicit Port(PaletteWing &wing) : m_wing(wing) {}
    // The column keys belong to the palette while its pad or its faders are shown.
    bool columnKeysTaken() const override
    {
        const frmPalettes &w = m_wing.m_window;
        return w.isTabActive(frmPalettes::cmdMisc1) || w.isTabActive(frmPalettes::cmdUser);
    }
    void showActiveWheels(const QString &name) override { m_wing.showActiveWheels(name); }
    bool recieveMidiNote(int channel, int note, int velocity) override
    {
        return m_wing.m_input->recieveMidiNote(channel, note, velocity);
    }

private:
    PaletteWing &m_wing;
};

// PaletteWingInput only stores the reference to this half-built object, so passing it here is
// enough. The port must exist before it is installed; m_registration is declared last and so is
// destroyed first, while the port still lives.
PaletteWing::PaletteWing(frmPalettes &window)
    : QObject(&window), m_window(window), m_console(window.console()),
      m_input(std::make_unique<PaletteWingInput>(window, *this)), m_port(std::make_unique<Port>(*this))
{
    m_registration = m_console.hooks().install<WingPalettePort>(*m_port);
}

// Defined here because destroying the unique_ptr needs the full Port class, which the header only
// declares.
PaletteWing::~PaletteWing() = default;

void PaletteWing::lamp(int channel, int note, bool on)
{
    MidiLamps &lamps = m_console.midiLamps();
    if (on)
        lamps.sendNoteOn(channel, note, 127);
    else
        lamps.sendNoteOff(channel, note, 0);
}

void PaletteWing::turnMidiDisplay(int exceptFor)
{
    if (!m_console.midiLamps().BrionneControlWing())
        return;
    for (int n = FirstTabKey; n <= LastTabKey; ++n)
        if (n != exceptFor)
            lamp(0, n, false);
    for (int bank : BankKeys)
        lamp(1, bank, false);
    // While this flag is set, PaletteWingInput::attributeWheelKeys leaves keys 91, 92, 94 and 95
    // alone; showing one of these three tabs gives them back to the wheels.
    if (exceptFor == ColorKey || exceptFor == JoystickKey || exceptFor == FadersKey)
        m_console.mainState().wingFadeTimeAdjust = false;
    // The faders restart at the first bank, so a caller that wants another bank sets its flag
    // after this call, as PaletteWingInput::bankKey does.
    if (exceptFor == FadersKey) {
        PaletteState &state = m_window.state();
        state.wingFaderBank1 = true;
        state.wingFaderBank2 = false;
        state.wingFaderBank3 = false;
    }
    lamp(0, exceptFor, true);
}

void PaletteWing::showActiveWheels(const QString &turnOn)
{
    lamp(1, PressKey, false);
    for (int key : ValueKeys)
        lamp(1, key, false);
    QString mode = turnOn;
    // An empty name becomes "joystick" only on the cmdMisc1 tab while mainHasPanTiltWheels()
    // holds; otherwise the lamps just switched off stay dark.
    if (mode.isEmpty() && m_window.isTabActive(frmPalettes::cmdMisc1) && m_console.mainState().mainHasPanTiltWheels())
        mode = QStringLiteral("joystick");
    for (int key : WheelKeys)
        lamp(1, key, false);
    if (mode == QLatin1String("palettes")) {
        lamp(1, PressKey, true);
    } else if (mode == QLatin1String("joystick")) {
        for (int key : ValueKeys)
            lamp(1, key, true);
        for (int key : WheelKeys)
            lamp(1, key, true);
    }
}

// ---- the highlight ----------------------------------------------------------------------------------

bool PaletteWing::framed(int index) const
{
    // A missing frame counts as not framed, and button 0 never counts, which leaves 0 free to mean
    // "none" in the searches below.
    const PresetFrame *frame = m_window.presetPanel().shapeHighLight(index);
    return index >= 1 && frame && frame->fillStyle() == 1;
}

int PaletteWing::getHighlightedPreset() const
{
    const PalettePresetPanel &panel = m_window.presetPanel();
    for (int i = 1; i < panel.count(); ++i)
        if (panel.shapeHighLight(i)->borderColor() == PresetFrame::Yellow)
            return i;
    return 0;
}

int PaletteWing::nextAfter(int index) const
{
    for (int i = index + 1; i < m_window.presetPanel().count(); ++i)
        if (framed(i))
            return i;
    return 0;
}

int PaletteWing::lastBefore(int index) const
{
    // The start is clamped to the panel's size. With 5 buttons returnLast passes 5 and the search
    // begins at 4.
    for (int i = std::min(index, m_window.presetPanel().count()) - 1; i >= 1; --i)
        if (framed(i))
            return i;
    return 0;
}

int PaletteWing::returnFirst() const
{
    return nextAfter(0);
}

int PaletteWing::returnLast() const
{
    return lastBefore(m_window.presetPanel().count());
}

void PaletteWing::clearHighlights()
{
    const PalettePresetPanel &panel = m_window.presetPanel();
    // Button 0 is reset too, although the searches start at 1.
    for (int i = 0; i < panel.count(); ++i)
        panel.shapeHighLight(i)->setBorder(PresetFrame::Orange, PresetFrame::IdleWidth);
}

void PaletteWing::highlight(int index)
{
    // Clearing first keeps at most one frame yellow; getHighlightedPreset returns the first yellow
    // one it meets.
    clearHighlights();
    m_window.presetPanel().shapeHighLight(index)->setBorder(PresetFrame::Yellow, PresetFrame::ActiveWidth);
}

void PaletteWing::moveNextHighLight()
{
    // Wraps at the end: with buttons 2 and 5 framed, 2 leads to 5 and 5 back to 2. With nothing
    // highlighted the search starts from 0 and finds 2.
    int t = nextAfter(getHighlightedPreset());
    if (t == 0)
        t = returnFirst();
    if (t != 0)
        highlight(t);
}

void PaletteWing::movePreviousHighLight()
{
    if (m_window.presetPanel().count() < 2)
        return;
    const int h = getHighlightedPreset();
    int t = h == 0 ? 0 : lastBefore(h);
    if (t == 0)
        t = returnLast();
    if (t != 0)
        highlight(t);
}

void PaletteWing::pressHighlightedPreset()
{
    PalettePresetPanel &panel = m_window.presetPanel();
    const int h = getHighlightedPreset();
    // While the adjusting slider is shown, the press ends that adjustment and no preset is
    // pressed.
    if (panel.vsldrAdjust()->isVisible()) {
        panel.vsldrAdjust_MouseUp();
        return;
    }
    if (h >= 1 && h < panel.count()) {
        panel.imgProperty_MouseDown(h, 1, 0);
        panel.imgProperty_MouseUp(h, 1, 0);
    }
}

void PaletteWing::refreshPanelAndWheels()
{
    m_window.drawPresetButtonLabels();
    PaletteAttributeWheels &wheels = m_console.hooks().get<PaletteAttributeWheels>();
    wheels.setWheelPropertyNames();
    wheels.setupAttributeWheels();
    m_window.wheelRow().showAttributeWheels(true);
}

void PaletteWing::deleteHighlightedPreset()
{
    PalettePresetPanel &panel = m_window.presetPanel();
    const int h = getHighlightedPreset();
    if (h < 1 || h >= panel.count())
        return;
    // Only a preset or a shape shortcut is a file to delete. A group, an RGB effect, a clip or a
    // live playback is none: the press would pick, run or clear it, and the rebuild below would
    // fill that tab with presets of the category shown before.
    if (m_window.isTabActive(frmPalettes::cmdGroups) || m_window.isTabActive(frmPalettes::cmdRGB) ||
        m_window.isTabActive(frmPalettes::cmdMisc3) || m_window.isTabActive(frmPalettes::cmdMisc4))
        return;
    // The press comes before pressedPresetFile is read below, so the bounds and tab checks above
    // must return before it.
    panel.imgProperty_MouseDown(h, 1, 0);
    // The wing's delete asks nothing: the key is held with shift on purpose.
    miscGlobalFunctions::sendToRecycleBin(m_window.state().pressedPresetFile, m_console.dataRoot().path(), true);
    // The shapes tab has its own loader; the other tabs that get this far reload their presets.
    if (m_window.isTabActive(frmPalettes::cmdMovements))
        m_console.hooks().get<PaletteShapePanel>().loadShapePanel();
    else
        m_window.loadPresetPanel(false);
}
