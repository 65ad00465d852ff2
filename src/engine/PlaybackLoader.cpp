// Reading a sequence file into the step memory, refreshing from it, and writing memory back.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/Playback.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackTempo.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "core/NumberText.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Loads, refreshes and saves the sequence of one playback, and owns the sizing of its step memory.
// The state itself lives in m_playback, with ownership and tempo questions handed to its helpers.
// A load reads the file, reserves memory and only then applies levels, flags and timing. Every
// resize ends in sizeStepMemory, which throws on failure; reserveStepMemory turns that into a
// false result with a reason. Row 0 and channel 0 exist in the arrays, so that steps and channels
// can be indexed from 1.
constexpr int Slots = SequenceFile::Slots;

// Written with seven significant digits, so 2.1f is saved as 2.1 without the digits that widening
// to double would add.
QString singleText(float value)
{
    return QString::number(double(value), 'g', 7);
}

// A stored time in seconds as the run can count it. A damaged file may hold any bit pattern there:
// what is no number becomes 0 (a fade of no time), and a time beyond the longest the run can turn
// into whole ticks (10^9 at the fastest, 1 ms clock) is held at that limit.
float storedTime(double seconds)
{
    constexpr double Longest = 1e6;
    // Must stand before the clamp, which cannot hold a NaN. It turns both infinities into 0 as
    // well, so only finite times such as 5000000 end at the limit.
    if (!std::isfinite(seconds))
        return 0;
    return float(std::clamp(seconds, -Longest, Longest));
}

// Case-sensitive prefix test, so functions such as "pan fine" or "tilt fine" go with the movement
// channels when a save is split by mode.
bool isPanOrTilt(const QString &function)
{
    return function.startsWith(QLatin1String("pan")) || function.startsWith(QLatin1String("tilt"));
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(Paths::resolve(a)), y(Paths::resolve(b));
    // Two missing files both have an empty canonical path and would look identical, hence the
    // exists tests.
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

// A sequence made on a larger show keeps the universes this show has no room for when it is written
// back over its own file: memory never held them, so they come from the file as it stands.
void keepUniversesBeyondShow(SequenceFile &fresh, const QString &path, const QString &loadedFrom)
{
    // Only a save over the sequence's own file keeps the surplus universes; a copy under another
    // name gets just the universes of this show.
    if (!sameFile(path, loadedFrom))
        return;
    SequenceFile stored;
    if (!SequenceFile::read(Paths::resolve(path), stored, nullptr) || stored.universeCount <= fresh.universeCount)
        return;
    const size_t steps = size_t(std::max<int>(fresh.stepCount, 0));
    for (size_t u = fresh.blocks.size(); u < stored.blocks.size(); ++u) {
        SequenceFile::UniverseBlock block = std::move(stored.blocks[u]);
        // Fits each block taken over to the steps being written. If the sequence grew from 10 to
        // 12 steps, steps 11 and 12 get level 0, extra value 0.5 and an empty name.
        block.levels.resize(steps * Slots, 0);
        block.extraValues.resize(steps, 0.5f);
        block.sceneNames.resize(steps);
        fresh.blocks.push_back(std::move(block));
    }
    fresh.universeCount = stored.universeCount;
    for (SequenceFile::UniverseBlock &block : fresh.blocks)
        block.flag.universes = stored.universeCount;
}

} // namespace

// Used when the stored file is to be updated in place: channels this playback owns keep their
// fresh levels, and the rest get back levels and marks from the file. Without it they would be
// written as the blanks toSequenceFile leaves for channels it skips.
void PlaybackLoader::keepLevelsNotOwned(SequenceFile &fresh, const SequenceFile &stored,
                                  const std::vector<int16_t> &owners) const
{
    const int steps = std::min<int>(fresh.stepCount, stored.stepCount);
    const size_t blocks = std::min(fresh.blocks.size(), stored.blocks.size());
    for (size_t u = 0; u < blocks; ++u) {
        SequenceFile::UniverseBlock &to = fresh.blocks[u];
        const SequenceFile::UniverseBlock &from = stored.blocks[u];
        for (int k = 0; k < Slots; ++k) {
            // Blocks and slots count from 0, channels from 1: block 1, slot 9 is channel 522 with
            // 512 slots to a universe.
            const size_t c = u * Slots + size_t(k) + 1;
            if (c < owners.size() && c <= size_t(m_playback.m_show.channelCount) && owners[c] == m_playback.myPlaybackNumber)
                continue;
            for (int j = 1; j <= steps; ++j)
                to.stepLevels(j)[k] = from.stepLevels(j)[k];
            to.flag.marks[size_t(k)] = from.flag.marks[size_t(k)];
        }
    }
}

