// The top bar's rules without its window: the layout maths, dual view and the arrangement of the
// windows, the clock, and the views (select, add, rename, delete, stepping, the wing's keys and lamps).
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/ShowModel.h"
#include "live/TopBarClock.h"
#include "live/TopBarLayout.h"
#include "live/TopBarViews.h"
#include "live/WindowArrangement.h"
#include "platform/Prompter.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A fake 1600 x 900-pixel screen at 15 twips a pixel.
constexpr double S = 1600 * 15;
// S comes to 24000 twips and V to 13500; the literal sizes expected below are worked from these
// two, so changing either one means recalculating them.
constexpr double V = 900 * 15;

// Widths are checked against S and heights against the bar's own height. For S = 24000 the bar is
// 23880 wide, 120 short of the screen, and the two mode buttons take 11800 on either side of the
// middle at 12000.
TEST(TopBarLayout, TheBarAndItsButtonsFollowTheScreen)
{
    const TopBarLayout normal(S, V, false);
    EXPECT_DOUBLE_EQ(normal.width, 23880);
    EXPECT_DOUBLE_EQ(normal.height, TopBarLayout::DesignedHeight);
    EXPECT_DOUBLE_EQ(normal.playbackMode.width, 11800);
    EXPECT_DOUBLE_EQ(normal.programingMode.width, 11800);
    EXPECT_DOUBLE_EQ(normal.programingMode.left, 12000);
    EXPECT_LT(normal.playbackMode.right(), normal.programingMode.left);
    // Second row: menus, first view and blackout, all 0.42 of the bar high, inside the bar.
    const double second = normal.playbackMode.bottom() + 40;
    // The first and last menu buttons stand for the row between them. Top and height are compared
    // exactly, so a member of the row that is placed by its own formula shows up here.
    for (const TopBarLayout::Rect &r : {normal.menu[0], normal.menu[9], normal.view(0), normal.blackOut}) {
        EXPECT_DOUBLE_EQ(r.top, second);
        EXPECT_DOUBLE_EQ(r.height, normal.height * 0.42);
        EXPECT_LE(r.bottom(), normal.height);
    }
    EXPECT_LT(normal.menu[9].right(), normal.programingMode.left);
    EXPECT_DOUBLE_EQ(normal.blackOut.left, S - TopBarLayout::BlackOutWidth - 200);
    EXPECT_DOUBLE_EQ(normal.view(0).left, S / 2);
    EXPECT_DOUBLE_EQ(normal.view(3).left, normal.view(2).right());
    EXPECT_LE(normal.view(10).right(), normal.blackOut.left);
    // All 21 views shown share the same room.
    EXPECT_LE(normal.view(20, 21).right(), normal.blackOut.left);
    // Squeezing 21 views in front of the blackout button could also be met by widths of zero or
    // less, which the right-edge check would let through; this line rules that out.
    EXPECT_GT(normal.view(20, 21).width, 0);
    EXPECT_LE(normal.clock.right(), normal.blackOut.left);

    // With the third argument true the bar's height follows the screen: 1890 is 0.14 of V's 13500.
    const TopBarLayout oneConsole(S, V, true);
    EXPECT_DOUBLE_EQ(oneConsole.height, 1890);
}

TEST(TopBarLayout, PageButtonsOnTheSecondRowOrTheWholeBarInDualView)
{
    struct Case {
        bool dual;
        double firstLeft, top, height;
    };
    const TopBarLayout l(S, V, true); // H = 1890
    // The first row puts the buttons 40 below the mode buttons, starting at the middle of the
    // screen. The second starts at 24200, which is 200 past the first monitor's 24000, at the top
    // of the bar and 0.9 of its height: 0.9 x 1890 = 1701.
    for (const Case &c : {Case{false, 12000, l.playbackMode.bottom() + 40, 869}, Case{true, 24200, 0, 1701}}) {
        const auto buttons = l.pageButtons(c.dual);
        EXPECT_DOUBLE_EQ(buttons[0].left, c.firstLeft) << c.dual;
        // A gap of 5 twips separates neighbours. Measuring from the previous button's right edge
        // means a wrong width fails as well as a wrong step.
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_DOUBLE_EQ(buttons[i].top, c.top);
            EXPECT_DOUBLE_EQ(buttons[i].height, c.height);
            if (i > 0) {
                EXPECT_DOUBLE_EQ(buttons[i].left, buttons[i - 1].right() + 5);
            }
        }
        // In the bar's row they end before the clock.
        if (!c.dual) {
            EXPECT_LE(buttons.back().right(), l.clock.left);
        }
    }
}

