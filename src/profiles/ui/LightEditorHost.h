#pragma once
// Opens the profile editor window on first use and brings it back when it was closed. Lives as a
// child of the Console for the whole run, so the main window's commands and later subsystems (the
// patch window, the top bar, file drops) reach the editor through Console::find<LightEditorHost>().
#include <QObject>
#include <QPointer>
#include <memory>

class ClsFixture;
class Light_Editor;
class ProfileEditorModel;
class QWidget;
class WindowPositionStore;

class LightEditorHost : public QObject
{
    Q_OBJECT
public:
    LightEditorHost(ProfileEditorModel &model, QWidget *mainWindow, WindowPositionStore *positions,
                    QObject *parent = nullptr);

    ProfileEditorModel &model() const { return m_model; }
    // The window, loaded when needed, shown and given the focus.
    Light_Editor &showEditor();
    Light_Editor *editorIfLoaded() const;

    // The main window's fixture loader: a cancelled dialog closes a window opened only for it.
    void loadNewFixture();
    // The top bar's patch menu.
    void editFixture();
    void createNewFixtureProfile();
    // A .FIX file dropped on the main window.
    void openDroppedProfile(const QString &path);
    // "Edit Fixture Definition": the show's own fixture type in the editor.
    void editFixtureDefinition(const std::shared_ptr<ClsFixture> &fixtureType);

private:
    ProfileEditorModel &m_model;
    QWidget *m_mainWindow;
    WindowPositionStore *m_positions;
    QPointer<Light_Editor> m_editor;
};
