/*
 * Checks how a fixture icon turns size, dimmer, shutter, colour and gobo values into its look, and
 * how the selection answers with and without a control wing. The icon tests feed one icon directly
 * and read its parts back, or count its changed signal to see how often it asks for a repaint. The
 * selection tests size the icon list with resizeIcons before they set flags on fixture numbers.
 * The last test takes the whole path, from a channel value through the layout's simulation pass to
 * the icon.
 */
#include "StageRig.h"
#include "core/MidiLamps.h"
#include <QFile>
#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The member order matters: the selection is built on the show and the icon on the selection, and
// members are initialised in the order they are declared.
struct IconRig {
    ShowModel show;
    FixtureSelection selection{show};
    FixtureIconModel icon{selection, 1};
    IconRig() { selection.resizeIcons(6); }
};

TEST(FixtureIcon, ChangesizeRescalesOnlyWhenBothFactorsChange)
{
    IconRig r;
    r.icon.screenRatio = 0.5;
    r.icon.changesize(1, 1);
    // Only one factor differs from the call before, so the frame keeps its width of 1245 and the
    // font its 8.25.
    r.icon.changesize(1.5f, 1);
    EXPECT_DOUBLE_EQ(r.icon.part(FixtureIconModel::Shape1).width, 1245);
    EXPECT_DOUBLE_EQ(r.icon.part(FixtureIconModel::lblFixtureName).fontSize, 8.25);

    r.icon.changesize(1.5f, 1.5f);
    const auto &frame = r.icon.part(FixtureIconModel::Shape1);
    // 1245 * 1.5 = 1867.5. The name's font does not follow the plain product, which would be
    // 12.375, but comes out at 12.
    EXPECT_DOUBLE_EQ(frame.width, 1867.5);
    EXPECT_DOUBLE_EQ(frame.height, 1372.5);
    EXPECT_DOUBLE_EQ(frame.left, 22.5);
    EXPECT_DOUBLE_EQ(r.icon.part(FixtureIconModel::lblFixtureName).fontSize, 12);
    EXPECT_DOUBLE_EQ(r.icon.part(FixtureIconModel::lblIntensity).fontSize, 10);
    EXPECT_DOUBLE_EQ(r.icon.Width, r.icon.theWidth + 25);
    EXPECT_DOUBLE_EQ(r.icon.Height, r.icon.theHeigth + 25);
    EXPECT_TRUE(r.icon.part(FixtureIconModel::imgGobo).visible); // every part shows after a rescale

    r.icon.changesize(0.8f, 0.8f); // shrinking leaves the fonts as they were
    // Scaling starts from the original width, not the current one: 1245 * 0.8 = 996, where 1867.5
    // * 0.8 would give 1494. The tolerance is there because 0.8f is not exact in binary, while
    // 1.5f is.
    EXPECT_NEAR(r.icon.part(FixtureIconModel::Shape1).width, 996, 1e-3);
    EXPECT_DOUBLE_EQ(r.icon.part(FixtureIconModel::lblFixtureName).fontSize, 12);
    EXPECT_DOUBLE_EQ(r.icon.part(FixtureIconModel::lblIntensity).fontSize, 10);
}

TEST(FixtureIcon, DimmerReadoutShowsRoundedPercentOnItsGrey)
{
    const struct {
        int16_t level;
        // The percent is level / 255 rounded: 1 gives 0.39 and shows 0%, 128 gives 50.2 and shows
        // 50%.
        const char *caption;
    } cases[] = {{0, "0%"}, {1, "0%"}, {128, "50%"}, {255, "100%"}};
    for (const auto &c : cases) {
        IconRig r;
        r.icon.changeDimmerValue(c.level);
        EXPECT_EQ(r.icon.intensityCaption(), QString::fromLatin1(c.caption)) << c.level;
        // The multiplication puts the level in all three colour bytes, so 128 becomes the grey
        // 0x808080.
        EXPECT_EQ(r.icon.intensityBackColour(), c.level * 0x010101) << c.level;
        // Each case has a fresh icon, so even a level of 0 marks it as having a dimmer.
        EXPECT_TRUE(r.icon.hasDimmer);
    }
}

