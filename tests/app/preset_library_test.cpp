// The preset library in the running program: a preset applied to the current playback, a loaded
// sequence's preset events, the regeneration of assigned sequences from their events, the event
// viewer from the Edit menu and from a button's menu, and the add-preset dialog.
#include "StartupRig.h"
#include "core/AutoRecordCommand.h"
#include "core/FixtureSelection.h"
#include "core/SequenceRegeneration.h"
#include "core/ui/Main.h"
#include "engine/SequenceFile.h"
#include "pages/SequencePages.h"
#include "palette/ui/frmPalettes.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetFile.h"
#include "presets/clsPalettePreset.h"
#include "presets/ui/frmAddPreset.h"
#include "presets/ui/frmShowPresetData.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/PresetEventFile.h"
#include "triggers/ui/ShortcutCommands.h"
#include "engine/PlaybackLoader.h"
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

namespace
{

clsEvent presetEvent(const QString &type, const QString &name, const QString &fixtures, int step)
{
    clsEvent e;
    e.eventType = type;
    e.eventName = name;
    e.setEventFixtureNumbers(fixtures);
    e.eventStepNumber = step;
    return e;
}

class PresetLibrary : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }
    PlaybackPresets &presets() const { return *console->find<PlaybackPresets>(); }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    QString palette(const QString &relative) const
    {
        return root + QStringLiteral("/Palettes/Demo/") + relative;
    }
    // Red on Par 1 (channel 1, the demo's RGB pars): a preset taken from the live output.
    void writeDeepRed()
    {
        PresetFileContents contents;
        contents.header.presetName = QStringLiteral("Deep Red");
        contents.header.fixtureList = QStringLiteral("1,");
        contents.events.push_back({QStringLiteral("Par 1"), 1, 200, 1, std::nullopt, QStringLiteral("red")});
        ASSERT_TRUE(QDir().mkpath(palette(QStringLiteral("Color"))));
        ASSERT_TRUE(PresetFile::write(palette(QStringLiteral("Color/Deep Red.USF")), contents));
    }
    // "Look" on the page shown: one step of the pars' red at 5, saved by playback 1, with events.
    QString saveLook(const EventCollection &events)
    {
        Playback &p = *manager().registry().findPlayback(1);
        show().currentPlayback = 1;
        for (int c : {1, 4}) {
            show().channelOwner[size_t(c)] = 1;
            show().channelValues[size_t(c)] = 5;
        }
        auto *programming = console->find<PlaybackProgramming>();
        programming->recordScene(p, true);
        console->find<MainEventCollection>()->eventCollection() = events;
        programming->saveSequence(p, true, 1, QStringLiteral("1"), 0, QStringLiteral("Look"), false);
        return p.theSequenceFilename;
    }
};

TEST_F(PresetLibrary, APresetAppliedToAStoppedOneStepPlaybackIsStoredIntoItsStep)
{
    ASSERT_TRUE(console->hooks().isInstalled<AutoRecordCommand>());
    writeDeepRed();
    Playback &p = *manager().registry().findPlayback(1);
    p.loader().setMaxSequenceSteps(1);
    p.currentStep = 1;
    manager().commands().setDimmerValue(100, 1, false); // at full: the store takes the output as it is
    show().currentPlayback = 1;
    FixtureSelection &selection = console->fixtureSelection();
    selection.clearSelection();
    selection.setSelected(1, true);

    clsPalettePreset &library = main->findChild<frmPalettes *>()->myPaletteCls();
    library.currentTypeName = QStringLiteral("Color");
    library.executePreset(QStringLiteral("Deep Red"), -1, false);
    EXPECT_EQ(show().channelValues[1], 200);
    EXPECT_EQ(show().channelOwner[1], 1);
    EXPECT_EQ(p.stepLevel(1, 1), 200);
    const SharedEventCollection recorded = presets().getMyEventCollection(1);
    ASSERT_NE(recorded, nullptr);
    ASSERT_EQ(recorded->size(), 1u);
    EXPECT_EQ(recorded->front().eventName, QStringLiteral("Deep Red"));
    EXPECT_EQ(recorded->front().eventStepNumber, 1);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PresetLibrary, ALoadedSequencesEventsAreThePlaybacksAndTheRegenerationWritesThemIntoItsSteps)
{
    writeDeepRed();
    const QString look =
        saveLook({presetEvent(QStringLiteral("Color"), QStringLiteral("Deep Red"), QStringLiteral("1,"), 1),
                  presetEvent(QStringLiteral("Gobo"), QStringLiteral("Star"), QStringLiteral("5,"), 1)});
    int doc = 2;
    manager().commands().loadSequenceInDoc(doc, look, true, false, 100);
    const SharedEventCollection loaded = presets().getMyEventCollection(2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size(), 2u);
    EXPECT_EQ(loaded, console->find<MainEventCollection>()->sharedEventCollection());

    // The regeneration rebuilds each assigned sequence from its events.
    const QString relative = QDir(root + QStringLiteral("/Sequences"))
                                 .relativeFilePath(look)
                                 .replace(QLatin1Char('/'), QLatin1Char('\\'));
    show().sequenceShortcutFiles[1] = relative;
    prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    main->clkRefreshSequences_Click();
    EXPECT_EQ(prompter.shown[prompter.shown.size() - 2].text, SequenceRegeneration::BackupQuestion);
    SequenceFile file;
    QString error;
    ASSERT_TRUE(SequenceFile::read(look, file, &error)) << error.toStdString();
    EXPECT_EQ(file.blocks[0].stepLevels(1)[0], 200); // Par 1's red took Deep Red
    EXPECT_EQ(file.blocks[0].stepLevels(1)[3], 5);   // Par 2's as recorded
    EventCollection kept;
    ASSERT_TRUE(PresetEventFile::read(PresetEventFile::companionPath(look), kept, nullptr));
    EXPECT_EQ(kept.size(), 2u);
}