TEST(WindowArrangement, DualViewNeedsTwoMonitorsAndTheSetting)
{
    struct Case {
        int monitors;
        const char *enabled;
        bool dual;
    };
    // Dual view takes two or more monitors and the exact text "True". Another word for yes, such
    // as "yes", counts as off, and a monitor count of 0 is handled like 1.
    for (const Case &c : {Case{1, "True", false}, Case{2, "False", false}, Case{2, "True", true}, Case{3, "True", true},
                          Case{0, "True", false}, Case{2, "yes", false}})
        EXPECT_EQ(WindowArrangement::getDualMode(c.monitors, QLatin1String(c.enabled)), c.dual)
            << c.monitors << c.enabled;
}

// One Input is fed to the three arrangements in turn, so a field changed halfway, like
// managerWidth, also holds for the calls after it.
TEST(WindowArrangement, OneMonitorAndDualViewPlaces)
{
    WindowArrangement::Input in;
    in.screenWidth = S;
    in.screenHeight = V;
    // The second monitor starts where the first ends, at x = 24000, and is smaller (19200 x
    // 10800), so a place worked out from the wrong monitor gives a different number.
    in.monitors = {{0, 0, S, V}, {S, 0, 19200, 10800}};
    in.barHeight = 1500;
    in.layoutTop = 1500;
    // Narrower than the two monitors together, so that dualView has a reason to hand back a new
    // place for the manager.
    in.managerWidth = 10000;

    const auto one = WindowArrangement::oneMonitor(in);
    EXPECT_FALSE(one.dualViewMode);
    EXPECT_DOUBLE_EQ(one.paletteHeight, V * 0.5);
    // The main window goes 100 below the palettes: 1500 + 6750 + 100 = 8350.
    EXPECT_DOUBLE_EQ(one.mainTop, 1500 + V * 0.5 + 100);
    EXPECT_TRUE(one.playbackModeEnabled);

    const auto dual = WindowArrangement::dualView(in);
    EXPECT_TRUE(dual.dualViewMode);
    // These four may be left empty by an arrangement, so the test stops here rather than
    // dereference an empty one in the checks below.
    ASSERT_TRUE(dual.pages && dual.submaster && dual.manager && dual.barWidth);
    EXPECT_DOUBLE_EQ(dual.pages->left, S);
    EXPECT_DOUBLE_EQ(dual.pages->top, 1500);
    EXPECT_DOUBLE_EQ(dual.pages->width, 19200 * 0.98);
    // The height is taken from what is left under the bar: (10800 - 1500) x 0.675 = 6277.5, so the
    // pages end at 7777.5.
    EXPECT_DOUBLE_EQ(dual.pages->height, (10800 - 1500) * 0.675);
    // The gap is taken from the first monitor's height even though the window stands on the
    // second: 7777.5 + 67.5 = 7845. With its height of 2700 the submaster page then ends at 10545,
    // inside the 10800.
    EXPECT_DOUBLE_EQ(dual.submaster->top, dual.pages->bottom() + V * 0.005);
    EXPECT_DOUBLE_EQ(dual.submaster->height, 10800 * 0.25);
    EXPECT_DOUBLE_EQ(dual.manager->width, S + 19200);
    EXPECT_DOUBLE_EQ(*dual.barWidth, S + 19200 - 600);
    EXPECT_FALSE(dual.playbackModeEnabled);
    EXPECT_DOUBLE_EQ(dual.paletteHeight, 10800 * 0.7);
    // A manager already across both monitors is left alone.
    in.managerWidth = S + 19200;
    // An empty manager means "do not move it". The width now equals 24000 + 19200 = 43200, which
    // is what dualView would have asked for.
    EXPECT_FALSE(WindowArrangement::dualView(in).manager);

    // The playback windows on one monitor: the pages below the bar, the submaster page below them;
    // with the expanded pages (V x 0.84) the two end together.
    const auto playback = WindowArrangement::playbackWindows(in);
    EXPECT_DOUBLE_EQ(playback.managerWidth, S * 0.995);
    EXPECT_DOUBLE_EQ(playback.pages.top, 1500);
    EXPECT_DOUBLE_EQ(playback.pages.width, S * 0.995);
    EXPECT_DOUBLE_EQ(playback.pages.height, V * 0.625);
    // The pages end at 1500 + 8437.5 = 9937.5 and the submaster page starts at 10005, which leaves
    // a gap of 67.5, or 0.005 of V.
    EXPECT_DOUBLE_EQ(playback.submaster.top, 1500 + V * 0.63);
    EXPECT_DOUBLE_EQ(playback.submaster.left, 0);
    EXPECT_DOUBLE_EQ(playback.submaster.width, S * 0.995);
    EXPECT_DOUBLE_EQ(playback.submaster.height, V * 0.21);
    // The bottom is the sum of two rounded products (0.63 and 0.21 of V), so it is compared with a
    // tolerance instead of exactly.
    EXPECT_NEAR(playback.submaster.bottom(), 1500 + V * 0.84, 1e-6);
}

