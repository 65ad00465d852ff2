// The crossfade of a playback: the per-tick changes worked out once per transition, the per-channel
// crossfade of one tick, the fine pan and tilt channels and the fade error log.
//
// The tick looks only at the channels the playback owns this frame and those it moves or has
// taken (m_activeChannels): every other channel would neither change nor be written, so the cost
// follows the channels a playback holds, not the size of the show. A step change likewise walks only
// the blocks of channels PlaybackReach plans for it.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/FadeErrorLog.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/TransitionShare.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {
const QString FadeErrorSource = QStringLiteral("Calvero");
const QString SubscriptOutOfRange = QStringLiteral("Subscript out of range");

// A time in seconds as whole-number-safe ticks. Times typed on the main desk reach the steps
// unchecked: what is no number counts as no time, and the longest time is the loader's, 10^6 s.
float ticksFor(float seconds, double perSecond)
{
    constexpr double Longest = 1e6;
    if (!std::isfinite(seconds))
        return 0;
    return float(std::clamp(double(seconds), -Longest, Longest) * perSecond);
}

} // namespace

bool Playback::isScaled(int channel) const
{
    return m_show.channelFadeOut[size_t(channel)] || proportionalLevel;
}

float Playback::roundDown(float dblValue) const
{
    if (!std::isfinite(dblValue)) {
        m_manager.reportFailure(QStringLiteral("Round Down: ") + QStringLiteral("Overflow"));
        return 0;
    }
    return float(truncateWhole(dblValue));
}

void Playback::logFadeError(const QString &description)
{
    const QString line = FadeErrorLog::line(currentStep, theSequenceFilename, description, dimmerValue, FadeErrorSource);
    if (line == m_loggedFadeError)
        return;
    m_loggedFadeError = line;
    m_host.logFadeError(line);
}

// --- the fades of a transition ------------------------------------------------------------------------------

void Playback::calculateStepFadeValues()
{
    computeStepFades(true);
}

void Playback::computeStepFades(bool refreshClasses)
{
    if (currentStep < 0 || m_retired)
        return;
    const int s = currentStep;
    if (s > stepCapacity) {
        logFadeError(SubscriptOutOfRange);
        return;
    }
    const int interval = std::max(m_manager.HiResTimer1().interval(), 1);
    ticksPerSecond = int(roundHalfEven(1000.0 / interval));
    const double perSecond = ticksPerSecond;
    const size_t j = size_t(s);
    fadeInTicks = ticksFor(stepFadeUp[j], perSecond);
    fadeOutTicks = ticksFor(stepFadeDown[j], perSecond);
    if (useSequenceFadeTime) {
        delayInTicks = ticksFor(stepDelayUp[j], perSecond);
        delayOutTicks = ticksFor(stepDelayDown[j], perSecond);
        followTicks = ticksFor(stepFollow[j], perSecond);
    } else {
        delayInTicks = delayOutTicks = followTicks = 0;
    }
    // A fade of no time lasts one second.
    if (fadeInTicks == 0)
        fadeInTicks = float(perSecond);
    if (fadeOutTicks == 0)
        fadeOutTicks = float(perSecond);
    if (nextStep < 0 || nextStep > stepCapacity) {
        logFadeError(SubscriptOutOfRange);
        return;
    }

    PlaybackFrameIndex &index = m_manager.frameIndex();
    if (refreshClasses)
        index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const uint8_t *fades = m_show.channelFades.data();
    const int32_t *from = stepRow(s);
    const int32_t *to = stepRow(nextStep);
    float *up = channelFadeUpStep.untracked().data();
    float *down = channelFadeDownStep.untracked().data();
    const double inTicks = fadeInTicks, outTicks = fadeOutTicks;
    planStepChange();
    m_reach.forEachBlock([&](int, int first, int last) {
        for (int c = first; c <= last; ++c) {
            if (!patched[c] || !fades[c])
                continue; // keeps the changes it had
            const int d = from[c] - to[c];
            if (d < 0) {
                down[c] = 0;
                up[c] = float(d / inTicks);
            } else if (d > 0) {
                up[c] = 0;
                down[c] = float(d / outTicks);
            } else {
                up[c] = down[c] = 0;
            }
        }
    });
    m_reach.heldInPlan();
    if (refreshClasses)
        rebuildActiveChannels();
    else
        m_activeStale = true; // the list being walked stays as it is until the next tick
}

