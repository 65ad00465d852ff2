// The "Command Builder" on the current step of the current playback.
#include "ProgrammingTestSupport.h"
#include "programming/ui/frmCommandViewer.h"
#include "engine/PlaybackLoader.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// Opens playback 3 with three steps and stands on step 2, so that steps 1 and 3 can show whether a
// save went to a neighbour. Command texts consist of a blank, the type number, two parameters and
// the notes, separated by commas.
class CommandEditorTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        // Must run first: it creates the manager that open uses.
        ProgrammingTest::SetUp();
        Playback &p = open(3);
        p.loader().setMaxSequenceSteps(3);
        p.setCurrentStep(2);
        show.currentPlayback = 3;
    }
    // A window as the console opens it: deleted when it closes.
    frmCommandViewer *openEditor(frmCommandViewer::Target target = {})
    {
        // The window deletes itself on closing, so tests hold it in a QPointer, which turns null
        // instead of dangling. An empty target means the current step of the current playback.
        auto *w = new frmCommandViewer(
            manager->commands(), manager->queries(), show, prompter,
            [] { return QStringLiteral("/pages/Club"); }, QStringLiteral("/data"), nullptr, target);
        w->show();
        return w;
    }
    // Reads from playback 3 whatever the current playback is, so it stays valid in tests that
    // change it.
    QString step(int n) { return manager->registry().findPlayback(3)->stepCommandText[size_t(n)]; }
    void choose(frmCommandViewer *w, int type)
    {
        w->cmboCommandType->setCurrentIndex(type);
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so it is
        // emitted by hand to run the editor's reaction. The list index is also the type number
        // stored in the step.
        emit w->cmboCommandType->activated(type);
    }
};

// An empty step shows type 0, and saving stores it with empty parameters and notes as " 0,,,".
TEST_F(CommandEditorTest, AStepWithoutCommandOpensOnStopAndStoresIntoThatStep)
{
    manager->registry().findPlayback(3)->stepCommandText[1] = QStringLiteral(" 4,,2,");
    QPointer<frmCommandViewer> w = openEditor();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Command Builder"));
    EXPECT_EQ(w->cmboCommandType->count(), 18);
    EXPECT_EQ(w->cmboCommandType->currentText(), QStringLiteral("Stop Sequence"));
    EXPECT_EQ(w->lblParam2->text(), QStringLiteral("Playback to Stop"));
    EXPECT_TRUE(w->txtParamOne->text().isEmpty());
    w->cmdSave_Click();
    // Closing only schedules the deletion. No event loop runs here, so the pending delete is
    // delivered by hand; otherwise the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()); // stored and closed
    EXPECT_EQ(step(2), QStringLiteral(" 0,,,"));
    EXPECT_EQ(step(1), QStringLiteral(" 4,,2,")); // another step's command is left alone
}

// The editor keeps the step it opened on: a playback that moves on, or another playback made
// current while the window is open, does not redirect the save. A grid row names its own step.
TEST_F(CommandEditorTest, TheSaveGoesToTheStepTheEditorOpenedOn)
{
    manager->registry().findPlayback(3)->stepCommandText[3] = QStringLiteral(" 1,,3,");
    QPointer<frmCommandViewer> current = openEditor();
    // Names playback 3 and step 3 explicitly, while the first window took its step from the
    // current position.
    QPointer<frmCommandViewer> row3 = openEditor({3, 3});
    EXPECT_EQ(row3->cmboCommandType->currentText(), QStringLiteral("Start Sequence"));
    manager->registry().findPlayback(3)->setCurrentStep(1);
    // Both the step and the current playback change before either save, so an editor that looked
    // them up again would write to the wrong place.
    show.currentPlayback = 1;
    choose(current, 2);
    current->cmdSave_Click();
    choose(row3, 4);
    row3->cmdSave_Click();
    EXPECT_EQ(step(2), QStringLiteral(" 2,,,"));
    // Only the type has changed from 1 to 4; the parameter 3 loaded from the old command is kept.
    EXPECT_EQ(step(3), QStringLiteral(" 4,,3,"));
    EXPECT_TRUE(step(1).isEmpty());
}

