// The playback submaster panel in the running program: a column for every playback the manager
// opens, the View menu shows the panel, a fader sets the playback's dimmer, a step command moves a
// fader, and closing only hides the panel.
#include "StartupRig.h"
#include "core/ui/VSlider.h"
#include "engine/Playback.h"
#include "live/SubmasterPanel.h"
#include "live/ui/Submaster.h"
#include "live/ui/SubmasterWindows.h"
#include "programming/StepCommandPorts.h"
#include "engine/StepCommandExecutor.h"
#include "programming/clsEventEngine.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/ui/frmPlayBackManager.h"
#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

// Drives the submaster panel inside a fully started console, with the shipped show data and the
// real actions, hooks and windows. Each test opens the panel through the View action and then
// takes its window from SubmasterWindows. Levels are followed both ways: a fader move must reach
// the playback's dimmer, read back through the manager's queries, and a step command must move
// fader and dimmer together. The other tests cover the active column's mark, the menus and the
// menu bar's look. SetUp must finish first, because windows() dereferences an object that start-up
// creates.
class SubmasterInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
        // Delivers the events start-up left queued, so a test begins from a settled state.
        QCoreApplication::processEvents();
    }
    SubmasterWindows &windows() const { return *console->findChild<SubmasterWindows *>(); }
};

TEST_F(SubmasterInProgram, EveryPlaybackHasAColumnThatSetsItsDimmer)
{
    SubmasterPanel &panel = windows().panel();
    // The cast compares the port part of the object, whose address can differ from that of the
    // whole object.
    EXPECT_EQ(&console->hooks().get<SubmasterFaderPort>(), static_cast<SubmasterFaderPort *>(&windows()));
    // Start-up opened the playbacks: each has its column, 750 twips right of the one before.
    ASSERT_GE(manager().registry().DocumentCount(), 2);
    // Registry positions count from 1, while columns are looked up by the playback's own number.
    for (int i = 1; i <= manager().registry().DocumentCount(); ++i)
        EXPECT_NE(panel.column(manager().registry().playbackAt(i)->myPlaybackNumber), nullptr) << i;
    ASSERT_NE(panel.column(2), nullptr);
    EXPECT_EQ(panel.column(2)->left, panel.column(1)->left + 750);
    const int added = 2;

    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewSubmaster"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    Submaster *window = windows().submasterWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // This is a copy, but it holds pointers to the live widgets, so later reads through it show
    // the current state.
    Submaster::ColumnControls column = window->columnControls(added);
    ASSERT_NE(column.VSlider1, nullptr);
    // The texts are compared exactly: the untouched column has no space before the percent sign, a
    // moved fader has one.
    EXPECT_EQ(column.Chmastelabel->text(), QStringLiteral("100%"));
    column.VSlider1->scrollTo(40);
    EXPECT_EQ(column.Chmastelabel->text(), QStringLiteral("40 %"));
    EXPECT_EQ(manager().queries().getDimmerValue(added), 40);

    // The step command "Submaster" 153 on column 2: 153 / 2.55 = 60.
    auto *commands = dynamic_cast<clsEventEngine *>(&console->hooks().get<StepCommandExecutor>());
    ASSERT_NE(commands, nullptr);
    commands->callEvent(QStringLiteral("Submaster"), QStringLiteral("2"), QStringLiteral("153"));
    EXPECT_EQ(column.VSlider1->value(), 60);
    EXPECT_EQ(manager().queries().getDimmerValue(added), 60);

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(windows().submasterWindow(), window) << "closing only hides the panel";
    // The value is still the 60 from the step command, so closing resets nothing.
    EXPECT_EQ(window->columnControls(added).VSlider1->value(), 60);
}

