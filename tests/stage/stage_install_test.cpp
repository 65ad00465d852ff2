/*
 * Installs the stage part into a console and its main window, then drives it from outside through
 * the View menu, the layout hooks and the load signal. The model behind the plan is fetched from
 * the console and the window from the main window's children, so both exist only after
 * installStage. The simulation runs while the window is open and stops when a load closes it. Each
 * test builds its own console on a temporary folder, declared before the console so that it
 * outlives it.
 */
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowFileFlows.h"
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
    // Set before installStage, which makes the labels: one for this fixture plus the template.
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
    EXPECT_TRUE(layout->simulationRunning());
}

TEST(StageInstall, ALoadBringsBackTheWindowItClosed)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    auto *flows = new ShowFileFlows(console);
    Main main(console);
    installStage(console, main);
    auto *layout = console.find<FixtureLayout>();
    auto *window = main.findChild<fixture *>();
    ASSERT_NE(window, nullptr);
    // Opened by hand, so that the unload below finds a visible window to close and later bring
    // back.
    window->show();

    // Closing through the hook differs from the operator's own close further down: only this one
    // is undone when the load finishes.
    console.hooks().get<ShowLayoutHooks>().unloadLayoutWindow(); // the load empties the show first
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(layout->simulationRunning());
    ShowModel &show = console.showModel();
    show.fixtureCount = 2;
    show.fixtureName[1] = QStringLiteral("Left");
    show.fixtureName[2] = QStringLiteral("Right");
    layout->fixture_layout(1); // what the patch's analysis of the loaded show ends with
    emit flows->loadFinished();
    // Label 0 is the template, so two fixtures give three labels and label 2 belongs to fixture 2.
    EXPECT_EQ(layout->flableCount(), 3);
    EXPECT_EQ(layout->Flable(2)->myFixtureName, QStringLiteral("Right"));
    EXPECT_TRUE(window->isVisible());

    // A window the operator had closed stays closed after the next load.
    window->CloseWindow_Click();
    console.hooks().get<ShowLayoutHooks>().unloadLayoutWindow();
    emit flows->loadFinished();
    EXPECT_FALSE(window->isVisible());
}

TEST(StageInstall, TheWindowsOwnCommandsAreInTheViewMenu)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    Main main(console);
    installStage(console, main);
    QMenu *own = nullptr;
    // The check on menu() picks the submenu and passes over plain actions.
    for (QAction *a : main.menuNamed(QStringLiteral("View"))->actions())
        if (a->menu() && a->text() == QStringLiteral("Fixture Layout Window"))
            own = a->menu();
    ASSERT_NE(own, nullptr);
    auto *window = main.findChild<fixture *>();
    // Compares lists of QAction pointers, so equal texts on separate actions would not pass.
    EXPECT_EQ(own->actions(), window->popupMenu()->actions()); // the same actions, one check mark
}
