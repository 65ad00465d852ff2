#include "engine/Playback.h"
#include "core/ShowModel.h"
#include "engine/PlaybackFrameIndex.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/clsBpmTimer.h"
#include "core/libParsePath.h"
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {
// A fresh playback window holds room for this many steps before anything is loaded.
constexpr int StepsOnLoad = 10;
} // namespace

Playback::Playback(PlaybackManager &manager, PlaybackHost &host, ShowModel &show, QObject *parent)
    : QObject(parent), m_manager(manager), m_host(host), m_show(show)
{
    sizeStepMemory(StepsOnLoad);
}

Playback::~Playback() = default;

PlaybackEditing &Playback::editing() const
{
    return m_host.editing();
}

const PlaybackHookSlots &Playback::hooks() const
{
    return m_host.hooks();
}

void Playback::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    tell(NewsVisibility);
}

bool Playback::inClockHalf() const
{
    return m_host.inClockHalf();
}

void Playback::tell(uint16_t news)
{
    if (inClockHalf())
        m_news |= news;
    else
        showNews(news, false);
}

void Playback::retire()
{
    timerStatus = false;
    // A closed playback holds nothing: what it lit would stay lit with no playback to stop it.
    releaseChannels();
    m_retired = true;
}

void Playback::setCaption(const QString &theCaption)
{
    m_caption = theCaption;
    tell(NewsState);
}

// --- sizing ---------------------------------------------------------------------------------------------

void Playback::fitChannelArrays()
{
    const size_t size = size_t(m_show.channelCount) + 1;
    myChannels.resize(size);
    myChannelLevels.resize(size);
    savedStepLevels.resize(size);
    channelFadeDownStep.resize(size);
    channelFadeUpStep.resize(size);
    channelFadeMark.resize(size);
    channelBlackoutMark.resize(size);
    heldSpotlight.resize(size);
    // The tick's lists of channels never grow inside a frame.
    m_activeChannels.reserve(size);
    m_tickChannels.reserve(size);
}

void Playback::sizeStepMemory(int steps)
{
    // The run reads up to stepCount + 1, so the memory never drops below what the sequence holds.
    // stepCapacity changes only once every array has its new size: a failed resize leaves a
    // capacity that the arrays still honour.
    const int wanted = std::max(steps, stepCount);
    if (wanted > std::numeric_limits<int>::max() - 6)
        throw std::length_error("Out of memory");
    const int capacity = wanted + 5;
    const size_t count = size_t(capacity) + 1;
    const int stride = m_show.channelCount + 1;
    if (count > m_stepMemoryLimit / sizeof(int32_t) / size_t(stride))
        throw std::length_error(
            QStringLiteral("Out of memory: %1 steps in a show of %2 universes need %3 MiB of step memory, "
                           "more than the %4 MiB a playback may hold")
                .arg(wanted)
                .arg(m_show.channelCount / 512)
                .arg(double(count) * double(stride) * sizeof(int32_t) / double(1 << 20), 0, 'f', 0)
                .arg(double(m_stepMemoryLimit) / double(1 << 20), 0, 'f', 0)
                .toStdString());
    // The level matrix is by far the largest: it is made first, so that when the system has no
    // memory for it nothing else has changed either.
    // Of the same shape (a sequence read again into the memory it had) the levels stay where they are.
    const bool sameShape = stride == m_levelStride && stepLevels.size() == count * size_t(stride);
    std::vector<int32_t> levels = sameShape ? std::vector<int32_t>() : resizedLevels(count, stride);
    for (auto *a : {&stepSpareValue, &stepFadeUpStored, &stepFadeDownStored, &stepFadeUp, &stepFadeDown, &stepDelayUp,
                    &stepDelayDown, &stepFollow})
        a->resize(count);
    stepWaitForGo.resize(count);
    stepNextStep.resize(count);
    stepSceneName.resize(count);
    stepCommandText.resize(count);
    stepTimingKept.resize(count);
    keptNextStep.resize(count);
    keptWaitForGo.resize(count);
    keptCommandText.resize(count);
    fitChannelArrays();
    if (!sameShape)
        stepLevels = std::move(levels);
    m_levelStride = stride;
    stepCapacity = capacity;
    m_reach.resize(stride - 1, capacity + 1);
}