// The simulation hands every icon its values on each pass: only a change asks for a repaint.
TEST(FixtureIcon, UnchangedValuesRepaintNothing)
{
    IconRig r;
    int repaints = 0;
    QObject::connect(&r.icon, &FixtureIconModel::changed, [&repaints] { ++repaints; });
    const auto pass = [&r](int16_t level, int16_t shutter) {
        r.icon.changeDimmerValue(level);
        r.icon.setShutterState(shutter);
        r.icon.changeColor(0x00FF00);
    };
    pass(128, 1);
    // The first pass may signal more than once, as several values change, so the later counts are
    // measured from here.
    const int first = repaints;
    EXPECT_GT(first, 0);
    pass(128, 1);
    EXPECT_EQ(repaints, first);
    // One changed value must give exactly one more signal, though the level drives both the
    // caption and the grey.
    pass(129, 1);
    EXPECT_EQ(repaints, first + 1);
    pass(129, 0);
    EXPECT_EQ(repaints, first + 2);
    EXPECT_FALSE(r.icon.part(FixtureIconModel::imgGobo).visible);
    // A gobo without a picture is remembered as well, so handing over the same name again stays
    // silent.
    r.icon.changeGobo(QStringLiteral("no such gobo.png"), QString());
    const int afterGobo = repaints;
    r.icon.changeGobo(QStringLiteral("no such gobo.png"), QString());
    EXPECT_EQ(repaints, afterGobo);
}

TEST(FixtureIcon, MatrixPixelModeFreezesTheLook)
{
    IconRig r;
    r.icon.changeColor(255);
    // From here on size, colour and dimmer calls are ignored, so the colour 255 set just before is
    // the one that stays.
    r.icon.placeInMatrixPixelMode();
    r.icon.changesize(2, 2);
    r.icon.changeColor(65280);
    r.icon.changeDimmerValue(255);
    EXPECT_DOUBLE_EQ(r.icon.x_size, 1.0);
    EXPECT_EQ(r.icon.swatchColour(), 255);
    // A dimmer call writes a percent sign even for level 0, so a bare "0" shows that the level of
    // 255 never reached the caption.
    EXPECT_EQ(r.icon.intensityCaption(), QStringLiteral("0"));
    EXPECT_FALSE(r.icon.part(FixtureIconModel::lblFixtureName).visible);
    EXPECT_TRUE(r.icon.part(FixtureIconModel::lblColor).visible);
}

TEST(FixtureIcon, GoboShowsOnlyForAnExistingFileWithTheShutterOpen)
{
    IconRig r;
    QTemporaryDir dir;
    const QString gobo = dir.filePath(QStringLiteral("gobo.png"));
    // Opening for writing creates an empty file, which is enough because the gobo's visibility
    // depends on the file existing, not on its content.
    QFile(gobo).open(QIODevice::WriteOnly);
    r.icon.changeGobo(gobo, FixtureIconModel::goboFile(gobo)); // shutter starts closed
    EXPECT_FALSE(r.icon.part(FixtureIconModel::imgGobo).visible);
    // -1 counts as open here, just as 1 does in the repaint test.
    r.icon.setShutterState(-1);
    EXPECT_TRUE(r.icon.part(FixtureIconModel::imgGobo).visible);
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    r.icon.changeGobo(missing, FixtureIconModel::goboFile(missing));
    EXPECT_FALSE(r.icon.part(FixtureIconModel::imgGobo).visible);
    EXPECT_TRUE(r.icon.goboPicture().isEmpty());
}

TEST(FixtureSelectionWing, OnlyTheWingHighlightedIconAnswersWhileTheWingSteps)
{
    ShowModel show;
    show.fixtureCount = 6;
    MidiLamps wing;
    FixtureSelection sel(show, nullptr, &wing);
    sel.resizeIcons(6);
    sel.setSelected(3, true);
    sel.setSelected(5, true);
    EXPECT_FALSE(sel.isNewSelected(5)); // no wing: never "new selected"
    sel.setWingHighLight(3, true);
    sel.setIsAnyHighLight(5, true);
    EXPECT_TRUE(sel.isSelected(5)); // no wing: the raw flag whatever the highlights say
    // With the wing on, isSelected also wants the wing highlight. Fixture 3 has both and stays
    // selected; fixture 5 has only the raw flag and the other highlight, so it becomes "new
    // selected" instead.
    wing.setBrionneControlWing(true);
    EXPECT_TRUE(sel.isSelected(3));
    EXPECT_FALSE(sel.isSelected(5));
    EXPECT_TRUE(sel.isNewSelected(5));
    EXPECT_EQ(sel.frameColour(3), FixtureSelection::WingColour);

    // Set twice on purpose: a repeated call must leave the highlight on, not toggle it off.
    sel.setHighlightMode(4, true);
    sel.setHighlightMode(4, true);
    EXPECT_TRUE(sel.getHighLight(4));
    EXPECT_EQ(sel.frameColour(4), FixtureSelection::HighlightColour);
}

