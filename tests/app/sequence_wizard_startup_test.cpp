// The sequence wizard in the running program, opened as the operator opens it ("Task" from the lower
// half of "Release All", then Start): the playback it takes, the palette's category at each step, the
// fade time, the media file of step 1, a palette pick that jumps to the playing step, and the save.
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "pages/PageMouse.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include "shapes/RgbProfileFile.h"
#include "shapes/ui/SequenceWizardOpener.h"
#include "shapes/ui/frmSequenceWizard.h"
#include "triggers/ui/ButtonWizards.h"
#include "triggers/ui/frmStartWizard.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include <QFrame>
#include <QLabel>
#include <QSlider>

namespace
{

// Drives the sequence wizard inside the running program and checks its effect on the show model,
// the playbacks and the palette. SetUp starts the program and shows the palette, and open() then
// reaches the wizard through the button area and the start wizard. Tests that depend on fixtures
// select them before open(), then walk the steps with cmdNext_Click and cmdBack_Click. The first
// Next runs step 1, which picks a playback, and lands on step 2, so n presses from the welcome
// text reach step n + 1. Because step 1 may change the current playback, current() is read anew
// after it.
class SequenceWizardStartupTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
        palette = main->findChild<frmPalettes *>();
        ASSERT_NE(palette, nullptr);
        palette->show();
    }

    // "Task" from the lower half of "Release All", Start with the sequence button chosen.
    frmSequenceWizard &open()
    {
        ButtonTriggerPort &press = console->hooks().get<ButtonTriggerPort>();
        press.cmdSequence_MouseDown(0, 1, 0, 100, 800);
        press.cmdSequence_MouseUp(0, 1, 0, 100, 800);
        frmStartWizard *task = console->find<ButtonWizards>()->startWizard();
        EXPECT_NE(task, nullptr);
        // EXPECT instead of ASSERT, since ASSERT can only return from a void function; the null
        // check therefore has to guard the click.
        if (task)
            task->cmdStart_Click();
        wizard = console->find<SequenceWizardOpener>()->wizard();
        EXPECT_NE(wizard, nullptr);
        return *wizard;
    }
    // Writes true or false for each fixture, numbered from 1, so whatever was selected before is
    // replaced and not added to.
    void selectFixtures(bool (*which)(const ShowModel &, int))
    {
        FixtureSelection &selection = console->fixtureSelection();
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection.setSelected(f, which(show(), f));
    }
    // A head is a fixture with a pan channel; channel 0 means it has none.
    static bool heads(const ShowModel &s, int f) { return s.fixturePanChannel[size_t(f)] > 0; }
    static bool none(const ShowModel &, int) { return false; }
    int current() const { return show().currentPlayback; }
    // Takes a playback number, not a position in the registry, and the number must exist because
    // the result is dereferenced.
    Playback &playback(int number) const { return *manager().registry().findPlayback(number); }
    bool tabActive(frmPalettes::Tab t) const { return palette->isTabActive(t); }

    frmPalettes *palette = nullptr;
    // Becomes null by itself when the wizard is deleted, so the save test can tell a closed window
    // from a destroyed one without touching freed memory.
    QPointer<frmSequenceWizard> wizard;
};

TEST_F(SequenceWizardStartupTest, TaskOpensItBesideThePaletteAtTheWelcomeText)
{
    frmSequenceWizard &w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sequence Wizard"));
    EXPECT_EQ(w.wizardStep, 0);
    EXPECT_FALSE(w.wizardActive);
    // The 63 blanks belong to the expected text, so a change of the padding fails here.
    EXPECT_TRUE(w.lblInstuctions->text().endsWith(QString(63, QLatin1Char(' ')) + QStringLiteral("Press The NEXT Button to Start.")));
    EXPECT_FALSE(w.Shape1->isVisible());
    EXPECT_FALSE(w.cmdAddVideoFile->isVisible());
    // Opening again starts afresh.
    w.cmdNext_Click();
    frmSequenceWizard &again = open();
    EXPECT_EQ(again.wizardStep, 0);
}

