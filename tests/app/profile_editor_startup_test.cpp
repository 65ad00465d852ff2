// The "Fixture Editor" on the running console, opened from the main window's Patch menu.
#include "StartupRig.h"
#include "engine/ArtNetOutput.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ProfileTestOutput.h"
#include "profiles/ui/LightEditorHost.h"
#include "profiles/ui/Light_Editor.h"
#include "profiles/ui/ManufacturerFolderList.h"
#include <QListWidget>
#include <QTreeWidget>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTest>

namespace
{

class ProfileEditorStartupTest : public StartupRig
{
protected:
    Light_Editor *openNewProfile()
    {
        QMenu *patch = main->menuNamed(QStringLiteral("Patch"));
        for (QAction *action : patch->actions())
            if (action->text() == QLatin1String("Create New Fixture Profile"))
                action->trigger();
        return console->find<LightEditorHost>()->editorIfLoaded();
    }
};

// A custom channel name typed and confirmed with Enter stays on its channel, and the grid keeps
// that channel selected beside the range editor that edits it.
TEST_F(ProfileEditorStartupTest, EnterInTheCustomNameBoxKeepsTheChannelSelected)
{
    start();
    Light_Editor *editor = openNewProfile();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->txtFields0, QStringLiteral("3"));
    ASSERT_EQ(editor->LoadLightGrid->rowCount(), 3);

    const QRect cell = editor->LoadLightGrid->visualRect(editor->LoadLightGrid->model()->index(1, 1));
    QTest::mouseClick(editor->LoadLightGrid->viewport(), Qt::LeftButton, {}, cell.center());
    editor->Combo1->menu()->actions().at(0)->trigger(); // "Custom Channel Name"
    QTest::mouseClick(editor->txtChannelProperty, Qt::LeftButton);
    // The keys go to the editor, whichever window the start-up left active.
    QApplication::setActiveWindow(editor);
    editor->txtChannelProperty->setFocus();
    ASSERT_TRUE(editor->txtChannelProperty->hasFocus());
    QTest::keyClicks(editor->txtChannelProperty, QStringLiteral("laser mode"));
    QTest::keyClick(editor->txtChannelProperty, Qt::Key_Return);

    EXPECT_EQ(editor->LoadLightGrid->item(1, 1)->text(), QStringLiteral("laser mode"));
    EXPECT_TRUE(editor->LoadLightGrid->item(2, 1)->text().isEmpty());
    EXPECT_EQ(editor->LoadLightGrid->currentRow(), 1);
    editor->close();
}

// The folder list reaches a profile kept in a sub-folder of a maker's folder: opening the maker
// shows its sub-folders, choosing one shows its profiles in the file list, and a click on a
// profile opens it for editing and patching.
TEST_F(ProfileEditorStartupTest, TheFolderListReachesAProfileInAMakersSubFolder)
{
    startWithShippedData();
    const QString archive = root + QStringLiteral("/Fixtures/Stagecraft/Archive");
    ASSERT_TRUE(QDir().mkpath(archive));
    ASSERT_TRUE(QFile::copy(root + QStringLiteral("/Fixtures/Stagecraft/Scanner 6ch.FIX"),
                            archive + QStringLiteral("/Old Scanner.FIX")));
    Light_Editor *editor = openNewProfile();
    ASSERT_NE(editor, nullptr);
    ManufacturerFolderList *folders = editor->findChild<ManufacturerFolderList *>(QStringLiteral("dirManufacturers"));
    ASSERT_NE(folders, nullptr);
    ASSERT_TRUE(folders->isVisible());
    const QStringList files = [editor] {
        QStringList names;
        for (int i = 0; i < editor->fileFixture->count(); ++i)
            names << editor->fileFixture->item(i)->text();
        return names;
    }();
    EXPECT_TRUE(files.isEmpty()) << "the library folder itself holds no profile";

    const auto clickOn = [folders](QTreeWidgetItem *item) {
        folders->scrollToItem(item);
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(item).center());
    };
    const QList<QTreeWidgetItem *> makers = folders->findItems(QStringLiteral("Stagecraft"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(makers.size(), 1);
    clickOn(makers.front());
    EXPECT_EQ(editor->fileFixture->count(), 2) << "the maker's own profiles";
    makers.front()->setExpanded(true); // the operator opens the maker
    const QList<QTreeWidgetItem *> subs = folders->findItems(QStringLiteral("Archive"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(subs.size(), 1);
    clickOn(subs.front());
    ASSERT_EQ(editor->fileFixture->count(), 1);
    ASSERT_EQ(editor->fileFixture->item(0)->text(), QStringLiteral("Old Scanner.FIX"));

    QListWidgetItem *profile = editor->fileFixture->item(0);
    QTest::mouseClick(editor->fileFixture->viewport(), Qt::LeftButton, {},
                      editor->fileFixture->visualItemRect(profile).center());
    EXPECT_EQ(editor->txtFields1->text(), QStringLiteral("Scanner 6ch")) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(editor->cmdLoadIT->isEnabled());
    editor->close();
}

// The level typed into the test box holds on its channel once confirmed with Enter; 0 sweeps the
// whole range again.
TEST_F(ProfileEditorStartupTest, ALevelTypedInTheTestBoxAndConfirmedWithEnterHolds)
{
    start();
    Light_Editor *editor = openNewProfile();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    QTest::keyClicks(editor->txtFields0, QStringLiteral("3"));
    QTest::mouseClick(editor->cmdTestProfile, Qt::LeftButton);
    const QRect cell = editor->LoadLightGrid->visualRect(editor->LoadLightGrid->model()->index(1, 1));
    QTest::mouseClick(editor->LoadLightGrid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(editor->txtEnterDmxValue->isVisible());
    // Profile channel 2 on start channel 1 goes out on channel 2.
    const auto level = [this] { return show().channelValues[2]; };

    editor->txtEnterDmxValue->setFocus();
    editor->txtEnterDmxValue->selectAll();
    QTest::keyClicks(editor->txtEnterDmxValue, QStringLiteral("120"));
    QTest::keyClick(editor->txtEnterDmxValue, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return level() == 120; }, 2000)) << level();
    QTest::qWait(200); // a few ticks of the test's timer
    EXPECT_EQ(level(), 120);
    EXPECT_EQ(editor->txtEnterDmxValue->text(), QStringLiteral("120"));

    editor->txtEnterDmxValue->selectAll();
    QTest::keyClicks(editor->txtEnterDmxValue, QStringLiteral("0"));
    QTest::keyClick(editor->txtEnterDmxValue, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return level() > 2; }, 2000)) << "the full sweep runs again";
    editor->close();
}

