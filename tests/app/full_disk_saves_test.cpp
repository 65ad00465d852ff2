// Every save path of the running console on a full disk: the show (and Save As over another show),
// a sequence, a fixture profile, a setting, key and MIDI bindings, a page's release mode, the first
// page of an old show, a timer, the AutoPilot's list, a backup and the buttons' states; then a
// palette preset, a movement shape and its offset rewrite, a colour-chase profile, a schedule, a
// sequence's preset events, a picture dropped into the matrix library and a prop copied into
// 3dObjects. Each keeps every old byte on the disk, leaves no temporary file, and tells the operator
// with the system's reason (the buttons' states in the status line). The shipped files a full disk
// keeps away are program_test's.
#include "StartupRig.h"
#include "SourcePaths.h"
#include "common/SaveTrouble.h"
#include "core/SequenceRegenerationHooks.h"
#include "core/ui/Options.h"
#include "core/ui/OptionsInstall.h"
#include "engine/Playback.h"
#include "pages/PagePorts.h"
#include "pages/PageStore.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include "programming/PlaybackProgramming.h"
#include "triggers/AutoPilot.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/ShortcutAssignment.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/PageCommandMenus.h"
#include "triggers/ui/ShortcutCommands.h"
#include "triggers/ui/frmAddTimer.h"
#include "automation/ui/Scheduler.h"
#include "matrix/MatrixLibrary.h"
#include "matrix/ui/MatrixLibraryPanel.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "palette/ui/frmPalettes.h"
#include "presets/ui/frmAddPreset.h"
#include "presets/ui/frmShowPresetData.h"
#include "programming/PresetEventFile.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ui/ShapePanel.h"
#include "visual/ui/VisualiserHost.h"
#include "visual/ui/frmInsertObject.h"
#include "visual/ui/quillonVisualizerForm.h"
#include "core/FixtureSelection.h"
#include "engine/PlaybackLoader.h"
#include <QTest>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QDirIterator>
#include <QStatusBar>
#include <cstring>
#include <functional>
#include <map>

namespace
{

// Every file below folder with its bytes, hidden ones (a save's temporary file) included.
std::map<QString, QByteArray> filesBelow(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = saveTrouble::bytesOf(path);
    }
    return files;
}

// One save path: what saves, and how its failure begins (told in a message box, or in the status line).
struct SavePath {
    const char *path;
    std::function<void()> save;
    QString says;
    bool statusLine = false;
    int asked = 0; // questions the path asks before it saves
};

class FullDiskSaves : public StartupRig
{
protected:
    saveTrouble::SmallDisk disk{"size=24m"};

    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the saves on a full disk are not tried";
        root = disk.path() + QStringLiteral("/data");
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error)) << error.toStdString();
        writeRuzIni("[StartupConfig]\r\nFile=Demo.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        // Another show to save over, and a show from before the pages (its sequences lie flat).
        for (const char *show : {"Other", "Flat"}) {
            QDir(root).mkpath(QStringLiteral("Sequences/") + QLatin1String(show));
            QFile::copy(root + QStringLiteral("/Configurations/Demo.ACF"),
                        root + QStringLiteral("/Configurations/%1.ACF").arg(QLatin1String(show)));
            for (const char *sequence : {"Rainbow Pars.ASQ", "Spot Sweep.ASQ"})
                QFile::copy(root + QStringLiteral("/Sequences/Demo/") + QLatin1String(sequence),
                            root + QStringLiteral("/Sequences/%1/").arg(QLatin1String(show)) + QLatin1String(sequence));
        }
        QDir(root).mkpath(QStringLiteral("Sequences/Other/Page 1"));
        manualTime = fixedTime();
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        ASSERT_EQ(show().showFilePath, QStringLiteral("Demo.ACF"));
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }
    QString pageFolder() const { return pages().store().pageFolder(pages().currentPage); }
    int buttonNamed(const QString &name) const
    {
        for (int i = 1; i <= pages().currentPageButtonCount; ++i)
            if (pages().button(i).name == name)
                return i;
        return 0;
    }
    void press(const QString &name)
    {
        ButtonTriggerPort &port = console->hooks().get<ButtonTriggerPort>();
        port.cmdSequence_MouseDown(buttonNamed(name), 1, 0, 0, 0);
        port.cmdSequence_MouseUp(buttonNamed(name), 1, 0, 0, 0);
    }
    QString statusLine() const
    {
        const QWidget *manager = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
        return manager && !console->mainState().oneConsole ? manager->windowTitle() : main->statusBar()->currentMessage();
    }
    // Fills the disk, runs every path, and checks each told the system's reason once, and that every
    // old byte is where it was and no save left a temporary file.
    void saveEachOnAFullDisk(const std::vector<SavePath> &paths)
    {
        const auto before = filesBelow(root);
        disk.fill();
        const QString noRoom = QString::fromLocal8Bit(std::strerror(ENOSPC));
        for (const SavePath &p : paths) {
            SCOPED_TRACE(p.path);
            prompter.shown.clear();
            p.save();
            const QString told = p.statusLine ? statusLine() : prompter.lastMessage();
            EXPECT_TRUE(told.startsWith(p.says)) << told.toStdString();
            EXPECT_TRUE(told.contains(noRoom)) << told.toStdString();
            if (!p.statusLine) {
                EXPECT_EQ(prompter.messages().size(), 1 + p.asked) << prompter.messages().join(QLatin1Char('|')).toStdString();
            }
        }
        const auto after = filesBelow(root);
        for (const auto &[file, bytes] : before) {
            const auto found = after.find(file);
            ASSERT_NE(found, after.end()) << file.toStdString();
            EXPECT_TRUE(found->second == bytes) << file.toStdString();
        }
        for (const auto &[file, bytes] : after)
            EXPECT_TRUE(before.count(file)) << "new: " << file.toStdString();
    }
};