// showTime returns whether something on the bar has to be redrawn, and formatted() counts how
// often the caption text was built. Together they show that calls within a minute cost no
// formatting.
TEST(TopBarClock, TheCaptionChangesOnlyWithTheMinuteAndHidesInProgrammingMode)
{
    TopBarClock clock;
    const QDateTime at(QDate(2026, 1, 2), QTime(15, 4, 5));
    EXPECT_TRUE(clock.showTime(false, at));
    EXPECT_TRUE(clock.visible());
    EXPECT_EQ(clock.caption(), QStringLiteral("03:04 PM"));
    EXPECT_EQ(clock.formatted(), 1);
    // 15:04:05 plus 50 seconds is 15:04:55, still the same minute; 55 seconds reaches 15:05:00 and
    // changes the caption.
    EXPECT_FALSE(clock.showTime(false, at.addSecs(50)));
    EXPECT_EQ(clock.formatted(), 1);
    EXPECT_TRUE(clock.showTime(false, at.addSecs(55)));
    EXPECT_EQ(clock.caption(), QStringLiteral("03:05 PM"));
    // True because the clock goes from visible to hidden. The minute has moved on to 15:06 but the
    // hidden caption is not rebuilt, hence still 03:05 and a count of 2 below.
    EXPECT_TRUE(clock.showTime(true, at.addSecs(120)));
    EXPECT_FALSE(clock.visible());
    EXPECT_EQ(clock.caption(), QStringLiteral("03:05 PM"));
    EXPECT_FALSE(clock.showTime(true, at.addSecs(180)));
    EXPECT_EQ(clock.formatted(), 2);
    // 15 hours back and one minute on gives 00:05:05. The minute of the hour is 5, the same as in
    // the last caption, so a comparison of minutes without the hour would leave 03:05 PM standing.
    EXPECT_TRUE(clock.showTime(false, at.addSecs(-15 * 3600 + 60)));
    EXPECT_EQ(clock.caption(), QStringLiteral("12:05 AM"));
}

// --- the views --------------------------------------------------------------------------------------------

class ShownLayer : public FixtureSelection::LayoutWindow
{
public:
    QString shown;
    // Must be set before the first changeFixtureLayer, which emits through it without checking;
    // SetUp does so.
    FixtureSelection *selection = nullptr;
    void Form_MouseDown(int, int, double, double) override {}
    void Form_MouseUp(int, int, double, double) override {}
    bool isIconVisible(int) const override { return true; }
    void fixture_layout(int) override {}
    void setFixturePosition() override {}
    // Stands in for the layout window's side of a view change: the name is stored before the
    // signal goes out, so a listener that asks for the current layer already gets the new one.
    void changeFixtureLayer(const QString &layer) override
    {
        shown = layer;
        emit selection->fixtureLayerChanged(layer);
    }
    QString currentFixtureLayer() const override { return shown; }
    bool isCurrentLayerMatrix() const override { return false; }
    void refreshIcons() override {}
    void setSimulationEnabled(bool) override {}
};

