// The manager's commands by playback number over its registry. "first": the lowest index carrying
// the number; "every": each one. A number that no playback carries calls nothing.
#include "engine/PlaybackCommandRouter.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/FrameOutputPort.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/PlaybackTicks.h"
#include "engine/SoundToMatrixPort.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackMovement.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <cstdint>

namespace {
// Calls that pick a playback by its sequence's name compare against this result and not against
// the full path. Mode 4 is also what captionLoaded uses, so the name in a caption is the name
// those calls match.
QString baseName(const QString &path)
{
    return libParsePath::parsePath(path, 4);
}

// Playback, channel and step numbers travel as 16-bit whole numbers (channelOwner,
// currentPlayback, the sequence file). A number outside that range names nothing: cut down to
// 16 bits it would name another playback, channel or step.
bool fits16(int value)
{
    // For example, 65537 cut to 16 bits would become 1, and a command for a number that does not
    // exist would act on playback 1. Callers check with this before they narrow or pass on a
    // number.
    return fitsInt<int16_t>(value);
}
} // namespace

// The collaborators are held as given and not owned, so they must outlive the router. The
// connections made here use the registry as their context: they end with the registry, not with
// the router, so the router has to be alive for as long as the registry or its playbacks can emit.
PlaybackCommandRouter::PlaybackCommandRouter(PlaybackRegistry &registry, const PlaybackQueryRouter &queries,
                                             ShowModel &show, PlaybackHost &host, PlaybackTicks &ticks,
                                             const PlaybackHookSlots &hooks, const HookSlot<PlaybackEditing> &editing,
                                             std::function<void(bool)> clockSwitch)
    : m_registry(registry), m_queries(queries), m_show(show), m_host(host),
      m_ticks(ticks), m_hooks(hooks), m_editing(editing), m_clockSwitch(std::move(clockSwitch))
{
    // A sequence loaded into the current playback, or its alias or state changed, renames the
    // desk's lock button: the current playback's number alone need not change for that.
    QObject::connect(&m_registry, &PlaybackRegistry::playbackAdded, &m_registry, [this](int index) {
        // Watching starts when a playback is announced, so one that was already in the registry
        // before this constructor ran gets no connection here.
        Playback *p = m_registry.playbackAt(index);
        // The playback is both the captured pointer and the sender, so the connection disappears
        // with it and the pointer cannot be used afterwards. stateChanged also fires for changes
        // that leave the name as it is; comparing against m_nameShown keeps those from queueing a
        // refresh.
        QObject::connect(p, &Playback::stateChanged, &m_registry, [this, p] {
            if (p->myPlaybackNumber == m_show.currentPlayback && currentNameOf(p->myPlaybackNumber) != m_nameShown)
                queueCurrentNameRefresh();
        });
    });
}

// A snapshot of what decides whether the lock button needs refreshing. The constructor's handler
// compares it with the last one stored, so a new detail on the button has to be added here too, or
// a change to it alone will go unnoticed.
PlaybackCommandRouter::CurrentName PlaybackCommandRouter::currentNameOf(int number) const
{
    return {number, m_queries.getCurrentSequence(number), m_queries.getPlaybackAlias(number),
            m_queries.reportPlayBackPriority(number), m_queries.reportBlackoutStatus(number),
            m_queries.returnIfPlaybackIsBlind(number)};
}

void PlaybackCommandRouter::reportFailure(const QString &text)
{
    m_host.reportFailure(text);
}

void PlaybackCommandRouter::reDimAllPlaybackControls()
{
    m_registry.reDimAllPlaybackControls();
}

// Once per pass of the event loop however many changes asked for it, and never inside a tick or a
// load: the name is read when the playback's change is complete.
void PlaybackCommandRouter::queueCurrentNameRefresh()
{
    // A refresh already waiting will read the latest state when it runs, so further requests
    // before then have nothing to add.
    if (m_nameRefreshQueued)
        return;
    m_nameRefreshQueued = true;
    // The queued call belongs to the registry: if the registry is destroyed before the event loop
    // gets to it, Qt drops the call.
    QMetaObject::invokeMethod(
        &m_registry,
        [this] {
            // Cleared before the desk is called, so a change made while the name is being shown
            // can queue another refresh instead of being swallowed.
            m_nameRefreshQueued = false;
            // The current playback is looked up now, not when the refresh was queued, so switching
            // from playback 2 to 5 in between shows 5. The snapshot is stored before the desk call
            // so that a state change during that call is compared with the new name.
            m_nameShown = currentNameOf(m_show.currentPlayback);
            m_hooks.mainDesk->showCurrentPlaybackName();
        },
        Qt::QueuedConnection);
}

// Taking the live mark away leaves livePlaybackName and originalHeading as they were, so readers
// have to test iAmLivePlayback first. The signal at the end is what lets the constructor's handler
// notice the change, as the fields are written directly.
void PlaybackCommandRouter::markLive(Playback &p, int number, bool livePlayback, bool setHeading)
{
    if (livePlayback) {
        p.iAmLivePlayback = true;
        p.livePlaybackName = QStringLiteral("Use Presets to Create");
        if (setHeading)
            p.originalHeading = QStringLiteral("LIVE Playback:") + QString::number(number);
    } else {
        p.iAmLivePlayback = false;
    }
    emit p.stateChanged();
}

