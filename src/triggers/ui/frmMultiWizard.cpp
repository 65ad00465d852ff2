/*
 * Saves a multi button in one of two ways, chosen by whether m_mode is empty. Normally the name
 * and the buttons now pressed go to the AutoPilot's save, either at once or after the two steps
 * set by recieveStateChange. After setWizardMode the sequences of all playbacks are saved first
 * and the multi button second, under the same name. Both ways pass through nameAccepted() before
 * anything is written, and both end by closing the window, which deletes it.
 */
#include "triggers/ui/frmMultiWizard.h"
#include "core/ui/ButtonRow.h"
#include "core/Console.h"
#include "core/ShowHooks.h"
#include "core/ui/ButtonPlus.h"
#include "engine/PlaybackCommands.h"
#include "pages/SequencePages.h"
#include "platform/Prompter.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ui/WizardNameBox.h"
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Holds the dot as well, so it is appended directly: "Look" becomes "Look.MUL".
const QString Extension = QStringLiteral(".MUL");
}

frmMultiWizard::frmMultiWizard(Console &console, ButtonPresses &presses, AutoPilot &autoPilot, QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_presses(presses), m_autoPilot(autoPilot)
{
    setObjectName(QStringLiteral("frmMultiWizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Multi Button Wizard"));
    auto *layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("~Multi Button Wizard~"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblInstuctions = new QLabel(QStringLiteral("On the pages above press/stack all the Sequence buttons you would like "
                                               "to include into the Multi Button.  Then Press the Save Button to save "
                                               "the Multi Button."),
                                this);
    lblInstuctions->setObjectName(QStringLiteral("lblInstuctions"));
    lblInstuctions->setWordWrap(true);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // A name being edited (the button menu's edit of a multi) is offered again.
    const QString editing = presses.currentMultiEditing.trimmed();
    // The prefilled name is real text, not the placeholder, so a click into the box does not clear
    // it.
    txtFileName->setText(editing.isEmpty() ? Placeholder : presses.currentMultiEditing);
    connect(new WizardNameBox(*txtFileName, Placeholder), &WizardNameBox::enterPressed, this, &frmMultiWizard::cmdNext_Click);
    cmdBack = ButtonPlus::named(QStringLiteral("Cancel"), QStringLiteral("cmdBack"), {90, 30}, this);
    cmdNext = ButtonPlus::named(QStringLiteral("Save"), QStringLiteral("cmdNext"), {90, 30}, this);
    QHBoxLayout *buttons = buttonRowAtRight({cmdBack, cmdNext});
    layout->addWidget(lblTitle);
    layout->addWidget(lblInstuctions, 1);
    layout->addWidget(txtFileName);
    layout->addLayout(buttons);
    connect(cmdNext, &ButtonPlus::Click, this, &frmMultiWizard::cmdNext_Click);
    connect(cmdBack, &ButtonPlus::Click, this, &frmMultiWizard::cmdBack_Click);
    resize(420, 200);
}

void frmMultiWizard::recieveStateChange(int theNewState)
{
    m_step = theNewState;
    // The step is stored in either mode, but in the all-playbacks mode the texts set by
    // setWizardMode stay.
    if (!m_mode.isEmpty())
        return;
    if (m_step == 1) {
        lblInstuctions->setText(QStringLiteral(
            "On the pages above press all the Sequence buttons you would like to include into the Multi Button. Press "
            "the next button when you have selected all the buttons to include into this Multi button."));
        // This caption makes the next click advance instead of save, because cmdNext_Click decides
        // by the button's text.
        cmdNext->setText(QStringLiteral("Next"));
    } else if (m_step == 2) {
        lblInstuctions->setText(
            QStringLiteral("Press the save button to save the current buttons pressed into a Multi button"));
        cmdNext->setText(QStringLiteral("Save"));
    } else {
        // Any other step number is stored but changes no text or caption.
        return;
    }
    cmdBack->setText(QStringLiteral("Back"));
}

void frmMultiWizard::setWizardMode(const QString &themode)
{
    // An empty mode leaves the wizard in its normal form. Any other text selects the all-playbacks
    // save; its wording is not compared here.
    if (themode.isEmpty())
        return;
    m_mode = themode;
    lblInstuctions->setText(QStringLiteral("All active sequences on all playbacks will be saved, saving the entire "
                                           "look you currently have. Please enter a name for this look below."));
    lblTitle->setText(QStringLiteral("Multi From all Playbacks"));
}

// An untouched placeholder or an empty box names no button: the operator is asked for a name and
// the wizard stays open. So does a name of another multi button the operator keeps.
bool frmMultiWizard::nameAccepted(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == Placeholder) {
        m_console.prompter().message(EnterName);
        return false;
    }
    // An empty result means that no usable file name can be made from the text. This is checked
    // before the replace question, so the operator is not asked about a name that cannot be saved.
    if (ButtonPresses::safeListName(trimmed, Extension).isEmpty()) {
        m_console.prompter().message(ButtonPresses::notAFileName(QStringLiteral("Save Multi Button"), trimmed));
        return false;
    }
    // The multi being edited is saved over itself; any other button of the name is asked about.
    if (trimmed.compare(m_presses.currentMultiEditing.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    return m_presses.mayReplaceList(trimmed, Extension);
}

void frmMultiWizard::cmdNext_Click()
{
    const QString name = txtFileName->text();
    // Tested before the caption, so in this mode a click saves whatever step is set. A refused
    // name returns with the window still open.
    if (!m_mode.isEmpty()) {
        // The playbacks' sequences are named after the button too: both take the file-safe name.
        if (nameAccepted(name))
            saveFromAllPlaybacks(ButtonPresses::safeListName(name, Extension));
        return;
    }
    // The button is created as "Save", so a wizard that was given no step saves on the first
    // click. Started at step 1, the first click moves to step 2, which sets "Save", and the second
    // one saves.
    if (cmdNext->text() != QLatin1String("Save")) {
        recieveStateChange(m_step + 1);
        return;
    }
    if (!nameAccepted(name))
        return;
    // With no button running the AutoPilot tells the operator to try again; either way this run ends.
    m_autoPilot.saveMultiButtonClicked(name.trimmed() + Extension);
    close();
}

void frmMultiWizard::saveFromAllPlaybacks(const QString &name)
{
    // The playback part is skipped when the console has no such manager; the multi button is still
    // written.
    if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
        manager->saveMultiSequences(QStringLiteral("True"), name);
    m_presses.saveMultiButton(name + Extension, true);
    m_console.hooks().get<ShowTopBarHooks>().cmdPlaybackMode_Click();
    // Comes after the save, so the rebuilt page can include the new button.
    if (auto *pages = m_console.find<SequencePages>())
        pages->refreshCurrentPage();
    // Emptied only once everything is saved, as this member is what sends cmdNext_Click into this
    // function.
    m_mode.clear();
    close();
}