// The channels the tick looks at besides the owned ones; the walk also tells the reach which of its
// blocks still hold anything of the playback.
void Playback::rebuildActiveChannels()
{
    m_activeChannels.clear();
    m_activeStale = false;
    m_tickFresh = false;
    planStepChange();
    const PlaybackReach::Held held = heldArrays();
    m_reach.forEachBlock([&](int block, int first, int last) {
        bool holds = false;
        for (int c = first; c <= last; ++c) {
            const float level = held.level[c];
            if (held.up[c] != 0 || held.down[c] != 0 || held.mine[c] || !(level > -1 && level < 256))
                m_activeChannels.push_back(c);
            holds = holds || PlaybackReach::holds(held, c);
        }
        m_reach.setHeld(block, holds);
    });
}

void Playback::planStepChange()
{
    PlaybackFrameIndex &index = m_manager.frameIndex();
    const std::vector<int32_t> &owned = index.ownedBy(myPlaybackNumber);
    const auto row = [this](int step) { return step >= 0 && step <= stepCapacity ? stepRow(step) : nullptr; };
    m_reach.plan(m_show.channelCount, currentStep, nextStep, row(currentStep), row(nextStep), heldArrays(), owned,
                 index.ownersGeneration());
}

PlaybackReach::Held Playback::heldArrays() const
{
    return {myChannels.data(),        myChannelLevels.data(),    channelFadeUpStep.data(),
            channelFadeDownStep.data(), m_show.channelOwner.data(), myPlaybackNumber};
}

const std::vector<int32_t> &Playback::channelsToTick()
{
    if (m_activeStale)
        rebuildActiveChannels();
    PlaybackFrameIndex &index = m_manager.frameIndex();
    const std::vector<int32_t> &owned = index.ownedBy(myPlaybackNumber);
    if (owned.empty())
        return m_activeChannels;
    if (m_tickFresh && m_tickOwnersGeneration == index.ownersGeneration() && m_tickNumber == myPlaybackNumber)
        return m_tickChannels;
    m_tickChannels.clear();
    std::set_union(m_activeChannels.begin(), m_activeChannels.end(), owned.begin(), owned.end(),
                   std::back_inserter(m_tickChannels));
    m_tickFresh = true;
    m_tickOwnersGeneration = index.ownersGeneration();
    m_tickNumber = myPlaybackNumber;
    return m_tickChannels;
}

// --- one tick of the crossfade --------------------------------------------------------------------------------

void Playback::fadeMyChannels()
{
    recomputeDimmerFactor();
    if (nextStep < 0 || nextStep > stepCapacity) {
        logFadeError(SubscriptOutOfRange);
        return;
    }
    const std::vector<int32_t> &channels = channelsToTick();
    fadeChannels(channels, m_manager.frameIndex().patched());

    if (stopAndClearAfterFadeOut) {
        const double done = shareDone(fadeOutProgress, fadeOutTicks);
        m_fadeOutPercent = int(roundHalfEven(done * 100));
        m_videoAlpha = int(roundHalfEven(dimmerFactor * std::fabs(255 - roundHalfEven(done * 255))));
        tell(NewsFadeOutText | NewsTransparency);
    } else if (fadingFromCurrent && nextStep == 1) {
        const double done = shareDone(fadeInProgress, fadeInTicks);
        m_videoAlpha = int(roundHalfEven(dimmerFactor * roundHalfEven(done * 255)));
        tell(NewsTransparency);
    }
    fadeFineChannels();
    updateColorMixers();
}