// Number 0 means "find me one": the first hidden playback is reused, and a new one is made only if
// none is hidden. A positive number addresses the playbacks carrying it and creates one if there
// are none. Nothing is returned, so callers compare DocumentCount or look the number up again to
// learn what happened.
void PlaybackCommandRouter::clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback)
{
    // Negative numbers and those above 32767 are refused before anything changes, which is why
    // callers that create a playback look it up again afterwards.
    if (forceNumber < 0 || !fits16(forceNumber))
        return;
    // The window the operator asked for comes forward whole (the manager makes room for it).
    Playback *shown = nullptr;
    // fromMain matters in this branch alone: with no hidden playback to reuse, it prevents a new
    // one from being made unless the registry is empty.
    if (forceNumber == 0) {
        Playback *hidden = nullptr;
        // Playbacks are counted from index 1, as in the other loops here. The index is a position
        // and need not equal myPlaybackNumber, so the number is read from the playback found.
        for (int i = 1; i <= DocumentCount() && !hidden; ++i)
            if (!playbacks()[size_t(i)]->isVisible())
                hidden = playbacks()[size_t(i)].get();
        if (hidden) {
            // If a hidden playback exists but no visible one was asked for, the call ends without
            // changing or creating a playback. loadSequenceInDoc recognises this case by the
            // unchanged count.
            if (makeVisible) {
                hidden->show();
                shown = hidden;
                m_show.setCurrentPlayback(int16_t(hidden->myPlaybackNumber));
                // A reused playback may still hold what it had when it was hidden, so it is
                // cleared before it is marked. A newly created one does not need this.
                m_editing->clearLoadedSequence(*hidden);
                markLive(*hidden, hidden->myPlaybackNumber, livePlayback, true);
            }
        } else if (!fromMain || DocumentCount() == 0) {
            // The search for a free number starts just past the count: with three playbacks it
            // begins at 4, and the registry moves on if that number is taken.
            const int number = m_registry.freeNumberFrom(DocumentCount() + 1);
            Playback *p = m_registry.createPlayback(number);
            if (makeVisible) {
                m_show.setCurrentPlayback(int16_t(number));
                shown = p;
            }
            markLive(*p, number, livePlayback, true);
        }
    } else {
        bool found = false;
        // Several playbacks can carry the same number and each is treated alike; if more than one
        // is shown, the last is the one activated at the end. This branch leaves the current
        // playback and the headings alone and emits no stateChanged itself, unlike markLive.
        forEvery(forceNumber, [&](Playback &p) {
            found = true;
            if (makeVisible) {
                p.show();
                shown = &p;
            }
            if (livePlayback) {
                p.iAmLivePlayback = true;
                p.livePlaybackName = QStringLiteral("Use Presets to Create");
            } else {
                p.iAmLivePlayback = false;
            }
        });
        if (!found) {
            Playback *p = m_registry.createPlayback(forceNumber, makeVisible);
            if (makeVisible) {
                m_show.setCurrentPlayback(int16_t(forceNumber));
                shown = p;
            }
            markLive(*p, forceNumber, livePlayback, true);
        }
    }
    // This concerns the playback at the last index, whether or not this call created it. With an
    // empty registry playbackAt gives null and the submasters are left alone.
    if (Playback *last = playbackAt(DocumentCount()))
        m_hooks.submasters->loadAnotherFader(last->myPlaybackNumber, last->PlaybackAlias, QString::number(last->myPlaybackNumber));
    // A playback created above was recorded in shown without a show() call here, so its visibility
    // is tested before it is asked to come forward.
    if (shown && shown->isVisible())
        emit shown->activateRequested();
}

// With a parsed file name of Rain and number 3 the caption reads "Rain  ( Playback3)", followed by
// the label of playback 3 in single quotes. It is built from theSequenceFilename, so it must be
// called after the load that sets that name.
void PlaybackCommandRouter::captionLoaded(Playback &p, int number)
{
    QString caption = libParsePath::parsePath(p.theSequenceFilename, 4) + QStringLiteral("  (") +
                      QStringLiteral(" Playback") + QString::number(number) + QStringLiteral(")");
    // The labels are indexed by playback number and exist for 1 to LabelledPlaybacks; a higher
    // number gets a caption without a label instead of reading past the array.
    if (number >= 1 && number <= ShowModel::LabelledPlaybacks)
        caption += QStringLiteral("'") + m_show.playbackLabels[size_t(number)] + QStringLiteral("'");
    p.setCaption(caption);
}

