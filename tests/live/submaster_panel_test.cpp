// The playback submaster panel: its columns, the level text, and starting and stopping playbacks by
// their faders.
#include "live/SubmasterPanel.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <set>

namespace {

struct Playbacks : SubmasterPlaybacks {
    QStringList calls;
    std::set<int> runningNow;
    // The text names the playback first although the value is the first parameter: "dimmer 1 40"
    // is playback 1 at 40.
    void setDimmerValue(int value, int playback) override { calls << QStringLiteral("dimmer %1 %2").arg(playback).arg(value); }
    bool running(int playback) const override { return runningNow.count(playback) != 0; }
    void play(int playback, bool fadeFrom) override
    {
        calls << QStringLiteral("play %1 %2").arg(playback).arg(fadeFrom ? "fade" : "go");
        runningNow.insert(playback);
    }
    void stop(int playback) override
    {
        calls << QStringLiteral("stop %1").arg(playback);
        runningNow.erase(playback);
    }
    void setAutoTrigger(int playback) override { calls << QStringLiteral("auto %1").arg(playback); }
    void showPlaybackMenu(int playback) override { calls << QStringLiteral("menu %1").arg(playback); }
};

struct SubmasterPanelTest : ::testing::Test {
    Playbacks playbacks;
    SubmasterPanel panel{playbacks};
};

TEST_F(SubmasterPanelTest, ColumnsSitSideBySide)
{
    panel.loadAnotherFader(1, QStringLiteral("Intro"), QStringLiteral("1"));
    panel.loadAnotherFader(2, QStringLiteral("Verse"), QStringLiteral("2"));
    // Column 2 exists already, so this call must change nothing: the name stays "Verse" and the
    // count does not grow.
    panel.loadAnotherFader(2, QStringLiteral("again"), QStringLiteral("2"));
    ASSERT_NE(panel.column(2), nullptr);
    EXPECT_EQ(panel.column(1)->left, SubmasterPanel::TemplateLeft) << "column 1 covers the template";
    EXPECT_EQ(panel.column(2)->left, SubmasterPanel::TemplateLeft + 750);
    EXPECT_EQ(panel.column(2)->name, QStringLiteral("Verse"));
    EXPECT_EQ(panel.levelText(2), QStringLiteral("100%"));
    EXPECT_EQ(panel.column(2)->value, 100);
    // The count is one higher than the number of columns loaded, 3 for two of them. Index 0 adds
    // none.
    EXPECT_EQ(panel.faderCount(), 3);
    panel.loadAnotherFader(0, QString(), QString());
    EXPECT_EQ(panel.faderCount(), 3);
}

TEST_F(SubmasterPanelTest, AMoveSetsTheDimmerAndStartsOrStopsThePlayback)
{
    panel.loadAnotherFader(1, QStringLiteral("Intro"), QStringLiteral("1"));
    // A new column stands at 100 and may start its playback at once, without going to 0 first. The
    // dimmer is set before the start, so the playback begins at 40.
    panel.VSlider1_Scroll(1, 40);
    EXPECT_EQ(panel.levelText(1), QStringLiteral("40 %"));
    EXPECT_EQ(playbacks.calls, (QStringList{QStringLiteral("dimmer 1 40"), QStringLiteral("play 1 fade")}));
    playbacks.calls.clear();
    panel.VSlider1_Scroll(1, 70);
    EXPECT_EQ(playbacks.calls, QStringList{QStringLiteral("dimmer 1 70")}) << "running: only the dimmer";
    // Reaching 0 while running stops the playback and also readies the fader, which is why the
    // move to 10 starts it again.
    panel.VSlider1_Scroll(1, 0);
    EXPECT_TRUE(playbacks.calls.contains(QStringLiteral("stop 1")));
    playbacks.calls.clear();
    panel.VSlider1_Scroll(1, 10);
    EXPECT_TRUE(playbacks.calls.contains(QStringLiteral("play 1 fade")));

    // Stopped elsewhere: raising the fader does not start it again until it was at 0 while running.
    playbacks.runningNow.clear();
    playbacks.calls.clear();
    // The fader goes from 10 to 50 without having been at 0, so only the dimmer may follow.
    panel.VSlider1_Scroll(1, 50);
    EXPECT_FALSE(playbacks.calls.contains(QStringLiteral("play 1 fade")));
    panel.VSlider1_Change(1, 20); // a change by the program moves nothing else
    EXPECT_EQ(playbacks.calls.last(), QStringLiteral("dimmer 1 20"));
}

TEST_F(SubmasterPanelTest, GoAndMenu)
{
    panel.loadAnotherFader(3, QStringLiteral("Chorus"), QStringLiteral("3"));
    panel.cmdGo_Click(3);
    panel.cmdPlayPause_Click(3);
    // Adds no call: the three expected entries come from the two clicks on column 3.
    panel.cmdGo_Click(4); // no such column
    EXPECT_EQ(playbacks.calls, (QStringList{QStringLiteral("play 3 go"), QStringLiteral("auto 3"), QStringLiteral("menu 3")}));
}

} // namespace
