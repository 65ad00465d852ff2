/*
 * Connects the palette's RGB FX tab to the profile commands and the editor: it has the file panel
 * built, turns a button press into the running of a profile, and opens the editor empty-handed or
 * with a given profile. The palette window is its parent and so deletes it.
 */
#include "shapes/ui/RgbEffectPanel.h"
#include "core/Console.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "shapes/RgbProfileCommands.h"
#include "shapes/ui/EffectFilePanel.h"
#include "shapes/ui/frmRGBEditor.h"
#include <stdexcept>

RgbEffectPanel::RgbEffectPanel(Console &console, frmPalettes &window, RgbProfileCommands &profiles, frmRGBEditor &editor)
    : QObject(&window), m_console(console), m_window(window), m_profiles(profiles), m_editor(editor)
{
    m_registration = console.hooks().install<PaletteRgbEffectPanel>(*this);
}

void RgbEffectPanel::loadRgbEffectPanel()
{
    try {
        EffectFilePanel::build(m_window, {m_profiles.profileFolder(), QStringLiteral("*.ACP"), QStringLiteral("\\RGB\\"),
                                          CreateNewCaption, CreateNewTooltip});
    } catch (const std::exception &e) {
        // The exception ends here as a message to the operator, so a failed build does not reach
        // the palette.
        m_console.prompter().message(PanelError + QString::fromStdString(e.what()));
    }
}

void RgbEffectPanel::activateRgbEffect(int index)
{
    // Button 0 creates a new effect, so profiles have the indexes 1 .. count - 1.
    if (index < 1 || index >= m_window.presetPanel().count())
        return;
    // The tab lists the profiles whatever the case of their extension ("x.acp" too): the file is
    // found the same way.
    m_profiles.executeRGBProfile(
        Paths::resolveIn(m_profiles.profileFolder(), m_window.presetPanel().presetName(index) + QStringLiteral(".ACP")));
    emit effectPicked();
}

void RgbEffectPanel::editRgbProfile()
{
    m_editor.showEditor();
}

void RgbEffectPanel::openRgbProfile(const QString &profileFile)
{
    m_editor.showEditor();
    m_profiles.openRGBShortcut(profileFile);
}
