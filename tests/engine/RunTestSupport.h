#pragma once
// Playbacks built straight in memory, ticked by hand: the run tests need no sequence files.
#include "EngineTestSupport.h"
#include "core/ClsFixture.h"
#include "engine/StepCommandExecutor.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <initializer_list>
#include <memory>
#include <vector>

struct RecordingExecutor : StepCommandExecutor {
    QString readAndExecuteEventString(const QString &theString, int playbackNumber, const QString &) override
    {
        commands.push_back(theString);
        playbacks.push_back(playbackNumber);
        return failure;
    }
    QString failure; // what every command answers (empty: it ran)
    std::vector<QString> commands;
    std::vector<int> playbacks;
};

class RunTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        manager->HiResTimer1().setInterval(50);
        executorRegistration = hooks.install<StepCommandExecutor>(executor);
    }
    void TearDown() override { executorRegistration.reset(); }

    // A patched channel: colour channels crossfade, intensity channels also follow the dimmer.
    void channel(int c, const char *function)
    {
        const QString f = QString::fromLatin1(function);
        show.channelFunction[size_t(c)] = f;
        show.channelFades[size_t(c)] = 1;
        show.channelFadeOut[size_t(c)] = f == QLatin1String("dimmer") || f == QLatin1String("intensity");
    }

    // Playback n holding the given steps (levels of channels 1, 2, … per step) with one time for every
    // fade, in Auto Trigger with motion fade on; it owns the channels of the steps.
    Playback &sequence(int number, const std::vector<std::vector<int>> &steps, float fade = 1.0f)
    {
        Playback &p = open(number);
        p.loader().setMaxSequenceSteps(int(steps.size()));
        for (size_t j = 0; j < steps.size(); ++j) {
            for (size_t k = 0; k < steps[j].size(); ++k)
                p.stepLevel(int(k) + 1, int(j) + 1) = steps[j][k];
            p.stepEdits().setMyFadeTimes(int(j) + 1, fade, fade, 0, 0, 0);
        }
        for (size_t k = 0; k < (steps.empty() ? 0 : steps[0].size()); ++k) {
            show.channelOwner[k + 1] = int16_t(number);
            p.myChannels[k + 1] = 1;
        }
        p.tempo().setTriggerType(1);
        p.useMotionfade = true;
        p.useSequenceFadeTime = true;
        p.show();
        return p;
    }

    // Stands the playback on a step with the output snapped to it, and runs it toward `next`.
    void startAt(Playback &p, int step, int next)
    {
        p.setCurrentStep(step - 1);
        p.nextStep = step;
        p.stepAdvance();
        p.nextStep = next;
        p.fade().calculateStepFadeValues();
        p.fadeInProgress = p.fadeOutProgress = 0;
        p.timerStatus = true;
    }

    std::shared_ptr<ClsFixture> fixtureType(int slot, std::initializer_list<const char *> functions)
    {
        auto type = std::make_shared<ClsFixture>();
        int k = 1;
        for (const char *f : functions)
            type->setChannel_prop(k++, QString::fromLatin1(f));
        type->ChannelsUsed = int16_t(functions.size());
        show.fixtureProfiles[size_t(slot)] = type;
        return type;
    }

    void fixture(int f, int slot, int start, int dimmerChannel = 0)
    {
        show.fixtureCount = int16_t(std::max<int>(show.fixtureCount, f));
        show.fixtureProfileIndex[size_t(f)] = int16_t(slot);
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
        show.fixtureDimmerChannel[size_t(f)] = int16_t(dimmerChannel);
    }

    int value(int c) const { return show.channelValues[size_t(c)]; }

    RecordingExecutor executor;
    HookRegistration executorRegistration;
};