// Index 0 stays 0 and is never asked for, so a channel number serves as index. Loading and
// refreshing skip channels whose flag is 0.
std::vector<uint8_t> PlaybackLoader::patchedChannels() const
{
    std::vector<uint8_t> patched(size_t(m_playback.m_show.channelCount) + 1, 0);
    const QString none = QStringLiteral("none");
    for (int c = 1; c <= m_playback.m_show.channelCount; ++c)
        patched[size_t(c)] = m_playback.m_show.channelFunction[size_t(c)] != none;
    return patched;
}

void PlaybackLoader::reportLoadFailure(const QString &text) const
{
    m_playback.m_manager.reportFailure(text);
}

// The universe blocks of the file that the show has room for; the operator hears of the others.
int PlaybackLoader::blocksThatFit(const SequenceFile &file) const
{
    // A show of 512 channels has room for 1 block; a file of 3 universes then yields 1 and a
    // request for 2 more. The result is also the loop limit that keeps channel numbers inside the
    // show's arrays.
    const int fit = std::min(file.universeCount, m_playback.m_show.channelCount / Slots);
    if (fit < file.universeCount)
        reportLoadFailure(QStringLiteral("This Sequence cannot be played back. Please add ") +
                          QString::number(file.universeCount - fit) + QStringLiteral(" Universes"));
    return fit;
}

// Entry point of a load. All checks that can fail come first; after them the name is taken and
// applySequence does the work. A file that cannot be read as a sequence is reported and the
// previous one stays loaded.
void PlaybackLoader::loadSeqenceIntoMemory(const QString &fileNameSeq, int crossFade)
{
    const QString path = Paths::resolve(fileNameSeq);
    // Run only on paths that accept the new name. The current playback is set here because
    // applySequence later sets motion fade for m_show.currentPlayback.
    auto beginLoad = [&] {
        m_playback.m_show.setCurrentPlayback(int16_t(m_playback.myPlaybackNumber));
        m_playback.iAmLivePlayback = m_playback.alteredPlayback = m_playback.stopAndClearAfterFadeOut = false;
        m_playback.livePlaybackName.clear();
    };

    const QFileInfo info(path);
    if (!info.exists()) {
        beginLoad();
        m_playback.theSequenceFilename = fileNameSeq;
        // A file gone from its folder is told; a folder that is not there ends the load quietly.
        if (info.dir().exists())
            reportLoadFailure(QStringLiteral(" The sequence button file named ") + fileNameSeq +
                              QStringLiteral(" has been renamed, deleted, or moved. Please redo Multi Button to "
                                             "fix this issue."));
        return;
    }

    // Everything is read and checked before the playback changes, so a file that is not a sequence
    // leaves it exactly as it was.
    SequenceFile file;
    QString error;
    bool empty = false;
    if (!SequenceFile::read(path, file, &error, &empty)) {
        // An empty file is accepted without a message: the name changes, the step memory does not.
        if (empty) {
            beginLoad();
            m_playback.theSequenceFilename = fileNameSeq;
        } else {
            reportLoadFailure(QStringLiteral("Sequence Not Recognized ") + error);
        }
        return;
    }

    // The step memory is the one thing a good file can still lack: made before anything changes.
    if (!reserveStepMemory(file.stepCount + 1, &error)) {
        reportLoadFailure(QStringLiteral("Sequence Not Recognized ") + error);
        return;
    }
    // Taken before the name changes, since it decides whether applySequence clears the old levels.
    // It is a comparison of the text, not of resolved paths.
    const bool sameFile = m_playback.theSequenceFilename == fileNameSeq;
    beginLoad();
    m_playback.theSequenceFilename = fileNameSeq;
    applySequence(file, crossFade, sameFile);
}

