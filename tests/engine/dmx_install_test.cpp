#include "core/Console.h"
#include "core/MainState.h"
#include "core/ui/Main.h"
#include "core/ui/WheelHookFilter.h"
#include "core/ui/WindowHelpers.h"
#include "engine/DeviceArrivalHandler.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/DmxOutputInstall.h"
#include "engine/ui/EngineInstall.h"
#include "engine/ui/frmDmxOutDisplay.h"
#include "platform/Prompter.h"
#include "platform/UsbHotplugMonitor.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An entry of one of the main window's pop-up menus.
QAction *actionNamed(Main &main, const QString &menu, const QString &text)
{
    QMenu *found = main.popupMenu(menu);
    if (!found)
        return nullptr;
    for (QAction *action : found->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The output as the program builds it: on the real driver, with whatever (here: no) interface.
TEST(DmxOutputInstall, IsReachableFromTheMainWindowAndRunsWithoutInterfaces)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    Main main(console);
    installEngine(console, main);
    installDmxOutput(console, main);
    DmxOutput *output = console.find<DmxOutput>();
    ASSERT_NE(output, nullptr);
    PlaybackManager *manager = console.find<PlaybackManager>();
    ASSERT_NE(manager, nullptr);

    // "Advanced" > "Dmx View"; the menu bar has no "Dmx View" of its own.
    QAction *monitor = actionNamed(main, QStringLiteral("Dmx View"), QStringLiteral("Dmx Output Window"));
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(main.popupMenu(QStringLiteral("Advanced"))->actions().front()->menu(),
              main.popupMenu(QStringLiteral("Dmx View")));
    for (QAction *top : main.menuBar()->actions())
        EXPECT_NE(top->text(), QStringLiteral("Dmx View"));
    EXPECT_TRUE(monitor->isEnabled());
    // The interface timing, the search and the Art-Net switch are the preferences window's.
    std::vector<QMenu *> menus{main.popupMenu(QStringLiteral("Advanced"))};
    for (QAction *top : main.menuBar()->actions())
        menus.push_back(top->menu());
    for (size_t i = 0; i < menus.size(); ++i)
        for (QAction *entry : menus[i] ? menus[i]->actions() : QList<QAction *>()) {
            if (entry->menu())
                menus.push_back(entry->menu());
            for (const char *gone : {"DMX512 Timing", "Detect DMX Interfaces", "Enable Artnet Output"})
                EXPECT_NE(entry->text(), QLatin1String(gone));
        }
    monitor->trigger();
    auto *window = main.findChild<frmDmxOutDisplay *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    output->clkCarrowDmxDongle_Click();
    if (!output->sender().dmxDongleCollection().empty())
        GTEST_SKIP() << "a USB-to-DMX interface is plugged into this machine";
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("CalveroDMX Nightclub and Lounge Controller No DMX Output ")));
    EXPECT_TRUE(manager->HiResTimer1().isActive());
    manager->HiResTimer1_Timer(); // a frame with no output at all
    EXPECT_FALSE(console.mainState().DMXDongle);
    window->close();
}

// A plugged interface reaches the message hook once, and the hook's listeners with it; the search
// runs after the settling wait with the clock paused meanwhile.
TEST(DmxOutputInstall, AnArrivingInterfaceGoesThroughTheHookOnce)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    Main main(console);
    installEngine(console, main);
    installDmxOutput(console, main);
    DmxOutput *output = console.find<DmxOutput>();
    PlaybackManager *manager = console.find<PlaybackManager>();
    ASSERT_TRUE(output && manager && output->hotplug());
    EXPECT_EQ(output->hotplug()->vendor(), 0x0403);
    output->watchForArrivals(); // a second call adds no second path

    QWidget hooked;
    WheelHookFilter &wheelHooks = WindowHelpers::of(console).wheelHooks();
    wheelHooks.hook(&hooked);
    QSignalSpy heard(&wheelHooks, &WheelHookFilter::deviceArrived);
    manager->HiResTimer1().start();

    emit output->hotplug()->deviceArrived();
    EXPECT_EQ(heard.count(), 1);
    EXPECT_TRUE(output->arrivals().waiting());
    EXPECT_FALSE(manager->HiResTimer1().isActive());
    output->arrivals().settled();
    EXPECT_TRUE(manager->HiResTimer1().isActive());
    wheelHooks.unhook(&hooked);
}

} // namespace
