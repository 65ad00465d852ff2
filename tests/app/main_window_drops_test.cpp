// Files dropped on the running console's main window, and its "Advanced" and "Edit" menus, with
// every subsystem installed.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "core/ui/Dialog.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/MainMenus.h"
#include "core/ui/Options.h"
#include "engine/Playback.h"
#include "profiles/ui/LightEditorHost.h"
#include "profiles/ui/Light_Editor.h"
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace
{

class MainWindowDropTest : public StartupRig
{
protected:
    QString shipped(const QString &relative) const
    {
        return QStringLiteral(CALVERO_SOURCE_DATA_DIR) + QLatin1Char('/') + relative;
    }
};

TEST_F(MainWindowDropTest, ADroppedSequencePlaysInTheCurrentPlayback)
{
    start();
    show().currentPlayback = 2;
    main->Form_OLEDragDrop({shipped(QStringLiteral("Sequences/Demo/Rainbow Pars.ASQ"))});
    Playback *two = manager().registry().findPlayback(2);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->returnCurrentSequence(false).endsWith(QStringLiteral("Rainbow Pars.ASQ")));
    EXPECT_TRUE(manager().queries().getChaserFlag(2));
    EXPECT_EQ(manager().queries().getDimmerValue(2), 100);
    EXPECT_TRUE(manager().queries().getCurrentSequence(1).isEmpty());
}

TEST_F(MainWindowDropTest, ADroppedProfileOpensInTheEditorAndShowsAreNotOpened)
{
    start();
    main->Form_OLEDragDrop({shipped(QStringLiteral("Fixtures/Generic/RGB Par 3ch.FIX"))});
    Light_Editor *editor = console->find<LightEditorHost>()->editorIfLoaded();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->txtFields1->text().isEmpty());
    main->Form_OLEDragDrop({root + QStringLiteral("/Configurations/show.acf")});
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral(" Not Suported Yet"));
}

// What the installed subsystems answer in the menus; the menu bar keeps "Advanced" until the top
// bar's Tools button opens it, and has no "Dmx View" of its own.
TEST_F(MainWindowDropTest, MenusAnsweredByTheInstalledSubsystems)
{
    start();
    // (The output monitor's entry comes with the real DMX output: see the engine's install test.)
    for (const char *answered : {"copyscene", "pastescene", "insertscene",
                                 "clkInsertBlackoutScene", "removescene", "renamefixture",
                                 "clkEditFixtureDefinition", "clkChangeTextBackColor"})
        EXPECT_TRUE(main->menuCommand(QLatin1String(answered))->isEnabled()) << answered;
    QStringList bar;
    for (QAction *top : main->menuBar()->actions())
        bar << top->text();
    EXPECT_TRUE(bar.contains(QStringLiteral("Advanced")));
    EXPECT_FALSE(bar.contains(QStringLiteral("Dmx View")));
    EXPECT_EQ(main->popupMenu(QStringLiteral("Groups"))->actions().front()->text(), MainMenus::DeselectAllGroups);
    // The windows of the key table hand their keys to the one router.
    for (const char *window : {"frmPlayBackManager", "frmSequenceShortcuts"})
        EXPECT_TRUE(main->keyRouter().isRegistered(main->findChild<QWidget *>(QLatin1String(window)))) << window;
    EXPECT_TRUE(main->keyRouter().isRegistered(main.get()));
}

// File > "Settings " stands in for the top bar's button: the preferences reach the DMX output.
TEST_F(MainWindowDropTest, SettingsOpenThePreferencesOnTheDmxOutput)
{
    start();
    QAction *settings = nullptr;
    for (QAction *entry : main->menuNamed(QStringLiteral("File"))->actions())
        if (entry->text() == QStringLiteral("Settings "))
            settings = entry;
    ASSERT_NE(settings, nullptr);
    manager().HiResTimer1().setInterval(40);
    prompter.shown.clear();
    settings->trigger();
    auto *options = main->findChild<Options *>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    options->setTwipsPerPixelForTest(15, 15);
    for (int s = 0; s < Options::SectionCount; ++s)
        options->showSection(Options::Section(s));
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    // The rate in force is the playback manager's clock.
    ASSERT_NE(options->List1->currentItem(), nullptr);
    EXPECT_EQ(options->List1->currentItem()->text(), QStringLiteral("25 Hz"));
    options->applyRefreshRate();
    EXPECT_EQ(IniFile::read(ruzIni(), QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate"), {}), QStringLiteral("40"));
    options->close();
}

} // namespace

namespace
{

// Playback > Rename Sequence File: the name window on the current playback's sequence.
TEST_F(MainWindowDropTest, TheCurrentPlaybacksSequenceIsRenamedFromTheMenu)
{
    const QString sequences = root + QStringLiteral("/Sequences/");
    writeAll(sequences + QStringLiteral("Intro.ASQ"), readAll(shipped(QStringLiteral("Sequences/Demo/Rainbow Pars.ASQ"))));
    start();
    main->Form_OLEDragDrop({sequences + QStringLiteral("Intro.ASQ")});
    QAction *rename = nullptr;
    for (QAction *entry : main->menuNamed(QStringLiteral("Playback"))->actions())
        if (entry->text() == QStringLiteral("Rename Sequence File"))
            rename = entry;
    ASSERT_NE(rename, nullptr);
    rename->trigger();
    Dialog &dialog = main->nameDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("Intro"));
    dialog.Text1()->setText(QStringLiteral("Opening"));
    dialog.OKButton()->click();
    EXPECT_TRUE(QFileInfo::exists(sequences + QStringLiteral("Opening.ASQ")));
    EXPECT_FALSE(QFileInfo::exists(sequences + QStringLiteral("Intro.ASQ")));
}

} // namespace