// doc works both ways: 0 asks for a free playback and is overwritten with the number chosen, while
// another value is used as it stands. The same number is returned. A nonzero number that no
// playback carries loads nothing but is still returned.
int PlaybackCommandRouter::loadSequenceInDoc(int &doc, const QString &sequenceName, bool doNotFadeCurrent, bool crossFade,
                                       int sentDimmerValue)
{
    if (doc == 0) {
        for (int i = 1; i <= DocumentCount() && doc == 0; ++i) {
            const Playback &p = *playbacks()[size_t(i)];
            // Free means that its timer is not running and it has no current sequence. Visibility
            // plays no part, so a hidden idle playback can be chosen here.
            if (!p.getTimerStatus() && p.returnCurrentSequence(false).isEmpty())
                doc = p.myPlaybackNumber;
        }
        if (doc == 0) {
            // clkAddPlaybackControl does not report what it did, so growth of the count is the
            // sign that a playback was made. The new one is then taken from the back, which relies
            // on the registry appending.
            const int before = DocumentCount();
            clkAddPlaybackControl(0, false, false, false);
            if (DocumentCount() > before) {
                doc = playbacks().back()->myPlaybackNumber;
            } else {
                // A hidden but busy playback was taken and nothing was made: add a visible one.
                const int number = m_registry.freeNumberFrom(DocumentCount() + 1);
                clkAddPlaybackControl(number, false, true, false);
                // The search is run again from 0. The earlier pass found nothing free, so the
                // playback just added is the one it is meant to find.
                int again = 0;
                doc = loadSequenceInDoc(again, sequenceName, doNotFadeCurrent, false, 0);
                return doc;
            }
        }
    }
    const int number = doc;
    forEvery(number, [&](Playback &p) {
        // With a crossfade asked for, -1 neither takes the file's fade-from-current flag (0) nor
        // forces it on (1): the playback keeps the fade-from-current setting it has.
        p.loader().loadSeqenceIntoMemory(sequenceName, crossFade ? -1 : 0);
        captionLoaded(p, number);
        // The caller wants the sequence loaded and captioned but not started: the dimmer value is
        // not applied and no fade or Go follows.
        if (doNotFadeCurrent)
            return;
        // Applied before the playback starts, so the first step comes up at the requested level
        // and not at the dimmer setting left from earlier use.
        setDimmerValue(sentDimmerValue, number, false);
        // Two ways to start. With fade-from-current set and no override times in force, the fade
        // to step 1 does the starting. Otherwise fadeFromCurrent is called with false and Go
        // starts the sequence.
        if (p.fadeFromCurrentScene && !p.overRideCrossFadeTimes) {
            p.fromCurrent().fadeFromCurrent(1, true, 0);
        } else {
            p.fromCurrent().fadeFromCurrent(1, false, 0);
            p.cmdGo_Click();
        }
    });
    return doc;
}

// Plays what the playback already holds. If the number does not exist the current playback is used
// instead: asked for 7 while 2 is current, it plays 2.
void PlaybackCommandRouter::playLoadedSequence(int playBackNumber, bool fadeFrom, bool autoMode, bool fromStack)
{
    if (Playback *p = findPlayback(playBackNumber)) {
        // From the stack, the playback's own file is read again, taking the file's
        // fade-from-current flag (0). Otherwise the loaded steps are kept and the playback's lone
        // channels are released first.
        if (fromStack)
            p->loader().loadSeqenceIntoMemory(p->theSequenceFilename, 0);
        else
            p->ownership().releaseMyLoneChannels();
        // Comes after the reload, which could replace times set earlier, and before Go, so the
        // step that Go starts can use the desk's times.
        m_editing->setFadeTimesFromMainDesk(*p, false);
        p->cmdGo_Click();
        if (autoMode)
            p->tempo().setAutoTrigger(2, false);
        // getCurrentStep is read after Go, so the fade heads for the step that Go arrived at and
        // not the one before it.
        if (fadeFrom)
            p->fromCurrent().fadeFromCurrent(p->getCurrentStep(), true, 0);
    } else {
        const int current = m_show.currentPlayback;
        if (current < 1)
            return;
        // Makes sure the current playback exists, creating it if needed. If it exists already, the
        // last argument, false, takes its live mark away.
        clkAddPlaybackControl(current, false, false, false);
        // The nested call is made only when the lookup succeeds, so it takes the first branch and
        // the recursion stops after one level. If creation was refused, nothing plays.
        if (findPlayback(current))
            playLoadedSequence(current, false, autoMode, false);
        // The nested call has already refreshed the button pages; going on would do it a second
        // time.
        return;
    }
    if (!m_hooks.scheduler->scheduleRunning())
        m_hooks.buttonPages->refreshPageOnly();
}

// A missing playback is created without being shown and then looked up again, because creation
// refuses numbers above 32767. stepBackWards follows the same pattern.
void PlaybackCommandRouter::StepFoward(int playBackNumber)
{
    if (playBackNumber < 1)
        return;
    if (!findPlayback(playBackNumber))
        clkAddPlaybackControl(playBackNumber, true, false, false);
    if (Playback *p = findPlayback(playBackNumber))
        p->cmdFoward_Click();
}

void PlaybackCommandRouter::stepBackWards(int playBackNumber)
{
    if (playBackNumber < 1)
        return;
    if (!findPlayback(playBackNumber))
        clkAddPlaybackControl(playBackNumber, true, false, false);
    if (Playback *p = findPlayback(playBackNumber))
        p->cmdBack_Click();
}

void PlaybackCommandRouter::pressRecord(int playBackNumber, bool add)
{
    // Done even when playBackNumber is refused just below, so a record press leaves the desk with
    // a current playback.
    if (m_show.currentPlayback == 0)
        m_show.setCurrentPlayback(1);
    if (playBackNumber < 1)
        return;
    if (!findPlayback(playBackNumber))
        clkAddPlaybackControl(playBackNumber, true, true, false);
    // The undo entry is added after the scene is recorded, so it covers the playback with the new
    // scene in it. A playback created just above is visible and has become the current one.
    if (Playback *p = findPlayback(playBackNumber)) {
        m_editing->recordScene(*p, add);
        p->stepEdits().addUndo();
    }
}

