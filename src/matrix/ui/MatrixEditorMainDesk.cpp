/*
 * Carries out the matrix editor's requests on the main desk by passing each to the object that
 * owns the control or command. Desk modes, panel and sequence commands are looked up on every
 * call, so no pointer to them is kept. If one isn't found, the request does nothing.
 */
#include "matrix/ui/MatrixEditorMainDesk.h"
#include "core/Console.h"
#include "core/ui/Formontop.h"
#include "core/ui/HSlider.h"
#include "core/ui/Main.h"
#include "patch/PatchHooks.h"
#include "programming/ui/MainDeskModes.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainSequenceCommands.h"
#include <QCheckBox>

void MatrixEditorMainDesk::setFadeTimeSlider(int value)
{
    if (auto *modes = m_console.find<MainDeskModes>())
        modes->setFadeTimeSlider(value);
}

QString MatrixEditorMainDesk::fadeTimeText() const
{
    // The text is made from the slider's value, so the two can't disagree.
    return QString::number(fadeTimeSliderValue());
}

int MatrixEditorMainDesk::fadeTimeSliderValue() const
{
    const auto *panel = m_main.findChild<MainDeskPanel *>();
    // Without a panel the value reads as 0.
    return panel ? panel->sldrFadetime()->value() : 0;
}

void MatrixEditorMainDesk::setUseFadetime(bool ticked)
{
    if (auto *panel = m_main.findChild<MainDeskPanel *>())
        panel->chkUseFadetime()->setChecked(ticked);
}

void MatrixEditorMainDesk::clearAll()
{
    if (auto *modes = m_console.find<MainDeskModes>())
        modes->cmdCreateNew_Click(2);
}

void MatrixEditorMainDesk::showSequenceProperties(int playback)
{
    // Only a dialog that was really returned is put on top.
    if (auto *commands = m_console.find<MainSequenceCommands>())
        if (QWidget *dialog = commands->showProperties(playback))
            Formontop::setFormOnTop(dialog, true);
}

void MatrixEditorMainDesk::editMatrix(const QString &matrixName)
{
    m_console.hooks().get<PatchMatrixAddressingPort>().showMatrixAddressing(matrixName);
}
