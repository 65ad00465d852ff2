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
#include <QAction>
#include <QLabel>

namespace {

class SubmasterInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
        QCoreApplication::processEvents();
    }
    SubmasterWindows &windows() const { return *console->findChild<SubmasterWindows *>(); }
};

TEST_F(SubmasterInProgram, EveryPlaybackHasAColumnThatSetsItsDimmer)
{
    SubmasterPanel &panel = windows().panel();
    EXPECT_EQ(&console->hooks().get<SubmasterFaderPort>(), static_cast<SubmasterFaderPort *>(&windows()));
    // Start-up opened the playbacks: each has its column, 750 twips right of the one before.
    ASSERT_GE(manager().DocumentCount(), 2);
    for (int i = 1; i <= manager().DocumentCount(); ++i)
        EXPECT_NE(panel.column(manager().playbackAt(i)->myPlaybackNumber), nullptr) << i;
    ASSERT_NE(panel.column(2), nullptr);
    EXPECT_EQ(panel.column(2)->left, panel.column(1)->left + 750);
    const int added = 2;

    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewSubmaster"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    Submaster *window = windows().submasterWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    Submaster::ColumnControls column = window->columnControls(added);
    ASSERT_NE(column.VSlider1, nullptr);
    EXPECT_EQ(column.Chmastelabel->text(), QStringLiteral("100%"));
    column.VSlider1->scrollTo(40);
    EXPECT_EQ(column.Chmastelabel->text(), QStringLiteral("40 %"));
    EXPECT_EQ(manager().getDimmerValue(added), 40);

    // The step command "Submaster" 153 on column 2: 153 / 2.55 = 60.
    auto *commands = dynamic_cast<clsEventEngine *>(&console->hooks().get<StepCommandExecutor>());
    ASSERT_NE(commands, nullptr);
    commands->callEvent(QStringLiteral("Submaster"), QStringLiteral("2"), QStringLiteral("153"));
    EXPECT_EQ(column.VSlider1->value(), 60);
    EXPECT_EQ(manager().getDimmerValue(added), 60);

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(windows().submasterWindow(), window) << "closing only hides the panel";
    EXPECT_EQ(window->columnControls(added).VSlider1->value(), 60);
}

} // namespace
