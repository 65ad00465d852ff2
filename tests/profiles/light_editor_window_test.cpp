// The "Fixture Editor" window offscreen: its controls and menus, a click on a channel row, the
// numeric boxes, and the main window's Patch menu that opens it.
#include "ProfileTestKit.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "profiles/FixtureLibraryBrowser.h"
#include "profiles/ProfileTestOutput.h"
#include "profiles/RangeEditorModel.h"
#include "profiles/ui/LightEditorHost.h"
#include "profiles/ui/Light_Editor.h"
#include "profiles/ui/ProfilesInstall.h"
#include "profiles/ui/RangeEditorPanel.h"
#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Gives the menu's entries in order, with "-" for a separator, so that an expected list also fixes
// where the separators stand. With visibleOnly false, hidden entries are included.
QStringList captions(const QMenu *menu, bool visibleOnly)
{
    QStringList texts;
    for (const QAction *a : menu->actions()) {
        if (!visibleOnly || a->isVisible())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
}

} // namespace

TEST(LightEditorWindow, OpensWithItsMenusAndGrid)
{
    ProfileTestKit kit;
    Light_Editor window(kit.editor);
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fixture Editor"));
    EXPECT_EQ(window.LoadLightGrid->rowCount(), 32);
    EXPECT_EQ(window.LoadLightGrid->item(0, 0)->text(), QStringLiteral("Channel: 1:"));
    EXPECT_EQ(captions(window.fileMenu, true),
              (QStringList{"Save Fixture", "Edit Fixture", "Load New Fixture", "Create New Fixture Profile",
                           "Change Icon", "Close Editor"}));
    // The two dashes in a row near the end are separators with no visible entry between them.
    EXPECT_EQ(captions(window.clkeditPropertyMenu, true),
              (QStringList{"Copy Current Channels Properties", "Paste Channel Properies in Memory", "-",
                           "Load/Patch New Fixture", "-", "Create New Fixture Profile", "-", "-",
                           "Update Loaded Fixture Profile"}));
    EXPECT_FALSE(window.rangeEditor->isVisible());
    EXPECT_EQ(window.comboFixtureType->menu()->actions().size(), 11);
    EXPECT_EQ(window.Combo1->menu()->actions().size(), 60);
}