void Playback::fadeChannels(const std::vector<int32_t> &channels, const uint8_t *patched)
{
    ShowModel &s = m_show;
    int32_t *values = s.channelValues.data();
    const int16_t *owner = s.channelOwner.data();
    const uint8_t *held = s.channelSpotlight.data();
    const uint8_t *edited = s.channelEdited.data();
    const uint8_t *fades = s.channelFades.data();
    const uint8_t *intensity = s.channelFadeOut.data();
    const uint8_t *marked = channelFadeMark.data();
    // Its own levels change only where the playback holds something (blocks the reach walks anyway)
    // or on an owned channel holding nothing, whose level stays 0: no note is needed.
    float *level = myChannelLevels.untracked().data();
    const float *up = std::as_const(channelFadeUpStep).data();
    const float *down = std::as_const(channelFadeDownStep).data();
    const int32_t *target = stepRow(nextStep);
    const int me = myPlaybackNumber;
    const double factor = dimmerFactor;
    const bool fadeOutRun = stopAndClearAfterFadeOut;
    const bool proportional = proportionalLevel;
    const bool fadeInComplete = !(fadeInTicks > float(fadeInProgress));
    const bool fadeOutComplete = !(fadeOutTicks > float(fadeOutProgress));

    for (const int c : channels) {
        const bool crossfaded =
            patched[c] && !held[c] && !edited[c] && useMotionfade && (proportional || fades[c]);
        const bool falling = down[c] > 0;
        if (crossfaded && (falling ? delayOutDone : delayInDone)) {
            const bool scaled = intensity[c] || proportional;
            if (falling ? fadeOutComplete : fadeInComplete) {
                // The target is written on every tick from the end of its fade to the advance.
                if (owner[c] == me)
                    values[c] = (scaled && !fadeOutRun) ? int32_t(roundHalfEven(target[c] * factor)) : target[c];
            } else {
                const float next = falling ? level[c] - down[c] : level[c] + std::fabs(up[c]);
                if (!(next > -1 && next < 256)) {
                    computeStepFades(false); // out of range: not written, the changes worked out again
                } else {
                    if (owner[c] == me) {
                        const int32_t whole = int32_t(std::trunc(next));
                        if (!fadeOutRun)
                            values[c] = scaled ? int32_t(roundHalfEven(whole * factor)) : whole;
                        else if (scaled || marked[c])
                            values[c] = whole; // a fade-out writes what it captured, unscaled
                    }
                    level[c] = next;
                }
            }
        }
        offerBlindLevel(c);
    }
}

void Playback::offerBlindLevel(int channel)
{
    if (blindMode == 0 && std::as_const(myChannels)[size_t(channel)])
        m_manager.commands().setBlindVal(channel, int(roundHalfEven(std::as_const(myChannelLevels)[size_t(channel)])), loadTime);
}

// Fine pan and tilt follow the fractional part of the coarse level. Each fine channel answers for its
// own hold and hand edit.
void Playback::fadeFineChannels()
{
    ShowModel &s = m_show;
    const int me = myPlaybackNumber;
    auto follow = [&](int coarse, int fine) {
        if (!coarse || s.channelSpotlight[size_t(fine)] || s.channelOwner[size_t(coarse)] != me ||
            s.channelEdited[size_t(fine)])
            return;
        s.channelOwner[size_t(fine)] = int16_t(me);
        m_reach.channelWritten(size_t(fine)); // owned now: a step change walks it, whatever the frame index says
        const int v = int(roundHalfEven(double(std::as_const(myChannelLevels)[size_t(coarse)]) * 255)) % 255;
        if (v > 0) {
            s.channelValues[size_t(fine)] = v;
            myChannelLevels[size_t(fine)] = float(v);
        }
    };
    for (const PlaybackFrameIndex::FineFixture &f : m_manager.frameIndex().fineFixtures()) {
        follow(f.pan, f.panFine);
        follow(f.tilt, f.tiltFine);
    }
}
