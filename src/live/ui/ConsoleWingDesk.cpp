/*
 * Lets the wing's keys work the main desk by driving the existing widgets and command objects
 * instead of repeating their logic. Button keys go through deskButton to a panel button, whose
 * signals are then emitted; the other calls look up a window, dialog or command object and forward
 * to it. Nothing looked up is cached, so each call copes with a part that is absent: actions do
 * nothing, and queries answer false or 0.
 */
#include "live/ui/ConsoleWingDesk.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/Main.h"
#include "engine/PlaybackCommandRouter.h"
#include "pages/SequencePages.h"
#include "palette/ui/frmPalettes.h"
#include "presets/ui/PresetWindows.h"
#include "presets/ui/frmAddPreset.h"
#include "programming/ui/MainDeskModes.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainDeskTransport.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include <QAction>
#include <QLineEdit>

namespace {
constexpr int LeftButton = 1;
} // namespace

ConsoleWingDesk::ConsoleWingDesk(Console &console, Main &main, PlaybackCommandRouter &playbacks)
    : m_console(console), m_main(main), m_playbacks(playbacks)
{
}

// Searches the main window's children by type and object name on each call, so it is null for as
// long as no such panel exists, and callers have to check.
MainDeskPanel *ConsoleWingDesk::panel() const
{
    return m_main.findChild<MainDeskPanel *>(QStringLiteral("MainDeskPanel"));
}

MainSequenceCommands *ConsoleWingDesk::commands() const
{
    return m_console.find<MainSequenceCommands>();
}

// Null means either no panel or an unmapped value; mouseDown, mouseUp and click all rely on that
// to skip the key.
ButtonPlus *ConsoleWingDesk::deskButton(Button button) const
{
    MainDeskPanel *p = panel();
    if (!p)
        return nullptr;
    // The three create buttons share one indexed accessor, so cmdCreateNew2 becomes
    // cmdCreateNew(2). With no default label, a compiler that checks enum switches can point out a
    // new Button left out here.
    switch (button) {
    case Button::BTON: return p->BTON();
    case Button::cmdPause: return p->cmdPause();
    case Button::BT_OFf: return p->BT_OFf();
    case Button::StepPrevious: return p->StepPrevious();
    case Button::StepFoward: return p->StepFoward();
    case Button::cmdRecordAndAddScene: return p->cmdRecordAndAddScene();
    case Button::cmdCreateNew0: return p->cmdCreateNew(0);
    case Button::cmdCreateNew1: return p->cmdCreateNew(1);
    case Button::cmdCreateNew2: return p->cmdCreateNew(2);
    case Button::cmdAutoFollow: return p->cmdAutoFollow();
    }
    return nullptr;
}

// The panel's buttons act on their own mouse events: a key of the wing gives them the same.
void ConsoleWingDesk::mouseDown(Button button)
{
    // Emitting the signal runs what is connected to it; no Qt mouse event is made for the widget.
    if (ButtonPlus *b = deskButton(button))
        emit b->MouseDown(LeftButton, 0, 0, 0);
}

void ConsoleWingDesk::mouseUp(Button button)
{
    if (ButtonPlus *b = deskButton(button))
        emit b->MouseUp(LeftButton, 0, 0, 0);
}

void ConsoleWingDesk::click(Button button)
{
    if (ButtonPlus *b = deskButton(button))
        emit b->Click();
}

void ConsoleWingDesk::removescene_Click()
{
    // The playback is read from the show model at the moment of the key press, so the scene
    // deleted belongs to whichever playback is current then.
    m_playbacks.deleteScene(m_console.showModel().currentPlayback);
}

bool ConsoleWingDesk::addPresetShown() const
{
    const PresetWindows *presets = PresetWindows::of(m_console);
    return presets && presets->shownAddPreset();
}

// Looks the dialog up again instead of counting on an earlier addPresetShown, so a dialog closed
// in between makes this do nothing.
void ConsoleWingDesk::cmdCreatePreset_Click()
{
    if (const PresetWindows *presets = PresetWindows::of(m_console))
        if (frmAddPreset *dialog = presets->shownAddPreset())
            dialog->cmdCreatePreset_Click();
}

bool ConsoleWingDesk::saveSequenceEnabled() const
{
    // The menu action's enabled state is the answer, and a missing action counts as disabled.
    const QAction *save = m_main.findChild<QAction *>(QStringLiteral("SaveSeq"));
    return save && save->isEnabled();
}

void ConsoleWingDesk::cmdUpdateCurrentSequence_Click()
{
    if (auto *transport = m_console.find<MainDeskTransport>())
        transport->cmdUpdateCurrentSequence_Click();
}

// Asks for a visible dialog, while setPropertiesButtonName and saveProperties need only an
// existing one, so those two also act on a hidden dialog.
bool ConsoleWingDesk::propertiesShown() const
{
    const MainSequenceCommands *c = commands();
    return c && c->propertiesDialog() && c->propertiesDialog()->isVisible();
}

void ConsoleWingDesk::setPropertiesButtonName(const QString &name)
{
    if (MainSequenceCommands *c = commands(); c && c->propertiesDialog())
        c->propertiesDialog()->txtButtonName->setText(name);
}

void ConsoleWingDesk::saveProperties()
{
    if (MainSequenceCommands *c = commands(); c && c->propertiesDialog())
        c->propertiesDialog()->saveButton_Click();
}

void ConsoleWingDesk::SaveSeq_Click()
{
    if (MainSequenceCommands *c = commands())
        c->SaveSeq_Click();
}

// A result of 0 can mean a slider at 0 or no panel at all.
int ConsoleWingDesk::fadeTimeSlider() const
{
    MainDeskPanel *p = panel();
    return p ? p->sldrFadetime()->value() : 0;
}

// As if by hand: pressed, moved (its change sends the time to the current playback), released.
void ConsoleWingDesk::moveFadeTimeSlider(int value)
{
    MainDeskPanel *p = panel();
    if (!p)
        return;
    Fader *slider = p->sldrFadetime();
    emit slider->MouseDown(LeftButton, 0, 0, 0);
    slider->setValue(value);
    emit slider->MouseUp(LeftButton, 0, 0, 0);
}

void ConsoleWingDesk::selectCurrentChaserActiveFixtures()
{
    if (auto *modes = m_console.find<MainDeskModes>())
        modes->selectCurrentChaserActiveFixtures();
}

void ConsoleWingDesk::refreshPaletteButtons()
{
    // Searched by type alone, so a palette window that is not there yet is simply left out.
    if (auto *palette = m_main.findChild<frmPalettes *>())
        palette->refreshButtons();
}

int ConsoleWingDesk::currentPageButtonCount() const
{
    const SequencePages *pages = m_console.find<SequencePages>();
    return pages ? pages->currentPageButtonCount : 0;
}
