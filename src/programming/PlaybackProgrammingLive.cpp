// What other windows do to a playback's steps without its own commands (live edits, the pan and
// tilt pad), emptying a playback, and the playback's blackout of the fixtures it controls.
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/PlaybackQueryRouter.h"
#include "engine/SoundToMatrixPort.h"
#include "platform/ConsoleClock.h"
#include "programming/PlaybackProgramming.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackStepEdits.h"
#include <algorithm>

namespace
{

constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;

bool inShow(const ShowModel &s, int channel)
{
    return channel >= 1 && channel <= s.channelCount;
}

int stepsInMemory(const Playback &p)
{
    return std::min(p.stepCount, p.stepCapacity);
}

void recordOnSchedule(SchedulerHooks &scheduler, const Playback &p, const QString &event)
{
    if (scheduler.myRecordMode())
        scheduler.recordPlaybackEvent(QStringLiteral("Not Apllicable"), event, p.myPlaybackNumber);
}

} // namespace

// --- live values --------------------------------------------------------------------------------------------

void PlaybackProgramming::adjustChaserValuesInRealTime(Playback &p, int channel, int)
{
    // The output was written first: the level is taken from there, not from the argument.
    if (p.recordPlusLast || !inShow(m_show, channel))
        return;
    const int level = m_show.channelValues[size_t(channel)];
    const int owner = m_show.channelOwner[size_t(channel)];
    if (p.timerStatus) {
        if (owner == p.myPlaybackNumber || owner == 0) {
            for (int s = 1; s <= stepsInMemory(p); ++s)
                p.stepLevel(channel, s) = level;
            p.myChannelLevels[size_t(channel)] = float(level);
        }
    } else {
        p.myChannelLevels[size_t(channel)] = float(level);
    }
    p.stepEdits().markAlteredLive();
    p.displaySequenceData();
}

void PlaybackProgramming::movementMoveSteps(Playback &p, int channel, int increment)
{
    if (!inShow(m_show, channel) || !p.timerStatus)
        return;
    for (int s = 1; s <= stepsInMemory(p); ++s) {
        const int moved = std::clamp(p.stepLevel(channel, s) + increment, 0, 255);
        p.stepLevel(channel, s) = moved;
        if (s == p.currentStep)
            p.myChannelLevels[size_t(channel)] = float(moved);
    }
}

void PlaybackProgramming::movementRefade(Playback &p)
{
    // The running step fades again from here toward its moved levels.
    p.fadeInProgress = p.fadeOutProgress = 0;
    p.fade().calculateStepFadeValues();
    p.stepEdits().markAlteredLive();
    // Nothing more to show: the step grid shows names and times, which a move leaves as they were,
    // and a held nudge comes here on every tick.
}

void PlaybackProgramming::clearLoadedSequence(Playback &p)
{
    for (int s = 1; s <= stepsInMemory(p); ++s) {
        // A channel held in spotlight keeps its levels: the hold expects them back.
        for (int c = 1; c <= m_show.channelCount && c < p.levelStride(); ++c)
            if (!m_show.channelSpotlight[size_t(c)])
                p.stepLevel(c, s) = 0;
        const size_t j = size_t(s);
        p.stepSpareValue[j] = p.stepFadeUp[j] = p.stepFadeDown[j] = 0;
        // The recorded copies go too: a save writes them, and the next sequence built here must not
        // carry this one's times.
        p.stepFadeUpStored[j] = p.stepFadeDownStored[j] = 0;
        p.stepDelayDown[j] = p.stepDelayUp[j] = p.stepFollow[j] = 0;
        p.stepNextStep[j] = 0;
        p.stepSceneName[j].clear();
        p.stepCommandText[j].clear();
        p.stepWaitForGo[j] = 0;
        p.stepTimingKept[j] = 0;
    }
    p.fadingFromCurrent = false; // no borrowed step is given back any more
    p.notBlackedOut = true;
    MainDeskHooks &desk = *m_host.hooks().mainDesk;
    for (int box = 2; box <= 4; ++box)
        desk.setMainDeskTimeText(box, QStringLiteral("0"));
    p.appendingStep = false;
    p.recordPlusLast = false;
    // A cleared playback draws no sound on any matrix any more.
    m_host.hooks().soundToMatrix->clearSoundToMatrix(p.myPlaybackNumber);
    PlaybackEditing::clearLoadedSequence(p); // no steps, no file, priority 5, the grid emptied
    p.loadTime = m_clock.secondsSinceMidnight();
    p.alteredPlayback = false;
    p.iAmLivePlayback = false;
}

// --- the blackout -----------------------------------------------------------------------------------------------

void PlaybackProgramming::blackOutMyControlledShutters(Playback &p, bool forceStartState, bool theBlackoutState,
                                                       int byPassValues, int bypassSwitch)
{
    if (!bypassSwitch) {
        switchBlackout(p, forceStartState, theBlackoutState);
        // The row names what was done: the scheduler replays "Blackout Playback" as a blackout.
        recordOnSchedule(*m_host.hooks().scheduler, p,
                         p.notBlackedOut ? QStringLiteral("Restore Blackout")
                                         : QStringLiteral("Blackout Playback"));
    }
    applyBlackout(p, byPassValues != 0);
}