TEST_F(SequenceWizardStartupTest, TheFadeLabelsFollowTheSlider)
{
    struct Case {
        int value;
        const char *seconds, *bpm;
    };
    // One slider unit is 0.6 ms: 4000 gives 2.40 seconds, and 60 / 2.40 is 25BPM. The tempo is not
    // simply worked out from the seconds shown: 500 would then give 200, not 199, and 1, shown as
    // 0.00 seconds, could not be divided by at all.
    for (const Case &c : {Case{4000, "2.40 Seconds", "25BPM"}, Case{500, "0.30 Seconds", "199BPM"},
                          Case{1000, "0.60 Seconds", "100BPM"}, Case{5000, "3.00 Seconds", "20BPM"},
                          Case{1, "0.00 Seconds", "37500BPM"}})
        for (int interval : {1, 25, 40}) {
            // The same texts are expected for all three intervals, so the second argument must not
            // change what the operator reads.
            EXPECT_EQ(frmSequenceWizard::fadeSecondsText(c.value, interval), QString::fromLatin1(c.seconds)) << c.value;
            EXPECT_EQ(frmSequenceWizard::bpmText(c.value, interval), QString::fromLatin1(c.bpm)) << c.value;
        }
    // On step 6 the slider is the current playback's fade time.
    selectFixtures(heads);
    frmSequenceWizard &w = open();
    // Five presses go 0, 2, 3, 4, 5, 6, as step 1 is passed within the first.
    for (int i = 0; i < 5; ++i)
        w.cmdNext_Click();
    ASSERT_EQ(w.wizardStep, 6);
    EXPECT_TRUE(w.Shape1->isVisible());
    EXPECT_EQ(playback(current()).fadeTimeSliderValue, 1000);
    // setValue emits the slider's change signal just as a drag would, so the playback and both
    // labels must follow without further calls.
    w.HSlider1->setValue(4000);
    EXPECT_EQ(playback(current()).fadeTimeSliderValue, 4000);
    EXPECT_EQ(w.lblFadeTime->text(), QStringLiteral("2.40 Seconds"));
    EXPECT_EQ(w.lblBPM->text(), QStringLiteral("25BPM"));
}

TEST_F(SequenceWizardStartupTest, StepOneNeverTakesARunningPlaybackNorClearsAHiddenLoadedOne)
{
    // Hidden playbacks: one running, one holding a button's sequence; neither may be taken.
    manager().commands().clkAddPlaybackControl(manager().registry().DocumentCount() + 1, false, false, false);
    // The playback was added at the end, so it is found at the last position; its number is kept
    // because positions and numbers are separate things.
    const int running = manager().registry().playbackAt(manager().registry().DocumentCount())->myPlaybackNumber;
    manager().commands().clkAddPlaybackControl(manager().registry().DocumentCount() + 1, false, false, false);
    const int loaded = manager().registry().playbackAt(manager().registry().DocumentCount())->myPlaybackNumber;
    // Every playback is made hidden and given two steps, so that none is left for the wizard to
    // take and it has to add one.
    for (int i = 1; i <= manager().registry().DocumentCount(); ++i) {
        Playback &p = *manager().registry().playbackAt(i);
        p.loader().setMaxSequenceSteps(2);
        p.theSequenceFilename = QStringLiteral("Look");
        p.hide();
        // The loaded one alone stays idle: it must be spared although no timer runs on it.
        if (p.myPlaybackNumber != loaded)
            p.timerStatus = true;
    }
    const int before = manager().registry().DocumentCount();
    frmSequenceWizard &w = open();
    w.cmdNext_Click();
    EXPECT_EQ(w.wizardStep, 2);
    EXPECT_EQ(manager().registry().DocumentCount(), before + 1) << "a new playback was added";
    EXPECT_NE(current(), running);
    EXPECT_NE(current(), loaded);
    EXPECT_EQ(manager().queries().getMaxSteps(loaded), 2) << "the button's sequence stays";
    EXPECT_EQ(manager().queries().getMaxSteps(running), 2);

    // An idle shown playback is taken and cleared; Back from the colour step clears it again.
    playback(running).timerStatus = false;
    playback(running).show();
    w.cmdBack_Click(); // step 2 -> step 1 picks again
    EXPECT_EQ(current(), running);
    // The two steps set above are gone, which shows that the playback was cleared as well as
    // picked.
    EXPECT_EQ(manager().queries().getMaxSteps(running), 0);
    w.cmdNext_Click();
    w.cmdNext_Click();
    ASSERT_EQ(w.wizardStep, 4);
    // Three steps are put in first; without them a count of 0 after Back would prove nothing.
    manager().commands().setMaxStepsValue(current(), 3);
    w.cmdBack_Click();
    // Back from step 4 skips step 3 and lands on 2.
    EXPECT_EQ(w.wizardStep, 2);
    EXPECT_EQ(manager().queries().getMaxSteps(current()), 0);
}

