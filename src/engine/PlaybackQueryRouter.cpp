// The manager's read-only members by playback number. "first": the lowest index carrying the
// number; "every": each one (a query answers with the last). A number no playback carries answers
// the member's default.
#include "engine/PlaybackQueryRouter.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackTicks.h"
#include "platform/ConsoleClock.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <algorithm>

// Answers questions about the open playbacks by searching the current list on each call, so
// results follow playbacks being opened, closed or renumbered. The list is used from index 1, and
// an index is not a playback number: most members take the number and look the playback up, while
// a few walk the list themselves. Members with output parameters write them only when they have
// something to report. Tick subscriptions are passed on to the registry and the tick source, which
// have to outlive this object.
PlaybackQueryRouter::PlaybackQueryRouter(const PlaybackRegistry &registry, const PlaybackTicks &ticks,
                                         const HookSlot<PlaybackEditing> &editing, ConsoleClock &time)
    : m_registry(registry), m_ticks(ticks), m_editing(editing),
      m_time(time)
{
}

int64_t PlaybackQueryRouter::tickCount() const
{
    return m_time.monotonicMs();
}

// A maximum step of 12 answers 13. A number in the range that no playback carries also counts as
// 1, because getMaxSteps gives 0 for it; with no windows the loop never runs and the answer is 0.
int PlaybackQueryRouter::largestStepCount() const
{
    // Asked by playback number 1 .. DocumentCount, one more than each count: an empty playback
    // counts as 1, and a playback numbered above the window count is not looked at.
    int largest = 0;
    for (int n = 1; n <= DocumentCount(); ++n)
        largest = std::max(largest, getMaxSteps(n) + 1);
    return largest;
}

// The context argument makes Qt drop the connection when that object is destroyed, and queue the
// call if the object lives in another thread.
QMetaObject::Connection PlaybackQueryRouter::onTick(Tick tick, const QObject *context, std::function<void()> slot) const
{
    switch (tick) {
    case Tick::FrameSent:
        return QObject::connect(&m_ticks, &PlaybackTicks::frameSent, context, std::move(slot));
    case Tick::PaletteRefreshDue:
        return QObject::connect(&m_ticks, &PlaybackTicks::paletteRefreshDue, context, std::move(slot));
    case Tick::ClockCheckDue:
        return QObject::connect(&m_ticks, &PlaybackTicks::clockCheckDue, context, std::move(slot));
    case Tick::FadeDoneCheckDue:
        return QObject::connect(&m_ticks, &PlaybackTicks::fadeDoneCheckDue, context, std::move(slot));
    // This news comes from the registry, which owns the signal; the other four come from the tick
    // source.
    case Tick::PlaybacksCleared:
        return QObject::connect(&m_registry, &PlaybackRegistry::playbacksCleared, context, std::move(slot));
    }
    // A value outside the enum gives an empty connection, which tests as false.
    return {};
}

// Counts visible playbacks, whether or not a chase is running in them.
int PlaybackQueryRouter::returnNumberOfPlaybacksActive() const
{
    int count = 0;
    for (size_t i = 1; i < playbacks().size(); ++i)
        count += playbacks()[i]->isVisible();
    return count;
}

// Any mode other than 0 counts as blind.
bool PlaybackQueryRouter::returnIfPlaybackIsBlind(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->ownership().getBlindMode() != 0;
}

// First means lowest in the list, not the smallest number. The answer 1 is also the fallback when
// nothing is visible, so it does not prove that playback 1 exists.
int PlaybackQueryRouter::returnFirstPlayback() const
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        if (playbacks()[i]->isVisible())
            return playbacks()[i]->myPlaybackNumber;
    return 1;
}

int PlaybackQueryRouter::returnCurrentStep(int playBackNumber) const
{
    const Playback *p = findPlayback(playBackNumber);
    return p ? p->returnMyCurrentStep() : 0;
}

