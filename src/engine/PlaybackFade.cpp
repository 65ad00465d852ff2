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
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackFade.h"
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

bool PlaybackFade::isScaled(int channel) const
{
    return m_playback.m_show.channelFadeOut[size_t(channel)] || m_playback.proportionalLevel;
}

float PlaybackFade::roundDown(float dblValue) const
{
    if (!std::isfinite(dblValue)) {
        m_playback.m_manager.reportFailure(QStringLiteral("Round Down: ") + QStringLiteral("Overflow"));
        return 0;
    }
    return float(truncateWhole(dblValue));
}

void PlaybackFade::logFadeError(const QString &description)
{
    const QString line = FadeErrorLog::line(m_playback.currentStep, m_playback.theSequenceFilename, description, m_playback.dimmerValue, FadeErrorSource);
    if (line == m_loggedFadeError)
        return;
    m_loggedFadeError = line;
    m_playback.m_host.logFadeError(line);
}

// --- the fades of a transition ------------------------------------------------------------------------------

void PlaybackFade::calculateStepFadeValues()
{
    computeStepFades(true);
}

void PlaybackFade::computeStepFades(bool refreshClasses)
{
    if (m_playback.currentStep < 0 || m_playback.m_retired)
        return;
    const int s = m_playback.currentStep;
    if (s > m_playback.stepCapacity) {
        logFadeError(SubscriptOutOfRange);
        return;
    }
    const int interval = std::max(m_playback.m_manager.HiResTimer1().interval(), 1);
    m_playback.ticksPerSecond = int(roundHalfEven(1000.0 / interval));
    const double perSecond = m_playback.ticksPerSecond;
    const size_t j = size_t(s);
    m_playback.fadeInTicks = ticksFor(m_playback.stepFadeUp[j], perSecond);
    m_playback.fadeOutTicks = ticksFor(m_playback.stepFadeDown[j], perSecond);
    if (m_playback.useSequenceFadeTime) {
        m_playback.delayInTicks = ticksFor(m_playback.stepDelayUp[j], perSecond);
        m_playback.delayOutTicks = ticksFor(m_playback.stepDelayDown[j], perSecond);
        m_playback.followTicks = ticksFor(m_playback.stepFollow[j], perSecond);
    } else {
        m_playback.delayInTicks = m_playback.delayOutTicks = m_playback.followTicks = 0;
    }
    // A fade of no time lasts one second.
    if (m_playback.fadeInTicks == 0)
        m_playback.fadeInTicks = float(perSecond);
    if (m_playback.fadeOutTicks == 0)
        m_playback.fadeOutTicks = float(perSecond);
    if (m_playback.nextStep < 0 || m_playback.nextStep > m_playback.stepCapacity) {
        logFadeError(SubscriptOutOfRange);
        return;
    }

    PlaybackFrameIndex &index = m_playback.m_manager.frameIndex();
    if (refreshClasses)
        index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const uint8_t *fades = m_playback.m_show.channelFades.data();
    const int32_t *from = m_playback.stepRow(s);
    const int32_t *to = m_playback.stepRow(m_playback.nextStep);
    float *up = m_playback.channelFadeUpStep.untracked().data();
    float *down = m_playback.channelFadeDownStep.untracked().data();
    const double inTicks = m_playback.fadeInTicks, outTicks = m_playback.fadeOutTicks;
    planStepChange();
    m_playback.m_reach.forEachBlock([&](int, int first, int last) {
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
    m_playback.m_reach.heldInPlan();
    if (refreshClasses)
        rebuildActiveChannels();
    else
        m_activeStale = true; // the list being walked stays as it is until the next tick
}

// The channels the tick looks at besides the owned ones; the walk also tells the reach which of its
// blocks still hold anything of the playback.
void PlaybackFade::rebuildActiveChannels()
{
    m_activeChannels.clear();
    m_activeStale = false;
    m_tickFresh = false;
    planStepChange();
    const PlaybackReach::Held held = heldArrays();
    m_playback.m_reach.forEachBlock([&](int block, int first, int last) {
        bool holds = false;
        for (int c = first; c <= last; ++c) {
            const float level = held.level[c];
            if (held.up[c] != 0 || held.down[c] != 0 || held.mine[c] || !(level > -1 && level < 256))
                m_activeChannels.push_back(c);
            holds = holds || PlaybackReach::holds(held, c);
        }
        m_playback.m_reach.setHeld(block, holds);
    });
}

void PlaybackFade::planStepChange()
{
    PlaybackFrameIndex &index = m_playback.m_manager.frameIndex();
    const std::vector<int32_t> &owned = index.ownedBy(m_playback.myPlaybackNumber);
    const auto row = [this](int step) { return step >= 0 && step <= m_playback.stepCapacity ? m_playback.stepRow(step) : nullptr; };
    m_playback.m_reach.plan(m_playback.m_show.channelCount, m_playback.currentStep, m_playback.nextStep, row(m_playback.currentStep), row(m_playback.nextStep), heldArrays(), owned,
                 index.ownersGeneration());
}

PlaybackReach::Held PlaybackFade::heldArrays() const
{
    // Read through a const view: the playback's arrays note every non-const access as a write, and a
    // noted write makes the next step change read every channel's hold again.
    const Playback &p = m_playback;
    return {p.myChannels.data(),          p.myChannelLevels.data(),    p.channelFadeUpStep.data(),
            p.channelFadeDownStep.data(), p.m_show.channelOwner.data(), p.myPlaybackNumber};
}

const std::vector<int32_t> &PlaybackFade::channelsToTick()
{
    if (m_activeStale)
        rebuildActiveChannels();
    PlaybackFrameIndex &index = m_playback.m_manager.frameIndex();
    const std::vector<int32_t> &owned = index.ownedBy(m_playback.myPlaybackNumber);
    if (owned.empty())
        return m_activeChannels;
    if (m_tickFresh && m_tickOwnersGeneration == index.ownersGeneration() && m_tickNumber == m_playback.myPlaybackNumber)
        return m_tickChannels;
    m_tickChannels.clear();
    std::set_union(m_activeChannels.begin(), m_activeChannels.end(), owned.begin(), owned.end(),
                   std::back_inserter(m_tickChannels));
    m_tickFresh = true;
    m_tickOwnersGeneration = index.ownersGeneration();
    m_tickNumber = m_playback.myPlaybackNumber;
    return m_tickChannels;
}

// --- one tick of the crossfade --------------------------------------------------------------------------------

void PlaybackFade::fadeMyChannels()
{
    m_playback.dimmer().recomputeDimmerFactor();
    if (m_playback.nextStep < 0 || m_playback.nextStep > m_playback.stepCapacity) {
        logFadeError(SubscriptOutOfRange);
        return;
    }
    const std::vector<int32_t> &channels = channelsToTick();
    fadeChannels(channels, m_playback.m_manager.frameIndex().patched());

    if (m_playback.stopAndClearAfterFadeOut) {
        const double done = shareDone(m_playback.fadeOutProgress, m_playback.fadeOutTicks);
        m_playback.display().m_fadeOutPercent = int(roundHalfEven(done * 100));
        m_playback.display().m_videoAlpha = int(roundHalfEven(m_playback.dimmerFactor * std::fabs(255 - roundHalfEven(done * 255))));
        m_playback.tell(Playback::NewsFadeOutText | Playback::NewsTransparency);
    } else if (m_playback.fadingFromCurrent && m_playback.nextStep == 1) {
        const double done = shareDone(m_playback.fadeInProgress, m_playback.fadeInTicks);
        m_playback.display().m_videoAlpha = int(roundHalfEven(m_playback.dimmerFactor * roundHalfEven(done * 255)));
        m_playback.tell(Playback::NewsTransparency);
    }
    fadeFineChannels();
    m_playback.dimmer().updateColorMixers();
}

void PlaybackFade::fadeChannels(const std::vector<int32_t> &channels, const uint8_t *patched)
{
    ShowModel &s = m_playback.m_show;
    int32_t *values = s.channelValues.data();
    const int16_t *owner = s.channelOwner.data();
    const uint8_t *held = s.channelSpotlight.data();
    const uint8_t *edited = s.channelEdited.data();
    const uint8_t *fades = s.channelFades.data();
    const uint8_t *intensity = s.channelFadeOut.data();
    const uint8_t *marked = m_playback.channelFadeMark.data();
    // Its own levels change only where the playback holds something (blocks the reach walks anyway)
    // or on an owned channel holding nothing, whose level stays 0: no note is needed.
    float *level = m_playback.myChannelLevels.untracked().data();
    const float *up = std::as_const(m_playback.channelFadeUpStep).data();
    const float *down = std::as_const(m_playback.channelFadeDownStep).data();
    const int32_t *target = m_playback.stepRow(m_playback.nextStep);
    const int me = m_playback.myPlaybackNumber;
    const double factor = m_playback.dimmerFactor;
    const bool fadeOutRun = m_playback.stopAndClearAfterFadeOut;
    const bool proportional = m_playback.proportionalLevel;
    const bool fadeInComplete = !(m_playback.fadeInTicks > float(m_playback.fadeInProgress));
    const bool fadeOutComplete = !(m_playback.fadeOutTicks > float(m_playback.fadeOutProgress));

    for (const int c : channels) {
        const bool crossfaded =
            patched[c] && !held[c] && !edited[c] && m_playback.useMotionfade && (proportional || fades[c]);
        const bool falling = down[c] > 0;
        if (crossfaded && (falling ? m_playback.delayOutDone : m_playback.delayInDone)) {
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

void PlaybackFade::offerBlindLevel(int channel)
{
    if (m_playback.blindMode == 0 && std::as_const(m_playback.myChannels)[size_t(channel)])
        m_playback.m_manager.commands().setBlindVal(channel, int(roundHalfEven(std::as_const(m_playback.myChannelLevels)[size_t(channel)])), m_playback.loadTime);
}

// Fine pan and tilt follow the fractional part of the coarse level. Each fine channel answers for its
// own hold and hand edit.
void PlaybackFade::fadeFineChannels()
{
    ShowModel &s = m_playback.m_show;
    const int me = m_playback.myPlaybackNumber;
    auto follow = [&](int coarse, int fine) {
        if (!coarse || s.channelSpotlight[size_t(fine)] || s.channelOwner[size_t(coarse)] != me ||
            s.channelEdited[size_t(fine)])
            return;
        s.channelOwner[size_t(fine)] = int16_t(me);
        m_playback.m_reach.channelWritten(size_t(fine)); // owned now: a step change walks it, whatever the frame index says
        const int v = int(roundHalfEven(double(std::as_const(m_playback.myChannelLevels)[size_t(coarse)]) * 255)) % 255;
        if (v > 0) {
            s.channelValues[size_t(fine)] = v;
            m_playback.myChannelLevels[size_t(fine)] = float(v);
        }
    };
    for (const PlaybackFrameIndex::FineFixture &f : m_playback.m_manager.frameIndex().fineFixtures()) {
        follow(f.pan, f.panFine);
        follow(f.tilt, f.tiltFine);
    }
}
