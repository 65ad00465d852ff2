/*
 * Leads the operator through interval, button collection and naming, with m_step choosing what
 * showStep() displays. Entering step 2 turns the collecting on in the shared AutoPilot, and
 * entering step 3 or closing the window turns it off. m_collecting records whether this wizard
 * still has a collecting to end, so one started elsewhere is left alone. Interval edits and the
 * choice of mode are written to the AutoPilot at once, not at the save. The AutoPilot is held by a
 * QPointer and tested before each use, because it can be destroyed before the wizard.
 */
#include "triggers/ui/frmAutoPilotWizard.h"
#include "core/ui/ButtonRow.h"
#include "core/ui/ButtonPlus.h"
#include "platform/Prompter.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ui/WizardNameBox.h"
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// A number box with its up-down beside it; the up-down writes the box, the box's edits go on from there.
QLineEdit *numberBox(const QString &name, const QString &text, QSpinBox *&upDown, int step, int maximum, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setMaximumWidth(60);
    upDown = new QSpinBox(parent);
    // The up-down's object name follows from the box's name: "txtTime" gives "UdTime", and any
    // other name gives "UdBeat".
    upDown->setObjectName(name == QLatin1String("txtTime") ? QStringLiteral("UdTime") : QStringLiteral("UdBeat"));
    upDown->setRange(0, maximum);
    upDown->setSingleStep(step);
    upDown->setValue(text.toInt());
    upDown->setMaximumWidth(20);
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Connected after setValue, so the start value does not rewrite the box. A step up from 32 in
    // the beats box writes "48", and the box's own textChanged then carries it to the panel.
    QObject::connect(upDown, &QSpinBox::valueChanged, box, [box](int value) { box->setText(QString::number(value)); });
    return box;
}
} // namespace

frmAutoPilotWizard::frmAutoPilotWizard(AutoPilot &autoPilot, ButtonPresses &presses, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window), m_autoPilot(&autoPilot), m_presses(presses), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmAutoPilotWizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Auto Pilot Wizard"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("~Auto Pilot Button Wizard~"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    lblInstuctions = new QLabel(this);
    lblInstuctions->setObjectName(QStringLiteral("lblInstuctions"));
    lblInstuctions->setWordWrap(true);
    cmdTime = ButtonPlus::named(QStringLiteral("Time"), QStringLiteral("cmdTime"), {90, 30}, this);
    cmdBeats = ButtonPlus::named(QStringLiteral("Beats"), QStringLiteral("cmdBeats"), {90, 30}, this);
    txtTime = numberBox(QStringLiteral("txtTime"), QStringLiteral("1"), UdTime, 1, 10, this);
    txtBeats = numberBox(QStringLiteral("txtBeats"), QStringLiteral("32"), UdBeat, 16, 5000, this);
    auto *interval = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdTime, txtTime, UdTime, cmdBeats, txtBeats, UdBeat})
        interval->addWidget(w);
    interval->addStretch(1);
    txtFileName = new QLineEdit(Placeholder, this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // The filter object is a child of the line edit, so it is deleted with it and needs no member
    // here.
    connect(new WizardNameBox(*txtFileName, Placeholder), &WizardNameBox::enterPressed, this, &frmAutoPilotWizard::cmdNext_Click);
    cmdBack = ButtonPlus::named(QStringLiteral("Back"), QStringLiteral("cmdBack"), {90, 30}, this);
    cmdNext = ButtonPlus::named(QStringLiteral("Next"), QStringLiteral("cmdNext"), {90, 30}, this);
    QHBoxLayout *buttons = buttonRowAtRight({cmdBack, cmdNext});
    layout->addWidget(title);
    layout->addWidget(lblInstuctions, 1);
    layout->addLayout(interval);
    layout->addWidget(txtFileName);
    layout->addLayout(buttons);
    connect(cmdNext, &ButtonPlus::Click, this, &frmAutoPilotWizard::cmdNext_Click);
    connect(cmdBack, &ButtonPlus::Click, this, &frmAutoPilotWizard::cmdBack_Click);
    connect(cmdTime, &ButtonPlus::Click, this, &frmAutoPilotWizard::cmdTime_Click);
    connect(cmdBeats, &ButtonPlus::Click, this, &frmAutoPilotWizard::cmdBeats_Click);
    connect(txtTime, &QLineEdit::textChanged, this, [this] { copyNumber(txtTime); });
    connect(txtBeats, &QLineEdit::textChanged, this, [this] { copyNumber(txtBeats); });
    showModeColours();
    resize(460, 240);
    // Opens at step 1.
    cmdNext_Click();
}

// Gone without a close (the program ends): the collecting ends quietly, the panel may be gone already.
frmAutoPilotWizard::~frmAutoPilotWizard()
{
    // After a normal close m_collecting is already false and nothing happens here. Otherwise only
    // the flag is reset, without the call that stopCollecting() makes.
    if (m_autoPilot && m_collecting)
        m_autoPilot->recordingAutoPilot = false;
}

void frmAutoPilotWizard::closeEvent(QCloseEvent *event)
{
    // Must run while the AutoPilot can still be told; the window deletes itself after the close.
    stopCollecting();
    QWidget::closeEvent(event);
}