QString PlaybackQueryRouter::getSceneName(int playBackNumber, int stepNumber) const
{
    const Playback *p = findPlayback(playBackNumber);
    return p ? p->stepEdits().getSceneNameForPlayback(stepNumber) : QString();
}

// Compares the filename exactly as the playback stores it, without resolving paths, and skips
// playbacks whose timer is off. theChaser receives the playback number on a match and is left
// unchanged otherwise.
bool PlaybackQueryRouter::returnIfFilenameIsRunning(const QString &theFilename, int &theChaser) const
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        const Playback &p = *playbacks()[i];
        if (p.theSequenceFilename == theFilename && p.getTimerStatus()) {
            theChaser = p.myPlaybackNumber;
            return true;
        }
    }
    return false;
}

// Same search as returnIfFilenameIsRunning, but a stopped playback matches too.
bool PlaybackQueryRouter::returnIfFilenameIsLoaded(const QString &theFilename, int &theChaser) const
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        const Playback &p = *playbacks()[i];
        if (p.theSequenceFilename == theFilename) {
            theChaser = p.myPlaybackNumber;
            return true;
        }
    }
    return false;
}

// Searches from the end of the list, so the highest index with an answer wins; hidden playbacks
// and the caller are passed over. A value of 0 is a real answer and ends the search, and only a
// negative one moves on. With nobody to ask, stacked keeps the caller's value, so -1 is the result
// to test.
int PlaybackQueryRouter::returnValueforStep1(int theChannel, int callingPlayback, bool &stacked) const
{
    for (int i = DocumentCount(); i >= 1; --i) {
        const Playback &p = *playbacks()[size_t(i)];
        if (!p.isVisible() || p.myPlaybackNumber == callingPlayback)
            continue;
        const int value = p.stepEdits().returnValueOfStep1(theChannel);
        stacked = value >= 0;
        if (stacked)
            return value;
    }
    return -1;
}

// Lists visible live or altered playbacks in list order. The name is looked up by number, so two
// playbacks sharing a number would both show the name of the first.
std::vector<clsLivePlayback> PlaybackQueryRouter::returnLivePlaybacks() const
{
    std::vector<clsLivePlayback> live;
    for (size_t i = 1; i < playbacks().size(); ++i) {
        const Playback &p = *playbacks()[i];
        if ((p.iAmLivePlayback || p.alteredPlayback) && p.isVisible())
            live.emplace_back(p.myPlaybackNumber, getPlaybackAlias(p.myPlaybackNumber));
    }
    return live;
}

bool PlaybackQueryRouter::returnGoMode(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->tempo().getTriggerType() == 3;
}

bool PlaybackQueryRouter::getRecordPlusLast(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->getRecordPlusLast();
}

// Returns a list index, not a playback number. An unknown caption gives 1, the same as a match at
// index 1.
int PlaybackQueryRouter::returnDocNumberWithCaption(const QString &Caption) const
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        if (playbacks()[i]->caption() == Caption)
            return int(i);
    return 1;
}

// Each playback with the number overwrites the result, so the last one decides; returnGoMode asks
// the first one instead.
int PlaybackQueryRouter::returnChaseType(int thePlaybackNumber) const
{
    int type = 0;
    forEvery(thePlaybackNumber, [&](const Playback &p) { type = p.tempo().getTriggerType(); });
    return type;
}

bool PlaybackQueryRouter::returnFadeOutStatus(int thePlaybackNumber) const
{
    bool fading = false;
    forEvery(thePlaybackNumber, [&](const Playback &p) { fading = p.stopAndClearAfterFadeOut; });
    return fading;
}

bool PlaybackQueryRouter::getSequencefadetimeStatus(int playBackNumber) const
{
    bool status = false;
    forEvery(playBackNumber, [&](const Playback &p) { status = p.getUseSequenceFadetime(); });
    return status;
}