// Expects a file that was fully read and whose steps already fit in memory. Universe blocks are
// applied in order, so for values that each block repeats, such as scene names, the last fitting
// block decides.
void PlaybackLoader::applySequence(const SequenceFile &file, int crossFade, bool sameFile)
{
    m_playback.forgetRun();
    const int steps = file.stepCount;
    // sizeStepMemory adds 5 spare steps, so 5 are taken off to keep the capacity: 25 goes in as 20
    // and comes out as 25.
    if (m_playback.m_levelStride != m_playback.m_show.channelCount + 1)
        sizeStepMemory(std::max(m_playback.stepCapacity - 5, 0));
    m_playback.sequenceUniverses = file.universeCount;
    m_playback.stepCount = steps;
    m_playback.sequenceTargetPlayback = file.targetPlayback;
    // Levels of another sequence must not wait in cells this load does not write.
    if (!sameFile)
        std::fill(m_playback.stepLevels.begin(), m_playback.stepLevels.end(), 0);
    // stepCount already holds the new count, so memory can shrink now. After a sequence of 30
    // steps, one of 10 was first reserved at a capacity of 35; here 11 are wanted and the capacity
    // drops to 16. With no steps the call is skipped, as it would record a first step.
    if (steps > 0)
        reDimForStepCount(m_playback.m_show.channelCount, steps + 1);

    // Needed before applyTimingRecords, which reads the switch to decide whether recorded times
    // take effect.
    m_playback.tempo().setUseSequenceFadetime(file.useSequenceFadeTime != 0);
    m_playback.m_manager.commands().setUseMotionfade(m_playback.m_show.currentPlayback, file.useMotionfade != 0);

    const std::vector<uint8_t> patched = patchedChannels();
    const int blocks = blocksThatFit(file);
    const int lastBlock = blocks - 1;
    for (int m = 0; m < blocks; ++m) {
        applyLevelBlock(file, m, patched);
        applyFlagRecord(file, m, crossFade);
    }
    applyTimingRecords(file);
    if (lastBlock >= 0)
        m_playback.tempo().setTriggerType(SequenceFile::triggerTypeFromText(file.blocks[size_t(lastBlock)].flag.triggerText));

    // Step 0 means that no step of the sequence has been reached.
    m_playback.currentStep = 0;
    m_playback.ownership().takeOverHighPriorityChannels();
    // Derived from the file name just taken over, so the events loaded here belong to the new
    // sequence.
    const QString events = libParsePath::parsePath(m_playback.theSequenceFilename, 7) + QStringLiteral(".UQF");
    m_playback.editing().loadSequenceEvents(m_playback, events);
    m_playback.hooks().presetLibrary->loadPresetEvents(m_playback, events);
    m_playback.editing().matchGrandBlackoutOnLoad(m_playback, m_playback.hooks().mainDesk->grandBlackoutState());
    m_playback.loadTime = m_playback.m_manager.secondsSinceMidnight();
    m_playback.tell(Playback::NewsSequenceData);
    m_playback.tell(Playback::NewsState);
}

// Writes one universe into the level matrix. A non-zero level claims the channel if ownership
// allows it; a zero is stored for a channel already owned and also for one that is not, so patched
// channels never keep a stale level unless taking them was refused.
void PlaybackLoader::applyLevelBlock(const SequenceFile &file, int block, const std::vector<uint8_t> &patched)
{
    const SequenceFile::UniverseBlock &b = file.blocks[size_t(block)];
    const int me = m_playback.myPlaybackNumber;
    const int base = block * Slots;
    int16_t *owner = m_playback.m_show.channelOwner.data();
    for (int j = 1; j <= file.stepCount; ++j) {
        const uint8_t *levels = b.stepLevels(j);
        // Each row is m_levelStride cells long with cell 0 unused. At a stride of 513, channel 7
        // of step 3 lies at 3 * 513 + 7 = 1546.
        int32_t *cells = m_playback.stepLevels.data() + size_t(j) * size_t(m_playback.m_levelStride);
        for (int v = 1; v <= Slots; ++v) {
            const int c = base + v;
            if (!patched[size_t(c)])
                continue;
            const int level = levels[v - 1];
            if (level != 0 || owner[c] == me) {
                if (!m_playback.ownership().mayTake(c))
                    continue;
                owner[c] = int16_t(me);
                m_playback.myChannels[size_t(c)] = 1;
                // The edit mark goes only when the file brings a real level; a zero on an owned
                // channel leaves it.
                if (level != 0)
                    m_playback.m_show.channelEdited[size_t(c)] = 0;
                cells[c] = level;
            } else {
                cells[c] = 0;
            }
        }
        // Stored per step, so each universe overwrites the one before. The comparison also sends
        // NaN to 0.5, not just zero and negative values.
        const float extra = b.extraValues[size_t(j - 1)];
        m_playback.stepSceneName[size_t(j)] = b.sceneNames[size_t(j - 1)];
        m_playback.stepSpareValue[size_t(j)] = extra > 0 ? extra : 0.5f;
    }
}

