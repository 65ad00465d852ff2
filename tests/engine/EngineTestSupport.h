#pragma once
// A show model, a scripted prompter and a playback manager in a temporary folder.
#include "AsqBytes.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks);
        manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0).addSecs(clockSeconds)));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    void patch(int first, int last, const QString &function = QStringLiteral("dimmer"))
    {
        for (int c = first; c <= last; ++c)
            show.channelFunction[size_t(c)] = function;
    }

    // Opens playback n (hidden) at the given priority.
    Playback &open(int number, int priority = 5)
    {
        manager->commands().clkAddPlaybackControl(number, false, false, false);
        Playback &p = *manager->registry().findPlayback(number);
        p.setPriority(priority);
        return p;
    }

    // One universe, one step, a single level at one channel; no flag marks.
    QString oneStepFile(const QString &name, int channel, int level)
    {
        AsqBytes f(4);
        f.stepRecord(1, 1, 0.5f, "", 0);
        f.level(1, channel, uint8_t(level));
        f.flagRecord(2, 1, 0, "0", 0, 0, 1, "1");
        f.timingRecord(3, 0, 0, 0, 0, 0, 0, 0, "");
        f.flagRecord(4, 1, 0, "0", 0, 0, 1, "1");
        const QString file = path(name);
        EXPECT_TRUE(f.save(file));
        return file;
    }

    QTemporaryDir dir;
    HookRegistry hooks; // what the later subsystems would answer; each test installs its own
    ShowModel show{nullptr, &hooks};
    ScriptedPrompter prompter;
    std::unique_ptr<PlaybackManager> manager;
    int clockSeconds = 1000;
};
