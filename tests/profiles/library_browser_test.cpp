// The library browser: makers from the library's folders with their logos, the profile files of a
// maker in any letter case, opening a file with a click and patching it with the load button.
#include "ProfileTestKit.h"
#include "profiles/FixtureLibraryBrowser.h"
#include <QImage>

namespace {

// Each test gets its own kit, and with it its own library on disk, so deleting files in one test
// cannot show in another.
class LibraryBrowser : public ::testing::Test
{
protected:
    ProfileTestKit kit;
    // Refers into the editor that kit owns. Members initialise in declaration order, so kit has to
    // stay declared above it.
    FixtureLibraryBrowser &browser = kit.editor.browser();

    // Form_Load comes last because it is what lists the makers: the folders must be on disk by
    // then.
    void SetUp() override
    {
        QDir root(kit.path(QStringLiteral("Fixtures")));
        root.mkpath(QStringLiteral("Acme"));
        root.mkpath(QStringLiteral("Bare"));
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        ASSERT_TRUE(logo.save(root.filePath(QStringLiteral("Acme/logo.jpg"))));
        // All four files hold the same valid profile, so only the extension can keep notes.txt out
        // of the list.
        for (const char *name : {"Acme/spot.FIX", "Acme/wash.fix", "Acme/beam.fixture", "Acme/notes.txt"})
            writeAll(root.filePath(QLatin1String(name)), plainProfileFile(1, {QStringLiteral("dimmer")}, {}));
        writeAll(root.filePath(QStringLiteral("Bare/par.FIX")), plainProfileFile(1, {QStringLiteral("dimmer")}, {}));
        kit.editor.Form_Load();
    }
    QString fixtures(const QString &relative) const { return kit.path(QStringLiteral("Fixtures/") + relative); }
    // The lookup is exact, letter case included, and gives -1 for a name that is not listed.
    int fileIndex(const QString &name) const { return int(browser.fileFixtureFiles.indexOf(name)); }
};

} // namespace

TEST_F(LibraryBrowser, PickingAMakerShowsItsLogoAndItsProfileFiles)
{
    QStringList makers;
    for (const auto &[path, caption] : kit.editor.manufacturers)
        makers << caption;
    // SetUp creates only Acme and Bare; Generic comes with the kit.
    EXPECT_EQ(makers, (QStringList{"Acme", "Bare", "Generic"}));
    EXPECT_EQ(browser.cmdSelectManufacturerCaption, QStringLiteral("Select Manufacturer"));
    EXPECT_EQ(browser.fileFixturePath, kit.editor.fixturesFolder());

    browser.cmdSelectManufacturer_ItemClick(QStringLiteral("Acme"));
    EXPECT_EQ(browser.cmdSelectManufacturerPicture, fixtures(QStringLiteral("Acme/logo.jpg")));
    EXPECT_EQ(browser.fileFixtureFiles, (QStringList{"beam.fixture", "spot.FIX", "wash.fix"}));

    browser.cmdSelectManufacturer_ItemClick(QStringLiteral("Bare"));
    EXPECT_EQ(browser.cmdSelectManufacturerCaption, QStringLiteral("Bare"));
    // Bare has no logo.jpg, so Acme's picture has to be cleared, not left standing.
    EXPECT_TRUE(browser.cmdSelectManufacturerPicture.isEmpty());
    EXPECT_EQ(browser.fileFixtureFiles, QStringList{"par.FIX"});

    // A maker removed since the window loaded: caption and picture only.
    browser.cmdSelectManufacturer_ItemClick(QStringLiteral("Acme"));
    QDir(fixtures(QStringLiteral("Bare"))).removeRecursively();
    browser.cmdSelectManufacturer_ItemClick(QStringLiteral("Bare"));
    EXPECT_EQ(browser.cmdSelectManufacturerCaption, QStringLiteral("Bare"));
    EXPECT_TRUE(browser.cmdSelectManufacturerPicture.isEmpty());
    // With Bare's folder gone, the file list stays on the maker picked before it.
    EXPECT_EQ(browser.fileFixturePath, fixtures(QStringLiteral("Acme")));
}

TEST_F(LibraryBrowser, AClickOpensTheWholeProfileWhileTheLoadButtonStopsAtTheGrid)
{
    QStringList dimmers;
    for (int i = 0; i < 36; ++i)
        dimmers << QStringLiteral("dimmer");
    // 36 channels lie between the two limits: a click can show them all, while the load button's
    // way stops at a grid of 32 rows.
    writeAll(fixtures(QStringLiteral("Acme/big.FIX")), plainProfileFile(36, dimmers, {}));
    browser.cmdSelectManufacturer_ItemClick(QStringLiteral("Acme"));
    EXPECT_FALSE(browser.cmdLoadITEnabled);
    EXPECT_EQ(browser.cmdLoadITColor, 255u);

    browser.fileFixture_Click(fileIndex(QStringLiteral("big.FIX")));
    EXPECT_TRUE(kit.prompter.messages().isEmpty());
    ASSERT_EQ(kit.editor.LoadLightGrid.size(), 36u);
    EXPECT_EQ(kit.editor.LoadLightGrid[35].function, QStringLiteral("dimmer"));
    EXPECT_TRUE(browser.cmdLoadITEnabled);
    EXPECT_EQ(browser.cmdLoadITColor, 65280u);

    browser.cmdLoadIT_Click();
    // The old fixture is unloaded before the load fails, so the unload counts although no patch
    // window opens.
    EXPECT_EQ(kit.patch.unloads, 1);
    EXPECT_EQ(kit.prompter.lastMessage(), QStringLiteral("Error Loading Fixture Subscript out of range"));
    EXPECT_TRUE(kit.patch.opened.empty());

    browser.fileFixture_Click(fileIndex(QStringLiteral("spot.FIX")));
    browser.cmdLoadIT_Click();
    EXPECT_EQ(kit.patch.unloads, 2);
    // The failed load leaves nothing behind: the one-channel profile patches normally, as the
    // first window opened.
    EXPECT_EQ(kit.patch.opened.size(), 1u);
}

TEST_F(LibraryBrowser, AFileDeletedAfterListingIsIgnoredSilently)
{
    browser.cmdSelectManufacturer_ItemClick(QStringLiteral("Acme"));
    kit.typeProfile(QStringLiteral("Unsaved"), {QStringLiteral("pan")});
    QFile::remove(fixtures(QStringLiteral("Acme/wash.fix")));
    // The list was filled when the maker was picked and is not read again on deletion, so the name
    // is still found, at index 2.
    browser.fileFixture_Click(fileIndex(QStringLiteral("wash.fix")));
    browser.cmdLoadIT_Click();
    EXPECT_TRUE(kit.prompter.shown.empty());
    // The profile typed before the click must survive, since a missing file may not clear the
    // editor.
    EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Unsaved"));
    EXPECT_FALSE(browser.cmdLoadITEnabled);
    EXPECT_TRUE(kit.patch.opened.empty());
}