void PlaybackProgramming::matchGrandBlackoutOnLoad(Playback &p, bool grandBlackout)
{
    switchBlackout(p, true, grandBlackout);
    applyBlackout(p, false);
}

// Forced: theBlackoutState true ends blacked out, false restored. Otherwise a toggle.
void PlaybackProgramming::switchBlackout(Playback &p, bool forceStartState, bool theBlackoutState)
{
    if (forceStartState)
        p.notBlackedOut = theBlackoutState;
    if (!p.notBlackedOut) {
        p.blackOutButtonColour = Black;
        p.notBlackedOut = true;
    } else {
        p.blackOutButtonColour = White;
        p.notBlackedOut = false;
    }
}

void PlaybackProgramming::applyBlackout(Playback &p, bool byPassValues)
{
    for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixtureShutterChannel.size(); ++f) {
        if (!p.notBlackedOut)
            blackOutFixture(p, f);
        else
            restoreFixture(p, f, byPassValues);
    }
    emit p.stateChanged();
}

// Pan, tilt and strobe keep running in a blackout of a fixture without a shutter: the fixture only
// goes dark.
bool PlaybackProgramming::keepsLevelInBlackout(int fixture, int channel) const
{
    const size_t f = size_t(fixture);
    if (channel == m_show.fixturePanChannel[f] || channel == m_show.fixtureTiltChannel[f] ||
        channel == m_show.fixturePanFineChannel[f] || channel == m_show.fixtureTiltFineChannel[f])
        return true;
    const QString &function = m_show.channelFunction[size_t(channel)];
    return function.compare(QLatin1String("strobe intensity"), Qt::CaseInsensitive) == 0 ||
           function.compare(QLatin1String("strobe rate"), Qt::CaseInsensitive) == 0;
}

namespace
{

// The fixture's channels: its shutter alone when it has one, else all of its type's channels.
// Nothing for a fixture whose shutter is marked negative or lies outside the show.
std::pair<int, int> controlledChannels(const ShowModel &s, int fixture)
{
    const size_t f = size_t(fixture);
    const int shutter = s.fixtureShutterChannel[f];
    if (shutter != 0)
        return inShow(s, shutter) ? std::pair{shutter, shutter} : std::pair{1, 0};
    const int type = s.fixtureProfileIndex[f];
    const bool known = type >= 1 && size_t(type) < s.fixtureProfiles.size() && s.fixtureProfiles[size_t(type)];
    const int used = known ? s.fixtureProfiles[size_t(type)]->ChannelsUsed : 0;
    const int first = std::max(int(s.fixtureStartChannel[f]), 1);
    return {first, std::min(int(s.fixtureStartChannel[f]) + used - 1, s.channelCount)};
}

} // namespace

void PlaybackProgramming::blackOutFixture(Playback &p, int fixture)
{
    const bool shutter = m_show.fixtureShutterChannel[size_t(fixture)] != 0;
    const auto [first, last] = controlledChannels(m_show, fixture);
    // The playback's own per-channel arrays follow the show's size at its next sizing.
    for (int c = first; c <= last && c < p.levelStride(); ++c) {
        const size_t i = size_t(c);
        if (m_show.channelOwner[i] != p.myPlaybackNumber)
            continue;
        if (!m_show.channelBlackout[i])
            p.heldSpotlight[i] = m_show.channelSpotlight[i];
        if (!shutter && keepsLevelInBlackout(fixture, c))
            continue;
        // A playback at priority 10 is never darkened; a shutter already held stays as it is.
        if (m_queries.reportPlayBackPriority(m_show.channelOwner[i]) == 10 ||
            (shutter && m_show.channelSpotlight[i]))
            continue;
        m_show.channelSpotlight[i] = 1;
        m_edits.set(c, 0, LiveEdit::letGo());
        p.myChannelLevels[i] = 0;
        m_show.channelBlackout[i] = 1;
    }
}

void PlaybackProgramming::restoreFixture(Playback &p, int fixture, bool byPassValues)
{
    const bool shutter = m_show.fixtureShutterChannel[size_t(fixture)] != 0;
    const auto [first, last] = controlledChannels(m_show, fixture);
    const int step = p.currentStep >= 0 && p.currentStep <= p.stepCapacity ? p.currentStep : 0;
    for (int c = first; c <= last; ++c) {
        const size_t i = size_t(c);
        // The cheap tests first: this runs for every channel of the show at each refresh of a playback.
        if (m_show.channelOwner[i] != p.myPlaybackNumber || !m_show.channelBlackout[i] ||
            (!shutter && keepsLevelInBlackout(fixture, c)))
            continue;
        if (!byPassValues) {
            const int level = p.stepLevel(c, step);
            p.myChannelLevels[i] = float(level);
            m_edits.set(c, level, LiveEdit::levelOnly());
        }
        m_show.channelBlackout[i] = 0;
        m_show.channelSpotlight[i] = p.heldSpotlight[i];
    }
}

bool PlaybackProgramming::returnMyBlackOutStatus(const Playback &p) const
{
    return p.notBlackedOut;
}

void PlaybackProgramming::showMenu(Playback &p)
{
    p.requestRemoteMenu();
}

void PlaybackProgramming::clkSaveChangesToSequence_Click(Playback &p)
{
    showSequenceProperties(p.myPlaybackNumber);
}