// The result is false whether or not the value was stored, so it cannot serve as a success test.
// An empty registry is given a playback first, even if the numbers are then refused.
bool PlaybackCommandRouter::recieveChaserValueData(int channel, int stepNumber, int theValue, int chasernumber)
{
    if (DocumentCount() == 0)
        clkAddPlaybackControl(m_show.currentPlayback, false, false, false);
    if (!fits16(channel) || !fits16(stepNumber) || !fits16(chasernumber))
        return false;
    if (Playback *p = findPlayback(chasernumber); p && channel > 0)
        p->stepEdits().updateChaserValue(channel, stepNumber, theValue, chasernumber);
    return false;
}

// 0 stands both for a stored value of 0 and for a missing playback or a number outside 16 bits;
// callers cannot tell these apart.
int PlaybackCommandRouter::sendChaserValueFromPlayback(int channel, int stepNumber, int chasernumber)
{
    if (DocumentCount() == 0)
        clkAddPlaybackControl(m_show.currentPlayback, false, false, false);
    if (!fits16(channel) || !fits16(stepNumber) || !fits16(chasernumber))
        return 0;
    const Playback *p = findPlayback(chasernumber);
    return p ? p->stepEdits().sendChaserValue(channel, stepNumber, chasernumber) : 0;
}

int PlaybackCommandRouter::getChaserValueTotal(int channel, int chasernumber, int startStep)
{
    if (DocumentCount() == 0)
        clkAddPlaybackControl(m_show.currentPlayback, false, false, false);
    if (!fits16(channel) || !fits16(chasernumber))
        return 0;
    const Playback *p = findPlayback(chasernumber);
    return p ? p->stepEdits().getChaserValueTotal(channel, chasernumber, startStep) : 0;
}

void PlaybackCommandRouter::mouseWheel(int, int, int, int)
{
}

// setBlindMode takes a number: -1 switches blind on and 0 switches it off.
void PlaybackCommandRouter::setBlind(int theplayback, bool blindBool)
{
    if (Playback *p = findPlayback(theplayback))
        p->ownership().setBlindMode(blindBool ? -1 : 0);
}

void PlaybackCommandRouter::updatePlaybacksColorMixers(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [](Playback &p) { p.dimmer().updateColorMixers(); });
}

// The argument is ignored and every playback is refreshed. The desk is called directly here,
// without the queue and without updating m_nameShown, so a later stateChanged may still queue a
// refresh for a name already on show.
void PlaybackCommandRouter::UpdateMainDisplay(int)
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        playbacks()[i]->display().showFadetimeOnMain();
    m_hooks.mainDesk->showCurrentPlaybackName();
}

void PlaybackCommandRouter::saveUseFadetime(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [](Playback &p) { p.loader().saveUseSequenceFadetime(); });
}

void PlaybackCommandRouter::fadeFromCurrent(int playBackNumber, int fadeTo)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->fromCurrent().fadeFromCurrent(fadeTo, true, 0);
}

// A positive time is used for both directions and must be stored before the fade starts, as the
// fade begins in this same call. Zero or less drops the override but still fades; the old times
// stay in the fields, out of force.
void PlaybackCommandRouter::fadeFromCurrentOverride(int playBackNumber, int fadeTo, float crossFadeTime)
{
    Playback *p = findPlayback(playBackNumber);
    if (!p)
        return;
    if (crossFadeTime > 0) {
        p->fadeFromCurrentFadeDownTime = p->fadeFromCurrentFadeUpTime = crossFadeTime;
        p->overRideCrossFadeTimes = true;
    } else {
        p->overRideCrossFadeTimes = false;
    }
    p->fromCurrent().fadeFromCurrentOveride(fadeTo);
}

void PlaybackCommandRouter::setoverRideCrossFadeTimes(int playBackNumber, bool theState)
{
    forEvery(playBackNumber, [theState](Playback &p) { p.overRideCrossFadeTimes = theState; });
}

// A positive time marks every playback with this number, but only the first one starts fading,
// because fadeFromCurrentOverride looks up a single playback. Zero or less clears the mark on
// every one and starts no fade.
void PlaybackCommandRouter::setCurrentCrossfadeTime(int playBackNumber, float crossFadeTime)
{
    if (crossFadeTime > 0) {
        setoverRideCrossFadeTimes(playBackNumber, true);
        fadeFromCurrentOverride(playBackNumber, 1, crossFadeTime);
    } else {
        setoverRideCrossFadeTimes(playBackNumber, false);
    }
}

void PlaybackCommandRouter::loadSequence(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->loadSequence(*p);
}

void PlaybackCommandRouter::setUseSequenceFadetime(int playBackNumber, bool valueBool)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->tempo().setUseSequenceFadetime(valueBool);
}

void PlaybackCommandRouter::setSceneName(int playBackNumber, int stepNumber, const QString &scenename)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->stepEdits().setSceneNameForPlayback(stepNumber, scenename);
}

// The field is written directly, so stateChanged has to be emitted by hand. The main desk follows
// only if the playback exists; an unknown number must not alter its motion fade setting.
void PlaybackCommandRouter::setUseMotionfade(int playBackNumber, bool theBool)
{
    Playback *p = findPlayback(playBackNumber);
    if (!p)
        return;
    p->useMotionfade = theBool;
    emit p->stateChanged();
    m_hooks.mainDesk->setMainMotionFade(theBool);
}

void PlaybackCommandRouter::saveSequence(int playBackNumber, int theplayback, const QString &autoPlay, int saveMode,
                                   const QString &theString)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->saveSequence(*p, !theString.isEmpty(), theplayback, autoPlay, saveMode, theString, false);
}

void PlaybackCommandRouter::updateSequence(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->updateSave(*p);
}

