// Every save path of the running console on a full disk: the show (and Save As over another show),
// a sequence, a fixture profile, a setting, key and MIDI bindings, a page's release mode, the first
// page of an old show, a timer, the AutoPilot's list, a backup and the buttons' states. Each keeps
// every old byte on the disk, leaves no temporary file, and tells the operator with the system's
// reason (the buttons' states in the status line). The shipped files a full disk keeps away are
// program_test's.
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
#include "triggers/ui/frmAddTimer.h"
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
    manager().clkAddPlaybackControl(1, false, false, false);
    Playback &playback = *manager().findPlayback(1);
    playback.loadSeqenceIntoMemory(pageFolder() + QStringLiteral("/Full Stage.ASQ"), 0);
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
    const auto before = filesBelow(root);
    disk.fill();

    const QString noRoom = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const struct {
        const char *path;
        std::function<void()> save;
        QString says;
        bool statusLine = false;
    } paths[] = {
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
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.path);
        prompter.shown.clear();
        p.save();
        const QString told = p.statusLine ? statusLine() : prompter.lastMessage();
        EXPECT_TRUE(told.startsWith(p.says)) << told.toStdString();
        EXPECT_TRUE(told.contains(noRoom)) << told.toStdString();
        if (!p.statusLine) {
            EXPECT_EQ(prompter.messages().size(), 1) << prompter.messages().join(QLatin1Char('|')).toStdString();
        }
    }
    // Every old byte is where it was, and no save left a temporary file.
    const auto after = filesBelow(root);
    for (const auto &[file, bytes] : before) {
        const auto found = after.find(file);
        ASSERT_NE(found, after.end()) << file.toStdString();
        EXPECT_TRUE(found->second == bytes) << file.toStdString();
    }
    for (const auto &[file, bytes] : after)
        EXPECT_TRUE(before.count(file)) << "new: " << file.toStdString();
}

} // namespace
