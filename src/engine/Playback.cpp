#include "engine/Playback.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackMovement.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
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
    : QObject(parent), m_manager(manager), m_host(host), m_show(show),
      m_loader(std::make_unique<PlaybackLoader>(*this)), m_stepEdits(std::make_unique<PlaybackStepEdits>(*this)),
      m_ownership(std::make_unique<PlaybackOwnership>(*this)), m_fade(std::make_unique<PlaybackFade>(*this)),
      m_fromCurrent(std::make_unique<PlaybackFromCurrent>(*this)), m_dimmer(std::make_unique<PlaybackDimmer>(*this)),
      m_tempo(std::make_unique<PlaybackTempo>(*this)), m_movement(std::make_unique<PlaybackMovement>(*this)),
      m_display(std::make_unique<PlaybackDisplay>(*this))
{
    loader().sizeStepMemory(StepsOnLoad);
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
        display().showNews(news, false);
}

void Playback::retire()
{
    timerStatus = false;
    // A closed playback holds nothing: what it lit would stay lit with no playback to stop it.
    ownership().releaseChannels();
    m_retired = true;
}

void Playback::setCaption(const QString &theCaption)
{
    m_caption = theCaption;
    tell(NewsState);
}

// --- sizing ---------------------------------------------------------------------------------------------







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
    display().showPauseOnMain();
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
        display().showPauseOnMain();
}

void Playback::forgetRun()
{
    m_ranSinceLoad = false;
    m_stoppedAfterRun = false;
    // What was borrowed belongs to the sequence that was loaded: nothing is given back to this one.
    m_borrowed.step = -1;
    m_borrowed.levelsKept = m_borrowed.timesKept = false;
    if (std::exchange(m_pausedByToggle, false))
        display().showPauseOnMain();
}




void Playback::setPriority(int level)
{
    // The menu ticks the level asked for, or nothing when no item carries it. The level kept stays
    // within 1 .. 10: a stored 12 would outrank the priority-10 lock wherever owners are compared.
    checkedPriorityItem = level >= 1 && level <= 10 ? level : 0;
    playbackPriority = std::clamp(level, 1, 10);
    tell(NewsState);
}





QString Playback::returnCurrentSequence(bool overRide) const
{
    if (stopAndClearAfterFadeOut && !overRide)
        return {};
    return theSequenceFilename;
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
    ownership().releaseChannels();
    cmdClear_Click();
    wasIVisible = false;
    hide();
}

void Playback::displaySequenceData()
{
    tell(NewsSequenceData);
}

void Playback::showFrameNews(uint16_t news)
{
    display().showNews(news, true);
}
