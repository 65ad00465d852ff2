/*
 * Opens the fixture editor for the rest of the program. Each command brings up the window first
 * and then passes the request to the model's ProfileCommands, so the model has been through
 * Form_Load() when the command arrives.
 */
#include "profiles/ui/LightEditorHost.h"
#include "core/ShowHooks.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ui/Light_Editor.h"

LightEditorHost::LightEditorHost(ProfileEditorModel &model, QWidget *mainWindow, WindowPositionStore *positions,
                                 QObject *parent)
    : QObject(parent), m_model(model), m_mainWindow(mainWindow), m_positions(positions)
{
    setObjectName(QStringLiteral("LightEditorHost"));
}

Light_Editor &LightEditorHost::showEditor()
{
    // The editor may change the fixture types the 3D view was built from.
    m_model.hooks().get<ShowVisualiserHooks>().unloadVisualiser();
    // The window deletes itself when closed, which empties this QPointer, so the next call builds
    // a new one.
    if (!m_editor)
        m_editor = new Light_Editor(m_model, m_positions, m_mainWindow);
    m_editor->setEnabled(true);
    m_editor->show();
    m_editor->raise();
    m_editor->activateWindow();
    m_model.windowVisible = true;
    return *m_editor;
}

void LightEditorHost::loadNewFixture()
{
    // Read before showEditor(), which makes the window visible and would turn the answer true in
    // any case.
    const bool wasOpen = m_editor && m_editor->isVisible();
    showEditor();
    // Set before the command runs, so the command can already rely on it.
    m_model.shownForLoadCommand = !wasOpen;
    m_model.commands().loadNewFixture_Click();
}

void LightEditorHost::editFixture()
{
    showEditor();
    m_model.commands().Edit_Fixture_Click();
}

void LightEditorHost::createNewFixtureProfile()
{
    showEditor();
    m_model.commands().clkCreateNewFixtureProfile_Click();
}

void LightEditorHost::openDroppedProfile(const QString &path)
{
    showEditor();
    m_model.commands().loadFixtureSub(path);
}

void LightEditorHost::editFixtureDefinition(const std::shared_ptr<ClsFixture> &fixtureType)
{
    showEditor();
    m_model.commands().loadClass25IntoMe(fixtureType);
}

Light_Editor *LightEditorHost::editorIfLoaded() const
{
    return m_editor.data();
}
