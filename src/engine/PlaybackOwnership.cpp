// The rules by which a playback takes, keeps and gives back channels.
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/SequenceFile.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackManager.h"
#include <algorithm>

// Decides which playback drives each channel by reading and writing the show's shared per-channel
// arrays: channelOwner holds a playback number or 0 for nobody, channelSpotlight a hold,
// channelBlackout a playback blackout. A refresh claims channels either from the steps in memory
// or, for an unaltered sequence with a file, by reading that file again through the loader.
// releaseChannels gives the claims back and resets the live and blind state. Channels and fixtures
// count from 1, and the two permission tests index the arrays directly, so their callers must pass
// a channel inside the show.
bool PlaybackOwnership::priorityAllows(int channel) const
{
    const int owner = m_playback.m_show.channelOwner[size_t(channel)];
    // Nobody and this playback need no question; a tie goes to the taker.
    if (owner == 0 || owner == m_playback.myPlaybackNumber)
        return true;
    return m_playback.playbackPriority >= m_playback.m_manager.queries().reportPlayBackPriority(owner);
}

// The hold is tested before priority, so even a playback at priority 10 is refused a held channel,
// and so is the playback that already owns it.
bool PlaybackOwnership::mayTake(int channel) const
{
    // A hold from solo or strobe protects the channel; a hold from a playback blackout does not.
    const bool held = m_playback.m_show.channelSpotlight[size_t(channel)] && !m_playback.m_show.channelBlackout[size_t(channel)];
    return !held && priorityAllows(channel);
}

// Acts at priority 10 exactly; any other priority leaves the owners alone. Only channelOwner
// changes here, not myChannels or the channel values.
void PlaybackOwnership::takeOverHighPriorityChannels()
{
    if (m_playback.playbackPriority != 10)
        return;
    ShowModel &s = m_playback.m_show;
    const int me = m_playback.myPlaybackNumber;
    for (int f = 1; f <= s.fixtureCount && size_t(f) < s.fixtureStartChannel.size(); ++f) {
        const int type = s.fixtureProfileIndex[size_t(f)];
        if (type < 0 || size_t(type) >= s.fixtureProfiles.size() || !s.fixtureProfiles[size_t(type)])
            continue;
        const int n = s.fixtureProfiles[size_t(type)]->ChannelsUsed;
        const int first = s.fixtureStartChannel[size_t(f)];
        if (n <= 0 || first < 1)
            continue;
        // The end is cut to the show's channels while n stays the profile's full count, so a
        // fixture running past the end is still measured against its whole size.
        const int last = std::min(first + n - 1, s.channelCount);
        // Whole-number arithmetic keeps the limit exact: of 20 channels, 7 owned give 700 against
        // 700 and nothing happens, while 8 give 800 and the other 12 follow, whoever owned them.
        int mine = 0;
        for (int c = first; c <= last; ++c)
            mine += s.channelOwner[size_t(c)] == me;
        // More than 35 % of the fixture (exactly 35 % is not enough) brings the whole fixture.
        if (mine * 100 > n * 35)
            for (int c = first; c <= last; ++c)
                s.channelOwner[size_t(c)] = int16_t(me);
    }
}

// Clears the edited mark and nothing else: the channels stay owned, and those whose function is
// "none" keep their mark.
void PlaybackOwnership::releaseMyLoneChannels()
{
    ShowModel &s = m_playback.m_show;
    const QString none = QStringLiteral("none");
    for (int c = 1; c <= s.channelCount; ++c)
        if (s.channelOwner[size_t(c)] == m_playback.myPlaybackNumber && s.channelEdited[size_t(c)] &&
            s.channelFunction[size_t(c)] != none)
            s.channelEdited[size_t(c)] = 0;
}

// A live or altered playback is refreshed from memory, because the file path would replace its
// step count with the one saved on disk.
void PlaybackOwnership::refreshPlaybackChannels()
{
    if (m_playback.iAmLivePlayback || m_playback.alteredPlayback)
        newRefreshPlaybackChannels();
    else
        oldrefreshPlaybackChannels();
}

// Claims channels from the steps in memory. A live or altered playback takes a channel from any
// owner as soon as one step has a level on it; otherwise only free channels are taken. Held
// channels are skipped throughout.
void PlaybackOwnership::newRefreshPlaybackChannels()
{
    ShowModel &s = m_playback.m_show;
    const int me = m_playback.myPlaybackNumber;
    const bool takesAll = m_playback.iAmLivePlayback || m_playback.alteredPlayback;
    auto take = [&](int c) {
        s.channelOwner[size_t(c)] = int16_t(me);
        m_playback.myChannels[size_t(c)] = 1;
    };
    const int steps = std::min(m_playback.stepCount, m_playback.stepCapacity);
    for (int i = 1; i <= steps; ++i) {
        for (int c = 1; c <= s.channelCount; ++c) {
            if (s.channelSpotlight[size_t(c)])
                continue;
            // Only channels that do not fade are written at once, and only on the pass for the
            // current step, so the other steps claim channels without changing the output.
            const bool showsNow = !s.channelFades[size_t(c)] && i == m_playback.currentStep;
            if (m_playback.stepLevel(c, i) >= 1) {
                if (s.channelOwner[size_t(c)] == 0 || takesAll)
                    take(c);
                s.channelEdited[size_t(c)] = 0;
                if (showsNow)
                    s.channelValues[size_t(c)] = int32_t(roundHalfEven(m_playback.myChannelLevels[size_t(c)]));
            }
            // Covers a channel that has a running level but perhaps no level in this step. It must
            // be free even for a live playback, and one taken just above no longer is.
            if (m_playback.myChannelLevels[size_t(c)] > 0 && s.channelOwner[size_t(c)] == 0) {
                take(c);
                s.channelEdited[size_t(c)] = 0;
                if (showsNow)
                    s.channelValues[size_t(c)] = int32_t(roundHalfEven(m_playback.myChannelLevels[size_t(c)]));
            }
        }
    }
}

