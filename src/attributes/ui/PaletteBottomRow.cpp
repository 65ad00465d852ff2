/*
 * Captions and connects buttons that the palette window already holds, then carries out their
 * actions on the selected fixtures. Init and release take an undo point before they change
 * anything, so the undo button can go back to the state before them. The lamp buttons take none.
 * Press colours come from the main desk and are separate from the actions, which work without it.
 */
#include "attributes/ui/PaletteBottomRow.h"
#include "attributes/SelectionLights.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/PaletteEdits.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "engine/PlaybackCommands.h"
#include "palette/PaletteLayout.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Prompter.h"
#include "programming/ui/MainDeskTransport.h"

namespace
{
// One button's texts; a null toolTip leaves the button's tool tip untouched.
struct Design {
    PaletteLayout::BottomButton which;
    const char *caption;
    const char *toolTip;
};
constexpr Design Designs[] = {
    {PaletteLayout::Init, "Initialize All Selected Fixtures",
     "This will open shutters, Turn Up Dimmers Etc, to start using a fixture."},
    {PaletteLayout::Release, "Release Fixture", nullptr},
    {PaletteLayout::ReleaseToInit, "UNDO", "This will undo actions that were applied from the palette window only."},
    {PaletteLayout::LampOn, "Lamp On", nullptr},
    {PaletteLayout::LampOff, "Lamp Off", nullptr},
};
} // namespace

// The window is the QObject parent and so deletes this row. Its bottom buttons must exist by now,
// since each is looked up and used here.
PaletteBottomRow::PaletteBottomRow(Console &console, frmPalettes &window)
    : QObject(&window), m_console(console), m_window(window)
{
    for (const Design &d : Designs) {
        ButtonPlus *b = button(d.which);
        b->setText(QLatin1String(d.caption));
        if (d.toolTip)
            b->setToolTip(QLatin1String(d.toolTip));
    }
    ButtonPlus *init = button(PaletteLayout::Init), *release = button(PaletteLayout::Release),
               *undo = button(PaletteLayout::ReleaseToInit);
    for (ButtonPlus *b : {init, undo}) {
        connect(b, &ButtonPlus::MouseDown, this, [this, b] { pressColour(b, true); });
        connect(b, &ButtonPlus::MouseUp, this, [this, b] { pressColour(b, false); });
    }
    connect(init, &ButtonPlus::Click, this, &PaletteBottomRow::Init_Click);
    connect(undo, &ButtonPlus::Click, this, &PaletteBottomRow::btnReleaseToInit_Click);
    // Release acts on the press, not on Click, because its handler needs the mouse button number.
    // That handler also sets the pressed colour, so only the way back is connected separately.
    connect(release, &ButtonPlus::MouseDown, this, [this](int b, int, double, double) { release_MouseDown(b); });
    connect(release, &ButtonPlus::MouseUp, this, [this, release] { pressColour(release, false); });
    connect(button(PaletteLayout::LampOn), &ButtonPlus::Click, this, &PaletteBottomRow::LampOn_Click);
    connect(button(PaletteLayout::LampOff), &ButtonPlus::Click, this, &PaletteBottomRow::LampOff_Click);
}

ButtonPlus *PaletteBottomRow::button(int which) const
{
    // The cast is unchecked: `which` must name a button that the window made as a ButtonPlus.
    return static_cast<ButtonPlus *>(m_window.button(which));
}

// The main desk's press feedback: white while held, the colour before it after.
void PaletteBottomRow::pressColour(ButtonPlus *button, bool pressed)
{
    // Looked up at each press, so a desk that comes or goes later is respected.
    auto *desk = m_console.find<MainDeskTransport>();
    if (!desk)
        return;
    if (pressed)
        desk->changeButtonColor(button);
    else
        desk->changeButtonColorBack(button);
}

// Gives the same feedback as a mouse press on Init, without the action; follow it with
// Init_MouseUp() to restore the colour.
void PaletteBottomRow::Init_MouseDown()
{
    pressColour(button(PaletteLayout::Init), true);
}

void PaletteBottomRow::Init_MouseUp()
{
    pressColour(button(PaletteLayout::Init), false);
}

void PaletteBottomRow::Init_Click()
{
    // Comes first, or the undo point would already hold the new name and the lights' values.
    PaletteEdits::takeUndoPoint(m_console, m_window);
    PaletteEdits::nameLivePlayback(m_console, QStringLiteral("Init"), QStringLiteral("Init"));
    SelectionLights::turnOnLights(m_console, false);
}

void PaletteBottomRow::release_MouseDown(int button)
{
    // One undo point covers both the release and the lights that may follow, so a single undo
    // takes back both.
    PaletteEdits::takeUndoPoint(m_console, m_window);
    SelectionLights::releaseSelectedChannels(m_console.showModel(), m_console.fixtureSelection(),
                                             PlaybackCommands::of(m_console));
    // Told after the release; the panel may not exist, and then nothing needs refreshing.
    if (auto *faders = m_window.findChild<ChannelFaderPanel *>())
        faders->updateColorMixerChannels();
    // Button 1 is left; 2 (right) and also 4 (middle) go on to the lights.
    if (button != 1)
        SelectionLights::turnOnLights(m_console, true);
    // `this->` is needed because the parameter hides the method of the same name.
    pressColour(this->button(PaletteLayout::Release), true);
}

void PaletteBottomRow::btnReleaseToInit_Click()
{
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    // Undo hands back the count for the caption; with no manager the button shows "UNDO:0".
    PaletteEdits::showUndoCount(m_window, manager ? manager->undo(m_console.showModel().currentPlayback) : 0);
}

void PaletteBottomRow::LampOn_Click()
{
    SelectionLights::setLampValue(m_console, SelectionLights::LampOn);
}

void PaletteBottomRow::LampOff_Click()
{
    // An answer other than Yes changes nothing.
    if (m_console.prompter().message(LampOffQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes)
        SelectionLights::setLampValue(m_console, SelectionLights::LampOff);
}