// Whatever the test lit goes dark in the next frame when the test is switched off, when the editor
// closes and when the start channel moves: the levels the sweep put on rows past the profile's
// channel count (all of a new profile's rows count as such until it is saved) and a typed level too.
TEST_F(ProfileEditorStartupTest, WhatTheLiveTestLitGoesDarkWhenItIsSwitchedOffClosedOrMoved)
{
    ASSERT_NO_FATAL_FAILURE(startDemoWithArtNet());
    const auto sent = [this](int channel) {
        manager().HiResTimer1_Timer();
        auto &socket = dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
        const QByteArray &packet = socket.sent.back().datagram;
        return packet.size() >= 18 + channel ? int(uint8_t(packet[17 + channel])) : -1;
    };
    const QString rgbPar = root + QStringLiteral("/Fixtures/Generic/RGB Par 3ch.FIX");
    const struct Case {
        const char *what;
        bool loadPar; // the 3-channel par loaded, else a new profile
        const char *channelsTyped;
        int row;            // the grid row swept; output channel 300 + row
        const char *level;  // typed into the test box, or nullptr: the sweep runs
    } cases[] = {
        {"new 1-channel profile", false, "1", 0, nullptr},
        {"loaded 3-channel profile", true, nullptr, 1, nullptr},
        {"a row beyond the channel count", true, "5", 4, nullptr},
        {"a typed level", false, "2", 1, "200"},
    };
    enum class End { TestOff, EditorClosed, StartMoved };
    for (const Case &c : cases) {
        for (End end : {End::TestOff, End::EditorClosed, End::StartMoved}) {
            SCOPED_TRACE(std::string(c.what) + " / end " + std::to_string(int(end)));
            Light_Editor *editor = openNewProfile();
            ASSERT_NE(editor, nullptr);
            QApplication::setActiveWindow(editor);
            if (c.loadPar)
                editor->model().commands().loadFixtureSub(rgbPar);
            if (c.channelsTyped) {
                editor->txtFields0->selectAll();
                QTest::keyClicks(editor->txtFields0, QLatin1String(c.channelsTyped));
            }
            editor->txtStartChannel->selectAll();
            QTest::keyClicks(editor->txtStartChannel, QStringLiteral("300"));
            QTest::mouseClick(editor->cmdTestProfile, Qt::LeftButton);
            ASSERT_TRUE(editor->model().testOutputOn);
            const QRect cell = editor->LoadLightGrid->visualRect(editor->LoadLightGrid->model()->index(c.row, 1));
            QTest::mouseClick(editor->LoadLightGrid->viewport(), Qt::LeftButton, {}, cell.center());
            if (c.level) {
                editor->txtEnterDmxValue->setFocus();
                editor->txtEnterDmxValue->selectAll();
                QTest::keyClicks(editor->txtEnterDmxValue, QLatin1String(c.level));
                QTest::keyClick(editor->txtEnterDmxValue, Qt::Key_Return);
            }
            for (int tick = 0; tick < 5; ++tick)
                editor->model().testOutput().tmrOutput_Timer();
            const int channel = 300 + c.row;
            ASSERT_GT(sent(channel), 0) << "the test lights its channel";
            if (c.level) {
                EXPECT_EQ(sent(channel), 200);
            }

            if (end == End::TestOff) {
                QTest::mouseClick(editor->cmdTestProfile, Qt::LeftButton);
            } else if (end == End::StartMoved) {
                editor->txtStartChannel->setFocus();
                editor->txtStartChannel->selectAll();
                QTest::keyClicks(editor->txtStartChannel, QStringLiteral("400"));
            }
            if (end == End::EditorClosed)
                editor->close();
            EXPECT_EQ(sent(channel), 0);
            if (end != End::EditorClosed)
                editor->close();
            QCoreApplication::processEvents();
        }
    }
}

} // namespace