// Follows applyLevelBlock for the same universe. The marks claim channels that belong to the
// sequence although all their steps are 0; their cells were already set to 0 there if they are
// patched.
void PlaybackLoader::applyFlagRecord(const SequenceFile &file, int block, int crossFade)
{
    const SequenceFile::FlagRecord &flag = file.blocks[size_t(block)].flag;
    if (flag.marker == -1) {
        for (int v = 1; v <= Slots; ++v) {
            const int c = block * Slots + v;
            if (flag.marks[size_t(v - 1)] == 255 && m_playback.ownership().priorityAllows(c)) {
                m_playback.m_show.channelOwner[size_t(c)] = int16_t(m_playback.myPlaybackNumber);
                m_playback.myChannels[size_t(c)] = 1;
            }
        }
    }
    // 0 takes the setting and times from the file, 1 forces the fade on with the times already in
    // memory, anything else changes nothing. Index 0 of the step fades carries the fade into the
    // sequence.
    if (crossFade == 0) {
        m_playback.fadeFromCurrentScene = flag.fadeFromCurrent != 0;
        if (m_playback.fadeFromCurrentScene) {
            m_playback.fadeFromCurrentFadeUpTime = storedTime(flag.fadeUpTime);
            m_playback.fadeFromCurrentFadeDownTime = storedTime(NumberText::leadingNumber(flag.fadeDownText.trimmed()));
            m_playback.stepFadeUp[0] = m_playback.fadeFromCurrentFadeUpTime;
            m_playback.stepFadeDown[0] = m_playback.fadeFromCurrentFadeDownTime;
            m_playback.overRideCrossFadeTimes = false;
        }
    } else if (crossFade == 1) {
        m_playback.fadeFromCurrentScene = true;
    }
}

// A marked record either drives the run or waits for the next save, depending on
// useSequenceFadeTime. An unmarked one leaves the step's times as they are, but its old command
// text and kept flag are cleared like the others.
void PlaybackLoader::applyTimingRecords(const SequenceFile &file)
{
    for (int o = 1; o <= file.stepCount; ++o) {
        const SequenceFile::TimingRecord &t = file.timing[size_t(o - 1)];
        const size_t j = size_t(o);
        m_playback.stepCommandText[j].clear();
        m_playback.stepTimingKept[j] = 0;
        if (t.marked && m_playback.useSequenceFadeTime) {
            const StepTimes times{storedTime(t.fadeUp),    storedTime(t.fadeDown), storedTime(t.delayUp),
                                  storedTime(t.delayDown), storedTime(t.follow),   t.nextStep};
            // Two copies are set: the plain one is in effect and may be changed during a run, the
            // stored one is what toSequenceFile writes.
            m_playback.stepFadeUp[j] = m_playback.stepFadeUpStored[j] = times.fadeUp;
            m_playback.stepFadeDown[j] = m_playback.stepFadeDownStored[j] = times.fadeDown;
            m_playback.stepDelayUp[j] = times.delayUp;
            m_playback.stepDelayDown[j] = times.delayDown;
            m_playback.stepFollow[j] = times.follow;
            m_playback.stepNextStep[j] = t.nextStep;
            m_playback.stepWaitForGo[j] = t.waitForGo != 0;
            m_playback.stepCommandText[j] = t.commandText.trimmed();
        } else if (t.marked) {
            // Not used while stored times are off, but kept so that a save does not erase them: the
            // recorded times wait in the stored copies (switching stored times on brings them back;
            // the run leaves delays and follow times alone until then), the rest in the kept fields.
            m_playback.stepFadeUpStored[j] = storedTime(t.fadeUp);
            m_playback.stepFadeDownStored[j] = storedTime(t.fadeDown);
            m_playback.stepDelayUp[j] = storedTime(t.delayUp);
            m_playback.stepDelayDown[j] = storedTime(t.delayDown);
            m_playback.stepFollow[j] = storedTime(t.follow);
            m_playback.stepTimingKept[j] = 1;
            m_playback.keptNextStep[j] = t.nextStep;
            m_playback.keptWaitForGo[j] = t.waitForGo != 0;
            m_playback.keptCommandText[j] = t.commandText.trimmed();
        }
    }
}

// --- refreshing from the file ------------------------------------------------------------------------------