TEST_F(CommandEditorTest, LoadStartSequenceStoresTheChosenFileAndReopensOnIt)
{
    QPointer<frmCommandViewer> w = openEditor();
    choose(w, 3);
    EXPECT_EQ(w->lblParam1->text(), QStringLiteral("Sequence FileName"));
    EXPECT_EQ(w->lblParam2->text(), QStringLiteral("Playback To Execute On"));
    prompter.files.push_back(QStringLiteral("/shows/Finale.ASQ"));
    w->cmdOpenFile_Click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The folder offered by the dialog comes from the callback handed to the window in openEditor.
    EXPECT_EQ(prompter.shown[0].detail, QStringLiteral("/pages/Club")); // the page's sequence folder
    QTest::keyClicks(w->txtParam2, QStringLiteral("2"));
    w->cmdSave_Click();
    EXPECT_EQ(step(2), QStringLiteral(" 3,/shows/Finale.ASQ,2,"));

    // A second window reads the text just stored, which checks that what saving writes is what
    // loading understands.
    QPointer<frmCommandViewer> again = openEditor();
    EXPECT_EQ(again->cmboCommandType->currentIndex(), 3); // the leading blank is skipped
    EXPECT_EQ(again->txtParamOne->text(), QStringLiteral("/shows/Finale.ASQ"));
    EXPECT_EQ(again->txtParam2->text(), QStringLiteral("2"));
    again->close();
}

TEST_F(CommandEditorTest, NoneEmptiesTheParametersButKeepsNotesAndLabels)
{
    manager->registry().findPlayback(3)->stepCommandText[2] = QStringLiteral(" 5,Show.asc,1,remember");
    QPointer<frmCommandViewer> w = openEditor();
    EXPECT_EQ(w->lblParam1->text(), QStringLiteral("Schedule FileName"));
    // Type 9 clears both parameters but has no labels of its own, so the schedule's label stays
    // until type 12 replaces it.
    choose(w, 9);
    EXPECT_TRUE(w->txtParamOne->text().isEmpty());
    EXPECT_TRUE(w->txtParam2->text().isEmpty());
    EXPECT_EQ(w->txtNotes->text(), QStringLiteral("remember"));
    EXPECT_EQ(w->lblParam1->text(), QStringLiteral("Schedule FileName"));
    choose(w, 12);
    EXPECT_EQ(w->lblParam1->text(), QStringLiteral("Parameter 1"));
    w->close();
    EXPECT_EQ(step(2), QStringLiteral(" 5,Show.asc,1,remember")); // closing stores nothing
}

TEST_F(CommandEditorTest, ACommaIsRefusedAndACancelledDialogKeepsTheParameter)
{
    QPointer<frmCommandViewer> w = openEditor();
    choose(w, 3);
    QTest::keyClicks(w->txtNotes, QStringLiteral("a,b"));
    // Commas separate the fields of the stored text, so one inside a field would shift those after
    // it. The key is dropped with one message, while the letters around it are kept.
    EXPECT_EQ(w->txtNotes->text(), QStringLiteral("ab"));
    EXPECT_EQ(prompter.messages(), QStringList{frmCommandViewer::CommaRefused});

    w->txtParamOne->setText(QStringLiteral("/shows/Keep.ASQ"));
    // No file is queued in the prompter, which counts as a cancelled dialog.
    w->cmdOpenFile_Click(); // the scripted dialog is cancelled
    EXPECT_EQ(w->txtParamOne->text(), QStringLiteral("/shows/Keep.ASQ"));
    prompter.files.push_back(QStringLiteral("/shows/a,b.ASQ"));
    w->cmdOpenFile_Click();
    // A chosen path containing a comma is refused as a whole rather than stripped, since a
    // shortened path would name another file. This is the second message.
    EXPECT_EQ(w->txtParamOne->text(), QStringLiteral("/shows/Keep.ASQ"));
    EXPECT_EQ(prompter.messages().size(), 2);
    w->cmdSave_Click();
    EXPECT_EQ(step(2), QStringLiteral(" 3,/shows/Keep.ASQ,,ab"));
}

TEST_F(CommandEditorTest, ATypeTheListCannotShowIsKeptUnlessAnotherIsChosen)
{
    manager->registry().findPlayback(3)->stepCommandText[2] = QStringLiteral("25,Wall,1,");
    QPointer<frmCommandViewer> w = openEditor();
    // The list has 18 entries, indexes 0 to 17, so type 25 selects nothing.
    EXPECT_EQ(w->cmboCommandType->currentIndex(), -1);
    w->cmdSave_Click();
    // Saving must not write the index -1. The loaded type is stored again, now with the leading
    // blank the original text did not have.
    EXPECT_EQ(step(2), QStringLiteral(" 25,Wall,1,"));
}

} // namespace