TEST(LightEditorWindow, ClickingARowShowsTheRangeEditorAndTypingStores)
{
    ProfileTestKit kit;
    // The first number is the range, the second the channel's index, which is the grid row plus 2.
    // Range 1 at index 3 therefore belongs to row 1, the row clicked below.
    kit.editor.currentProfile().setProperties(1, 3, QStringLiteral("open"));
    Light_Editor window(kit.editor);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    // The click position is taken from the laid-out grid, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect cell = window.LoadLightGrid->visualRect(window.LoadLightGrid->model()->index(1, 1));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table, whose headers and frame would shift it.
    QTest::mouseClick(window.LoadLightGrid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(kit.editor.testChannel, 3);
    EXPECT_TRUE(window.rangeEditor->isVisible());
    EXPECT_TRUE(window.Combo1->isVisible());
    EXPECT_EQ(window.rangeEditor->values->text(), QStringLiteral("open"));
    EXPECT_EQ(window.rangeEditor->Propindextext->text(), QStringLiteral("1"));

    // A function chosen from the button over the row lands in the row's cell.
    window.Combo1->menu()->actions().at(22)->trigger();
    // Entry 22, counted from 0, is "dimmer". Choosing it also hides the button until a row is
    // clicked again.
    EXPECT_EQ(window.LoadLightGrid->item(1, 1)->text(), QStringLiteral("dimmer"));
    EXPECT_FALSE(window.Combo1->isVisible());

    // Emptied first, so that the typed digits make up the whole value: 40, not digits added to
    // what stood there.
    window.rangeEditor->too->clear();
    QTest::keyClicks(window.rangeEditor->too, QStringLiteral("40"));
    EXPECT_EQ(kit.editor.currentProfile().too(1, 3), 40);
    QTest::mouseClick(window.rangeEditor->Nextprop, Qt::LeftButton);
    EXPECT_EQ(window.rangeEditor->Propindextext->text(), QStringLiteral("2"));
    // The next range starts one above the end of the one before: 40 + 1 = 41.
    EXPECT_EQ(window.rangeEditor->from->text(), QStringLiteral("41"));

    // The beam angle box keeps digits, drops letters and stores its value.
    window.txtBeamAngle->setFocus();
    QTest::keyClicks(window.txtBeamAngle, QStringLiteral("25"));
    EXPECT_EQ(window.txtBeamAngle->text(), QStringLiteral("25"));
    EXPECT_EQ(kit.editor.currentProfile().beamAngle, 25);
    QTest::keyClick(window.txtBeamAngle, Qt::Key_Q);
    // A letter is not merely refused: it empties the whole box, and the stored angle falls from 25
    // to 0 with it.
    EXPECT_TRUE(window.txtBeamAngle->text().isEmpty());
    EXPECT_EQ(kit.editor.currentProfile().beamAngle, 0);

    // Focus on the count field hides the range editor again.
    window.txtFields0->setFocus();
    // Lets events queued by the focus change arrive before the check.
    QApplication::processEvents();
    EXPECT_FALSE(window.rangeEditor->isVisible());
}

TEST(LightEditorWindow, TestButtonLibraryBrowserAndHiddenImportEntriesWork)
{
    ProfileTestKit kit;
    // The file is called Par but the profile inside is named "Plain", so the name field checked
    // further down shows that the text came from the file's content.
    writeAll(kit.path(QStringLiteral("Fixtures/Generic/Par.FIX")), plainProfileFile(1, {QStringLiteral("dimmer")}, {}));
    Light_Editor window(kit.editor);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    // The output timer runs while the window is open. It belongs to the kit's editor, which
    // outlives the window, so closing has to stop it; the last line checks that.
    EXPECT_TRUE(kit.editor.testOutput().tmrOutput().isActive());
    EXPECT_EQ(window.cmdLoadIT->text(), QStringLiteral("Select Current Fixture to Patch"));
    EXPECT_EQ(window.fileFixture->toolTip(), QStringLiteral("List of available Fixtures"));
    const QStringList all = captions(window.fileMenu, false);
    EXPECT_TRUE(all.contains(QStringLiteral("Import DDL Profile")));
    EXPECT_TRUE(all.contains(QStringLiteral("Import DDL and Load Fixture")));
    EXPECT_FALSE(captions(window.fileMenu, true).contains(QStringLiteral("Import DDL Profile")));

    // The button toggles: the first click turns it green and shows the value box, the second turns
    // it red and hides the box.
    QTest::mouseClick(window.cmdTestProfile, Qt::LeftButton);
    EXPECT_TRUE(window.cmdTestProfile->styleSheet().contains(QStringLiteral("#00ff00")));
    EXPECT_TRUE(window.txtEnterDmxValue->isVisible());
    QTest::mouseClick(window.cmdTestProfile, Qt::LeftButton);
    EXPECT_TRUE(window.cmdTestProfile->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_FALSE(window.txtEnterDmxValue->isVisible());

    // An assertion, because the next line takes the first entry without asking whether there is
    // one.
    ASSERT_EQ(captions(window.cmdSelectManufacturer->menu(), false), QStringList{"Generic"});
    window.cmdSelectManufacturer->menu()->actions().at(0)->trigger();
    EXPECT_EQ(window.cmdSelectManufacturer->text(), QStringLiteral("Generic"));
    ASSERT_EQ(window.fileFixture->count(), 1);
    // Picking a maker only lists its files; the load button stays disabled until a file has been
    // clicked.
    EXPECT_FALSE(window.cmdLoadIT->isEnabled());
    const QRect item = window.fileFixture->visualItemRect(window.fileFixture->item(0));
    QTest::mouseClick(window.fileFixture->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(window.txtFields1->text(), QStringLiteral("Plain"));
    EXPECT_TRUE(window.cmdLoadIT->isEnabled());
    QTest::mouseClick(window.cmdLoadIT, Qt::LeftButton);
    EXPECT_EQ(kit.patch.opened.size(), 1u);

    window.close();
    EXPECT_FALSE(kit.editor.testOutput().tmrOutput().isActive());
}

TEST(LightEditorWindow, RangeEditorFitsTheNarrowWindowBesideAnyRow)
{
    ProfileTestKit kit;
    QWidget main;
    auto *manager = new QWidget(&main);
    // The editor takes its icon from the widget of this name under the main window, so the name
    // must match exactly.
    manager->setObjectName(QStringLiteral("frmPlayBackManager"));
    QPixmap mark(16, 16);
    mark.fill(Qt::magenta);
    manager->setWindowIcon(QIcon(mark));
    Light_Editor window(kit.editor, nullptr, &main);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Copies of one QIcon share a cache key, so this holds only for the manager's own icon, not
    // for another that looks the same.
    EXPECT_EQ(window.windowIcon().cacheKey(), manager->windowIcon().cacheKey());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    kit.editor.commands().clkCreateNewFixtureProfile_Click(); // 9,975 twips wide
    // The command only asks for the new width, so events must run before positions are measured.
    // At 15 twips a pixel, 9,975 twips are 665 pixels.
    QApplication::processEvents();

    QWidget *central = window.LoadLightGrid->parentWidget(); // the page the controls stand on
    // The first row, one further down, and the last of the 32.
    for (const int row : {0, 5, 31}) {
        SCOPED_TRACE(row);
        // Row 31 may be scrolled out of view, where its rectangle lies outside the viewport and
        // the click would miss it.
        window.LoadLightGrid->scrollToItem(window.LoadLightGrid->item(row, 1));
        const QRect cell = window.LoadLightGrid->visualRect(window.LoadLightGrid->model()->index(row, 1));
        QTest::mouseClick(window.LoadLightGrid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(window.rangeEditor->isVisible());
        // Geometries are relative to the parent widget, so these two checks rest on the range
        // editor and the grid both standing directly on this page.
        EXPECT_TRUE(central->rect().contains(window.rangeEditor->geometry()))
            << window.rangeEditor->geometry().x() << "," << window.rangeEditor->geometry().y() << " in "
            << central->width() << "x" << central->height();
        EXPECT_FALSE(window.rangeEditor->geometry().intersects(window.LoadLightGrid->geometry()));
    }
}

// The window placement shrinks a window to make room for it, down to its minimum size: at that size
// the fields and the first channel rows must still be in sight.
TEST(LightEditorWindow, AtItsSmallestTheFieldsAndFirstChannelsAreInSight)
{
    ProfileTestKit kit;
    Light_Editor window(kit.editor, nullptr, nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Without a minimum height, the resize below would not test the smallest size.
    ASSERT_GT(window.minimumHeight(), 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    kit.editor.commands().clkCreateNewFixtureProfile_Click(); // 9,975 twips wide
    window.resize(window.width(), window.minimumHeight());
    QApplication::processEvents();
    const auto *scroll = window.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const QRect sight = scroll->viewport()->rect();
    // The rectangle is moved from the widget's coordinates to those of the scroll area's viewport
    // and must fit there whole; a widget cut off at the edge does not count as in sight.
    const auto inSight = [&](const QWidget *w, QRect r) {
        r.moveTopLeft(w->mapTo(scroll->viewport(), r.topLeft()));
        return sight.contains(r);
    };
    EXPECT_TRUE(inSight(window.txtFields0, window.txtFields0->rect()));
    EXPECT_TRUE(inSight(window.txtFields1, window.txtFields1->rect()));
    for (const int row : {0, 5}) {
        SCOPED_TRACE(row);
        const QRect cell = window.LoadLightGrid->visualRect(window.LoadLightGrid->model()->index(row, 1));
        // The cell's rectangle is relative to the grid's viewport, so the mapping has to start
        // from that and not from the grid.
        EXPECT_TRUE(inSight(window.LoadLightGrid->viewport(), cell));
    }
}

TEST(LightEditorWindow, PatchMenuOfTheMainWindowOpensTheEditor)
{
    ProfileTestKit kit;
    // The kit lends only its temporary folder here. The console has its own prompter, and with no
    // file scripted its open dialog counts as cancelled.
    ScriptedPrompter prompter;
    Console console(kit.root.path(), &prompter);
    Main main(console);
    installProfiles(console, main);
    auto *host = console.find<LightEditorHost>();
    // installProfiles has to register both the host and the editor model with the console; the
    // menu entries checked below work through them.
    ASSERT_NE(host, nullptr);
    ASSERT_NE(console.find<ProfileEditorModel>(), nullptr);

    QMenu *patch = main.menuNamed(QStringLiteral("Patch"));
    EXPECT_EQ(captions(patch, false),
              (QStringList{"Load / Patch New Fixture", "Edit Fixture", "Create New Fixture Profile"}));

    // From the main window, a cancelled load closes the editor it opened for it.
    patch->actions().at(0)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(host->editorIfLoaded(), nullptr);

    patch->actions().at(2)->trigger();
    ASSERT_NE(host->editorIfLoaded(), nullptr);
    EXPECT_TRUE(host->editorIfLoaded()->isVisible());
    // Merely opening the editor marks the show as changed, before anything is edited.
    EXPECT_TRUE(console.showModel().showChanged);
    // Closed while the console and the main window still exist, as both go out of scope next.
    host->editorIfLoaded()->close();
}
