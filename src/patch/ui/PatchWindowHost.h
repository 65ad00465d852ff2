#pragma once
// Loads the patch window when it is needed and closes it after a patch; shows the Progress window
// of a patch run and closes the profile editor when the patch is done. Lives as a child of the
// console for the whole run.
#include "patch/PatchHooks.h"
#include <QObject>
#include <QPointer>

class NewWhat;
class PatchService;
class ProfileEditorModel;
class Progress;
class QWidget;
class WindowPositionStore;

class PatchWindowHost : public QObject, public PatchWindowSide
{
    Q_OBJECT
public:
    PatchWindowHost(PatchService &service, ProfileEditorModel *editor, QWidget *mainWindow,
                    WindowPositionStore *positions, QObject *parent = nullptr);
    ~PatchWindowHost() override;

    // The window, loaded (in patch mode, grid rebuilt) when it is not; not shown.
    NewWhat &load();
    NewWhat *window() const;
    // Patch mode, shown; topMost keeps it over the profile editor.
    void openPatchMode(bool topMost);
    // The "Dmx Configuration" view of where fixtures sit.
    void openConfiguration();

    // --- PatchWindowSide ---------------------------------------------------------------------------------
    void showProgress(const QString &label, int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;
    void unloadProfileEditor() override;
    void unloadPatchWindow() override;

private:
    PatchService &m_service;
    ProfileEditorModel *m_editor;
    QWidget *m_mainWindow;
    WindowPositionStore *m_positions;
    QPointer<NewWhat> m_window;
    QPointer<Progress> m_progress;
};
