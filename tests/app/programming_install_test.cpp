// Playback programming as the running program reaches it: the main window's menus record, update
// and save sequences, "Save Sequence" opens the properties dialog, and clearing a playback drops
// the preset events being collected.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ui/ShowFileInstall.h"
#include "pages/SequencePages.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "engine/ui/Dmxrecord.h"
#include "programming/StepCommandService.h"
#include "programming/clsEventEngine.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/frmCommandViewer.h"
#include "programming/ui/frmDmxInput.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace
{

// Drives the application from the outside. Each test builds the whole program with `build()`,
// writes ownership, levels and the current playback straight into the show state, then fires the
// real menu actions and reads the result back from the playback registry, the dialogs or the disk.
// `build()` has to come first, because the main window, the console and its services are used
// right after it. Levels come from `channelValues`, while `currentPlayback` picks the playback a
// command acts on, so both are set before the trigger.
class ProgrammingInstallTest : public StartupRig
{
protected:
    // Matches on the object name, not the visible text, so relabelling an entry does not break the
    // tests. Returns null when no entry matches; the menu itself must exist, since its pointer is
    // followed unchecked.
    QAction *action(const QString &menu, const QString &name) const
    {
        for (QAction *a : main->menuNamed(menu)->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
};

TEST_F(ProgrammingInstallTest, MenusRecordAndSaveSequenceOpensTheDialog)
{
    build();
    ASSERT_NE(console->find<PlaybackProgramming>(), nullptr);
    // The previous assertion rules out null, so a manager wired to some other editing
    // implementation casts to null here and fails the comparison.
    EXPECT_EQ(dynamic_cast<PlaybackProgramming *>(&manager().editing()), console->find<PlaybackProgramming>());
    show().channelOwner[1] = 1;
    show().channelValues[1] = 180;
    ASSERT_NE(action(QStringLiteral("Playback"), QStringLiteral("cmdStore")), nullptr);
    show().currentPlayback = 1;
    // Each trigger appends one step. Steps count from 1, so after two triggers index 2 is the
    // newest step, and it holds channel 1 at 180.
    action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
    action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
    Playback &p = *manager().registry().findPlayback(1);
    EXPECT_EQ(p.stepCount, 2);
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 1.0f); // the main desk's fade boxes: "1.0", "1.0", "0" ...
    EXPECT_EQ(p.stepLevel(1, 2), 180);

    // An empty playback is saved holding the present output.
    show().currentPlayback = 3;
    // Gives playback 3 a channel with a level, so there is output to hold when it is saved without
    // a recorded step.
    show().channelOwner[2] = 3;
    show().channelValues[2] = 60;
    action(QStringLiteral("File"), QStringLiteral("SaveSeq"))->trigger();
    EXPECT_EQ(manager().registry().findPlayback(3)->stepCount, 1);
    sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sequence Properties"));
    // Playback 1 was recorded earlier in this test, so 3 shows that the dialog follows the current
    // playback.
    EXPECT_EQ(dialog->playback, 3);
}

TEST_F(ProgrammingInstallTest, ClearingThePlaybackDropsTheCollectedEvents)
{
    build();
    MainEventCollection &events = *console->find<MainEventCollection>();
    events.eventCollection().push_back(clsEvent());
    // Taken after the push, so the comparison below concerns the collection that holds the event.
    // The test wants a different collection afterwards, and wants it empty.
    const SharedEventCollection before = events.sharedEventCollection();
    clearsequence_Click(*console, *main);
    EXPECT_NE(events.sharedEventCollection(), before); // dropped at once, whatever the answer
    EXPECT_TRUE(events.eventCollection().empty());
}

TEST_F(ProgrammingInstallTest, SavesAsAButtonOfThePageShown)
{
    build();
    show().showName = QStringLiteral("Club");
    SequencePages &pages = *console->find<SequencePages>();
    pages.currentPage = QStringLiteral("Page 2");
    // The new button takes the next number: 6 buttons on the page, so the file is number 7. The
    // show name and page name become the folders above it, and the two spaces before the 7 are
    // part of the expected name.
    pages.currentPageButtonCount = 6;
    show().currentPlayback = 1;
    show().channelOwner[1] = 1;
    action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
    action(QStringLiteral("File"), QStringLiteral("SaveSeq"))->trigger();
    sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog's fields are left as they opened, so the file name checked below is the default
    // one.
    dialog->saveButton_Click();
    const QString file = QDir(root).filePath(QStringLiteral("Sequences/Club/Page 2/Sequence  7.ASQ"));
    // On failure the prompter's messages are printed, which can tell why nothing was written.
    EXPECT_TRUE(QFile::exists(file)) << prompter.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(manager().registry().findPlayback(1)->theSequenceFilename, file);
}

// "Copy Scene" and "Paste Scene" of the main window's Edit menu: the programming half keeps which
// playback and step were copied, so the paste into another playback takes that step's times too.
TEST_F(ProgrammingInstallTest, CopySceneAndPasteSceneCarryAStepToAnotherPlayback)
{
    build();
    show().currentPlayback = 1;
    show().channelOwner[1] = 1;
    show().channelValues[1] = 180;
    action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
    // A different level from step 1 (90 against 180) lets the pasted level tell which step was
    // copied.
    show().channelValues[1] = 90;
    action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
    Playback &from = *manager().registry().findPlayback(1);
    ASSERT_EQ(from.stepCount, 2);
    // Written straight into the step so that it differs from the desk's fade box value of 1.0;
    // finding 3.5 in the other playback then proves the time travelled with the step.
    from.stepFadeUp[2] = 3.5f;
    // Selects the step to copy, so it must be set before the trigger.
    from.currentStep = 2;
    ASSERT_NE(main->menuCommand(QStringLiteral("copyscene")), nullptr);
    main->menuCommand(QStringLiteral("copyscene"))->trigger();
    const PlaybackProgramming &programming = *console->find<PlaybackProgramming>();
    EXPECT_EQ(programming.sceneMemoryBelongsToPlayBackNumber, 1);
    EXPECT_EQ(programming.sceneCopiedFrom, 2);

    show().currentPlayback = 2;
    show().channelOwner[2] = 2;
    action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
    Playback &to = *manager().registry().findPlayback(2);
    ASSERT_EQ(to.stepCount, 1);
    // The paste lands on the step the playback stands on, here its only one.
    to.currentStep = 1;
    main->menuCommand(QStringLiteral("pastescene"))->trigger();
    EXPECT_EQ(to.stepLevel(1, 1), 90);
    EXPECT_FLOAT_EQ(to.stepFadeUp[1], 3.5f);
}

// "Edit Current Fixture" › "Copy" and "Paste" of the running program: a fixture's levels on stage go
// into the current step of the current playback on another fixture of its type.
TEST_F(ProgrammingInstallTest, FixtureSceneCopiedAndPastedIntoTheCurrentStep)
{
    build();
    auto type = std::make_shared<ClsFixture>();
    type->taken = true;
    type->ChannelsUsed = 2;
    type->setChannel_prop(1, QStringLiteral("dimmer"));
    type->setChannel_prop(2, QStringLiteral("red"));
    // Grows the list only when slot 1 is missing, so profiles already loaded are not cut off.
    if (show().fixtureProfiles.size() < 2)
        show().fixtureProfiles.resize(2);
    show().fixtureProfiles[1] = type;
    show().channelValues[1] = 120;
    show().channelValues[2] = 40;
    FixtureSelection &selection = FixtureSelection::of(*console);
    selection.selectedFixtureProfile = 1;
    selection.selectedFixtureStartChannel = 1;
    ASSERT_NE(main->menuCommand(QStringLiteral("copyfixturescene")), nullptr);
    main->menuCommand(QStringLiteral("copyfixturescene"))->trigger();

    manager().commands().clkAddPlaybackControl(1, false, false, false);
    manager().commands().recieveChaserValueData(5, 1, 0, 1);
    manager().commands().setCurrentStep(1, 1);
    show().currentPlayback = 1;
    // Only the start channel moves; the profile stays 1, so the target is of the copied type. With
    // two channels per fixture, 1 and 2 map to 5 and 6: 120 lands on 5 and 40 on 6.
    selection.selectedFixtureStartChannel = 5;
    main->menuCommand(QStringLiteral("pastefixturescene"))->trigger();
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(5, 1, 1), 120);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(6, 1, 1), 40);
}

} // namespace