void PlaybackLoader::refreshBlockFromFile(const SequenceFile &file, int block, const std::vector<uint8_t> &patched,
                                    double dimmerFactor)
{
    const SequenceFile::UniverseBlock &b = file.blocks[size_t(block)];
    const int me = m_playback.myPlaybackNumber;
    ShowModel &s = m_playback.m_show;
    auto scaled = [&](int c, double level) {
        const bool scale = s.channelFadeOut[size_t(c)] || m_playback.proportionalLevel;
        // Only channels that follow the faders are scaled. Rounding sends halves to the even side:
        // level 101 at a factor of 0.5 is 50.5 and becomes 50.
        return int32_t(scale ? roundHalfEven(level * dimmerFactor) : roundHalfEven(level));
    };
    const int steps = std::min<int>(file.stepCount, m_playback.stepCapacity);
    for (int step = 1; step <= steps; ++step) {
        const uint8_t *levels = b.stepLevels(step);
        for (int v = 1; v <= Slots; ++v) {
            const int c = block * Slots + v;
            const int level = levels[v - 1];
            // An equal cell is skipped entirely, so its channel keeps a hand edit mark that a
            // differing cell would clear.
            if (!patched[size_t(c)] || level == m_playback.stepLevel(c, step))
                continue;
            if (!(level != 0 || s.channelOwner[size_t(c)] == me) || !m_playback.ownership().mayTake(c))
                continue;
            if (s.channelEdited[size_t(c)] && !m_playback.alteredPlayback)
                continue;
            s.channelEdited[size_t(c)] = 0;
            // True only for the step on show, and only while no running fade is moving the
            // channel; otherwise the new level shows when the step is next used.
            const bool showsNow = step == m_playback.currentStep && !(m_playback.timerStatus && s.channelFades[size_t(c)]);
            if (showsNow && s.channelOwner[size_t(c)] == me) {
                m_playback.myChannelLevels[size_t(c)] = float(level);
                // A blacked-out channel remembers the new level but its output stays as it is.
                if (!s.channelBlackout[size_t(c)])
                    s.channelValues[size_t(c)] = scaled(c, level);
            }
            m_playback.stepLevel(c, step) = level;
            if (showsNow && s.channelOwner[size_t(c)] != me)
                m_playback.myChannelLevels[size_t(c)] = float(level);
        }
    }
    // Must follow the step loop, because it outputs myChannelLevels, which that loop has just
    // updated for the current step.
    for (int v = 1; v <= Slots; ++v) {
        const int c = block * Slots + v;
        if (b.flag.marks[size_t(v - 1)] != 255 || !m_playback.ownership().priorityAllows(c))
            continue;
        s.channelOwner[size_t(c)] = int16_t(me);
        s.channelValues[size_t(c)] = scaled(c, m_playback.myChannelLevels[size_t(c)]);
    }
}

// --- writing memory back ------------------------------------------------------------------------------------

SequenceFile PlaybackLoader::toSequenceFile(int playBackToSaveTo, const QString &autoPlay, int saveMode)
{
    const int universes = m_playback.m_show.channelCount / Slots;
    const int steps = std::min(m_playback.stepCount, m_playback.stepCapacity);
    // Channels not owned are skipped below, so they keep what the blank file starts with.
    SequenceFile file = SequenceFile::blank(steps, universes);
    file.useSequenceFadeTime = m_playback.useSequenceFadeTime ? -1 : 0;
    file.useMotionfade = m_playback.useMotionfade ? -1 : 0;
    file.targetPlayback = playBackToSaveTo == 0 ? QStringLiteral("0") : QString::number(playBackToSaveTo);
    const QString trigger = autoPlay == QLatin1String("1")   ? QStringLiteral("1")
                            : autoPlay == QLatin1String("0") ? QStringLiteral("0")
                                                             : QStringLiteral("2");
    const int me = m_playback.myPlaybackNumber;
    ShowModel &s = m_playback.m_show;
    for (int u = 0; u < universes; ++u) {
        SequenceFile::UniverseBlock &block = file.blocks[size_t(u)];
        for (int j = 1; j <= steps; ++j) {
            uint8_t *levels = block.stepLevels(j);
            for (int k = 1; k <= Slots; ++k) {
                const int c = u * Slots + k;
                if (s.channelOwner[size_t(c)] != me)
                    continue;
                int32_t &level = m_playback.stepLevel(c, j);
                // Checked before the cast to a byte, where 256 would turn into 0 but 257 into 1. A
                // level out of range becomes 0 in memory as well.
                if (level < 0 || level > 255)
                    level = 0;
                const bool movement = isPanOrTilt(s.channelFunction[size_t(c)]);
                // Mode 1 keeps movement channels, mode 2 all but those, and 0 or less keeps
                // everything. A channel left out loses its owner at the first step, which makes
                // the remaining steps pass over it.
                if (saveMode <= 0 || (saveMode == 1 && movement) || (saveMode == 2 && !movement))
                    levels[k - 1] = uint8_t(level);
                else
                    s.channelOwner[size_t(c)] = 0;
            }
            block.extraValues[size_t(j - 1)] = m_playback.stepSpareValue[size_t(j)];
            block.sceneNames[size_t(j - 1)] = m_playback.stepSceneName[size_t(j)];
        }
        SequenceFile::FlagRecord &flag = block.flag;
        // Depends on the loop above: ownership given up there must already show, so that left-out
        // channels are not marked as part of the sequence.
        for (int k = 1; k <= Slots; ++k)
            flag.marks[size_t(k - 1)] = s.channelOwner[size_t(u * Slots + k)] == me ? 255 : 0;
        flag.fadeFromCurrent = m_playback.fadeFromCurrentScene ? -1 : 0;
        flag.fadeUpTime = m_playback.fadeFromCurrentFadeUpTime;
        flag.fadeDownText = singleText(m_playback.fadeFromCurrentFadeDownTime);
        flag.triggerText = trigger;
        flag.universes = universes;
    }
    for (int j = 1; j <= steps; ++j) {
        SequenceFile::TimingRecord &t = file.timing[size_t(j - 1)];
        const size_t i = size_t(j);
        // The recorded fade times: those in effect may be the fade-time slider's or a crossfade's.
        t.fadeUp = m_playback.stepFadeUpStored[i];
        t.fadeDown = m_playback.stepFadeDownStored[i];
        t.delayUp = m_playback.stepDelayUp[i];
        t.delayDown = m_playback.stepDelayDown[i];
        t.follow = m_playback.stepFollow[i];
        // Delays and follow times have one copy and are written directly. Next step, wait and
        // command come from the kept fields if the load set them aside, else from those the run
        // uses.
        const bool kept = m_playback.stepTimingKept[i];
        t.nextStep = kept ? m_playback.keptNextStep[i] : m_playback.stepNextStep[i];
        t.waitForGo = (kept ? m_playback.keptWaitForGo[i] : m_playback.stepWaitForGo[i]) ? -1 : 0;
        t.commandText = kept ? m_playback.keptCommandText[i] : m_playback.stepCommandText[i];
    }
    return file;
}