// Saves each visible playback as its own sequence and gathers the names into one collection. The
// collection is emptied first, or entries from the previous save would remain in it. Afterwards
// the last visible playback is the current one.
void PlaybackCommandRouter::saveMultiSequences(const QString &autoPlay, const QString &theString)
{
    m_hooks.buttonPages->setMultiCollectionToNothing();
    for (int i = 1; i <= DocumentCount(); ++i) {
        Playback &p = *playbacks()[size_t(i)];
        if (!p.isVisible())
            continue;
        const int n = p.myPlaybackNumber;
        // The number keeps the names apart: "Show" saved from playbacks 1 and 3 gives "Show 1" and
        // "Show 3".
        const QString name = theString + QStringLiteral(" ") + QString::number(n);
        m_show.setCurrentPlayback(int16_t(n));
        setUseSequenceFadetime(n, true);
        // A playback without steps would have nothing to save, so a scene is recorded into it
        // first. currentPlayback was set to this playback two lines earlier, so the recording goes
        // to the right place.
        if (m_queries.getMaxSteps(n) == 0)
            pressRecord(m_show.currentPlayback, true);
        m_editing->saveSequence(p, true, 0, autoPlay, -1, name, false);
        m_hooks.buttonPages->addToMultiCollection(name);
    }
}

// The remembered preset is cleared even when the number matches no playback.
void PlaybackCommandRouter::clearSequenceInChaser(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->clearsequence(*p);
    m_currentPreset.clear();
}

void PlaybackCommandRouter::setChaseMode(int playBackNumber, int chaseMode, bool save)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->tempo().setAutoTrigger(chaseMode, save);
}

void PlaybackCommandRouter::setCurrentStep(int playBackNumber, int theStep)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->setCurrentStep(theStep);
}

void PlaybackCommandRouter::stopLoadedSequence(int playBackNumber)
{
    // A playback at priority 10 is never stopped from outside.
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        // A protected playback is passed over, not treated as the end of the search: if two carry
        // number 4 and the first has priority 10, the second is still stopped. Only one is cleared
        // per call.
        if (p.myPlaybackNumber == playBackNumber && p.returnMyPlayBackPriority() < 10) {
            p.cmdClear_Click();
            return;
        }
    }
}

void PlaybackCommandRouter::setWaitForGO(int playBackNumber, bool theValue)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->stepEdits().setWaitForGO(theValue);
}

void PlaybackCommandRouter::setMaxStepsValue(int forPlaybackNumber, int maxStepNumber)
{
    if (Playback *p = findPlayback(forPlaybackNumber))
        p->loader().setMaxSequenceSteps(maxStepNumber);
}

void PlaybackCommandRouter::fadeOutSequence(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->fromCurrent().fadeOutFromCurrent(true, 0);
}

// Looks for the first visible playback with the number. A plain lookup could return a hidden one
// and miss a visible playback that shares its number.
void PlaybackCommandRouter::updateDisplayData(int playBackNumber)
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        if (p.myPlaybackNumber == playBackNumber && p.isVisible()) {
            p.displaySequenceData();
            return;
        }
    }
}

// Both playbacks must exist before anything is copied. The times start at zero, so that is what
// would be pasted for a value the source does not fill in.
void PlaybackCommandRouter::returnFadeTimes(int playBackNumberToCopyFrom, int step, int playBackToPasteTo)
{
    const Playback *from = findPlayback(playBackNumberToCopyFrom);
    Playback *to = findPlayback(playBackToPasteTo);
    if (!from || !to)
        return;
    float fadeUp = 0, fadeDown = 0, delayDown = 0, delayUp = 0, follow = 0;
    from->stepEdits().giveMeFadeTimes(step, fadeUp, fadeDown, delayDown, delayUp, follow);
    to->stepEdits().setMyFadeTimes(0, fadeUp, fadeDown, delayDown, delayUp, follow);
}

void PlaybackCommandRouter::SendMefadeTimeFromMain(int theplayback, bool all)
{
    if (Playback *p = findPlayback(theplayback))
        m_editing->setFadeTimesFromMainDesk(*p, all);
}

void PlaybackCommandRouter::deleteScene(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->clkDeleteScene_Click(*p);
}

void PlaybackCommandRouter::insertscene(int thePlaybackNumber, bool blackOut)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->insertscene(*p, false, blackOut);
}

// Differs from insertscene only in the true passed on, which selects the position after the
// current scene.
void PlaybackCommandRouter::insertSceneAfter(int thePlaybackNumber, bool blackOut)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->insertscene(*p, true, blackOut);
}

void PlaybackCommandRouter::copyscene(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->clkCopyScene_Click(*p);
}

void PlaybackCommandRouter::pastescene(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->clkPasteScene_Click(*p);
}

void PlaybackCommandRouter::saveTheSequence(int playBackNumber, bool DoNotAskMe)
{
    Playback *p = findPlayback(playBackNumber);
    if (!p)
        return;
    if (DoNotAskMe)
        m_editing->saveSequence(*p, false, 0, QString(), 0, QString(), false);
    else
        m_editing->saveSequence(*p, true, playBackNumber, QString(), 0, QString(), false);
}

void PlaybackCommandRouter::setBlindVal(int theChannel, int theValue, int theTimer)
{
    if (theChannel < 1 || theChannel > m_show.channelCount)
        return;
    // The higher timer wins and a tie goes to the later call: with 5 stored, a value sent with 4
    // is ignored, while one sent with 5 or 7 replaces it and its timer becomes the new mark. Value
    // and timer must be written together, or the next comparison would judge the wrong value.
    if (theTimer >= m_show.channelAux[size_t(theChannel)]) {
        m_show.blindChannelValues[size_t(theChannel)] = theValue;
        m_show.channelAux[size_t(theChannel)] = theTimer;
    }
}

