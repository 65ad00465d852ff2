// Reading a sequence file into the step memory, refreshing from it, and writing memory back.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "core/NumberText.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Moves a sequence between its file and a playback's step memory in both directions, and refreshes
// a loaded playback from its file. A load reads the whole file and reserves memory first, then
// applies levels and flags universe by universe, then the timing records, and announces the news
// at the end. Saving goes through toSequenceFile, which also corrects levels and can release
// channels while it builds the file. Channels and steps count from 1, and the show's channelOwner
// decides which channels a save writes for this playback.
constexpr int Slots = SequenceFile::Slots;

// Seven significant digits drop the noise of widening a float: 0.1f gives 0.1 and not
// 0.1000000015. applyFlagRecord reads the text back as a number.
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
    // Tested before the clamp, because std::clamp would hand a NaN through. Infinity also becomes
    // 0 here, while a finite 3000000 is held at 1000000; negative times keep their sign.
    if (!std::isfinite(seconds))
        return 0;
    return float(std::clamp(seconds, -Longest, Longest));
}

// Matches the start of the function name and minds letter case: "pan fine" counts as movement,
// "Pan" does not. toSequenceFile splits channels between save modes 1 and 2 by this answer.
bool isPanOrTilt(const QString &function)
{
    return function.startsWith(QLatin1String("pan")) || function.startsWith(QLatin1String("tilt"));
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(Paths::resolve(a)), y(Paths::resolve(b));
    // canonicalFilePath is empty for a missing file, so without the exists tests two missing files
    // would compare as equal. Links and relative parts are resolved, so two spellings of one path
    // match.
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

// A sequence made on a larger show keeps the universes this show has no room for when it is written
// back over its own file: memory never held them, so they come from the file as it stands.
void keepUniversesBeyondShow(SequenceFile &fresh, const QString &path, const QString &loadedFrom)
{
    if (!sameFile(path, loadedFrom))
        return;
    SequenceFile stored;
    if (!SequenceFile::read(Paths::resolve(path), stored, nullptr) || stored.universeCount <= fresh.universeCount)
        return;
    // With 2 universes in the show and 4 in the file, the blocks at index 2 and 3 are taken over.
    // This has to run before the write, since the write replaces the file they come from.
    const size_t steps = size_t(std::max<int>(fresh.stepCount, 0));
    for (size_t u = fresh.blocks.size(); u < stored.blocks.size(); ++u) {
        SequenceFile::UniverseBlock block = std::move(stored.blocks[u]);
        // The blocks taken over must have as many steps as the sequence being written: surplus
        // steps are cut off, and added ones get level 0, extra value 0.5 and no scene name.
        block.levels.resize(steps * Slots, 0);
        block.extraValues.resize(steps, 0.5f);
        block.sceneNames.resize(steps);
        fresh.blocks.push_back(std::move(block));
    }
    // The universe count stands in the file and again in the flag record of each block, so all of
    // them are raised together.
    fresh.universeCount = stored.universeCount;
    for (SequenceFile::UniverseBlock &block : fresh.blocks)
        block.flag.universes = stored.universeCount;
}

} // namespace

// Fills the gaps of a freshly built file: for each channel this playback does not own, the levels
// and the mark come from the stored file. Only steps and universes present in both are copied. The
// owners are passed in as a snapshot, so the caller decides which moment of ownership counts.
void Playback::keepLevelsNotOwned(SequenceFile &fresh, const SequenceFile &stored,
                                  const std::vector<int16_t> &owners) const
{
    const int steps = std::min<int>(fresh.stepCount, stored.stepCount);
    const size_t blocks = std::min(fresh.blocks.size(), stored.blocks.size());
    for (size_t u = 0; u < blocks; ++u) {
        SequenceFile::UniverseBlock &to = fresh.blocks[u];
        const SequenceFile::UniverseBlock &from = stored.blocks[u];
        for (int k = 0; k < Slots; ++k) {
            // Slot k counts from 0 and channels from 1: with 512 slots, slot 0 of the second block
            // is channel 513.
            const size_t c = u * Slots + size_t(k) + 1;
            if (c < owners.size() && c <= size_t(m_show.channelCount) && owners[c] == myPlaybackNumber)
                continue;
            for (int j = 1; j <= steps; ++j)
                to.stepLevels(j)[k] = from.stepLevels(j)[k];
            to.flag.marks[size_t(k)] = from.flag.marks[size_t(k)];
        }
    }
}

