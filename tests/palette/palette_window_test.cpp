// The control palette window as the program makes it: the tabs, the typed wheel value, the mouse
// wheel with nothing to turn, and the place it keeps.
#include "core/Console.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "core/ui/Main.h"
#include "palette/PaletteHooks.h"
#include "palette/ui/PaletteInstall.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "platform/WindowPositionStore.h"
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Records what the window asks of the attribute wheels.
struct WheelRecorder : PaletteAttributeWheels {
    // Wheel indexes in call order, one entry for each call, so a test can check both which wheel
    // was applied and how often.
    std::vector<int> applied;
    void applyAttributeWheel(int index) override { applied.push_back(index); }
};

// Sets up the window on an empty temporary data root, without the show, fixtures or preset files
// that the preset tests need. The tests drive the window's own handlers and read back its state,
// widgets and stored position. SetUp loads the window before showing and sizing it, so each test
// starts from a loaded window of 9000 by 7000 twips.
class PaletteWindow : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    frmPalettes *window = nullptr;

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        main = std::make_unique<Main>(*console);
        installPalette(*console, *main);
        window = main->findChild<frmPalettes *>();
        ASSERT_NE(window, nullptr);
        window->Form_Load();
        window->show();
        window->setSizeTwips(9000, 7000);
    }
    void TearDown() override
    {
        // Main holds to the console it was built on, so it is destroyed first; the window goes
        // with main.
        main.reset();
        console.reset();
    }
    // Gathers every active tab instead of stopping at the first, so comparing with a one-element
    // list also proves that no other tab is active.
    std::vector<int> activeTabs() const
    {
        std::vector<int> active;
        for (int t = 0; t < frmPalettes::TabCount; ++t)
            if (window->isTabActive(frmPalettes::Tab(t)))
                active.push_back(t);
        return active;
    }
    QLineEdit &box() const { return *window->wheelRow().txtDirectWheelValue(); }
};

TEST_F(PaletteWindow, TheLoadOpensTheColorTabAndEachClickMakesItsOwnTabTheOnlyActiveOne)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmPalettes"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Control Palette"));
    EXPECT_EQ(activeTabs(), std::vector<int>{frmPalettes::cmdColor});
    EXPECT_EQ(window->state().currentPaletteCategory, QStringLiteral("Color"));

    // Goes through the tab button's own signal, so the connection from button to window is tested
    // too; openTab further down calls the window directly.
    emit window->tabBar().tab(frmPalettes::cmdUser)->Click();
    EXPECT_EQ(activeTabs(), std::vector<int>{frmPalettes::cmdUser});
    // The category is not always named after its tab: cmdUser opens "Faders" and cmdMovements
    // opens "m-fx".
    EXPECT_EQ(window->state().currentPaletteCategory, QStringLiteral("Faders"));
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdColor)->faceColor(), frmPalettes::IdleTabColour);

    window->openTab(frmPalettes::cmdMovements);
    EXPECT_EQ(activeTabs(), std::vector<int>{frmPalettes::cmdMovements});
    EXPECT_EQ(window->state().currentPaletteCategory, QStringLiteral("m-fx"));
}

TEST_F(PaletteWindow, TabsWidenWithTheWindowAndColumnsOfBothRowsStandTogether)
{
    // 9000 twips: tabs of (9000 - 1000) / 8 = 1000, each column 100 right of its design Left.
    const ButtonPlus &gobo = *window->tabBar().tab(frmPalettes::cmdGobo);
    const ButtonPlus &movements = *window->tabBar().tab(frmPalettes::cmdMovements);
    EXPECT_EQ(gobo.width(), Twips::toPixels(1000));
    // Widget geometry is in pixels, so the expected twips are converted before comparing. The
    // design Left of 1155 plus the shift of 100 gives 1255 twips.
    EXPECT_EQ(gobo.x(), Twips::toPixels(1155 + 100));
    EXPECT_EQ(movements.x(), gobo.x());
    EXPECT_LT(gobo.y(), movements.y());
}