// Returns false with the old file name still in place when the write fails. The first block
// supplies the trigger, so a show with no whole universe must not get here.
bool PlaybackLoader::writeSequenceFile(const QString &path, int playBackToSaveTo, const QString &autoPlay, int saveMode,
                                 QString *error)
{
    SequenceFile file = toSequenceFile(playBackToSaveTo, autoPlay, saveMode);
    keepUniversesBeyondShow(file, path, m_playback.theSequenceFilename);
    // The playback takes the trigger it saved at once.
    m_playback.tempo().setAutoTrigger(SequenceFile::triggerTypeFromText(file.blocks.front().flag.triggerText), false);
    if (!file.write(path, error))
        return false;
    m_playback.theSequenceFilename = path;
    return true;
}

void PlaybackLoader::saveUseSequenceFadetime()
{
    const QString path = Paths::resolve(m_playback.theSequenceFilename);
    if (m_playback.theSequenceFilename.isEmpty() || !QFileInfo::exists(path))
        return;
    // Levels and flags from memory, untouched: the range check belongs to a full save.
    const std::vector<int32_t> levels = m_playback.stepLevels;
    // values() gives a plain copy to hold while toSequenceFile works on the show itself; the same
    // snapshot later tells keepLevelsNotOwned who owned what.
    const std::vector<int16_t> owners = m_playback.m_show.channelOwner.values();
    SequenceFile fresh = toSequenceFile(m_playback.myPlaybackNumber, m_playback.tempo().triggerText(), 0);
    m_playback.stepLevels = levels;
    std::copy(owners.begin(), owners.end(), m_playback.m_show.channelOwner.begin());
    // Widens the fresh file to the stored universe count first. In a show of 1 universe and a file
    // of 3 the counts would otherwise differ, and the in-place update below would not be chosen.
    keepUniversesBeyondShow(fresh, m_playback.theSequenceFilename, m_playback.theSequenceFilename);

    QString error;
    SequenceFile stored;
    if (SequenceFile::read(path, stored, &error) && stored.stepCount == fresh.stepCount &&
        stored.universeCount == fresh.universeCount) {
        // Same shape: only the level and flag records change; times and commands stay as stored.
        // Memory holds only the channels the playback owns: the others keep what the file holds.
        keepLevelsNotOwned(fresh, stored, owners);
        stored.blocks = std::move(fresh.blocks);
        stored.useSequenceFadeTime = fresh.useSequenceFadeTime;
        stored.useMotionfade = fresh.useMotionfade;
        stored.targetPlayback = fresh.targetPlayback;
        // From here fresh is the stored file with new blocks and switches, so one write serves
        // both cases. If the shapes differ, the file built from memory is written whole, times
        // included.
        fresh = std::move(stored);
    }
    if (!fresh.write(path, &error))
        reportLoadFailure(QStringLiteral("Error saving sequence settings: ") + error);
}