struct RecordingLamps : MidiOutPort {
    QStringList sent;
    // Keeps the three bytes as decimal text, so note on, key 109, full velocity on the first
    // channel reads "144 109 127".
    void send(const std::array<uint8_t, 3> &m) override { sent << QStringLiteral("%1 %2 %3").arg(m[0]).arg(m[1]).arg(m[2]); }
};

// The test fixture is itself the host that TopBarViews calls back. Members are built in the order
// declared, so the prompter, show and lamps have to stay above selection and views, which take
// references or pointers to them.
class Views : public ::testing::Test, public TopBarViews::Host
{
protected:
    ScriptedPrompter prompter;
    ShowModel show;
    MidiLamps lamps;
    FixtureSelection selection{show, nullptr, &lamps};
    ShownLayer layout;
    RecordingLamps port;
    TopBarViews views{show, selection, lamps, prompter, *this};
    bool programming = false;
    int programmingSwitches = 0;
    int menus = 0;
    std::function<void()> menuChoice;

    bool programingMode() const override { return programming; }
    // Like the views' own calls, a switch of mode rebuilds the buttons through showViews, so a
    // test meets that re-entry in the middle of a click. The count shows whether the switch was
    // asked for more than once.
    void cmdProgramingMode_Click() override
    {
        programming = true;
        ++programmingSwitches;
        views.showViews();
    }
    // The menu's choice runs inside the call, as if the operator picked an entry while the menu
    // was open. With no choice set, opening the menu is merely counted.
    void popUpViewMenu() override
    {
        ++menus;
        if (menuChoice)
            menuChoice();
    }

    void SetUp() override
    {
        layout.selection = &selection;
        selection.setLayoutWindow(&layout);
        lamps.setPort(&port);
        if (show.layerNames.size() < 64)
            show.layerNames.resize(64);
        // Fixtures are numbered from 1, so 16 entries leave room for fixtures 1 to 15 and entry 0
        // stays unused.
        show.fixtureLayer.resize(16);
        show.fixtureMatrixName.resize(16);
    }
    // layout is declared after selection and is destroyed before it, so selection must let go of
    // the pointer first.
    void TearDown() override { selection.setLayoutWindow(nullptr); }
    int addFixture(const QString &layer)
    {
        const int f = ++show.fixtureCount;
        show.fixtureLayer[size_t(f)] = layer;
        return f;
    }
    QStringList shownCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < TopBarViews::ButtonCount; ++i)
            if (views.button(i).visible)
                captions << views.button(i).caption;
        return captions;
    }
    // Gives the lowest button in the selected colour, or -1 when none has it.
    int selected() const
    {
        for (int i = 0; i < TopBarViews::ButtonCount; ++i)
            if (views.button(i).colour == TopBarViews::SelectedColour)
                return i;
        return -1;
    }
};

