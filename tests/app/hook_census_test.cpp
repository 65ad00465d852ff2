// The census of the hook interfaces through the real start-up on the demo show: every interface is
// answered exactly when the folder that owns it is built, the waiting ones are printed by owner, the
// program logs the same list once, and the frame tick looks nothing up.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "app/HookCensus.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "common/LogCapture.h"
#include "core/FixtureSelection.h"
#include "pages/SequencePages.h"
#include "palette/ui/frmPalettes.h"
#include "platform/DataRoot.h"
#include <cstdio>
#include <set>

namespace
{

class HookCensusTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error)) << error.toStdString();
        midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
    }
};

} // namespace

TEST_F(HookCensusTest, EveryInterfaceIsAnsweredExactlyWhenItsOwnerIsBuilt)
{
    start();
    ASSERT_EQ(show().showName, QStringLiteral("Demo"));
    const std::vector<HookCensus::Entry> census = HookCensus::take(console->hooks());
    EXPECT_EQ(HookCensus::faults(census).join(QLatin1Char('\n')).toStdString(), "");

    std::set<std::string_view> names;
    for (const HookCensus::Entry &e : census)
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " is listed twice";
    // The folders of the program itself answer theirs; a named part is never built.
    EXPECT_TRUE(HookCensus::ownerBuilt("programming"));
    EXPECT_FALSE(HookCensus::ownerBuilt("live/topbar"));
    EXPECT_FALSE(HookCensus::ownerKnown("lvie"));
    EXPECT_FALSE(HookCensus::ownerKnown("live/"));

    const QStringList waiting = HookCensus::waitingByOwner(census);
    const auto answered = std::count_if(census.begin(), census.end(), [](const auto &e) { return e.installed; });
    std::printf("hook interfaces: %zu, answered %td; waiting by owner:\n", census.size(), answered);
    for (const QString &line : waiting)
        std::printf("  %s\n", qPrintable(line));
}

TEST_F(HookCensusTest, TheStartUpLogsTheSameListOnceAtDebugLevel)
{
    LogCapture log("calvero.hooks");
    start();
    const std::vector<HookCensus::Entry> census = HookCensus::take(console->hooks());
    const QStringList waiting = HookCensus::waitingByOwner(census);
    // With every interface answered only the count is logged.
    ASSERT_EQ(log.debug.size(), waiting.size() + 1) << log.debug.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.debug[0].startsWith(QStringLiteral("hook interfaces: %1, answered ").arg(census.size())));
    for (int i = 0; i < waiting.size(); ++i)
        EXPECT_EQ(log.debug[i + 1], QStringLiteral("  waiting for ") + waiting[i]);
    EXPECT_TRUE(log.warnings.isEmpty()) << log.warnings.join(QLatin1Char('\n')).toStdString();
}

// A fault is told by name: an owner built but no answer, and an answer for an owner not built.
TEST(HookCensusFaults, AMissingAnswerAndAnAnswerOfAnUnbuiltOwnerAreNamed)
{
    const std::vector<HookCensus::Entry> census = {
        {"Fine", "engine", true, true},
        {"Forgotten", "stage", true, false},
        {"Early", "live/topbar", false, true},
        {"Waiting", "presets", false, false},
        {"Misspelt", "stgae", false, false},
    };
    const QStringList faults = HookCensus::faults(census);
    ASSERT_EQ(faults.size(), 3) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Forgotten is answered by nothing")));
    EXPECT_TRUE(faults[1].startsWith(QStringLiteral("Early is answered, although its owner live/topbar")));
    EXPECT_TRUE(faults[2].startsWith(QStringLiteral("Misspelt names no folder")));
    EXPECT_EQ(HookCensus::waitingByOwner(census),
              (QStringList{QStringLiteral("presets: Waiting"), QStringLiteral("stage: Forgotten"),
                           QStringLiteral("stgae: Misspelt")}));
}

// The frame tick takes its answers from slots taken once: with playbacks running, the palette's
// Faders tab open on a selection and the slow checks due, a hundred ticks look nothing up.
TEST_F(HookCensusTest, AHundredTicksLookNothingUp)
{
    start();
    ASSERT_EQ(show().showName, QStringLiteral("Demo"));
    auto *pages = console->find<SequencePages>();
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->currentPageButtonCount, 1);
    pages->ports().triggers().cmdSequence_MouseDown(1, 1, 0, 75, 75);
    pages->ports().triggers().cmdSequence_MouseUp(1, 1, 0, 75, 75);
    ASSERT_GT(pages->getButtonPlayback(pages->button(1).name), 0) << "a page button runs";
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    console->fixtureSelection().setSelected(1, true);
    palette->show();
    palette->cmdUser_Click();
    ASSERT_GT(palette->findChild<ChannelFaderPanel *>()->faderCount(), 0);

    const std::size_t before = console->hooks().lookupCount();
    for (int tick = 0; tick < 100; ++tick)
        manager().HiResTimer1_Timer();
    EXPECT_EQ(console->hooks().lookupCount(), before);
}