// Closing every playback lets go of their preset events: a playback made again starts without them.
TEST_F(PresetLibrary, APlaybackMadeAgainAfterAllClosedStartsWithoutTheOldEvents)
{
    ASSERT_NE(manager().registry().findPlayback(1), nullptr);
    const SharedEventCollection before = presets().getMyEventCollection(1);
    ASSERT_TRUE(before);
    before->push_back(clsEvent());
    EXPECT_EQ(presets().getMyEventCollection(1), before);
    manager().registry().reDimAllPlaybackControls();
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    const SharedEventCollection after = presets().getMyEventCollection(1);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->empty());
}

TEST_F(PresetLibrary, TheViewerOpensFromTheEditMenuAndFromAButtonsMenu)
{
    auto *viewer = main->findChild<frmShowPresetData *>();
    ASSERT_NE(viewer, nullptr); // loaded at start-up
    EXPECT_FALSE(viewer->isVisible());

    // Edit › "Show Embeded Preset Data": the current playback's events.
    QAction *edit = main->menuCommand(QStringLiteral("clkShowPresetData"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEnabled());
    show().currentPlayback = 3;
    presets().presetsOf(3).myEventCollection = std::make_shared<EventCollection>(EventCollection{
        presetEvent(QStringLiteral("Color"), QStringLiteral("Blue"), QStringLiteral("1,2,"), 1)});
    edit->trigger();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->msfgShowStepProperties->rowCount(), 1);
    viewer->close();

    // A button's menu: the events stored with its sequence.
    const QString look =
        saveLook({presetEvent(QStringLiteral("Gobo"), QStringLiteral("Star"), QStringLiteral("5,6,"), 1),
                  presetEvent(QStringLiteral("Color"), QStringLiteral("Red"), QStringLiteral("1,"), 1)});
    pages().refreshCurrentPage();
    int index = 0;
    for (int i = 1; i <= pages().currentPageButtonCount; ++i)
        if (pages().button(i).name == QLatin1String("Look"))
            index = i;
    ASSERT_GT(index, 0);
    pages().ports().triggers().cmdSequence_MouseUp(index, 2, 0, 5, 5); // right button
    QMenu *menu = console->find<ShortcutCommands>()->clkMenu();
    menu->hide();
    QAction *view = menu->findChild<QAction *>(QStringLiteral("clkViewPresetData"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_EQ(viewer->msfgShowStepProperties->rowCount(), 2);
    EXPECT_EQ(viewer->msfgShowStepProperties->item(0, 1)->text(), QStringLiteral("Star"));
    EXPECT_EQ(viewer->myFilename, PresetEventFile::companionPath(look));
    // Below the main window.
    EXPECT_GT(viewer->geometry().top(), main->geometry().bottom());
}

TEST_F(PresetLibrary, TheAddPresetDialogOpensFromThePaletteMenu)
{
    // The palette's own "Preset Menu" holds the entry; the menu bar holds no stand-in for it.
    for (QAction *a : main->menuBar()->actions())
        EXPECT_NE(a->text(), QStringLiteral("Palette"));
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    QAction *add = palette->findChild<QMenu *>(QStringLiteral("clkPresetMenu"))->findChild<QAction *>(QStringLiteral("clkAddPreset"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add Preset on Current Palette From CURRENT Look"));
    add->trigger();
    auto *dialog = main->findChild<frmAddPreset *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), frmAddPreset::Caption);
    // One box per channel name of the demo's fixture types (red, green, blue of the pars among them).
    QStringList captions;
    for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
        captions << dialog->chkPreset[i]->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("red")));
    EXPECT_TRUE(captions.contains(QStringLiteral("pan")));
    EXPECT_EQ(captions.count(QStringLiteral("dimmer")), 1);
}

} // namespace