// Only a collecting this wizard started and has not ended (step 3 ends it) is stopped.
void frmAutoPilotWizard::stopCollecting()
{
    if (m_autoPilot && m_collecting)
        m_autoPilot->createNewAutoPilot(false);
    // Cleared even when the AutoPilot is gone, so a second close or the destructor does not try to
    // stop it again.
    m_collecting = false;
}

void frmAutoPilotWizard::showIntervalControls(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtTime, txtBeats, UdTime, UdBeat, cmdTime, cmdBeats})
        w->setVisible(shown);
}

void frmAutoPilotWizard::showStep()
{
    if (m_step < 1 || m_step > 3)
        return;
    // The caption is more than a label: cmdNext_Click compares it with "Save" to choose between
    // saving and moving on. Both places must change together.
    cmdNext->setText(m_step == 3 ? QStringLiteral("Save") : QStringLiteral("Next"));
    cmdBack->setText(QStringLiteral("Back"));
    showIntervalControls(m_step == 1);
    txtFileName->setVisible(m_step == 3);
    if (m_step == 1) {
        lblInstuctions->setText(QStringLiteral(
            "Set the time interval (in minutes or number of beats per minute) by selecting from the menu below. You "
            "may override this feature during playback later if you wish.  Press next to Continue."));
    } else if (m_step == 2) {
        lblInstuctions->setText(QStringLiteral(
            "On the pages above press all the Sequence buttons in the order to be pressed on Auto Pilot. Remember the "
            "Top of the button releases all but the one being pressed and the bottom Stacks the Buttons. When Done "
            "Press Next."));
        // Set whenever step 2 is shown, also when Back leads here from step 3, and the collecting
        // is then switched on again. Going back to step 1 does not end it; step 3 or closing does.
        m_collecting = true;
        if (m_autoPilot)
            m_autoPilot->createNewAutoPilot(true);
    } else {
        lblInstuctions->setText(QStringLiteral(
            "Once you have selected all the sequence buttons you want to play on Auto Pilot, Enter the Name for this "
            "new Auto Pilot Button below and press the Save button."));
        // Cleared here because the collecting ends with this step; closing the wizard afterwards
        // must not end it a second time.
        m_collecting = false;
        if (m_autoPilot)
            m_autoPilot->createNewAutoPilot(false);
    }
}

void frmAutoPilotWizard::cmdNext_Click()
{
    if (cmdNext->text() == QLatin1String("Save")) {
        save();
        return;
    }
    ++m_step;
    showStep();
}

void frmAutoPilotWizard::cmdBack_Click()
{
    // Keeps m_step from going below 0, the value it has before the first step is shown.
    if (m_step < 1)
        return;
    --m_step;
    showStep();
}

// An untouched placeholder or an empty box names no button; a refused name, or a button of that name
// the operator keeps, keeps the wizard open.
void frmAutoPilotWizard::save()
{
    const QString name = txtFileName->text().trimmed();
    if (name.isEmpty() || name == Placeholder) {
        m_prompter.message(EnterName);
        return;
    }
    if (!m_presses.mayReplaceList(name, QStringLiteral(".ATO")))
        return;
    // The name goes in without its extension for the replace question and with it for the file:
    // "Chase" is saved as "Chase.ATO". A false result keeps the wizard and the typed name.
    if (m_presses.saveAutoDMXPilot(name + QStringLiteral(".ATO"), false))
        close();
}

void frmAutoPilotWizard::flipMode()
{
    // The two colours are the only record of the mode, and exactly one of them is ActiveColour.
    // The wizard opens with beats at 255 and time at 0; one press gives time 255 and beats 0, the
    // next one swaps them back.
    if (m_timeColour == ActiveColour) {
        m_timeColour = 0;
        m_beatsColour = ActiveColour;
    } else {
        m_timeColour = ActiveColour;
        m_beatsColour = 0;
    }
    showModeColours();
    if (!m_autoPilot)
        return;
    m_autoPilot->cmdBeatsColour = m_beatsColour;
    m_autoPilot->cmdTimeColour = m_timeColour;
    // Sent after both colours are stored, so a listener never reads a panel with both modes or
    // neither chosen.
    emit m_autoPilot->panelChanged();
}

void frmAutoPilotWizard::showModeColours()
{
    // The stored numbers only mark the mode. The faces get their own colours, red for the chosen
    // button and dark grey for the other.
    cmdTime->setFaceColor(m_timeColour == ActiveColour ? ButtonPlus::Red : ButtonPlus::DarkGrey);
    cmdBeats->setFaceColor(m_beatsColour == ActiveColour ? ButtonPlus::Red : ButtonPlus::DarkGrey);
}

// Every keystroke reaches the panel unchanged, also values outside the up-down's range.
void frmAutoPilotWizard::copyNumber(QLineEdit *box)
{
    if (!m_autoPilot)
        return;
    (box == txtTime ? m_autoPilot->txtTime : m_autoPilot->txtBeats) = box->text();
    emit m_autoPilot->panelChanged();
}