void PlaybackCommandRouter::updateSceneValues(int theChaser)
{
    if (Playback *p = findPlayback(theChaser))
        m_editing->updateCurrentSceneValues(*p);
}

int PlaybackCommandRouter::undo(int theplayback)
{
    Playback *p = findPlayback(theplayback);
    return p ? p->stepEdits().undo() : 0;
}

int PlaybackCommandRouter::addUndo(int theplayback)
{
    Playback *p = findPlayback(theplayback);
    return p ? p->stepEdits().addUndo() : 0;
}

// deliver runs before this returns and receives the playback itself, so it should not keep the
// reference. It must hold a function, since calling an empty std::function throws; it is not
// called when the number is unknown.
void PlaybackCommandRouter::sendEventToPlayback(int theChaser, const std::function<void(Playback &)> &deliver)
{
    if (Playback *p = findPlayback(theChaser))
        deliver(*p);
}

void PlaybackCommandRouter::startAudioMatrix(const QString &matrixName, int frontColor, int BackColor, int eqType,
                                       int theplayback)
{
    if (findPlayback(theplayback))
        m_hooks.soundToMatrix->startAudioMatrix(theplayback, matrixName, frontColor, BackColor, eqType);
}

void PlaybackCommandRouter::stopAudioMatrix(int theplayback)
{
    if (findPlayback(theplayback))
        m_hooks.soundToMatrix->stopActiveSoundToMatrix(theplayback);
}

// Each playback number has one effect: a number held by two playbacks gets the spectrum once.
void PlaybackCommandRouter::sendAudioDataToPlaybacks(AudioSpectrumView theData)
{
    SoundToMatrixPort &effects = *m_hooks.soundToMatrix;
    for (size_t i = 1; i < playbacks().size(); ++i) {
        const int number = playbacks()[i]->myPlaybackNumber;
        // The lookup returns the lowest index with this number, so comparing it with the playback
        // at hand lets only that one send. With number 4 at indexes 2 and 5, index 2 passes and
        // index 5 is skipped.
        if (findPlayback(number) == playbacks()[i].get() && effects.returnAudioToMatrixStatus(number))
            effects.recieveAudioData(number, theData);
    }
}

void PlaybackCommandRouter::refreshVisiblePlaybacks()
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        if (playbacks()[i]->isVisible())
            playbacks()[i]->ownership().refreshPlaybackChannels();
}

void PlaybackCommandRouter::blackOutPlaybacks(int thePlaybackNumber, bool theState, bool allPlaybacks, int byPassValues,
                                        int bypassSwitch)
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        // With allPlaybacks set, every visible playback is handled, and those carrying the number
        // even if hidden. Without it, the first playback with the number is handled and the loop
        // ends.
        if (p.myPlaybackNumber != thePlaybackNumber && !(allPlaybacks && p.isVisible()))
            continue;
        m_editing->blackOutMyControlledShutters(p, true, theState, byPassValues, bypassSwitch);
        if (!allPlaybacks)
            return;
    }
}

void PlaybackCommandRouter::movePanAndTilt(const ChannelMove *moves, size_t count)
{
    const auto ownerOf = [this](int channel) {
        // A channel outside 1 to channelCount gets owner 0, the same as an unowned one, so a bad
        // channel in the list is skipped without reading past channelOwner.
        return channel >= 1 && channel <= m_show.channelCount ? int(m_show.channelOwner[size_t(channel)]) : 0;
    };
    // The moves are applied completely before any fade is restarted. If playback 2 owns channels
    // 10 and 11 and both move, it gets two step changes here and a single refade below, which then
    // sees both.
    for (size_t i = 0; i < count; ++i)
        if (const int owner = ownerOf(moves[i].channel))
            forEvery(owner, [&](Playback &p) { m_editing->movementMoveSteps(p, moves[i].channel, moves[i].increment); });
    // Each playback that owns a moved channel fades again, once.
    for (size_t n = 1; n < playbacks().size(); ++n) {
        Playback &p = *playbacks()[n];
        for (size_t i = 0; i < count; ++i)
            if (ownerOf(moves[i].channel) == p.myPlaybackNumber) {
                m_editing->movementRefade(p);
                // One owned channel is enough; without the break a playback would refade once for
                // each of its moved channels.
                break;
            }
    }
}

void PlaybackCommandRouter::setCrossFade(float position, const QString &thePlaybackName)
{
    // Names of one character or none are refused. The comparison below is exact and
    // case-sensitive, and every playback that matches is affected, not just the first.
    if (thePlaybackName.size() <= 1)
        return;
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        if (baseName(p.returnCurrentSequence(true)) == thePlaybackName) {
            p.tempo().setCrossFadeStatus(position);
            p.tempo().setManualCrossfade(true);
        }
    }
}

// Unlike setCrossFade, this can also switch manual crossfading off. The fade times are replaced
// only by a positive value, so passing 0 changes the flag alone; overRideCrossFadeTimes is not
// touched.
void PlaybackCommandRouter::setLiveCrossFadeFlag(bool status, const QString &thePlaybackName, float fadeOverRideTime)
{
    if (thePlaybackName.size() <= 1)
        return;
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        if (baseName(p.returnCurrentSequence(true)) != thePlaybackName)
            continue;
        p.tempo().setManualCrossfade(status);
        if (fadeOverRideTime > 0)
            p.fadeFromCurrentFadeDownTime = p.fadeFromCurrentFadeUpTime = fadeOverRideTime;
    }
}