TEST_F(Views, AddRenameAndDeleteKeepNamesButtonsAndFixturesTogether)
{
    views.showViews();
    EXPECT_EQ(shownCaptions(), QStringList{QStringLiteral("View 1")});

    // "Add View" chosen on View 1's right click: the new view at index 1 is "View 2", shown and marked.
    menuChoice = [this] { views.clkAddLayer_Click(); };
    views.cmdLayers_MouseUp(0, 2);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(show.layerNames[1], QStringLiteral("View 2"));
    EXPECT_EQ(layout.shown, QStringLiteral("View 2"));
    EXPECT_EQ(selected(), 1);
    menuChoice = [this] { views.clkAddLayer_Click(); };
    views.cmdLayers_MouseUp(1, 2);
    EXPECT_EQ(shownCaptions(), (QStringList{"View 1", "View 2", "View 3"}));
    const int onTwo = addFixture(QStringLiteral("View 2"));
    const int onThree = addFixture(QStringLiteral("View 3"));

    // Rename: empty or the same name changes nothing and selects the view again; a new name carries
    // its fixtures with it.
    menuChoice = nullptr;
    // With no menu choice set the right click just opens the menu for button 2, and the renames
    // that follow act on that view.
    views.cmdLayers_MouseUp(2, 2);
    for (const QString &answer : {QString(), QStringLiteral("View 3")}) {
        // Each rename takes one prepared answer, so one is queued per call.
        prompter.inputs.push_back(answer);
        views.clkRenameLayer_Click();
        EXPECT_EQ(show.layerNames[2], QStringLiteral("View 3"));
        EXPECT_EQ(selected(), 2);
    }
    prompter.inputs.push_back(QStringLiteral("Stage Left"));
    // The fixtures refer to their view by name, not by index, so a rename has to rewrite the name
    // on the fixture too or it would belong to no view.
    views.clkRenameLayer_Click();
    EXPECT_EQ(prompter.shown.back().kind, QStringLiteral("input"));
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Please Enter New Name"));
    EXPECT_EQ(show.layerNames[2], QStringLiteral("Stage Left"));
    EXPECT_EQ(show.fixtureLayer[size_t(onThree)], QStringLiteral("Stage Left"));
    EXPECT_EQ(views.button(2).caption, QStringLiteral("Stage Left"));

    // Delete View 2 with a fixture on it: the fixture goes to View 1, the names close up, View 1 shows.
    views.menuView = 1;
    // The names are [View 1, View 2, Stage Left] before and [View 1, Stage Left, empty] after. The
    // freed last slot has to be cleared, or Stage Left would appear twice.
    views.clkDeleterLayer_Click();
    EXPECT_EQ(show.fixtureLayer[size_t(onTwo)], QStringLiteral("View 1"));
    EXPECT_EQ(show.layerNames[1], QStringLiteral("Stage Left"));
    EXPECT_TRUE(show.layerNames[2].isEmpty());
    EXPECT_EQ(shownCaptions(), (QStringList{"View 1", "Stage Left"}));
    EXPECT_EQ(layout.shown, QStringLiteral("View 1"));
    // After the first switch the host reports programming mode, so the later clicks do not ask for
    // it again.
    EXPECT_EQ(programmingSwitches, 1);

    // View 1 can be neither deleted nor renamed.
    views.menuView = 0;
    views.clkDeleterLayer_Click();
    EXPECT_EQ(show.layerNames[1], QStringLiteral("Stage Left"));
    EXPECT_EQ(layout.shown, QStringLiteral("View 1"));
    prompter.shown.clear();
    views.clkRenameLayer_Click();
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Cannot Rename View 1"));
}

TEST_F(Views, ATwentySecondViewIsRefusedAndStepping)
{
    views.showViews();
    // Runs for i = 1 to 20 and so fills the indexes 1 to 20 beside View 1, which makes 21 buttons.
    for (int i = 1; i < TopBarViews::ButtonCount; ++i)
        views.clkAddLayer_Click();
    EXPECT_EQ(show.layerNames[20], QStringLiteral("View 21"));
    EXPECT_EQ(shownCaptions().size(), 21);
    prompter.shown.clear();
    views.clkAddLayer_Click();
    EXPECT_EQ(prompter.shown.size(), 1u);
    // Index 21 would be the twenty-second view. The refusal must come before the name is written,
    // since the names list is longer than the row of buttons.
    EXPECT_TRUE(show.layerNames[21].isEmpty());
    // With all 21 shown, forward from the last goes round to View 1 and backward from View 1 to 21.
    views.stepView(true);
    EXPECT_EQ(views.currentView, 0);
    views.stepView(false);
    EXPECT_EQ(views.currentView, 20);

    // After a rebuild only views 2 to 11 come back: stepping runs over those.
    views.currentView = 10;
    views.showViews();
    EXPECT_EQ(shownCaptions().size(), 11);
    // Index 10 is the last of the 11 buttons shown, so a forward step has to wrap to 0 although
    // index 11 still exists as a button.
    views.stepView(true);
    EXPECT_EQ(views.currentView, 0);
    EXPECT_EQ(layout.shown, QStringLiteral("View 1"));
}