// Rewrites the trigger text alone, leaving levels, times and switches in the file as they are. A
// playback with no file on disk is left alone without a message.
void PlaybackLoader::SaveUseSequenceFadetimeShort()
{
    const QString path = Paths::resolve(m_playback.theSequenceFilename);
    if (m_playback.theSequenceFilename.isEmpty() || !QFileInfo::exists(path))
        return;
    QString error;
    if (!SequenceFile::rewriteTriggerText(path, m_playback.tempo().triggerText(), &error))
        reportLoadFailure(QStringLiteral("ERROR IN SaveUseSequenceFadetimeShort ") + error);
}

// Gives the per-channel arrays one cell per channel plus the unused cell 0. Called from
// sizeStepMemory, so they follow a changed channel count together with the level rows.
void PlaybackLoader::fitChannelArrays()
{
    const size_t size = size_t(m_playback.m_show.channelCount) + 1;
    m_playback.myChannels.resize(size);
    m_playback.myChannelLevels.resize(size);
    m_playback.m_borrowed.levels.resize(size);
    m_playback.channelFadeDownStep.resize(size);
    m_playback.channelFadeUpStep.resize(size);
    m_playback.channelFadeMark.resize(size);
    m_playback.channelBlackoutMark.resize(size);
    m_playback.heldSpotlight.resize(size);
    // The tick's lists of channels never grow inside a frame.
    m_playback.fade().m_activeChannels.reserve(size);
    m_playback.fade().m_tickChannels.reserve(size);
}

// Sizes all per-step arrays and the level matrix for the show's current channel count, and throws
// when that is not possible. Asking for 20 steps gives a capacity of 25 and 26 rows, 0 to 25.
void PlaybackLoader::sizeStepMemory(int steps)
{
    // The run reads up to stepCount + 1, so the memory never drops below what the sequence holds.
    // stepCapacity changes only once every array has its new size: a failed resize leaves a
    // capacity that the arrays still honour.
    const int wanted = std::max(steps, m_playback.stepCount);
    // The largest number formed from it is wanted + 6, the row count, which must still fit an int.
    if (wanted > std::numeric_limits<int>::max() - 6)
        throw std::length_error("Out of memory");
    const int capacity = wanted + 5;
    const size_t count = size_t(capacity) + 1;
    const int stride = m_playback.m_show.channelCount + 1;
    // Divides the limit instead of multiplying the sizes, so the test itself cannot overflow. For
    // 26 rows of 1025 cells the matrix needs 26 * 1025 * 4 = 106600 bytes.
    if (count > m_stepMemoryLimit / sizeof(int32_t) / size_t(stride))
        throw std::length_error(
            QStringLiteral("Out of memory: %1 steps in a show of %2 universes need %3 MiB of step memory, "
                           "more than the %4 MiB a playback may hold")
                .arg(wanted)
                .arg(m_playback.m_show.channelCount / 512)
                .arg(double(count) * double(stride) * sizeof(int32_t) / double(1 << 20), 0, 'f', 0)
                .arg(double(m_stepMemoryLimit) / double(1 << 20), 0, 'f', 0)
                .toStdString());
    // The level matrix is by far the largest: it is made first, so that when the system has no
    // memory for it nothing else has changed either.
    // Of the same shape (a sequence read again into the memory it had) the levels stay where they are.
    const bool sameShape = stride == m_playback.m_levelStride && m_playback.stepLevels.size() == count * size_t(stride);
    std::vector<int32_t> levels = sameShape ? std::vector<int32_t>() : resizedLevels(count, stride);
    for (auto *a : {&m_playback.stepSpareValue, &m_playback.stepFadeUpStored, &m_playback.stepFadeDownStored, &m_playback.stepFadeUp, &m_playback.stepFadeDown, &m_playback.stepDelayUp,
                    &m_playback.stepDelayDown, &m_playback.stepFollow})
        a->resize(count);
    m_playback.stepWaitForGo.resize(count);
    m_playback.stepNextStep.resize(count);
    m_playback.stepSceneName.resize(count);
    m_playback.stepCommandText.resize(count);
    m_playback.stepTimingKept.resize(count);
    m_playback.keptNextStep.resize(count);
    m_playback.keptWaitForGo.resize(count);
    m_playback.keptCommandText.resize(count);
    fitChannelArrays();
    if (!sameShape)
        m_playback.stepLevels = std::move(levels);
    // Stride and matrix change together; a cell address computed with the old stride would land in
    // the wrong step.
    m_playback.m_levelStride = stride;
    m_playback.stepCapacity = capacity;
    m_playback.m_reach.resize(stride - 1, capacity + 1);
}