// x and Y keep their incoming values if the playback does not exist, so the caller should set them
// beforehand.
void PlaybackCommandRouter::returnXYCenter(int thePlaybackNumber, int fixture, int &x, int &Y)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        p->movement().returnCenter(int16_t(fixture), x, Y);
}

void PlaybackCommandRouter::scaleSequenceForPlayback(int thePlaybackNumber)
{
    Playback *p = findPlayback(thePlaybackNumber);
    if (!p)
        return;
    // Fixtures count from 1, and the loop stops at the end of the pan array if that is shorter
    // than fixtureCount. The tilt array is read at the same index, so it must be at least as long.
    // Channel 0 means none: a fixture lacking pan or tilt is skipped.
    for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixturePanChannel.size(); ++f)
        if (m_show.fixturePanChannel[size_t(f)] != 0 && m_show.fixtureTiltChannel[size_t(f)] != 0)
            p->movement().scaleSequence(f);
}

void PlaybackCommandRouter::setPlaybackPriority(int theplayback, int priority, int Refresh)
{
    Playback *p = findPlayback(theplayback);
    if (!p)
        return;
    // The order matters: the optional refresh runs under the old priority, then the new one is
    // set, and only then are channels taken over. Taking over before setPriority would work with
    // the old value.
    if (Refresh != 0)
        p->ownership().refreshPlaybackChannels();
    p->setPriority(priority);
    p->ownership().takeOverHighPriorityChannels();
}

void PlaybackCommandRouter::setFadeTime(int BPM)
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        playbacks()[i]->tempo().setFadeTimeSlider(BPM);
}

void PlaybackCommandRouter::refreshPlaybackChannels(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [](Playback &p) {
        // The refresh comes first and the takeover has the last word on high-priority channels,
        // the same order as in setPlaybackPriority.
        p.ownership().refreshPlaybackChannels();
        p.ownership().takeOverHighPriorityChannels();
    });
}

void PlaybackCommandRouter::refreshPlaybackUsingSequence(const QString &sequenceName)
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        // Spaces are trimmed from the playback's name but not from sequenceName, so the caller
        // must pass a trimmed name. Only the first match is refreshed.
        if (baseName(p.theSequenceFilename).trimmed() == sequenceName) {
            p.ownership().refreshPlaybackChannels();
            return;
        }
    }
}

void PlaybackCommandRouter::ShowEditCommandDialog(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [&](Playback &p) { m_editing->showEditCommandDialog(p, 0); });
}

void PlaybackCommandRouter::resizeMyArrays()
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        playbacks()[i]->loader().reDimForStepCount(20, 20);
}

void PlaybackCommandRouter::refreshShortcuts(int thePlaybackNumber, bool allPlaybacks)
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        // Here allPlaybacks includes hidden playbacks, unlike in blackOutPlaybacks. Without it the
        // first playback with the number is served and the loop ends.
        if (p.myPlaybackNumber != thePlaybackNumber && !allPlaybacks)
            continue;
        m_editing->loadShortcutsOnFrame(p);
        if (!allPlaybacks)
            return;
    }
}

void PlaybackCommandRouter::resetBackColor()
{
    emit m_ticks.backColorReset();
}

void PlaybackCommandRouter::checkForActivePlaybacks(int thePlaybackNumber, const QString &theSequence)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->checkActivePlaybacks(*p, theSequence);
}

void PlaybackCommandRouter::hidePlayback(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        p->hide();
}

void PlaybackCommandRouter::showPlaybackMenu(int theplayback)
{
    forEvery(theplayback, [&](Playback &p) {
        // Shown and brought forward before the menu opens, so the menu belongs to a window the
        // operator can see.
        p.show();
        emit p.activateRequested();
        m_editing->showMenu(p);
    });
}

void PlaybackCommandRouter::showPlayback(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber)) {
        p->show();
        emit p->activateRequested();
    }
}

void PlaybackCommandRouter::setPause(int theplayback, bool all)
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        // With all set, hidden playbacks are included and theplayback is ignored; otherwise the
        // first playback with the number is the only one affected.
        if (all) {
            p.setTimerStatus();
        } else if (p.myPlaybackNumber == theplayback) {
            p.setTimerStatus();
            return;
        }
    }
}

void PlaybackCommandRouter::setFadeTimeSliderValue(int theplayback, int theValue)
{
    // Playback 0 addresses all of them. Only then is the use of the sequence's own fade times
    // switched off as well; for a single playback that setting stays as it is.
    if (theplayback != 0) {
        if (Playback *p = findPlayback(theplayback))
            p->tempo().setFadeTimeSliderValue(theValue);
        return;
    }
    for (size_t i = 1; i < playbacks().size(); ++i) {
        playbacks()[i]->tempo().setFadeTimeSliderValue(theValue);
        setUseSequenceFadetime(playbacks()[i]->myPlaybackNumber, false);
    }
}

void PlaybackCommandRouter::increaseFadeTimeSliderValue(int theplayback)
{
    if (Playback *p = findPlayback(theplayback))
        p->tempo().increaseFadeTimeSliderValue();
}

