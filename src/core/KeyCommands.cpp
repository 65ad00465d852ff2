#include "core/KeyCommands.h"
#include "core/Console.h"
#include "core/LiveKeyCommands.h"
#include "core/HookRegistry.h"
#include "core/PageKeyHandling.h"
#include "core/ShowFileFlows.h"
#include "core/TapTempoCommand.h"
#include "core/VirtualKeys.h"
#include <exception>

namespace {
// The playback panel's CLEAR ALL button.
constexpr int ClearAllButton = 2;
} // namespace

void KeyCommands::Keyshortcuts(int16_t KeyCode, int16_t Shift)
{
    // A scene name being typed, or any modifier held, fires nothing.
    if (m_console.mainState().sequenceDetailsEditing || Shift != 0)
        return;
    try {
        pressCommand(KeyCode);
    } catch (const std::exception &) {
        // A command that fails ends quietly: a key press never opens a box.
    }
}

void KeyCommands::pressCommand(int16_t KeyCode)
{
    HookRegistry &hooks = m_console.hooks();
    switch (KeyCode) {
    case VirtualKeys::Space:
        if (strobeKeyDown)
            return;
        hooks.get<LiveKeyCommands>().strobeButtonDown();
        strobeKeyDown = true;
        return;
    case VirtualKeys::End:
        hooks.get<TapTempoCommand>().cmdBPM_Click();
        return;
    case VirtualKeys::Delete:
        hooks.get<LiveKeyCommands>().cmdBlackOut_Click();
        return;
    case VirtualKeys::Insert:
        hooks.get<LiveKeyCommands>().pressFog();
        return;
    case VirtualKeys::Pause:
        hooks.get<LiveKeyCommands>().cmdMasterPause_Click();
        return;
    default:
        return;
    }
}

void KeyCommands::keyshortcutsup(int16_t KeyCode, int16_t Shift)
{
    // Releases act whatever the modifiers: a strobe or fog started before Ctrl went down still ends.
    // A failing release command ends quietly too; the next test still runs.
    HookRegistry &hooks = m_console.hooks();
    const auto quietly = [](auto &&command) {
        try {
            command();
        } catch (const std::exception &) {
        }
    };
    if (KeyCode == VirtualKeys::Insert)
        quietly([&] { hooks.get<LiveKeyCommands>().releaseFog(); });
    if (KeyCode == VirtualKeys::Space) {
        quietly([&] { hooks.get<LiveKeyCommands>().strobeButtonUp(); });
        strobeKeyDown = false;
    }
    if (KeyCode == VirtualKeys::Escape && Shift == VirtualKeys::ShiftMask)
        quietly([&] { clearAllAndReloadPage(); });
}

void KeyCommands::clearAllAndReloadPage()
{
    m_console.hooks().get<ShowProgrammerHooks>().cmdCreateNew_Click(ClearAllButton);
    m_console.hooks().get<PageKeyHandling>().pressActivePageButton();
}