TEST(FixtureSelectionWing, NextFixtureStepsThroughTheSelectionAndBack)
{
    ShowModel show;
    show.fixtureCount = 8;
    MidiLamps wing;
    FixtureSelection sel(show, nullptr, &wing);
    sel.resizeIcons(8);
    for (int f : {2, 4, 6})
        sel.setSelected(f, true);
    wing.setBrionneControlWing(true);
    const auto selected = [&] {
        std::vector<int> out;
        for (int f = 1; f <= 8; ++f)
            if (sel.isSelected(f))
                out.push_back(f);
        return out;
    };
    sel.selectNextFixture();
    EXPECT_EQ(selected(), std::vector<int>{2});
    sel.selectPreviousFixture(); // nothing before 2
    EXPECT_EQ(selected(), std::vector<int>{2});
    sel.selectNextFixture();
    EXPECT_EQ(selected(), std::vector<int>{4});
    sel.selectNextFixture();
    EXPECT_EQ(selected(), std::vector<int>{6});
    // Stepping past the last fixture, 6, ends the stepping and gives the whole selection back.
    sel.selectNextFixture();
    EXPECT_EQ(selected(), (std::vector<int>{2, 4, 6}));
}

TEST(FixtureSelectionQueries, ListAndCountOfTheSelection)
{
    ShowModel show;
    show.fixtureCount = 12;
    FixtureSelection sel(show);
    sel.resizeIcons(12);
    EXPECT_EQ(sel.returnFixtureSelectList(), QString());
    sel.setSelected(3, true);
    sel.setSelected(10, true);
    // Each entry is a space, the number and a comma, the last one included.
    EXPECT_EQ(sel.returnFixtureSelectList(), QStringLiteral(" 3, 10,"));
    EXPECT_EQ(sel.returnSelectCount(), 2);
    EXPECT_EQ(sel.returnFirstFixture(), 3);
    EXPECT_EQ(sel.returnLastFixture(), 0); // wing not connected
}

// A gobo channel whose ranges all hold the level: the last one decides, and its picture is looked
// up once per change, not once per range (each lookup touches the disk on the 65 ms timer).
TEST(FixtureIcon, OverlappingGoboRangesUpdateTheIconOnce)
{
    StageRig rig;
    QDir(rig.dir.path()).mkpath(QStringLiteral("images"));
    QFile(rig.dir.filePath(QStringLiteral("images/g50.png"))).open(QIODevice::WriteOnly);
    const int f = rig.addFixture(0, 0);
    ClsFixture &p = rig.giveProfile(f, 1, 1);
    p.ChannelsUsed = 1;
    p.setChannel_prop(1, QStringLiteral("gobo"));
    // Every range spans 0 to 255, so level 100 matches them all. Only g50.png exists on disk, so
    // the expected picture appears only if the last range wins.
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r) {
        p.setProperties(r, 2, QStringLiteral("g%1.png").arg(r));
        p.setFrom(r, 2, 0);
        p.setToo(r, 2, 255);
    }
    rig.place(20000, 20000);
    // Attached after place(), so signals from laying out the icon are not counted.
    QSignalSpy repaints(&rig.icon(f), &FixtureIconModel::changed);
    rig.show.channelValues[1] = 100;
    // Called directly, this is exactly one simulation pass, with no waiting for the timer.
    rig.layout->Simulation_timer_Timer();
    EXPECT_TRUE(rig.icon(f).goboPicture().endsWith(QStringLiteral("g50.png")));
    EXPECT_LE(repaints.count(), 2); // the shutter look and the gobo
}

} // namespace
