/*
 * Creates the wizard windows, places them and follows up the choice made in the first one. Each
 * opening drops the earlier window of the same kind, makes a new one under the main window and
 * passes it to the shared placing step. The chooser's signal comes back to startChosen, which
 * opens the next wizard and, except for the sequence wizard, switches to playback mode.
 */
#include "triggers/ui/ButtonWizards.h"
#include "core/Console.h"
#include "core/ShowHooks.h"
#include "core/ui/Formontop.h"
#include "triggers/ButtonPresses.h"
#include "triggers/SequenceWizardPort.h"
#include "triggers/ui/frmAutoPilotWizard.h"
#include "triggers/ui/frmMultiWizard.h"
#include "triggers/ui/frmStartWizard.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

ButtonWizards::ButtonWizards(Console &console, QWidget &main, ButtonPresses &presses, AutoPilot &autoPilot)
    : QObject(&console), m_console(console), m_main(main), m_presses(presses), m_autoPilotRun(autoPilot)
{
    setObjectName(QStringLiteral("buttonWizards"));
}

// The QPointer empties itself when the wizard is deleted, so the result is either null or a live
// window.
frmStartWizard *ButtonWizards::startWizard() const
{
    return m_start.data();
}

frmMultiWizard *ButtonWizards::multiWizard() const
{
    return m_multi.data();
}

frmAutoPilotWizard *ButtonWizards::autoPilotWizard() const
{
    return m_autoPilot.data();
}

// A wizard still open from an earlier run is dropped at once (not later), so the new one is alone.
template <class W> void ButtonWizards::dropOld(QPointer<W> &window)
{
    if (!window)
        return;
    window->close();
    // If close() already deleted the window, the pointer is null here and the delete does nothing.
    delete window.data();
}

// The top at 45 % of the screen's height, centred across it, kept on the screen.
void ButtonWizards::place(QWidget &window) const
{
    QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Before the first show the frame may not be known yet, so the larger of both sizes
        // counts.
        const QSize size = window.frameGeometry().size().expandedTo(window.size());
        const int left = area.left() + area.width() / 2 - size.width() / 2;
        // On a 1920 x 1080 area at 0,0 a 400 x 300 window gets left 760 and top 486. One 700 high
        // would run off the bottom from 486, so its top becomes 1079 - 700 = 379.
        const int top = std::min(area.top() + area.height() * 45 / 100, area.bottom() - size.height());
        // A window larger than the area keeps its top-left corner on the screen and overflows to
        // the right and below.
        window.move(std::max(area.left(), left), std::max(area.top(), top));
    }
    window.show();
    Formontop::setFormOnTop(&window, true);
    window.raise();
}

void ButtonWizards::openStartWizard()
{
    dropOld(m_start);
    m_start = new frmStartWizard(&m_main);
    connect(m_start, &frmStartWizard::startChosen, this, &ButtonWizards::startChosen);
    place(*m_start);
}

// Runs inside the chooser's own signal. The branches replace the multi-button or AutoPilot wizard
// but not the chooser; dropping m_start here would delete the sender while it is still emitting.
void ButtonWizards::startChosen(int option)
{
    if (option == frmStartWizard::SequenceButton) {
        openSequenceWizard();
        return;
    }
    if (option == frmStartWizard::MultiButton) {
        // Always a new multi button, never the one being edited.
        m_presses.currentMultiEditing.clear();
        showMultiWizard(QString());
    } else {
        openAutoPilotWizard();
    }
    // The operator presses the buttons to collect.
    m_console.hooks().get<ShowTopBarHooks>().cmdPlaybackMode_Click();
}

void ButtonWizards::showMultiWizard(const QString &mode)
{
    dropOld(m_multi);
    m_multi = new frmMultiWizard(m_console, m_presses, m_autoPilotRun, &m_main);
    // The mode is set before the window is placed and shown, so the wizard first appears in the
    // right one.
    m_multi->setWizardMode(mode);
    place(*m_multi);
}

void ButtonWizards::openAutoPilotWizard()
{
    dropOld(m_autoPilot);
    m_autoPilot = new frmAutoPilotWizard(m_autoPilotRun, m_presses, m_console.prompter(), &m_main);
    place(*m_autoPilot);
}

void ButtonWizards::openSequenceWizard()
{
    m_console.hooks().get<SequenceWizardPort>().openSequenceWizard();
}