TEST_F(SequenceWizardStartupTest, EachStepOpensItsPaletteCategoryAndAPickJumpsToThePlayingStep)
{
    selectFixtures(heads);
    frmSequenceWizard &w = open();
    struct Step {
        int step;
        frmPalettes::Tab tab;
    };
    for (const Step s : {Step{2, frmPalettes::cmdGroups}, Step{3, frmPalettes::cmdUser}, Step{4, frmPalettes::cmdColor},
                         Step{5, frmPalettes::cmdGobo}, Step{6, frmPalettes::cmdUser}, Step{7, frmPalettes::cmdMovements}}) {
        w.cmdNext_Click();
        ASSERT_EQ(w.wizardStep, s.step);
        EXPECT_TRUE(tabActive(s.tab)) << s.step;
        EXPECT_EQ(w.Shape1->isVisible(), s.step == 6) << s.step;
        if (s.step == 3) {
            // Lights on: the selected heads' dimmers are the current playback's and open.
            const int dimmer = show().fixtureDimmerChannel[1];
            if (dimmer > 0 && heads(show(), 1)) {
                EXPECT_EQ(show().channelOwner[size_t(dimmer)], current());
                EXPECT_GT(show().channelValues[size_t(dimmer)], 0);
            }
        }
    }
    // A colour chase picked in the palette's RGB tab jumps to the playing step, even from step 2.
    w.cmdBack_Click();
    w.cmdBack_Click();
    w.cmdBack_Click();
    w.cmdBack_Click();
    ASSERT_EQ(w.wizardStep, 2);
    QDir(root).mkpath(QStringLiteral("RGB"));
    // The profile must be on disk before the RGB tab is clicked, because the click builds the
    // buttons from the files.
    ASSERT_TRUE(RgbProfileFile::save(root + QStringLiteral("/RGB/warm.ACP"), {0x0000FF, 0x00FF00}, {4, 0, 1}));
    palette->cmdRGB_Click();
    // Button 0 is the create-new entry, so the saved profile is button 1.
    palette->presetPanel().imgProperty_MouseDown(1, 1, 0);
    EXPECT_EQ(w.wizardStep, 8);
    // Step 8 reuses the two buttons: Next becomes Save and Back becomes Retry, and leaving the
    // step must restore the captions.
    EXPECT_EQ(w.cmdNext->text(), QStringLiteral("Save"));
    EXPECT_EQ(w.cmdBack->text(), QStringLiteral("Retry"));
    EXPECT_TRUE(w.cmdAddVideoFile->isVisible());
    EXPECT_TRUE(w.Shape1->isVisible());
    // Retry starts again: a fresh playback, then the group step.
    w.cmdBack_Click();
    EXPECT_EQ(w.wizardStep, 2);
    EXPECT_EQ(w.cmdNext->text(), QStringLiteral("Next"));
    EXPECT_FALSE(w.cmdAddVideoFile->isVisible());
}