std::vector<int32_t> Playback::resizedLevels(size_t count, int stride) const
{
    std::vector<int32_t> resized(count * size_t(stride));
    if (stepLevels.empty() || m_levelStride <= 0)
        return resized;
    // Each level stays at its step and channel number, also when the channel count changed.
    const size_t keepSteps = std::min(count, stepLevels.size() / size_t(m_levelStride));
    const size_t keepChannels = size_t(std::min(stride, m_levelStride));
    for (size_t j = 0; j < keepSteps; ++j)
        std::copy_n(stepLevels.begin() + ptrdiff_t(j * size_t(m_levelStride)), keepChannels,
                    resized.begin() + ptrdiff_t(j * size_t(stride)));
    return resized;
}

bool Playback::reserveStepMemory(int steps, QString *reason)
{
    try {
        sizeStepMemory(std::max(steps, 0));
        return true;
    } catch (const std::bad_alloc &) {
        *reason = QStringLiteral("Out of memory: the system has no room for %1 steps in a show of %2 universes")
                      .arg(steps)
                      .arg(m_show.channelCount / 512);
    } catch (const std::exception &e) {
        *reason = QString::fromStdString(e.what());
    }
    return false;
}

void Playback::reDimForStepCount(int, int steps)
{
    QString reason;
    if (!reserveStepMemory(steps, &reason)) {
        m_host.reportFailure(QStringLiteral("error") + reason);
        return;
    }
    if (stepCount == 0)
        m_host.recordEmptyFirstStep(*this);
}

void Playback::setMaxSequenceSteps(int steps)
{
    // The sequence file keeps the step count in 16 bits: a longer sequence could not be saved.
    if (steps > std::numeric_limits<int16_t>::max()) {
        m_host.reportFailure(QStringLiteral("error") + QStringLiteral("Overflow"));
        return;
    }
    const int before = stepCount;
    stepCount = std::max(steps, 0);
    reDimForStepCount(m_show.channelCount, stepCount);
    // A count the memory could not be sized for (reported by the resize) is not taken: every
    // reader of the steps trusts stepCount to lie inside the memory.
    if (stepCount > stepCapacity)
        stepCount = before;
}

// --- window operations ----------------------------------------------------------------------------------

void Playback::setMyPlayBackNumber(int numberToSetTo)
{
    if (numberToSetTo >= 1 && numberToSetTo <= ShowModel::LabelledPlaybacks) {
        onMainDesk = true;
        mainDeskSlot = numberToSetTo;
    } else {
        mainDeskSlot = 1;
    }
    myPlaybackNumber = numberToSetTo;
    fadeTimeSliderValue = 1000;
    proportionalLevel = false;
    tell(NewsState);
}

void Playback::setTimerStatus()
{
    timerStatus = !timerStatus;
    m_pausedByToggle = !timerStatus;
    showPauseOnMain();
    tell(NewsState);
    // Running again after a pause: the page counts a paused chase as no run, so its button may show
    // off by now; it shows the run again, and its next press releases this playback.
    if (timerStatus && !theSequenceFilename.isEmpty())
        hooks().buttonPresses->playbackRunChanged(myPlaybackNumber);
}

void Playback::startRun()
{
    timerStatus = true;
    if (std::exchange(m_pausedByToggle, false))
        showPauseOnMain();
}

void Playback::forgetRun()
{
    m_ranSinceLoad = false;
    m_stoppedAfterRun = false;
    if (std::exchange(m_pausedByToggle, false))
        showPauseOnMain();
}

// The desk's pause button is the current playback's: red while that one is paused, grey otherwise.
void Playback::showPauseOnMain()
{
    if (m_show.currentPlayback == myPlaybackNumber && !m_retired)
        hooks().mainDesk->setMainPauseColour(isPaused() ? PausedColour : RunningColour);
}

void Playback::setAutoTrigger(int triggerNumber, bool Save)
{
    setTriggerType(triggerNumber);
    if (triggerNumber == 2) {
        setFadeTimeSlider(hooks().beatDetector->beatBpm());
        forceTempoOnSlider = true;
    } else {
        setUseSequenceFadetime(true);
    }
    if (Save)
        SaveUseSequenceFadetimeShort();
}

void Playback::setBlindMode(int themode)
{
    blindMode = themode;
    tell(NewsState);
}

void Playback::setPriority(int level)
{
    // The menu ticks the level asked for, or nothing when no item carries it. The level kept stays
    // within 1 .. 10: a stored 12 would outrank the priority-10 lock wherever owners are compared.
    checkedPriorityItem = level >= 1 && level <= 10 ? level : 0;
    playbackPriority = std::clamp(level, 1, 10);
    tell(NewsState);
}