TEST_F(Views, TheWingsViewKeysSelectAndLightTheirLamps)
{
    for (int i = 1; i <= 5; ++i)
        show.layerNames[size_t(i)] = QStringLiteral("View %1").arg(i + 1);
    struct Case {
        bool wing;
        int channel, note, velocity;
        bool handled;
        int view;
    };
    lamps.setBrionneControlWing(true);
    // Pressed: programming mode, nothing selected yet; released: view 3 and its lamp.
    EXPECT_FALSE(views.recieveMidiNote(1, 109, 100));
    EXPECT_TRUE(programming);
    EXPECT_EQ(views.currentView, 0);
    port.sent.clear();
    EXPECT_FALSE(views.recieveMidiNote(1, 109, 0));
    EXPECT_EQ(views.currentView, 3);
    EXPECT_EQ(layout.shown, QStringLiteral("View 4"));
    // The key minus 106 is the view's index: 109 gives 3. The other five lamps are put out (128)
    // before the chosen one is lit (144), and the chosen key gets no "out" of its own.
    EXPECT_EQ(port.sent, (QStringList{"128 106 0", "128 107 0", "128 108 0", "128 110 0", "128 111 0", "144 109 127"}));

    // The rows build on each other, because the view carries over: key 112 steps from 3 to 4, then
    // key 105 steps back to 3. Another channel, key 104 or a switched-off wing leave it there. A
    // step that was taken returns true, unlike the view keys above.
    for (const Case &c : {Case{true, 1, 112, 100, false, 3}, Case{true, 1, 112, 0, true, 4},
                          Case{true, 1, 105, 0, true, 3}, Case{true, 2, 112, 0, false, 3},
                          Case{true, 1, 104, 0, false, 3}, Case{false, 1, 112, 0, false, 3}}) {
        lamps.setBrionneControlWing(c.wing);
        EXPECT_EQ(views.recieveMidiNote(c.channel, c.note, c.velocity), c.handled) << c.note << " " << c.channel;
        EXPECT_EQ(views.currentView, c.view) << c.note << " " << c.channel;
    }
    // A key for a view the bar does not show selects nothing.
    lamps.setBrionneControlWing(true);
    show.layerNames[5].clear();
    // Clearing the name alone does not hide the button; the rebuild does. Key 111 then stands for
    // index 5, which is no longer shown.
    views.showViews();
    views.recieveMidiNote(1, 111, 0);
    EXPECT_EQ(views.currentView, 3);
}

TEST_F(Views, MarkingByNameAndMatrixViews)
{
    show.layerNames[1] = QStringLiteral("Matrix A");
    views.showViews();
    // The layout window showing View 1 leaves every button silver: button 0 is not searched by name.
    layout.changeFixtureLayer(QStringLiteral("View 1"));
    EXPECT_EQ(selected(), -1);
    views.refreshCurrentLayer();
    EXPECT_EQ(layout.shown, QStringLiteral("View 1"));
    // The layout window's signal, not a click, marks the button here, and refreshCurrentLayer then
    // brings currentView in line with it.
    layout.changeFixtureLayer(QStringLiteral("Matrix A"));
    EXPECT_EQ(selected(), 1);
    views.refreshCurrentLayer();
    EXPECT_EQ(views.currentView, 1);

    // A right click on a matrix view refuses the menu.
    const int pixel = addFixture(QStringLiteral("Matrix A"));
    // The fixture carries the view's name both as its layer and as its matrix name; this is set
    // before the click so that the view counts as a matrix.
    show.fixtureMatrixName[size_t(pixel)] = QStringLiteral("Matrix A");
    views.cmdLayers_MouseUp(1, 2);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Cannot Delete or Edit Matrix Layers"));
}

} // namespace