TEST_F(PaletteWindow, TheDirectBoxCommitsATypedValueHeldToALevel)
{
    WheelRecorder wheels;
    // Declared after wheels, so it is destroyed before the recorder it was given.
    HookRegistration r = console->hooks().install<PaletteAttributeWheels>(wheels);
    window->state().wheelPropertyNames[2] = QStringLiteral("dimmer");
    // The wheel's tag carries its value as text. Starting at 40, a value that none of the cases
    // commits, makes a commit that did not happen visible.
    FormControls::setTag(window->wheelRow().oneWheel(2), QStringLiteral("40"));

    const struct {
        const char *typed, *committed;
    } cases[] = {{"300", "255"}, {"-4", "0"}, {"12.6", "12.6"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // One full round: the double-click shows the box and tags it with wheel 2, the text is
        // typed, and Enter (13) commits it and hides the box. For "300" the wheel's tag ends as
        // "255"; "12.6" is within range and stays as typed.
        window->wheelRow().oneWheel_DblClick(2);
        ASSERT_FALSE(box().isHidden());
        EXPECT_EQ(FormControls::tagOf(&box()), QStringLiteral("2"));
        box().setText(QLatin1String(c.typed));
        window->wheelRow().txtDirectWheelValue_KeyUp(65, 0); // any other key commits nothing
        EXPECT_FALSE(box().isHidden());
        window->wheelRow().txtDirectWheelValue_KeyUp(13, 0);
        EXPECT_TRUE(box().isHidden());
        EXPECT_EQ(FormControls::tagOf(window->wheelRow().oneWheel(2)), QLatin1String(c.committed));
    }
    // Three cases give three applies, all for wheel 2: the other key added none and Enter added
    // exactly one each time.
    EXPECT_EQ(wheels.applied, (std::vector<int>{2, 2, 2}));

    // Nothing is pending once the box is hidden: a double-click on another wheel commits no stale
    // value to wheel 2, and neither does showing the wheels again.
    window->state().wheelPropertyNames[5] = QStringLiteral("pan");
    window->wheelRow().oneWheel_DblClick(5);
    // Showing the wheels drops the entry just opened for wheel 5, so the Enter that follows finds
    // no wheel to commit to. The count stays at 3 and the box's tag reads -1, which stands for no
    // wheel.
    window->wheelRow().showAttributeWheels(true);
    window->wheelRow().txtDirectWheelValue_KeyUp(13, 0);
    EXPECT_EQ(wheels.applied.size(), 3u);
    EXPECT_EQ(FormControls::tagOf(&box()), QStringLiteral("-1"));
}

TEST_F(PaletteWindow, AWheelNotchOverNothingScrollsTheWindowCaptionOnly)
{
    // A negative delta is a turn towards the user and reads as down; 120 is one notch.
    window->mouseWheel(0, -120, 0, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Form Scroll Down"));
    window->mouseWheel(0, 120, 0, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Form Scroll Up"));
}

TEST_F(PaletteWindow, WithNothingToScrollNeitherBarShows)
{
    // The tab rows, the wheel row and the bottom row are the window's frame, not content.
    for (bool wheels : {true, false}) {
        // Tried with the wheel row shown and hidden, since the room left for the panel depends on
        // it.
        window->wheelRow().showAttributeWheels(wheels);
        EXPECT_TRUE(window->VScroll1()->isHidden()) << wheels;
        EXPECT_TRUE(window->HScroll1()->isHidden()) << wheels;
    }
}

TEST_F(PaletteWindow, TheUnloadKeepsThePlaceUnlessTheWindowIsParked)
{
    WindowPositionStore &store = console->windowPositions();
    // Both coordinates at 45000 mean parked. The data root is new, so an empty value shows that
    // this unload wrote nothing.
    window->moveTwips(45000, 45000);
    window->Form_Unload();
    EXPECT_TRUE(store.value(QStringLiteral("Startup"), QStringLiteral("frmPalettes")).isEmpty());

    // Loaded again to give the second unload a loaded window to work on.
    window->Form_Load();
    // Only one coordinate is at the parking place now, which is not enough to count as parked, so
    // the position is stored.
    window->moveTwips(45000, 300);
    window->Form_Unload();
    EXPECT_FALSE(store.value(QStringLiteral("Startup"), QStringLiteral("frmPalettes")).isEmpty());
}

TEST_F(PaletteWindow, TheDualViewMovesTheBottomRowAndWheelsDownKeepingTheirPlacesAcross)
{
    window->wheelRow().showAttributeWheels(true);
    std::vector<int> lefts;
    // Taken before the resize as the reference. The width stays 9000 and only the height grows
    // from 7000, so any sideways change would come from the switch of view.
    for (int i = 0; i < PaletteWheelRow::WheelCount; ++i)
        lefts.push_back(window->wheelRow().oneWheel(i)->x());
    window->setSizeTwips(9000, 9000);
    window->changeTODualView();
    QWidget *init = window->button(0);
    // Button 0 represents the whole bottom row here: its lower edge must meet the window's new
    // height, and each wheel's lower edge must then meet the button's top without a gap.
    EXPECT_EQ(init->y() + init->height(), Twips::toPixels(9000));
    for (int i = 0; i < PaletteWheelRow::WheelCount; ++i) {
        EXPECT_EQ(window->wheelRow().oneWheel(i)->x(), lefts[size_t(i)]) << i;
        EXPECT_EQ(window->wheelRow().oneWheel(i)->y() + window->wheelRow().oneWheel(i)->height(), init->y()) << i;
    }
}

} // namespace