int Playback::getTriggerType() const
{
    // The option and the run mode agree unless something set one without the other.
    switch (triggerOption) {
    case 0:
        return continuousRun ? 1 : 0;
    case 1:
        return continuousRun ? 0 : 3;
    case 2:
        return continuousRun ? 2 : 0;
    default:
        return 0;
    }
}

QString Playback::triggerText() const
{
    switch (triggerOption) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("0");
    default:
        return QStringLiteral("2");
    }
}

void Playback::setTriggerType(int theType)
{
    switch (theType) {
    case 1:
        triggerOption = 0;
        continuousRun = true;
        break;
    case 0:
        triggerOption = 1;
        continuousRun = false;
        break;
    case 2:
        triggerOption = 2;
        continuousRun = true;
        // Audio runs on the tempo, not on the stored step times.
        setUseSequenceFadetime(false);
        setFadeTimeSlider(hooks().beatDetector->beatBpm());
        forceTempoOnSlider = true;
        audioTriggerMode = true;
        break;
    default:
        return;
    }
    tell(NewsState);
}

void Playback::setUseSequenceFadetime(bool theValue)
{
    const bool changed = useSequenceFadeTime != theValue;
    useSequenceFadeTime = theValue;
    if (theValue) {
        for (int j = 1; j <= std::min(stepCount, stepCapacity); ++j) {
            stepFadeUp[size_t(j)] = stepFadeUpStored[size_t(j)];
            stepFadeDown[size_t(j)] = stepFadeDownStored[size_t(j)];
        }
    } else {
        vsliderFadeTime_Scroll();
    }
    // The step grid of a main-desk playback shows the recorded or the slider's times by this flag.
    if (changed)
        tell(NewsSequenceData);
    tell(NewsState);
}

QString Playback::returnCurrentSequence(bool overRide) const
{
    if (stopAndClearAfterFadeOut && !overRide)
        return {};
    return theSequenceFilename;
}

int Playback::returnValueOfStep1(int theChannel) const
{
    if (theChannel < 1 || theChannel > m_show.channelCount || !myChannels[size_t(theChannel)])
        return -1;
    if (currentStep < 0 || currentStep > stepCapacity)
        return -1;
    return stepLevel(theChannel, currentStep);
}

void Playback::setSceneNameForPlayback(int stepNumber, const QString &scenename)
{
    // Step 0 is the current step (the main window's name box); a step beyond the sequence is ignored.
    const int step = stepNumber == 0 ? currentStep : stepNumber;
    if (step < 0 || step > stepCount || step > stepCapacity)
        return;
    stepSceneName[size_t(step)] = scenename;
    markStepsEdited();
    tell(NewsSequenceData);
}

QString Playback::getSceneNameForPlayback(int stepNumber) const
{
    if (stepNumber < 0 || stepNumber > stepCount || stepNumber > stepCapacity)
        return {};
    return stepSceneName[size_t(stepNumber)];
}

void Playback::updateChaserValue(int channel, int step, int value, int playback)
{
    if (playback != myPlaybackNumber)
        return;
    // Only the step bound can grow: a channel outside the show, or a step below 0, would fail
    // again after any growth, so it is refused before anything changes.
    if (channel < 1 || channel > m_show.channelCount || step < 0)
        return;
    if (step > stepCount && !growForWrite(step))
        return;
    if (value < 0 || value > 255 || !m_show.checkPriorities(channel))
        return;
    m_show.channelEdited[size_t(channel)] = 0;
    m_show.channelOwner[size_t(channel)] = int16_t(myPlaybackNumber);
    myChannels[size_t(channel)] = 1;
    stepLevel(channel, step) = value;
    m_host.frameIndex().invalidate();
    markAlteredLive();
}

// A write past the end makes the sequence exactly that long (one growth, no retry). False when the
// memory could not hold it: nothing changed then.
bool Playback::growForWrite(int step)
{
    if (step > stepCapacity) {
        QString reason;
        if (!reserveStepMemory(step, &reason)) {
            m_host.reportFailure(QStringLiteral("error") + reason);
            return false;
        }
    }
    stepCount = step;
    tell(NewsSequenceData);
    return true;
}