// One flag per channel, 1 where the function is anything but "none". Index 0 is unused so that
// channel numbers index directly. The strings are compared once here, and the loops over steps and
// channels then test a byte.
std::vector<uint8_t> Playback::patchedChannels() const
{
    std::vector<uint8_t> patched(size_t(m_show.channelCount) + 1, 0);
    const QString none = QStringLiteral("none");
    for (int c = 1; c <= m_show.channelCount; ++c)
        patched[size_t(c)] = m_show.channelFunction[size_t(c)] != none;
    return patched;
}

void Playback::reportLoadFailure(const QString &text) const
{
    m_manager.reportFailure(text);
}

// The universe blocks of the file that the show has room for; the operator hears of the others.
int Playback::blocksThatFit(const SequenceFile &file) const
{
    // Integer division counts whole universes only. A file of 4 universes in a show of 1024
    // channels gives 2, and the message asks for 2 more; the callers carry on with the 2 that fit.
    const int fit = std::min(file.universeCount, m_show.channelCount / Slots);
    if (fit < file.universeCount)
        reportLoadFailure(QStringLiteral("This Sequence cannot be played back. Please add ") +
                          QString::number(file.universeCount - fit) + QStringLiteral(" Universes"));
    return fit;
}

// Loads a sequence by name. A missing or empty file still becomes the playback's file name, while
// an unreadable one is reported and leaves the old name. crossFade goes on to applyFlagRecord: 0
// takes the fade from the current scene out of the file, 1 switches it on, and other values leave
// it alone.
void Playback::loadSeqenceIntoMemory(const QString &fileNameSeq, int crossFade)
{
    const QString path = Paths::resolve(fileNameSeq);
    // Shared by each path that accepts the new name. It also makes this the current playback,
    // which applySequence relies on when it sets motion fade through m_show.currentPlayback.
    auto beginLoad = [&] {
        m_show.setCurrentPlayback(int16_t(myPlaybackNumber));
        iAmLivePlayback = alteredPlayback = stopAndClearAfterFadeOut = false;
        livePlaybackName.clear();
    };

    const QFileInfo info(path);
    if (!info.exists()) {
        beginLoad();
        theSequenceFilename = fileNameSeq;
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
        if (empty) {
            beginLoad();
            theSequenceFilename = fileNameSeq;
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
    // Has to be compared before the name is overwritten below. The names are compared as given,
    // not resolved, so another spelling of the same path counts as a different sequence and clears
    // the old levels.
    const bool sameFile = theSequenceFilename == fileNameSeq;
    beginLoad();
    theSequenceFilename = fileNameSeq;
    applySequence(file, crossFade, sameFile);
}

// Puts an already checked file into effect. The order matters: the row length and step count come
// before the levels, the stored-times switch before the timing records, and the file name, set by
// the caller, before the events path is built from it.
void Playback::applySequence(const SequenceFile &file, int crossFade, bool sameFile)
{
    forgetRun();
    const int steps = file.stepCount;
    // Cells are found at step * stride + channel, so the rows must be channelCount + 1 long before
    // a level is written.
    if (m_levelStride != m_show.channelCount + 1)
        sizeStepMemory(std::max(stepCapacity - 5, 0));
    sequenceUniverses = file.universeCount;
    stepCount = steps;
    sequenceTargetPlayback = file.targetPlayback;
    // Levels of another sequence must not wait in cells this load does not write.
    if (!sameFile)
        std::fill(stepLevels.begin(), stepLevels.end(), 0);
    // One row more than the sequence has steps. An empty sequence skips the resizing.
    if (steps > 0)
        reDimForStepCount(m_show.channelCount, steps + 1);

    if (myPlaybackNumber >= 1 && myPlaybackNumber <= ShowModel::LabelledPlaybacks) {
        const int largest = m_manager.queries().largestStepCount();
        if (largest >= steps)
            hooks().mainDesk->reDimMyVariables(largest);
    }
    // applyTimingRecords chooses between using and merely keeping the recorded times by this
    // switch, so it is set first.
    setUseSequenceFadetime(file.useSequenceFadeTime != 0);
    m_manager.commands().setUseMotionfade(m_show.currentPlayback, file.useMotionfade != 0);

    const std::vector<uint8_t> patched = patchedChannels();
    const int blocks = blocksThatFit(file);
    // The trigger is read from the last block that fits, and with no fitting block the trigger
    // type stays as it was. toSequenceFile writes the same trigger text into each block.
    const int lastBlock = blocks - 1;
    for (int m = 0; m < blocks; ++m) {
        applyLevelBlock(file, m, patched);
        applyFlagRecord(file, m, crossFade);
    }
    applyTimingRecords(file);
    if (lastBlock >= 0)
        setTriggerType(SequenceFile::triggerTypeFromText(file.blocks[size_t(lastBlock)].flag.triggerText));

    // No step has been reached yet; steps count from 1.
    currentStep = 0;
    takeOverHighPriorityChannels();
    const QString events = libParsePath::parsePath(theSequenceFilename, 7) + QStringLiteral(".UQF");
    editing().loadSequenceEvents(*this, events);
    hooks().presetLibrary->loadPresetEvents(*this, events);
    editing().matchGrandBlackoutOnLoad(*this, hooks().mainDesk->grandBlackoutState());
    loadTime = m_manager.secondsSinceMidnight();
    // Told last, when levels, times, ownership and events are all in place for whoever reacts to
    // the news.
    tell(NewsSequenceData);
    tell(NewsState);
}

// Copies one universe into the step rows and claims channels on the way. A channel is claimed at
// its first non-zero level; from then on its zeros are stored as its own levels too.
void Playback::applyLevelBlock(const SequenceFile &file, int block, const std::vector<uint8_t> &patched)
{
    const SequenceFile::UniverseBlock &b = file.blocks[size_t(block)];
    const int me = myPlaybackNumber;
    const int base = block * Slots;
    int16_t *owner = m_show.channelOwner.data();
    for (int j = 1; j <= file.stepCount; ++j) {
        const uint8_t *levels = b.stepLevels(j);
        // Start of the row for step j, indexed directly by channel number. With a stride of 1025,
        // step 2 and channel 5 meet at cell 2 * 1025 + 5 = 2055.
        int32_t *cells = stepLevels.data() + size_t(j) * size_t(m_levelStride);
        for (int v = 1; v <= Slots; ++v) {
            const int c = base + v;
            if (!patched[size_t(c)])
                continue;
            const int level = levels[v - 1];
            if (level != 0 || owner[c] == me) {
                // A refused channel keeps whatever its cell held: 0 after the clearing for a new
                // sequence, the earlier level when the same file is loaded again.
                if (!mayTake(c))
                    continue;
                owner[c] = int16_t(me);
                myChannels[size_t(c)] = 1;
                if (level != 0)
                    m_show.channelEdited[size_t(c)] = 0;
                cells[c] = level;
            } else {
                cells[c] = 0;
            }
        }
        // Extra value and scene name belong to the step, not the universe, so each block
        // overwrites them and the last one applied stays. An extra value of zero, below zero or
        // NaN becomes 0.5.
        const float extra = b.extraValues[size_t(j - 1)];
        stepSceneName[size_t(j)] = b.sceneNames[size_t(j - 1)];
        stepSpareValue[size_t(j)] = extra > 0 ? extra : 0.5f;
    }
}

// Claims the channels the file marks with 255, which also catches those at level 0 in all steps
// that applyLevelBlock had no reason to claim. Then it sets the fade from the current scene as
// crossFade demands.
void Playback::applyFlagRecord(const SequenceFile &file, int block, int crossFade)
{
    const SequenceFile::FlagRecord &flag = file.blocks[size_t(block)].flag;
    if (flag.marker == -1) {
        for (int v = 1; v <= Slots; ++v) {
            const int c = block * Slots + v;
            if (flag.marks[size_t(v - 1)] == 255 && priorityAllows(c)) {
                m_show.channelOwner[size_t(c)] = int16_t(myPlaybackNumber);
                myChannels[size_t(c)] = 1;
            }
        }
    }
    // Runs once per block, so the last block's values remain. Row 0 of the fade times holds the
    // fade from the current scene into the sequence. When the file has that fade off, the earlier
    // times stay untouched.
    if (crossFade == 0) {
        fadeFromCurrentScene = flag.fadeFromCurrent != 0;
        if (fadeFromCurrentScene) {
            fadeFromCurrentFadeUpTime = storedTime(flag.fadeUpTime);
            fadeFromCurrentFadeDownTime = storedTime(NumberText::leadingNumber(flag.fadeDownText.trimmed()));
            stepFadeUp[0] = fadeFromCurrentFadeUpTime;
            stepFadeDown[0] = fadeFromCurrentFadeDownTime;
            overRideCrossFadeTimes = false;
        }
    } else if (crossFade == 1) {
        fadeFromCurrentScene = true;
    }
}

// Each step takes one of three ways: its record is used, is only kept for the next save, or is
// unmarked and leaves the times in memory alone. The command text and the kept flag are reset
// first in all three, so neither survives from an earlier sequence.
void Playback::applyTimingRecords(const SequenceFile &file)
{
    for (int o = 1; o <= file.stepCount; ++o) {
        const SequenceFile::TimingRecord &t = file.timing[size_t(o - 1)];
        const size_t j = size_t(o);
        stepCommandText[j].clear();
        stepTimingKept[j] = 0;
        if (t.marked && useSequenceFadeTime) {
            // Built once so that the step memory and the main desk slot receive the same limited
            // values.
            const StepTimes times{storedTime(t.fadeUp),    storedTime(t.fadeDown), storedTime(t.delayUp),
                                  storedTime(t.delayDown), storedTime(t.follow),   t.nextStep};
            stepFadeUp[j] = stepFadeUpStored[j] = times.fadeUp;
            stepFadeDown[j] = stepFadeDownStored[j] = times.fadeDown;
            stepDelayUp[j] = times.delayUp;
            stepDelayDown[j] = times.delayDown;
            stepFollow[j] = times.follow;
            stepNextStep[j] = t.nextStep;
            stepWaitForGo[j] = t.waitForGo != 0;
            stepCommandText[j] = t.commandText.trimmed();
            if (onMainDesk)
                hooks().mainDesk->setSlotStepTimes(mainDeskSlot, o, times);
        } else if (t.marked) {
            // Not used while stored times are off, but kept so that a save does not erase them: the
            // recorded times wait in the stored copies (switching stored times on brings them back;
            // the run leaves delays and follow times alone until then), the rest in the kept fields.
            stepFadeUpStored[j] = storedTime(t.fadeUp);
            stepFadeDownStored[j] = storedTime(t.fadeDown);
            stepDelayUp[j] = storedTime(t.delayUp);
            stepDelayDown[j] = storedTime(t.delayDown);
            stepFollow[j] = storedTime(t.follow);
            stepTimingKept[j] = 1;
            keptNextStep[j] = t.nextStep;
            keptWaitForGo[j] = t.waitForGo != 0;
            keptCommandText[j] = t.commandText.trimmed();
        }
        // Reads the fade times in effect, which the kept branch does not change, so it comes after
        // both branches.
        if (onMainDesk)
            hooks().mainDesk->clearSlotStepFades(mainDeskSlot, o, stepFadeUp[j] == 0, stepFadeDown[j] == 0);
    }
}

// --- refreshing from the file ------------------------------------------------------------------------------

void Playback::oldrefreshPlaybackChannels()
{
    // A playback that is fading out to be cleared must not pick up levels again.
    if (stopAndClearAfterFadeOut)
        return;
    const QString path = Paths::resolve(theSequenceFilename);
    if (theSequenceFilename.isEmpty() || !QFileInfo::exists(path)) {
        newRefreshPlaybackChannels();
        return;
    }
    SequenceFile file;
    QString error;
    bool empty = false;
    if (!SequenceFile::read(path, file, &error, &empty)) {
        if (!empty)
            reportLoadFailure(QStringLiteral("Sequence Not Recognized ") + error);
        // An empty file ends the refresh without a message; an unreadable one is reported. Either
        // way memory stays as it was.
        return;
    }
    if (!reserveStepMemory(file.stepCount + 1, &error)) {
        reportLoadFailure(QStringLiteral("Sequence Not Recognized ") + error);
        return;
    }
    sequenceUniverses = file.universeCount;
    // A file without steps does not shorten the sequence in memory. Unlike a load, the refresh
    // leaves times, fade settings and trigger alone.
    if (file.stepCount > 0)
        stepCount = file.stepCount;
    // Both positions are percentages: a grand master at 50 and a dimmer at 80 give 0.4, so a level
    // of 200 is shown as 80.
    const double dimmerFactor = (hooks().grandMaster->grandMasterPosition() / 100.0) * (getDimmerValue() / 100.0);
    const std::vector<uint8_t> patched = patchedChannels();
    const int blocks = blocksThatFit(file);
    for (int m = 0; m < blocks; ++m)
        refreshBlockFromFile(file, m, patched, dimmerFactor);
    const QString events = libParsePath::parsePath(theSequenceFilename, 7) + QStringLiteral(".UQF");
    editing().loadSequenceEvents(*this, events);
    hooks().presetLibrary->loadPresetEvents(*this, events);
    loadTime = m_manager.secondsSinceMidnight();
    editing().matchGrandBlackoutOnLoad(*this, hooks().mainDesk->grandBlackoutState());
    tell(NewsSequenceData);
}

// Takes over only cells that differ from the file. The first loop updates step memory and, for the
// step now showing, the live level; the second claims the marked channels and outputs the level
// the first one left in myChannelLevels.
void Playback::refreshBlockFromFile(const SequenceFile &file, int block, const std::vector<uint8_t> &patched,
                                    double dimmerFactor)
{
    const SequenceFile::UniverseBlock &b = file.blocks[size_t(block)];
    const int me = myPlaybackNumber;
    ShowModel &s = m_show;
    auto scaled = [&](int c, double level) {
        const bool scale = s.channelFadeOut[size_t(c)] || proportionalLevel;
        // Halves go to the even neighbour: 255 at a factor of 0.5 is 127.5 and becomes 128, while
        // 125 gives 62.5 and becomes 62.
        return int32_t(scale ? roundHalfEven(level * dimmerFactor) : roundHalfEven(level));
    };
    const int steps = std::min<int>(file.stepCount, stepCapacity);
    for (int step = 1; step <= steps; ++step) {
        const uint8_t *levels = b.stepLevels(step);
        for (int v = 1; v <= Slots; ++v) {
            const int c = block * Slots + v;
            const int level = levels[v - 1];
            if (!patched[size_t(c)] || level == stepLevel(c, step))
                continue;
            if (!(level != 0 || s.channelOwner[size_t(c)] == me) || !mayTake(c))
                continue;
            // A channel edited by hand keeps its edit unless the playback itself is marked as
            // altered.
            if (s.channelEdited[size_t(c)] && !alteredPlayback)
                continue;
            s.channelEdited[size_t(c)] = 0;
            // While the timer runs a fade on this channel, the fade owns the visible level, so
            // only the stored step changes.
            const bool showsNow = step == currentStep && !(timerStatus && s.channelFades[size_t(c)]);
            if (showsNow && s.channelOwner[size_t(c)] == me) {
                myChannelLevels[size_t(c)] = float(level);
                if (!s.channelBlackout[size_t(c)])
                    s.channelValues[size_t(c)] = scaled(c, level);
            }
            stepLevel(c, step) = level;
            // For a channel not owned yet the level is only remembered. If the file marks it 255,
            // the loop below claims it and sends this level out.
            if (showsNow && s.channelOwner[size_t(c)] != me)
                myChannelLevels[size_t(c)] = float(level);
        }
    }
    for (int v = 1; v <= Slots; ++v) {
        const int c = block * Slots + v;
        if (b.flag.marks[size_t(v - 1)] != 255 || !priorityAllows(c))
            continue;
        s.channelOwner[size_t(c)] = int16_t(me);
        s.channelValues[size_t(c)] = scaled(c, myChannelLevels[size_t(c)]);
    }
}

// --- writing memory back ------------------------------------------------------------------------------------

SequenceFile Playback::toSequenceFile(int playBackToSaveTo, const QString &autoPlay, int saveMode)
{
    const int universes = m_show.channelCount / Slots;
    const int steps = std::min(stepCount, stepCapacity);
    SequenceFile file = SequenceFile::blank(steps, universes);
    file.useSequenceFadeTime = useSequenceFadeTime ? -1 : 0;
    file.useMotionfade = useMotionfade ? -1 : 0;
    file.targetPlayback = playBackToSaveTo == 0 ? QStringLiteral("0") : QString::number(playBackToSaveTo);
    const QString trigger = autoPlay == QLatin1String("1")   ? QStringLiteral("1")
                            : autoPlay == QLatin1String("0") ? QStringLiteral("0")
                                                             : QStringLiteral("2");
    const int me = myPlaybackNumber;
    ShowModel &s = m_show;
    for (int u = 0; u < universes; ++u) {
        SequenceFile::UniverseBlock &block = file.blocks[size_t(u)];
        for (int j = 1; j <= steps; ++j) {
            uint8_t *levels = block.stepLevels(j);
            for (int k = 1; k <= Slots; ++k) {
                const int c = u * Slots + k;
                if (s.channelOwner[size_t(c)] != me)
                    continue;
                int32_t &level = stepLevel(c, j);
                // Anything outside a byte becomes 0 rather than the nearest limit; 300 would
                // otherwise wrap to 44 in the cast.
                if (level < 0 || level > 255)
                    level = 0;
                const bool movement = isPanOrTilt(s.channelFunction[size_t(c)]);
                // Mode 0 or below writes all owned channels, 1 only pan and tilt, 2 only the
                // others. In mode 1 a colour channel is released at step 1, so the later steps
                // skip it.
                if (saveMode <= 0 || (saveMode == 1 && movement) || (saveMode == 2 && !movement))
                    levels[k - 1] = uint8_t(level);
                else
                    s.channelOwner[size_t(c)] = 0;
            }
            block.extraValues[size_t(j - 1)] = stepSpareValue[size_t(j)];
            block.sceneNames[size_t(j - 1)] = stepSceneName[size_t(j)];
        }
        // Filled after the level loop, so that channels released there get mark 0.
        SequenceFile::FlagRecord &flag = block.flag;
        for (int k = 1; k <= Slots; ++k)
            flag.marks[size_t(k - 1)] = s.channelOwner[size_t(u * Slots + k)] == me ? 255 : 0;
        flag.fadeFromCurrent = fadeFromCurrentScene ? -1 : 0;
        flag.fadeUpTime = fadeFromCurrentFadeUpTime;
        flag.fadeDownText = singleText(fadeFromCurrentFadeDownTime);
        flag.triggerText = trigger;
        flag.universes = universes;
    }
    for (int j = 1; j <= steps; ++j) {
        SequenceFile::TimingRecord &t = file.timing[size_t(j - 1)];
        const size_t i = size_t(j);
        // The recorded fade times: those in effect may be the fade-time slider's or a crossfade's.
        t.fadeUp = stepFadeUpStored[i];
        t.fadeDown = stepFadeDownStored[i];
        t.delayUp = stepDelayUp[i];
        t.delayDown = stepDelayDown[i];
        t.follow = stepFollow[i];
        // When the step's record was only kept at load, the run's fields do not hold the file's
        // next step, wait and command; the kept copies do.
        const bool kept = stepTimingKept[i];
        t.nextStep = kept ? keptNextStep[i] : stepNextStep[i];
        t.waitForGo = (kept ? keptWaitForGo[i] : stepWaitForGo[i]) ? -1 : 0;
        t.commandText = kept ? keptCommandText[i] : stepCommandText[i];
    }
    return file;
}

// Saves under path and adopts that name only after a successful write. The trigger is read from
// the first block, so the show needs at least one whole universe.
bool Playback::writeSequenceFile(const QString &path, int playBackToSaveTo, const QString &autoPlay, int saveMode,
                                 QString *error)
{
    SequenceFile file = toSequenceFile(playBackToSaveTo, autoPlay, saveMode);
    keepUniversesBeyondShow(file, path, theSequenceFilename);
    // The playback takes the trigger it saved at once.
    setAutoTrigger(SequenceFile::triggerTypeFromText(file.blocks.front().flag.triggerText), false);
    if (!file.write(path, error))
        return false;
    theSequenceFilename = path;
    return true;
}

void Playback::saveUseSequenceFadetime()
{
    const QString path = Paths::resolve(theSequenceFilename);
    if (theSequenceFilename.isEmpty() || !QFileInfo::exists(path))
        return;
    // Levels and flags from memory, untouched: the range check belongs to a full save.
    const std::vector<int32_t> levels = stepLevels;
    const std::vector<int16_t> owners = m_show.channelOwner;
    SequenceFile fresh = toSequenceFile(myPlaybackNumber, triggerText(), 0);
    // toSequenceFile works on the live memory, so the snapshots go back at once, before anything
    // can return early.
    stepLevels = levels;
    m_show.channelOwner = owners;
    // Done before the shapes are compared: for a file of 4 universes in a show of 2, this raises
    // the fresh count from 2 to 4, and the comparison below can match.
    keepUniversesBeyondShow(fresh, theSequenceFilename, theSequenceFilename);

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
        fresh = std::move(stored);
    }
    if (!fresh.write(path, &error))
        reportLoadFailure(QStringLiteral("Error saving sequence settings: ") + error);
}

// Changes nothing in the file but the trigger text, by rewriting it in place of a full save.
// Without a name or an existing file it does nothing.
void Playback::SaveUseSequenceFadetimeShort()
{
    const QString path = Paths::resolve(theSequenceFilename);
    if (theSequenceFilename.isEmpty() || !QFileInfo::exists(path))
        return;
    QString error;
    if (!SequenceFile::rewriteTriggerText(path, triggerText(), &error))
        reportLoadFailure(QStringLiteral("ERROR IN SaveUseSequenceFadetimeShort ") + error);
}