TEST_F(FullDiskSaves, EverySavePathKeepsTheOldBytesAndTellsTheSystemsReason)
{
    // What the walk needs that only a disk with room can give: an AutoPilot running its list, a
    // sequence on a playback, a profile in the editor, a backup to be replaced.
    MultiSequenceFile::List pilot;
    for (const char *look : {"Rainbow Pars", "Spot Sweep"}) {
        auto entry = std::make_shared<clsSequence>();
        entry->theName = QLatin1String(look);
        entry->myPage = pages().currentPage;
        entry->releaseActive = entry->timeBool = true;
        entry->theTime = 1;
        pilot.push_back(entry);
    }
    ASSERT_TRUE(MultiSequenceFile::write(pageFolder() + QStringLiteral("/Pilot.ATO"), pilot, false));
    pages().refreshCurrentPage();
    ASSERT_GT(buttonNamed(QStringLiteral("Pilot")), 0);
    press(QStringLiteral("Pilot"));
    AutoPilot &autoPilot = *console->find<AutoPilot>();
    ASSERT_EQ(pages().runningAutoPilot, QStringLiteral("Pilot"));

    show().currentPlayback = 1;
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    Playback &playback = *manager().registry().findPlayback(1);
    playback.loader().loadSeqenceIntoMemory(pageFolder() + QStringLiteral("/Full Stage.ASQ"), 0);
    ASSERT_GT(playback.stepCount, 0);

    ProfileEditorModel &editor = *console->find<ProfileEditorModel>();
    const QString profile = root + QStringLiteral("/Fixtures/Generic/RGBW Par 6ch.FIX");
    editor.commands().editfixture(profile);

    ShowBackupCommand &backup = console->hooks().get<ShowBackupCommand>();
    backup.backUpConfiguration(true);
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/Backup/Demo/Configurations/Demo.ACF")))
        << prompter.lastMessage().toStdString();

    Options &options = *openOptions(*console, *main);
    ShortcutBindings &bindings = console->find<ShortcutTriggers>()->bindings();
    const QString lookButton = QStringLiteral("Rainbow Pars");
    ASSERT_GT(buttonNamed(lookButton), 0);
    auto *timerDialog = main->findChild<frmAddTimer *>();
    ASSERT_NE(timerDialog, nullptr);
    // Every sequence of the page runs "off" now: a press will change its state.
    saveEachOnAFullDisk({
        {"show", [&] { console->find<ShowFileFlows>()->saveConfiguration(false, false, false); },
         QStringLiteral("error saving file ")},
        {"Save As over another show",
         [&] {
             prompter.files.push_back(root + QStringLiteral("/Configurations/Other.ACF"));
             console->find<ShowFileFlows>()->saveConfiguration(true, true, true);
         },
         QStringLiteral("error saving file ")},
        {"sequence", [&] { console->find<PlaybackProgramming>()->updateSave(playback); },
         QStringLiteral("Error Saving Sequence: ")},
        {"fixture profile",
         [&] {
             prompter.files.push_back(profile);
             editor.commands().Save_Fixture_Click();
         },
         QStringLiteral("")},
        {"setting", [&] { options.chkConsoleOne->click(); }, Options::SettingNotSaved},
        {"key binding",
         [&] {
             ShortcutAssignment dialog(bindings, prompter);
             dialog.setParamaters(lookButton, pages().currentPage, {}, ShortcutAssignment::Keyboard, QStringLiteral("1"),
                                  QStringLiteral("0"));
             dialog.Form_Load();
             dialog.keyDown('K');
             EXPECT_FALSE(dialog.cmdSaveShortcut_Click());
         },
         ShortcutAssignment::NotSaved},
        {"MIDI binding",
         [&] {
             ShortcutAssignment dialog(bindings, prompter);
             dialog.setParamaters(lookButton, pages().currentPage, {}, ShortcutAssignment::Midi, QStringLiteral("1"),
                                  QStringLiteral("0"));
             dialog.Form_Load();
             dialog.recieveMidi(60, 1, 127);
             EXPECT_FALSE(dialog.cmdSaveShortcut_Click());
         },
         ShortcutAssignment::NotSaved},
        {"page release mode", [&] { console->find<PageCommandMenus>()->pageCommands().cmdLockorStack_Click(); },
         QStringLiteral("Error Saving Release Mode: ")},
        {"timer",
         [&] {
             timerDialog->update(pages().currentPage, lookButton);
             timerDialog->show();
             timerDialog->chkDailyOn[0]->setChecked(true);
             timerDialog->cmdAddTimer_Click();
         },
         QStringLiteral("Error saving timer settings: ")},
        {"AutoPilot list",
         [&] {
             autoPilot.lstSequences_MouseUp(1, 0);
             autoPilot.UdTime_Click(true);
             ASSERT_EQ(autoPilot.cmdStartCaption, AutoPilot::SaveChanges);
             autoPilot.cmdStart_Click();
         },
         QStringLiteral("Error in Save DMX Auto Pilot: ")},
        {"backup", [&] { backup.backUpConfiguration(true); }, QStringLiteral("Error during back up process. ")},
        {"buttons' states", [&] { press(lookButton); }, SequencePages::StatusNotKept, true},
        {"first page of an old show",
         [&] { console->find<ShowFileFlows>()->loadTheConfiguration(false, root + QStringLiteral("/Configurations/Flat.ACF")); },
         QStringLiteral("Error loading Sequence Shortcuts: Path/File access error: ")},
    });
}