TEST_F(SubmasterInProgram, TheActivatedPlaybackWindowMarksItsColumnAndLendsItsMenu)
{
    EXPECT_EQ(&console->hooks().get<ActivePlaybackHooks>(), static_cast<ActivePlaybackHooks *>(&windows()));
    main->findChild<QAction *>(QStringLiteral("clkViewSubmaster"))->trigger();
    Submaster *window = windows().submasterWindow();
    ASSERT_NE(window, nullptr);
    auto *playbackWindows = main->findChild<frmPlayBackManager *>();
    ASSERT_NE(playbackWindows, nullptr);
    ASSERT_GE(manager().registry().DocumentCount(), 2);
    // Packs the colour with red in the lowest byte: pure red gives 255, pure blue 255 * 65536 =
    // 16711680.
    const auto fill = [&](int n) {
        const QColor c = window->columnControls(n).shpPlayBackground->palette().color(QPalette::Window);
        return c.red() | c.green() << 8 | c.blue() << 16;
    };
    // Going to 2 and then back to 1 shows each column both gaining and losing the mark.
    for (const int activated : {2, 1}) {
        playbackWindows->playbackWindow(activated)->Form_Activate(); // as the manager's area does
        for (int n = 1; n <= 2; ++n)
            EXPECT_EQ(fill(n), n == activated ? SubmasterPanel::ActiveColour : SubmasterPanel::IdleColour)
                << "activated " << activated << ", column " << n;

        // The menu bar's "Menu" pops up that playback window's own menu over the panel.
        window->clkMenu()->trigger();
        QMenu *menu = playbackWindows->playbackWindow(activated)->clkMenu();
        EXPECT_TRUE(menu->isVisible()) << activated;
        // Keeps an open popup from carrying over into the next pass.
        menu->hide();
    }
}

TEST_F(SubmasterInProgram, TheSequenceListNamesTheButtonsSequencesAndChoosingOneDoesNothing)
{
    auto &files = show().sequenceShortcutFiles;
    // Empties every slot first, so the two names set below are the only ones that can be listed.
    std::fill(files.begin(), files.end(), QString());
    files[3] = QStringLiteral("Chase A.ASQ");
    files[7] = QStringLiteral("Sub\\Wash.ASQ");
    main->findChild<QAction *>(QStringLiteral("clkViewSubmaster"))->trigger();
    Submaster *window = windows().submasterWindow();
    ASSERT_NE(window, nullptr);
    QMenu *list = window->clkSequenceList();
    // Emitting the signal by hand stands in for opening the menu, with no popup on screen.
    emit list->aboutToShow();
    QStringList entries;
    for (QAction *entry : list->actions())
        entries << entry->text();
    // Empty slots are skipped, slot order is kept, and folder and extension stay in the text.
    EXPECT_EQ(entries, (QStringList{files[3], files[7]}));

    const int level = manager().queries().getDimmerValue(1);
    // Cleared just before the trigger, so a set flag afterwards could only come from choosing the
    // entry.
    show().showChanged = false;
    list->actions().first()->trigger();
    EXPECT_FALSE(show().showChanged);
    EXPECT_EQ(manager().queries().getDimmerValue(1), level);
}

// The panel's menu bar shows its white captions on the panel's dark grey, not on the style's light bar.
TEST_F(SubmasterInProgram, TheMenuCaptionsReadOnTheirBar)
{
    main->findChild<QAction *>(QStringLiteral("clkViewSubmaster"))->trigger();
    Submaster *window = windows().submasterWindow();
    ASSERT_NE(window, nullptr);
    auto *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    // Widens the bar to at least 400 pixels and keeps its hinted height, leaving bare background
    // at the right edge to sample.
    bar->resize(bar->sizeHint().expandedTo(QSize(400, 0)));
    const QImage shot = bar->grab().toImage();
    const QColor back = shot.pixelColor(shot.width() - 3, shot.height() / 2); // past the captions
    // Lightness runs from 0 to 255: a grey of 64 passes, a light 240 fails.
    EXPECT_LT(back.lightness(), 100) << qPrintable(back.name());
}

} // namespace
