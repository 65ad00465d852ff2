#include "patch/ui/PatchWindowHost.h"
#include "platform/ui/QtPrompter.h"
#include "patch/PatchService.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "patch/ui/Progress.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include <QLabel>
#include <QProgressBar>

PatchWindowHost::PatchWindowHost(PatchService &service, ProfileEditorModel *editor, QWidget *mainWindow,
                                 WindowPositionStore *positions, QObject *parent)
    : QObject(parent), m_service(service), m_editor(editor), m_mainWindow(mainWindow), m_positions(positions)
{
    setObjectName(QStringLiteral("PatchWindowHost"));
}

PatchWindowHost::~PatchWindowHost()
{
    delete m_window.data();
    delete m_progress.data();
}

NewWhat *PatchWindowHost::window() const
{
    return m_window.data();
}

NewWhat &PatchWindowHost::load()
{
    if (!m_window) {
        m_window = new NewWhat(m_service, m_editor, m_positions, m_mainWindow);
        connect(m_window, &NewWhat::cancelled, this, [this] {
            unloadProfileEditor();
            unloadPatchWindow();
        });
    }
    return *m_window;
}

void PatchWindowHost::openPatchMode(bool topMost)
{
    // Every opening for a patch starts afresh: the editor's type, the grid and the start search
    // are those of now, and a configuration view left open gives its controls back.
    delete m_window.data();
    NewWhat &w = load();
    w.model().myState = 0;
    w.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    w.setEnabled(true);
    w.show();
    w.Form_Activate();
    w.raise();
    w.activateWindow();
}

void PatchWindowHost::openConfiguration()
{
    // Loaded first: the load starts in patch mode.
    NewWhat &w = load();
    w.model().myState = 1;
    w.model().displayChannelBoxes();
    w.show();
    w.Form_Activate();
    w.raise();
}

void PatchWindowHost::showProgress(const QString &label, int maximum)
{
    if (!m_progress)
        m_progress = new Progress(m_mainWindow);
    m_progress->Label1->setText(label);
    m_progress->ProgressBar1->setRange(0, maximum);
    m_progress->ProgressBar1->setValue(0);
    // Over the window the operator works in (the patch window), like the questions of the patch.
    if (!m_progress->isVisible())
        QtPrompter::placePrompt(*m_progress, m_service.prompter());
    m_progress->show();
    m_progress->repaint();
}

void PatchWindowHost::setProgress(int value)
{
    if (m_progress && m_progress->isVisible())
        m_progress->ProgressBar1->setValue(value);
}

void PatchWindowHost::hideProgress()
{
    if (m_progress)
        m_progress->hide();
}

void PatchWindowHost::unloadProfileEditor()
{
    if (m_editor)
        m_editor->commands().Close_Editor_Click();
}

void PatchWindowHost::unloadPatchWindow()
{
    if (m_window)
        m_window->close();
}
