// The fixture pop-up menu as the patch prepares it: the spotlight tick, the list of views and
// moving fixtures between them, the matrix entry shown for matrix members, the joystick tick.
#include "StageConsoleRig.h"
#include "core/ClsFixture.h"
#include "patch/FixtureMenuCommands.h"
#include <QAction>

namespace {

// Checks the fixture pop-up menu by changing the show model or the selection and then reading the
// ticks, captions and visibility of its entries. State has to be set before the menu's opening
// signal is sent, because the entries are refreshed at that moment. The shared setup selects
// fixture 1 on channels 1 to 6 and names two layers, one of which is also a matrix. The joystick
// tick is tested by triggering its action directly, without an opening.
class FixtureMenuTest : public StageConsoleRig
{
protected:
    void SetUp() override
    {
        build(3);
        auto type = std::make_shared<ClsFixture>();
        type->taken = true;
        type->Name = QStringLiteral("Head");
        type->ChannelsUsed = 6;
        show().fixtureProfiles.resize(2);
        show().fixtureProfiles[1] = type;
        show().layerNames[2] = QStringLiteral("Stage");
        show().layerNames[5] = QStringLiteral("Wall");
        // Sharing the name "Wall" with layer 5 makes that layer a matrix view, which the move test
        // needs.
        show().fixtureMatrixName[3] = QStringLiteral("Wall");
        selection().selectedFixture = 1;
        selection().selectedFixtureProfile = 1;
        selection().selectedFixtureStartChannel = 1;
    }
    // Sends the signal Qt emits just before a menu appears, so the refresh runs with no pop-up on
    // the screen.
    void openMenu() { emit main->menus().editfixture()->aboutToShow(); }
    QAction *command(const char *name) const { return main->menuCommand(QLatin1String(name)); }
    QStringList layerCaptions() const
    {
        QStringList out;
        for (QAction *a : main->popupMenu(QStringLiteral("Change Fixture View/Layer"))->actions())
            out << a->text();
        return out;
    }
    QAction *layer(const QString &caption) const
    {
        for (QAction *a : main->popupMenu(QStringLiteral("Change Fixture View/Layer"))->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

TEST_F(FixtureMenuTest, SpotlightIsTickedOnlyWhenEveryChannelIsInSpotlight)
{
    for (int c = 1; c <= 6; ++c)
        show().channelSpotlight[size_t(c)] = 1;
    openMenu();
    EXPECT_TRUE(command("spotlightModeClick")->isChecked());

    // One cleared channel of the six is enough to remove the tick.
    show().channelSpotlight[4] = 0;
    openMenu();
    EXPECT_FALSE(command("spotlightModeClick")->isChecked());
}

TEST_F(FixtureMenuTest, TheViewListStartsWithViewOneAndFollowsTheLayersInOrder)
{
    openMenu();
    EXPECT_EQ(layerCaptions(), (QStringList{"View 1", "Stage", "Wall"}));
    // An emptied name drops its entry, and the shorter list shows that reopening does not append
    // to the old entries.
    show().layerNames[5].clear();
    openMenu();
    EXPECT_EQ(layerCaptions(), (QStringList{"View 1", "Stage"}));
}

TEST_F(FixtureMenuTest, AMatrixViewTakesNoFixtureAndOtherViewsMoveTheSelection)
{
    select({1, 2});
    openMenu();
    layer(QStringLiteral("Wall"))->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, FixtureMenuCommands::MatrixViewMessage);
    EXPECT_TRUE(show().fixtureLayer[1].isEmpty());

    layer(QStringLiteral("Stage"))->trigger();
    EXPECT_EQ(show().fixtureLayer[1], QStringLiteral("Stage"));
    EXPECT_EQ(show().fixtureLayer[2], QStringLiteral("Stage"));
    // Fixture 3 was not in the selection, so the move passes it by.
    EXPECT_TRUE(show().fixtureLayer[3].isEmpty());
}

TEST_F(FixtureMenuTest, AMatrixMemberOffersToRemoveItsMatrix)
{
    emit selection().fixtureMenuRequested(3, true);
    EXPECT_TRUE(command("clkDeleteMatrix")->isVisible());
    EXPECT_FALSE(command("removefixture")->isVisible());
    // The same two actions serve both kinds of fixture, so an ordinary one must undo what the
    // matrix member switched.
    emit selection().fixtureMenuRequested(1, false);
    EXPECT_FALSE(command("clkDeleteMatrix")->isVisible());
    EXPECT_TRUE(command("removefixture")->isVisible());
}

TEST_F(FixtureMenuTest, EnableJoystickAlternatesItsTick)
{
    QAction *joystick = main->menuNamed(QStringLiteral("Shapes"))->findChild<QAction *>(QStringLiteral("enablejoypopup"));
    ASSERT_NE(joystick, nullptr);
    joystick->trigger();
    EXPECT_TRUE(joystick->isChecked());
    joystick->trigger();
    EXPECT_FALSE(joystick->isChecked());
}

} // namespace