void Playback::markAlteredLive()
{
    if (theSequenceFilename.isEmpty())
        return;
    alteredPlayback = true;
    // A held nudge marks its playback on every tick: the name is only written when it changes.
    const QStringView name = libParsePath::baseName(theSequenceFilename);
    if (livePlaybackName != name)
        livePlaybackName = name.toString();
}

int Playback::sendChaserValue(int channel, int step, int) const
{
    // A read never changes the sequence: beyond the last step every level is 0.
    if (channel < 1 || channel > m_show.channelCount || step < 0 || step > stepCount)
        return 0;
    return stepLevel(channel, step);
}

int Playback::getChaserValueTotal(int channel, int playback, int startStep) const
{
    if (playback != myPlaybackNumber || channel < 1 || channel > m_show.channelCount)
        return 0;
    // Levels are written unchecked: the sum must not overflow whatever they hold.
    int64_t total = 0;
    for (int j = std::max(startStep, 0); j <= stepCount; ++j)
        total += stepLevel(channel, j);
    return int(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Playback::setWaitForGO(bool theValue)
{
    if (currentStep < 0 || currentStep > stepCapacity)
        return;
    if (bool(stepWaitForGo[size_t(currentStep)]) != theValue)
        markStepsEdited();
    stepWaitForGo[size_t(currentStep)] = theValue;
}

void Playback::giveMeFadeTimes(int forStep, float &fadeUp, float &fadeDown, float &delayDown, float &delayUp,
                               float &follow) const
{
    if (forStep < 0 || forStep > stepCapacity)
        return;
    const size_t j = size_t(forStep);
    fadeUp = stepFadeUp[j];
    fadeDown = stepFadeDown[j];
    delayDown = stepDelayDown[j];
    delayUp = stepDelayUp[j];
    follow = stepFollow[j];
}

void Playback::setMyFadeTimes(int forStep, float fadeUp, float fadeDown, float delayDown, float delayUp, float follow)
{
    const int step = forStep == 0 ? currentStep : forStep;
    if (step < 0 || step > stepCapacity)
        return;
    const size_t j = size_t(step);
    stepFadeUp[j] = stepFadeUpStored[j] = fadeUp;
    stepFadeDown[j] = stepFadeDownStored[j] = fadeDown;
    stepDelayDown[j] = delayDown;
    stepDelayUp[j] = delayUp;
    stepFollow[j] = follow;
    markStepsEdited();
    tell(NewsSequenceData);
}

void Playback::markStepsEdited()
{
    m_show.setSequenceChanged(true);
}

void Playback::dropKeptTiming(int step)
{
    if (step >= 0 && step <= stepCapacity)
        stepTimingKept[size_t(step)] = 0;
}

void Playback::releaseChannels()
{
    const int me = myPlaybackNumber;
    ShowModel &s = m_show;
    // The show may have been resized since these arrays were sized (a playback closed by the resize).
    const int channels = std::min(s.channelCount, int(myChannels.size()) - 1);
    for (int c = 1; c <= s.channelCount; ++c) {
        const size_t i = size_t(c);
        const bool mine = s.channelOwner[i] == me;
        // A blackout's hold ends, unless the channel was held before the blackout took it.
        if (mine && s.channelSpotlight[i] && s.channelBlackout[i] && !(c <= channels && heldSpotlight[i]))
            s.channelSpotlight[i] = 0;
        if (mine && !s.channelSpotlight[i]) {
            s.channelOwner[i] = 0;
            const QString &function = s.channelFunction[i];
            s.channelValues[i] = (function == QLatin1String("pan") || function == QLatin1String("tilt")) ? 128 : 0;
            s.blindChannelValues[i] = 0;
            s.channelAux[i] = 0;
        }
        if (c <= channels && !(mine && s.channelSpotlight[i]))
            myChannels[i] = 0;
    }
    blindMode = 0;
    iAmLivePlayback = false;
    alteredPlayback = false;
    livePlaybackName.clear();
    originalHeading = QStringLiteral("Playback : ") + QString::number(me);
    m_host.frameIndex().invalidate();
    tell(NewsState);
}

void Playback::setShortcutFiles(const QStringList &files)
{
    shortcutFiles = files;
    emit shortcutsChanged();
}

void Playback::setRunningShortcut(const QString &file)
{
    if (runningShortcut == file)
        return;
    runningShortcut = file;
    emit shortcutsChanged();
}

void Playback::clkClosePlaybackControl_Click()
{
    timerStatus = false;
    releaseChannels();
    cmdClear_Click();
    wasIVisible = false;
    hide();
}
