#pragma once
// A console with the main window, the patch's fixture operations and the stage installed, and a
// show of named fixtures on six channels each: for the fixture list, groups and properties.
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "core/ui/MainMenus.h"
#include "patch/FixtureGroups.h"
#include "patch/FixtureLocator.h"
#include "patch/ui/PatchInstall.h"
#include "platform/Prompter.h"
#include "programming/GroupMenuItems.h"
#include "stage/FixtureLayout.h"
#include "stage/FixtureListModel.h"
#include "stage/ui/StageInstall.h"
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class StageConsoleRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    GroupMenuItems *groupMenu = nullptr;

    void build(int fixtures)
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        ShowModel &s = show();
        s.fixtureCount = int16_t(fixtures);
        for (int f = 1; f <= fixtures; ++f) {
            s.fixtureName[size_t(f)] = QStringLiteral("Head %1").arg(f);
            s.fixtureStartChannel[size_t(f)] = int16_t(1 + (f - 1) * 6);
            // Away from the plan's origin, where the clear convention presses.
            s.fixturePositionX[size_t(f)] = 2000;
            s.fixturePositionY[size_t(f)] = 1000 * f;
            s.channelFixtureName[size_t(1 + (f - 1) * 6)] = s.fixtureName[size_t(f)];
        }
        main = std::make_unique<Main>(*console);
        installPatch(*console, *main);
        groupMenu = new GroupMenuItems(s, console->hooks(), console.get());
        QMenu *menu = main->popupMenu(MainMenus::Groups);
        QObject::connect(groupMenu, &GroupMenuItems::attach, menu, [menu](QAction *a) { menu->addAction(a); });
        installStage(*console, *main);
        // A plan of a real size, so no icon sits at the origin where the clear convention presses.
        FixtureLayout *layout = console->find<FixtureLayout>();
        layout->setWindowSize(15000, 9000);
        layout->fixture_layout(1);
    }
    void TearDown() override
    {
        main.reset();
        console.reset();
    }
    ShowModel &show() const { return console->showModel(); }
    FixtureSelection &selection() const { return FixtureSelection::of(*console); }
    FixtureGroups &groups() const { return *FixtureGroups::of(*console); }
    FixtureListModel &list() const { return *FixtureListModel::of(*console); }
    std::vector<int> selectedFixtures() const
    {
        std::vector<int> out;
        for (int f = 1; f <= show().fixtureCount; ++f)
            if (selection().isSelected(f))
                out.push_back(f);
        return out;
    }
    void select(std::initializer_list<int> fixtures)
    {
        selection().clearSelection();
        for (int f : fixtures)
            selection().setSelected(f, true);
    }
};