// The step-command windows open from the running program, and its executor runs step commands.
TEST_F(ProgrammingInstallTest, StepCommandWindowsOpenFromTheMenus)
{
    build();
    EXPECT_NE(dynamic_cast<clsEventEngine *>(&manager().stepCommands()), nullptr);
    // The service is found by its own type, not as the console's first child of any kind.
    StepCommandService *service = console->find<StepCommandService>();
    ASSERT_NE(service, nullptr);
    // Compares addresses: the service and the manager must share one engine, not merely hold
    // engines of the same type.
    EXPECT_EQ(&service->engine(), dynamic_cast<clsEventEngine *>(&manager().stepCommands()));
    show().currentPlayback = 1;
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    action(QStringLiteral("Playback"), QStringLiteral("clkEditStepCommand"))->trigger();
    auto *editor = main->findChild<frmCommandViewer *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    editor->close();

    QMenu *dmx = main->popupMenu(QStringLiteral("Dmx View"));
    ASSERT_NE(dmx, nullptr);
    for (const char *name : {"clkDmxInput", "clkDmxRecord"}) {
        // Reset for each name, so a match for the first entry cannot hide that the second is
        // missing.
        QAction *entry = nullptr;
        for (QAction *a : dmx->actions())
            if (a->objectName() == QLatin1String(name))
                entry = a;
        ASSERT_NE(entry, nullptr) << name;
        entry->trigger();
    }
    // Looked up only after both entries were triggered, so opening the recorder must also leave
    // the input window visible.
    auto *input = main->findChild<frmDmxInput *>();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->windowTitle(), QStringLiteral("Dmx Input"));
    auto *recorder = main->findChild<Dmxrecord *>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->isVisible());
}