// One matching playback with shortcuts shown is enough, so neither the first nor the last decides
// alone.
bool PlaybackQueryRouter::checkForShowPlaybackShortcuts(int thePlaybackNumber) const
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        if (playbacks()[i]->myPlaybackNumber == thePlaybackNumber && playbacks()[i]->getShowPlaybackShortcuts())
            return true;
    return false;
}

// Three answers are possible: empty when no playback has the number, "No" when it is neither live
// nor altered, and otherwise its live name. Callers that compare with "No" must allow for the
// empty one.
QString PlaybackQueryRouter::getPlaybackAlias(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    if (!p)
        return {};
    return p->iAmLivePlayback || p->alteredPlayback ? p->livePlaybackName : QStringLiteral("No");
}

// A playback dimmed to 0 and a number nobody carries give the same answer.
int PlaybackQueryRouter::getDimmerValue(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->dimmer().getDimmerValue() : 0;
}

// playBackNumber is written only when the playback is found, so the caller should set it
// beforehand.
QString PlaybackQueryRouter::getCurrentSequence(int theplayback, int &playBackNumber) const
{
    const Playback *p = findPlayback(theplayback);
    if (!p)
        return {};
    playBackNumber = p->myPlaybackNumber;
    return p->returnCurrentSequence(false);
}

QString PlaybackQueryRouter::getCurrentSequence(int playback) const
{
    int number = 0;
    return getCurrentSequence(playback, number);
}

QString PlaybackQueryRouter::getSceneStringLong(int theplayback, int stepNumber) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->stepEdits().getSceneStringLong(stepNumber) : QString();
}

// Differs from returnCurrentStep when a number is used twice: with playback 4 open at step 2 and
// again further down the list at step 7, this gives 7 and returnCurrentStep gives 2.
int PlaybackQueryRouter::thecurrentStep(int theplayback) const
{
    int step = 0;
    forEvery(theplayback, [&](const Playback &p) { step = p.returnMyCurrentStep(); });
    return step;
}

int PlaybackQueryRouter::theNextStep(int theplayback) const
{
    int step = 0;
    forEvery(theplayback, [&](const Playback &p) { step = p.returnMyNextStep(); });
    return step;
}

bool PlaybackQueryRouter::getChaserFlag(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->getTimerStatus();
}

bool PlaybackQueryRouter::getCurrentAutoGo(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->stepEdits().returnCurrentAutoGO();
}

bool PlaybackQueryRouter::getFadeInStatus(int theplayback) const
{
    Playback *p = findPlayback(theplayback);
    return p && p->loader().getFadeStatus(false);
}

double PlaybackQueryRouter::getSliderValue(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->dimmer().getSliderValue() : 0.0;
}

bool PlaybackQueryRouter::getUseMotionfade(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->useMotionfade;
}

// Both times stay as the caller set them when the playback is not found. The up time comes first
// in the parameters.
void PlaybackQueryRouter::getfadeInStatusfadeTimes(float &UpTime, float &downtime, int theplayback) const
{
    if (const Playback *p = findPlayback(theplayback)) {
        downtime = p->fadeFromCurrentFadeDownTime;
        UpTime = p->fadeFromCurrentFadeUpTime;
    }
}

// The 0 for an unknown number matters to PlaybackOwnership::priorityAllows: a channel whose owner
// is no longer open can be taken by any playback with a priority of 0 or more.
int PlaybackQueryRouter::reportPlayBackPriority(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->returnMyPlayBackPriority() : 0;
}

// The editing hook takes the playback by reference, so it is asked only after the lookup has
// succeeded.
bool PlaybackQueryRouter::reportBlackoutStatus(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && m_editing->returnMyBlackOutStatus(*p);
}

// Despite its name, theDoc is a playback number and not a list index, which is why
// largestStepCount can miss a playback numbered above the window count.
int PlaybackQueryRouter::getMaxSteps(int theDoc) const
{
    const Playback *p = findPlayback(theDoc);
    return p ? p->giveMeMaxStep() : 0;
}
