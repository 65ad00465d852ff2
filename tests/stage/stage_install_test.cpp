#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "platform/Prompter.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/StageInstall.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StageInstall, ViewMenuShowsTheLayoutAndStartsTheSimulation)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    console.showModel().fixtureCount = 1;
    Main main(console);
    installStage(console, main);

    FixtureSelection &selection = FixtureSelection::of(console);
    ASSERT_NE(selection.layoutWindow(), nullptr);
    auto *layout = console.find<FixtureLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->flableCount(), 2); // template and the one fixture

    QAction *open = nullptr;
    for (QAction *a : main.menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QStringLiteral("Fixture Layout"))
            open = a;
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto *window = main.findChild<fixture *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(layout->Simulation_timer.isActive());
}