// Builds the matrix in its new shape and leaves the current one untouched, so the caller can still
// fail without loss. New cells are 0.
std::vector<int32_t> PlaybackLoader::resizedLevels(size_t count, int stride) const
{
    std::vector<int32_t> resized(count * size_t(stride));
    if (m_playback.stepLevels.empty() || m_playback.m_levelStride <= 0)
        return resized;
    // Each level stays at its step and channel number, also when the channel count changed.
    const size_t keepSteps = std::min(count, m_playback.stepLevels.size() / size_t(m_playback.m_levelStride));
    // Rows are copied one at a time since their length may differ. Going from a stride of 513 to
    // 1025, step 3 of channel 10 moves from cell 1549 to 3085.
    const size_t keepChannels = size_t(std::min(stride, m_playback.m_levelStride));
    for (size_t j = 0; j < keepSteps; ++j)
        std::copy_n(std::as_const(m_playback.stepLevels).begin() + ptrdiff_t(j * size_t(m_playback.m_levelStride)), keepChannels,
                    resized.begin() + ptrdiff_t(j * size_t(stride)));
    return resized;
}

// The form of sizeStepMemory that does not pass failures on as exceptions. It returns false and
// fills reason, which must not be null; on success reason is untouched. bad_alloc is caught first
// because it is itself a std::exception and would otherwise lose its own message.
bool PlaybackLoader::reserveStepMemory(int steps, QString *reason)
{
    try {
        sizeStepMemory(std::max(steps, 0));
        return true;
    } catch (const std::bad_alloc &) {
        *reason = QStringLiteral("Out of memory: the system has no room for %1 steps in a show of %2 universes")
                      .arg(steps)
                      .arg(m_playback.m_show.channelCount / 512);
    } catch (const std::exception &e) {
        *reason = QString::fromStdString(e.what());
    }
    return false;
}

// The first argument is ignored: the channel count comes from the show. A failure is reported here
// and not returned, so a caller has to compare stepCount with stepCapacity to notice it.
void PlaybackLoader::reDimForStepCount(int, int steps)
{
    QString reason;
    if (!reserveStepMemory(steps, &reason)) {
        m_playback.m_host.reportFailure(QStringLiteral("error") + reason);
        return;
    }
    // Reached only with memory in place, because recording step 1 needs its row.
    if (m_playback.stepCount == 0)
        m_playback.m_host.recordEmptyFirstStep(m_playback);
}

// Sets the length of the sequence, treating negative counts as 0 and refusing more than 32767.
void PlaybackLoader::setMaxSequenceSteps(int steps)
{
    // The sequence file keeps the step count in 16 bits: a longer sequence could not be saved.
    if (steps > std::numeric_limits<int16_t>::max()) {
        m_playback.m_host.reportFailure(QStringLiteral("error") + QStringLiteral("Overflow"));
        return;
    }
    // The new count is stored before resizing because sizeStepMemory never goes below stepCount;
    // going from 30 steps to 10 would otherwise keep room for 30. If 5000 steps then fail at a
    // capacity of 15, the count is above the capacity and the old one returns.
    const int before = m_playback.stepCount;
    m_playback.stepCount = std::max(steps, 0);
    reDimForStepCount(m_playback.m_show.channelCount, m_playback.stepCount);
    // A count the memory could not be sized for (reported by the resize) is not taken: every
    // reader of the steps trusts stepCount to lie inside the memory.
    if (m_playback.stepCount > m_playback.stepCapacity)
        m_playback.stepCount = before;
}

// After this the next save writes the step's own next step, wait and command instead of the ones
// kept from the file. The upper bound is inclusive, as the arrays hold stepCapacity + 1 entries;
// other steps are ignored.
void PlaybackLoader::dropKeptTiming(int step)
{
    if (step >= 0 && step <= m_playback.stepCapacity)
        m_playback.stepTimingKept[size_t(step)] = 0;
}

// Answers from the file on disk, not from memory, and looks at the first universe only. With
// setStatus the answer is also stored in the playback, but not when the file is missing or
// unreadable: then the setting in memory stays.
bool PlaybackLoader::getFadeStatus(bool setStatus)
{
    const QString name = m_playback.theSequenceFilename.trimmed();
    if (name.isEmpty())
        return false;
    SequenceFile file;
    if (!SequenceFile::read(Paths::resolve(name), file, nullptr) || file.blocks.empty())
        return false; // unreadable or too short: quietly no crossfade
    // -1 is the value toSequenceFile writes for a fade that is on.
    const bool on = file.blocks.front().flag.fadeFromCurrent == -1;
    if (setStatus)
        m_playback.fadeFromCurrentScene = on;
    return on;
}