// The save paths added since the walk above was written, the same way: what each needs is made while
// the disk has room, then the disk is filled and each saves.
TEST_F(FullDiskSaves, TheLaterSavePathsKeepTheOldBytesAndTellTheSystemsReason)
{
    show().currentPlayback = 1;
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    Playback &playback = *manager().registry().findPlayback(1);
    playback.loader().loadSeqenceIntoMemory(pageFolder() + QStringLiteral("/Full Stage.ASQ"), 0);
    ASSERT_GT(playback.stepCount, 0);
    FixtureSelection &selection = console->fixtureSelection();
    for (int f = 1; f <= show().fixtureCount; ++f)
        selection.setSelected(f, show().fixturePanChannel[size_t(f)] > 0 && show().fixtureTiltChannel[size_t(f)] > 0);
    ASSERT_GT(selection.returnFirstFixture(), 0);

    // The palette: a shape to set the offset of, shown on its movements tab, and the add-preset
    // dialog with a preset saved once (which makes the palette's folders).
    MovementShape arc;
    arc.steps = {{100, 120}, {110, 115}};
    QDir(root).mkpath(QStringLiteral("Shapes"));
    ASSERT_TRUE(MovementShapeFile::save(root + QStringLiteral("/Shapes/arc.ASH"), arc));
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    palette->show();
    auto *shapes = palette->findChild<ShapePanel *>();
    ASSERT_NE(shapes, nullptr);
    palette->cmdColor_Click();
    palette->findChild<QMenu *>(QStringLiteral("clkPresetMenu"))->findChild<QAction *>(QStringLiteral("clkAddPreset"))->trigger();
    auto *addPreset = main->findChild<frmAddPreset *>();
    ASSERT_NE(addPreset, nullptr);
    const auto tickRed = [addPreset] {
        for (size_t i = 1; i < addPreset->chkPreset.size(); ++i)
            addPreset->chkPreset[i]->setChecked(addPreset->chkPreset[i]->text() == QLatin1String("red"));
        addPreset->optSelectionMode[1]->setChecked(true);
    };
    tickRed();
    addPreset->txtPresetName->setText(QStringLiteral("Before"));
    addPreset->cmdCreatePreset_Click();
    ASSERT_FALSE(addPreset->isVisible()) << prompter.lastMessage().toStdString();

    // The sequence's preset events, in the viewer of its button's menu.
    const QString events = PresetEventFile::companionPath(pageFolder() + QStringLiteral("/Full Stage.ASQ"));
    EventCollection both(2);
    for (int step = 1; step <= 2; ++step) {
        both[size_t(step - 1)].eventType = QStringLiteral("Color");
        both[size_t(step - 1)].eventName = QStringLiteral("Red");
        both[size_t(step - 1)].eventStepNumber = step;
        both[size_t(step - 1)].setEventFixtureNumbers(QStringLiteral("1,"));
    }
    QString error;
    ASSERT_TRUE(PresetEventFile::write(events, both, 0, &error)) << error.toStdString();
    pages().refreshCurrentPage();
    const int fullStage = buttonNamed(QStringLiteral("Full Stage"));
    ASSERT_GT(fullStage, 0);
    pages().ports().triggers().cmdSequence_MouseUp(fullStage, 2, 0, 5, 5); // the right button: its menu
    QMenu *buttonMenu = console->find<ShortcutCommands>()->clkMenu();
    buttonMenu->hide();
    buttonMenu->findChild<QAction *>(QStringLiteral("clkViewPresetData"))->trigger();
    auto *viewer = main->findChild<frmShowPresetData *>();
    ASSERT_TRUE(viewer && viewer->isVisible());
    ASSERT_EQ(viewer->msfgShowStepProperties->rowCount(), 2);
    // A colour chase of two colours to keep as a profile.
    for (const int32_t colour : {0x0000FF, 0xFF0000})
        console->find<RgbEditorModel>()->addColorToList(colour);

    // The matrix editor (its library folders made), the scheduler, the visualiser's insert dialog.
    main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
    MatrixLibraryPanel &libraries = *main->findChild<frmCalveroMatrix *>()->libraries;
    main->menuCommand(QStringLiteral("schedulerclick"))->trigger();
    auto *scheduler = main->findChild<Scheduler *>();
    ASSERT_NE(scheduler, nullptr);
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *visualiser = console->find<VisualiserHost>()->form();
    ASSERT_NE(visualiser, nullptr);
    for (QAction *a : visualiser->objectMenu()->actions())
        if (a->text() == QLatin1String("Load New Object"))
            a->trigger();
    auto *insert = visualiser->findChild<frmInsertObject *>();
    ASSERT_NE(insert, nullptr);
    QDir(root).mkpath(QStringLiteral("RGB"));

    // What is copied in comes from another disk.
    QTemporaryDir elsewhere;
    const QString picture = elsewhere.filePath(QStringLiteral("dot.png"));
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(picture));
    const QString prop = elsewhere.filePath(QStringLiteral("crate.3ds"));
    writeAll(prop, QByteArray(4096, 'p'));

    saveEachOnAFullDisk({
        {"palette preset",
         [&] {
             palette->cmdColor_Click();
             palette->findChild<QMenu *>(QStringLiteral("clkPresetMenu"))->findChild<QAction *>(QStringLiteral("clkAddPreset"))->trigger();
             tickRed();
             addPreset->txtPresetName->setText(QStringLiteral("After"));
             addPreset->cmdCreatePreset_Click();
         },
         frmAddPreset::CreateError},
        {"movement shape", [&] { console->find<ShapeFileCommands>()->saveCurrentShapeFunction(QStringLiteral("Sweep")); },
         QStringLiteral("Error saving shape: ")},
        {"movement shape's offset",
         [&] {
             palette->cmdMovements_Click();
             shapes->applyShapeOffset(1, 9);
         },
         ShapePanel::ShortcutError},
        {"colour-chase profile",
         [&] {
             prompter.files.push_back(root + QStringLiteral("/RGB/Chase.ACP"));
             console->find<RgbProfileCommands>()->saveRGBShortcut();
         },
         QStringLiteral("Error Saiving RGB Profile:")},
        {"schedule",
         [&] {
             prompter.files.push_back(pageFolder() + QStringLiteral("/Evening.ASC"));
             scheduler->saveSchedule();
         },
         Scheduler::SaveFailed},
        {"preset events",
         [&] {
             viewer->msfgShowStepProperties->setCurrentCell(0, 0);
             viewer->clkClearDataStep_Click(); // the other step's event stays
             prompter.answers.push_back(Prompter::Answer::Yes); // keep the change
             viewer->close();
         },
         QStringLiteral("Error Saving File "), false, 1},
        {"picture dropped into the matrix library",
         [&] {
             // Checked and copied beside: the loop runs until the drop is done.
             libraries.dropFiles(MatrixLibrary::Kind::Pictures, {picture});
             ASSERT_TRUE(QTest::qWaitFor([&] { return !libraries.readingLibrary(); }, 10000));
         },
         MatrixLibrary::DropError},
        {"prop copied into 3dObjects",
         [&] {
             insert->fl3dsFilelist_Click(static_cast<QFileSystemModel *>(insert->fl3dsFilelist->model())->index(prop));
             insert->CmdInsertCurrentModel->click();
         },
         QStringLiteral("Could not copy ")},
    });
}

} // namespace
