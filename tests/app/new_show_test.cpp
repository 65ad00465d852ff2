// A new show from File › New is the show a start without one gives: both save the same bytes. The
// working windows stay open on it, and the main window's title names it.
#include "StartupRig.h"
#include "core/ShowHooks.h"
#include "core/ui/DialogConfirm.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace
{

using NewShowTest = StartupRig;

QAction *fileEntry(Main &main, const QString &text)
{
    for (QAction *action : main.menuNamed(QStringLiteral("File"))->actions())
        if (action->text() == text || action->objectName() == text)
            return action;
    return nullptr;
}

TEST_F(NewShowTest, FileNewSavesTheSameBytesAsAStartWithoutAShow)
{
    start(); // no ruz.ini: the show dialog is cancelled and the console runs on an empty show
    startup->continueAfterPause();
    ShowFileFlows &flows = *console->find<ShowFileFlows>();
    const QString afterStart = root + QStringLiteral("/Configurations/AfterStart.ACF");
    prompter.files.push_back(afterStart);
    ASSERT_TRUE(flows.saveConfiguration(false, true, false)) << prompter.lastMessage().toStdString();

    // Something that File › New must forget, then File › New confirmed in its dialog.
    show().channelPilotStep[5] = 9;
    QAction *fileNew = fileEntry(*main, QStringLiteral("New"));
    ASSERT_NE(fileNew, nullptr);
    fileNew->trigger();
    auto *confirm = main->findChild<DialogConfirm *>();
    ASSERT_NE(confirm, nullptr);
    const QString afterNew = root + QStringLiteral("/Configurations/AfterNew.ACF");
    prompter.files.push_back(afterNew);
    confirm->OKButton_Click();

    EXPECT_EQ(show().channelPilotStep[5], 1);
    const QByteArray started = readAll(afterStart);
    const QByteArray fresh = readAll(afterNew);
    ASSERT_FALSE(started.isEmpty());
    EXPECT_TRUE(started == fresh) << "sizes " << started.size() << " and " << fresh.size();
}

TEST_F(NewShowTest, FileNewKeepsTheWorkingWindowsOpenAndTheTitleNamesTheNewShow)
{
    ASSERT_TRUE(DataRoot(root).ensure(DataRoot::shippedDataDir())); // the demo show
    start();
    startup->continueAfterPause();
    const QStringList windows = {QStringLiteral("frmSequenceShortcuts"), QStringLiteral("FixtureList")};
    for (const QString &name : windows)
        ASSERT_TRUE(main->findChild<QWidget *>(name) && main->findChild<QWidget *>(name)->isVisible()) << name.toStdString();
    ASSERT_TRUE(main->windowTitle().endsWith(QStringLiteral(" || Show Name: Demo"))) << main->windowTitle().toStdString();

    fileEntry(*main, QStringLiteral("New"))->trigger();
    auto *confirm = main->findChild<DialogConfirm *>();
    ASSERT_NE(confirm, nullptr);
    prompter.files.push_back(root + QStringLiteral("/Configurations/Fresh.ACF"));
    confirm->OKButton_Click();

    // The new show opens in programming mode, whose windows are the palette and the layout: the button
    // pages and the fixture list go, as that mode has them (shown, the pages lay over the live windows
    // and the list over the main window's menus). Back in playback mode the new show's pages show.
    ASSERT_TRUE(console->hooks().get<ShowTopBarHooks>().programingMode());
    for (const QString &name : windows)
        EXPECT_FALSE(main->findChild<QWidget *>(name)->isVisible()) << name.toStdString();
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" || Show Name: Fresh"))) << main->windowTitle().toStdString();
    console->hooks().get<ShowTopBarHooks>().cmdPlaybackMode_Click();
    EXPECT_TRUE(main->findChild<QWidget *>(QStringLiteral("frmSequenceShortcuts"))->isVisible());
}

// An empty start, the first save names the show: from then on it has pages, as if it had been
// loaded. Add New Page makes a page in the show's folder, and File › Save Sequence puts its button
// on the page shown.
TEST_F(NewShowTest, AShowNamedByItsFirstSaveHasPagesAtOnce)
{
    start(); // no ruz.ini: the show dialog is cancelled and the console runs on an empty show
    startup->continueAfterPause();
    QCoreApplication::processEvents(); // the button pages' window loads
    SequencePages &pages = *console->find<SequencePages>();
    ASSERT_EQ(pages.pageCount(), 0);

    prompter.files.push_back(root + QStringLiteral("/Configurations/Tour Show.ACF"));
    fileEntry(*main, QStringLiteral("Save"))->trigger();
    ASSERT_EQ(show().showName, QStringLiteral("Tour Show")) << prompter.lastMessage().toStdString();
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.currentPage, QStringLiteral("Page 1"));

    prompter.inputs.push_back(QStringLiteral("Act Two"));
    pages.cmdPages_Click(0); // "Add New Page"
    EXPECT_FALSE(prompter.messages().contains(SequencePages::NoShowForPage));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Sequences/Tour Show/Act Two")).isDir());
    EXPECT_EQ(pages.pageCount(), 2);

    show().currentPlayback = 1;
    show().channelOwner[1] = 1;
    show().channelValues[1] = 200;
    fileEntry(*main, QStringLiteral("SaveSeq"))->trigger();
    sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->saveButton_Click();
    const QString saved = manager().registry().findPlayback(1)->theSequenceFilename;
    EXPECT_EQ(QFileInfo(saved).absolutePath(), QDir(root).filePath(QStringLiteral("Sequences/Tour Show/Page 1")))
        << saved.toStdString() << " " << prompter.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(pages.returnButtonIndexByName(QFileInfo(saved).completeBaseName()), 0);
}

} // namespace