void PlaybackCommandRouter::decreaseFadeTimeSliderValue(int theplayback)
{
    if (Playback *p = findPlayback(theplayback))
        p->tempo().decreaseFadeTimeSliderValue();
}

void PlaybackCommandRouter::setAllStepsFadeTime(int theplayback, int theTextIndex)
{
    if (Playback *p = findPlayback(theplayback))
        p->stepEdits().setAllFadeValues(theTextIndex);
}

void PlaybackCommandRouter::setDimmerValue(int theValue, int theplayback, bool fromProportionalMidi)
{
    if (Playback *p = findPlayback(theplayback))
        p->dimmer().setTheSliderValue(theValue, fromProportionalMidi);
}

// Does nothing outside the palette window's live mode. If some playback holds steps, a live
// playback is opened for the preset and its number is written to theplayback; otherwise
// theplayback is unchanged and only the preset is remembered.
void PlaybackCommandRouter::setPlaybackAlias(const QString &theString, int &theplayback, const QString &fromPreset)
{
    if (!m_hooks.paletteWindow->paletteLiveMode())
        return;
    bool anyHoldsSteps = false;
    for (size_t i = 1; i < playbacks().size(); ++i)
        anyHoldsSteps = anyHoldsSteps || playbacks()[i]->giveMeMaxStep() >= 1;
    if (anyHoldsSteps) {
        clkAddPlaybackControl(0, false, true, true);
        // Asking for a visible playback with number 0 makes the reused or new one current, so its
        // number can be read from the show model.
        theplayback = m_show.currentPlayback;
        for (size_t i = 1; i < playbacks().size(); ++i) {
            Playback &p = *playbacks()[i];
            if (p.myPlaybackNumber != theplayback || !p.iAmLivePlayback)
                continue;
            p.livePlaybackName = theString;
            const bool effect = fromPreset == QLatin1String("shape") || fromPreset == QLatin1String("rgb-fx") ||
                                fromPreset == QLatin1String("Joystick Shape");
            // Shapes and colour effects are not recorded here. Other presets get their first scene
            // recorded at once, provided the live playback is still empty, so steps already there
            // are not added to.
            if (!effect && p.giveMeMaxStep() == 0) {
                m_editing->recordScene(p, true);
                p.setRecordPlusLast(false);
            }
            p.setCaption(QStringLiteral("Live:") + theString);
            return;
        }
    }
    // Reached when no playback holds steps or no live playback was found; the successful path
    // returns earlier and leaves m_currentPreset alone.
    m_currentPreset = fromPreset;
}

void PlaybackCommandRouter::pressRecordInLiveMode(int theplayback)
{
    if (!m_hooks.paletteWindow->paletteLiveMode())
        return;
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        // Both conditions are needed: the palette window in live mode and the playback itself
        // marked live. An ordinary playback with this number is not recorded into.
        if (p.myPlaybackNumber == theplayback && p.iAmLivePlayback) {
            m_editing->recordScene(p, false);
            return;
        }
    }
}

bool PlaybackCommandRouter::refreshAlteredPlayback(const QString &theplayback)
{
    for (size_t i = 1; i < playbacks().size(); ++i) {
        Playback &p = *playbacks()[i];
        if (p.alteredPlayback && baseName(p.theSequenceFilename) == theplayback) {
            p.ownership().oldrefreshPlaybackChannels();
            // Clearing the mark lets a repeated call move on to the next altered playback with the
            // same sequence. With two such playbacks, the first two calls return true and the
            // third false, unless one is altered again.
            p.alteredPlayback = false;
            return true;
        }
    }
    return false;
}

void PlaybackCommandRouter::setSceneStringLong(int theplayback, const QString &theString, int stepNumber)
{
    if (Playback *p = findPlayback(theplayback))
        p->stepEdits().setSceneStringLong(theString, stepNumber);
}

void PlaybackCommandRouter::theBeat(bool fromMain)
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        playbacks()[i]->tempo().recieveTheBeat(fromMain);
}

void PlaybackCommandRouter::setTimerStatus(int theplayback, bool)
{
    if (Playback *p = findPlayback(theplayback))
        p->setTimerStatus();
}

void PlaybackCommandRouter::adjustGranmaster()
{
    for (size_t i = 1; i < playbacks().size(); ++i)
        playbacks()[i]->dimmer().changeGrandMaster();
}

void PlaybackCommandRouter::setFadeInStatus(int theplayback, bool theStatus)
{
    if (Playback *p = findPlayback(theplayback))
        p->setFadeStatus(theStatus);
}

void PlaybackCommandRouter::setfadeInStatusfadeTimes(float UpTime, float downtime, int theplayback)
{
    Playback *p = findPlayback(theplayback);
    if (!p)
        return;
    // Only a pair that sums to zero drops the override: up 0 with down 3 counts as an override,
    // and the up time is stored as 0. No fade is started here, unlike in fadeFromCurrentOverride.
    if (UpTime + downtime != 0) {
        p->fadeFromCurrentFadeDownTime = downtime;
        p->fadeFromCurrentFadeUpTime = UpTime;
        p->overRideCrossFadeTimes = true;
    } else {
        p->overRideCrossFadeTimes = false;
    }
}

void PlaybackCommandRouter::adjustPlayBackValuesInRealTime(int theplayback, int theChannel, int theValue)
{
    if (Playback *p = findPlayback(theplayback))
        m_editing->adjustChaserValuesInRealTime(*p, theChannel, theValue);
}