TEST_F(SequenceWizardStartupTest, ASelectionWithoutHeadsOrColourMixingRecordsTheFirstStepAtStepSeven)
{
    selectFixtures(none);
    frmSequenceWizard &w = open();
    for (int i = 0; i < 6; ++i)
        w.cmdNext_Click();
    ASSERT_EQ(w.wizardStep, 7);
    // Step 1 left the playback empty, so the single step counted here was recorded on the way to
    // step 7.
    EXPECT_EQ(manager().queries().getMaxSteps(current()), 1);
    EXPECT_TRUE(w.lblInstuctions->text().startsWith(QStringLiteral("Please Set Fadetime")));
}

TEST_F(SequenceWizardStartupTest, TheMediaFileGoesIntoStepOneUnlessItIsTooShortCancelledOrHoldsAComma)
{
    frmSequenceWizard &w = open();
    w.cmdNext_Click();
    struct Case {
        // An empty optional is a cancelled file dialog, which differs from a chosen name that is
        // too short.
        std::optional<QString> chosen;
        bool stored;
        // Separate from stored, since a short name is dropped without a word while a comma brings
        // a message.
        bool refused;
    };
    const Case cases[] = {
        {std::nullopt, false, false},
        {QStringLiteral("a.mp"), false, false},
        {QStringLiteral("/media/a,b.mp4"), false, true},
        {QStringLiteral("/media/intro.mp4"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.value_or(QStringLiteral("(cancel)")).toStdString());
        // Text and step count are emptied before each case, so a result cannot be left over from
        // the case before.
        manager().commands().setSceneStringLong(current(), QString(), 1);
        manager().commands().setMaxStepsValue(current(), 0);
        // The answer has to be queued before the click, which asks for the file.
        prompter.files.push_back(c.chosen);
        prompter.shown.clear();
        w.cmdAddVideoFile_Click();
        // The label shows the chosen name even when it is not stored.
        EXPECT_EQ(w.lblMediaFileName->text(), c.chosen.value_or(QString()));
        EXPECT_EQ(countShown(QStringLiteral("message")), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(prompter.lastMessage(), frmSequenceWizard::CommaRefused);
        }
        // The fields of the stored text are separated by commas, so a path with a comma of its own
        // would be split in two. The leading blank is part of the text.
        EXPECT_EQ(playback(current()).stepEdits().getSceneStringLong(1),
                  c.stored ? QStringLiteral(" 8,/media/intro.mp4,100,Auto Insert From Wizard") : QString());
        EXPECT_EQ(manager().queries().getMaxSteps(current()), c.stored ? 1 : 0);
    }
}

TEST_F(SequenceWizardStartupTest, SaveOpensThePropertiesOfItsPlaybackClosesAndFlashesTheNewButtonArea)
{
    selectFixtures(none);
    frmSequenceWizard &w = open();
    for (int i = 0; i < 7; ++i)
        w.cmdNext_Click();
    ASSERT_EQ(w.wizardStep, 8);
    // The number is noted before the save, so the later check does not depend on which playback is
    // current by then.
    const int built = current();
    // Fade Scenes: its first press turns motion fade off, the next on.
    w.cmdFadeScenes_Click();
    EXPECT_FALSE(playback(built).useMotionfade);
    w.cmdFadeScenes_Click();
    EXPECT_TRUE(playback(built).useMotionfade);
    w.cmdNext_Click();
    sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->playback, built);
    // Either outcome of closing passes, deleted or just hidden; the null test must come first.
    EXPECT_TRUE(!wizard || !wizard->isVisible());
    EXPECT_TRUE(console->find<SequencePages>()->mouse().flashButton);
}

} // namespace