void PlaybackOwnership::setBlindMode(int themode)
{
    m_playback.blindMode = themode;
    m_playback.tell(Playback::NewsState);
}

void PlaybackOwnership::releaseChannels()
{
    const int me = m_playback.myPlaybackNumber;
    ShowModel &s = m_playback.m_show;
    // The show may have been resized since these arrays were sized (a playback closed by the resize).
    const int channels = std::min(s.channelCount, int(m_playback.myChannels.size()) - 1);
    for (int c = 1; c <= s.channelCount; ++c) {
        const size_t i = size_t(c);
        const bool mine = s.channelOwner[i] == me;
        // A blackout's hold ends, unless the channel was held before the blackout took it.
        if (mine && s.channelSpotlight[i] && s.channelBlackout[i] && !(c <= channels && m_playback.heldSpotlight[i]))
            s.channelSpotlight[i] = 0;
        // This follows the blackout test above, so a channel whose hold has just ended is released
        // in the same pass. Pan and tilt rest at 128, the middle of 0 .. 255, so that a head does
        // not swing to its end stop; other functions go to 0.
        if (mine && !s.channelSpotlight[i]) {
            s.channelOwner[i] = 0;
            const QString &function = s.channelFunction[i];
            s.channelValues[i] = (function == QLatin1String("pan") || function == QLatin1String("tilt")) ? 128 : 0;
            s.blindChannelValues[i] = 0;
            s.channelAux[i] = 0;
        }
        // A channel still owned and held stays marked in myChannels; the rest are unmarked,
        // including those that belong to others.
        if (c <= channels && !(mine && s.channelSpotlight[i]))
            m_playback.myChannels[i] = 0;
    }
    m_playback.blindMode = 0;
    m_playback.iAmLivePlayback = false;
    m_playback.alteredPlayback = false;
    m_playback.livePlaybackName.clear();
    m_playback.originalHeading = QStringLiteral("Playback : ") + QString::number(me);
    m_playback.m_host.frameIndex().invalidate();
    m_playback.tell(Playback::NewsState);
}

// Reads the sequence file again and refreshes from it. A playback that is fading out to be cleared
// is left alone, so it does not claim channels again.
void PlaybackOwnership::oldrefreshPlaybackChannels()
{
    if (m_playback.stopAndClearAfterFadeOut)
        return;
    const QString path = Paths::resolve(m_playback.theSequenceFilename);
    if (m_playback.theSequenceFilename.isEmpty() || !QFileInfo::exists(path)) {
        newRefreshPlaybackChannels();
        return;
    }
    SequenceFile file;
    QString error;
    bool empty = false;
    if (!SequenceFile::read(path, file, &error, &empty)) {
        // An empty file ends the refresh silently; other read errors are reported. Either way the
        // playback's step count has not been touched yet.
        if (!empty)
            m_playback.loader().reportLoadFailure(QStringLiteral("Sequence Not Recognized ") + error);
        return;
    }
    // Memory is reserved for one step more than the file has, before its counts are adopted and
    // its blocks are copied in.
    if (!m_playback.loader().reserveStepMemory(file.stepCount + 1, &error)) {
        m_playback.loader().reportLoadFailure(QStringLiteral("Sequence Not Recognized ") + error);
        return;
    }
    m_playback.sequenceUniverses = file.universeCount;
    // A file with no steps leaves the previous count standing.
    if (file.stepCount > 0)
        m_playback.stepCount = file.stepCount;
    // Both masters are percentages and multiply: a grand master at 50 and a playback dimmer at 80
    // give 0.4.
    const double dimmerFactor = (m_playback.hooks().grandMaster->grandMasterPosition() / 100.0) * (m_playback.dimmer().getDimmerValue() / 100.0);
    const std::vector<uint8_t> patched = m_playback.loader().patchedChannels();
    const int blocks = m_playback.loader().blocksThatFit(file);
    for (int m = 0; m < blocks; ++m)
        m_playback.loader().refreshBlockFromFile(file, m, patched, dimmerFactor);
    const QString events = libParsePath::parsePath(m_playback.theSequenceFilename, 7) + QStringLiteral(".UQF");
    m_playback.editing().loadSequenceEvents(m_playback, events);
    m_playback.hooks().presetLibrary->loadPresetEvents(m_playback, events);
    m_playback.loadTime = m_playback.m_manager.secondsSinceMidnight();
    m_playback.editing().matchGrandBlackoutOnLoad(m_playback, m_playback.hooks().mainDesk->grandBlackoutState());
    m_playback.tell(Playback::NewsSequenceData);
}

int PlaybackOwnership::getBlindMode() const
{
    return m_playback.blindMode;
}
