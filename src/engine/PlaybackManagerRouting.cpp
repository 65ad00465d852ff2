// The manager's members that find a playback by number and pass the call on. "first": the lowest
// index carrying the number; "every": each one (a query answers with the last). A number that no
// playback carries calls nothing and answers the member's default.
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/FrameOutputPort.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/SoundToMatrixPort.h"

namespace {
// Part 4 of a path as libParsePath splits it. setCrossFade, setLiveCrossFadeFlag,
// refreshPlaybackUsingSequence and refreshAlteredPlayback match sequences in this form, while
// returnIfFilenameIsRunning and returnIfFilenameIsLoaded compare the stored filename whole.
QString baseName(const QString &path)
{
    return libParsePath::parsePath(path, 4);
}
} // namespace

void PlaybackManager::mouseWheel(int, int, int, int)
{
}

int PlaybackManager::returnNumberOfPlaybacksActive() const
{
    int count = 0;
    // Slot 0 of m_playbacks is not a playback to these members: each of their loops over it works
    // on indexes from 1 up, so a list of size 0 or 1 counts as empty.
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        count += m_playbacks[i]->isVisible();
    return count;
}

bool PlaybackManager::returnIfPlaybackIsBlind(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    // Any nonzero blind mode counts as blind, not just the -1 that setBlind stores.
    return p && p->getBlindMode() != 0;
}

void PlaybackManager::setBlind(int theplayback, bool blindBool)
{
    if (Playback *p = findPlayback(theplayback))
        p->setBlindMode(blindBool ? -1 : 0);
}

// Answers the number of the visible playback with the lowest index, not the index itself, and not
// necessarily the lowest number.
int PlaybackManager::returnFirstPlayback() const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->isVisible())
            return m_playbacks[i]->myPlaybackNumber;
    // With nothing visible the answer is also 1, so a caller cannot conclude from it that playback
    // 1 is on screen.
    return 1;
}

void PlaybackManager::updatePlaybacksColorMixers(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [](Playback &p) { p.updateColorMixers(); });
}

// The argument plays no part: all playbacks, hidden ones included, are asked to show their fade
// time, and the desk's playback name is refreshed once after them.
void PlaybackManager::UpdateMainDisplay(int)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_playbacks[i]->showFadetimeOnMain();
    m_hooks.mainDesk->showCurrentPlaybackName();
}

void PlaybackManager::saveUseFadetime(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [](Playback &p) { p.saveUseSequenceFadetime(); });
}

void PlaybackManager::fadeFromCurrent(int playBackNumber, int fadeTo)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->fadeFromCurrent(fadeTo, true, 0);
}

int PlaybackManager::returnCurrentStep(int playBackNumber) const
{
    const Playback *p = findPlayback(playBackNumber);
    return p ? p->returnMyCurrentStep() : 0;
}

// Starts a fade with a time of its own. A crossFadeTime of 2.5 becomes both the up and the down
// time and raises the override flag; 0 or less lowers the flag and leaves the stored times as they
// were. The fade is started in both cases.
void PlaybackManager::fadeFromCurrentOverride(int playBackNumber, int fadeTo, float crossFadeTime)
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
    // Called last, so that the times and the flag are already in place when the fade begins.
    p->fadeFromCurrentOveride(fadeTo);
}

void PlaybackManager::setoverRideCrossFadeTimes(int playBackNumber, bool theState)
{
    forEvery(playBackNumber, [theState](Playback &p) { p.overRideCrossFadeTimes = theState; });
}

// A positive time both arms the override and starts a fade at once; zero or less only disarms it
// and starts nothing. The flag goes to every playback with the number, the times and the fade only
// to the first.
void PlaybackManager::setCurrentCrossfadeTime(int playBackNumber, float crossFadeTime)
{
    if (crossFadeTime > 0) {
        setoverRideCrossFadeTimes(playBackNumber, true);
        fadeFromCurrentOverride(playBackNumber, 1, crossFadeTime);
    } else {
        setoverRideCrossFadeTimes(playBackNumber, false);
    }
}

void PlaybackManager::loadSequence(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->loadSequence(*p);
}

void PlaybackManager::setUseSequenceFadetime(int playBackNumber, bool valueBool)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->setUseSequenceFadetime(valueBool);
}

void PlaybackManager::setSceneName(int playBackNumber, int stepNumber, const QString &scenename)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->setSceneNameForPlayback(stepNumber, scenename);
}

QString PlaybackManager::getSceneName(int playBackNumber, int stepNumber) const
{
    // An unknown number and a step without a name may both come back as an empty string, so
    // emptiness alone does not tell whether the playback exists.
    const Playback *p = findPlayback(playBackNumber);
    return p ? p->getSceneNameForPlayback(stepNumber) : QString();
}

void PlaybackManager::setUseMotionfade(int playBackNumber, bool theBool)
{
    Playback *p = findPlayback(playBackNumber);
    // Leaving here also spares the main desk: its motion fade control follows only a playback that
    // was really changed.
    if (!p)
        return;
    p->useMotionfade = theBool;
    // useMotionfade is a plain field, so writing it tells nobody; the signal has to be sent by
    // hand for the faces that follow the playback.
    emit p->stateChanged();
    m_hooks.mainDesk->setMainMotionFade(theBool);
}

void PlaybackManager::saveSequence(int playBackNumber, int theplayback, const QString &autoPlay, int saveMode,
                                   const QString &theString)
{
    // The second argument says whether a name was handed over: an empty or null theString gives
    // false, any other text gives true.
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->saveSequence(*p, !theString.isEmpty(), theplayback, autoPlay, saveMode, theString, false);
}

void PlaybackManager::updateSequence(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->updateSave(*p);
}

// Saves every visible playback under a common name plus its number: with theString "Intro",
// playback 3 is saved as "Intro 3". Each name is also added to the button pages' multi collection.
void PlaybackManager::saveMultiSequences(const QString &autoPlay, const QString &theString)
{
    // The old collection is dropped before the loop, since the loop only adds to it; dropped
    // later, the names just saved would go too.
    m_hooks.buttonPages->setMultiCollectionToNothing();
    for (int i = 1; i <= DocumentCount(); ++i) {
        Playback &p = *m_playbacks[size_t(i)];
        if (!p.isVisible())
            continue;
        const int n = p.myPlaybackNumber;
        const QString name = theString + QStringLiteral(" ") + QString::number(n);
        // The show's current playback moves along with the loop and is not put back, so afterwards
        // it is the last one saved.
        m_show.currentPlayback = int16_t(n);
        setUseSequenceFadetime(n, true);
        // A playback without steps has record pressed for it before the save. This check, like the
        // fade time setting above, looks the playback up by number, whereas the save works on p
        // directly.
        if (getMaxSteps(n) == 0)
            pressRecord(m_show.currentPlayback, true);
        m_editing->saveSequence(p, true, 0, autoPlay, -1, name, false);
        m_hooks.buttonPages->addToMultiCollection(name);
    }
}

void PlaybackManager::clearSequenceInChaser(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        m_editing->clearsequence(*p);
    // The preset is forgotten even when no playback carries the number.
    currentPreset.clear();
}

void PlaybackManager::setChaseMode(int playBackNumber, int chaseMode, bool save)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->setAutoTrigger(chaseMode, save);
}

void PlaybackManager::setCurrentStep(int playBackNumber, int theStep)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->setCurrentStep(theStep);
}

void PlaybackManager::stopLoadedSequence(int playBackNumber)
{
    // A playback at priority 10 is never stopped from outside.
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        // The priority is part of the search, not a test on its result: a playback with the right
        // number but priority 10 or more is passed over, and a later one sharing the number can
        // still be cleared.
        if (p.myPlaybackNumber == playBackNumber && p.returnMyPlayBackPriority() < 10) {
            p.cmdClear_Click();
            return;
        }
    }
}

void PlaybackManager::setWaitForGO(int playBackNumber, bool theValue)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->setWaitForGO(theValue);
}

void PlaybackManager::setMaxStepsValue(int forPlaybackNumber, int maxStepNumber)
{
    if (Playback *p = findPlayback(forPlaybackNumber))
        p->setMaxSequenceSteps(maxStepNumber);
}

void PlaybackManager::fadeOutSequence(int playBackNumber)
{
    if (Playback *p = findPlayback(playBackNumber))
        p->fadeOutFromCurrent(true, 0);
}

void PlaybackManager::updateDisplayData(int playBackNumber)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        // A hidden playback does not end the search; the first visible one with the number is
        // redrawn, and with none visible nothing happens.
        if (p.myPlaybackNumber == playBackNumber && p.isVisible()) {
            p.displaySequenceData();
            return;
        }
    }
}

// Copies the times of one step of the source into step argument 0 of the target. Both playbacks
// must exist, otherwise neither is touched.
void PlaybackManager::returnFadeTimes(int playBackNumberToCopyFrom, int step, int playBackToPasteTo)
{
    const Playback *from = findPlayback(playBackNumberToCopyFrom);
    Playback *to = findPlayback(playBackToPasteTo);
    if (!from || !to)
        return;
    float fadeUp = 0, fadeDown = 0, delayDown = 0, delayUp = 0, follow = 0;
    // The order is up, down, delay down, delay up: the delays run opposite to the fades. All five
    // are floats, so the compiler would not notice a swap here or in the call below.
    from->giveMeFadeTimes(step, fadeUp, fadeDown, delayDown, delayUp, follow);
    to->setMyFadeTimes(0, fadeUp, fadeDown, delayDown, delayUp, follow);
}

void PlaybackManager::SendMefadeTimeFromMain(int theplayback, bool all)
{
    if (Playback *p = findPlayback(theplayback))
        m_editing->setFadeTimesFromMainDesk(*p, all);
}

// Looks for a playback that holds the file and has its timer on. One that holds it but stands
// still is passed over, so a second playback with the same file can still be found. theChaser is
// written only when the answer is true.
bool PlaybackManager::returnIfFilenameIsRunning(const QString &theFilename, int &theChaser) const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        const Playback &p = *m_playbacks[i];
        if (p.theSequenceFilename == theFilename && p.getTimerStatus()) {
            theChaser = p.myPlaybackNumber;
            return true;
        }
    }
    return false;
}

// As returnIfFilenameIsRunning, but a stopped playback counts too. An empty theFilename matches a
// playback whose own filename is empty.
bool PlaybackManager::returnIfFilenameIsLoaded(const QString &theFilename, int &theChaser) const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        const Playback &p = *m_playbacks[i];
        if (p.theSequenceFilename == theFilename) {
            theChaser = p.myPlaybackNumber;
            return true;
        }
    }
    return false;
}

void PlaybackManager::deleteScene(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->clkDeleteScene_Click(*p);
}

void PlaybackManager::insertscene(int thePlaybackNumber, bool blackOut)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->insertscene(*p, false, blackOut);
}

void PlaybackManager::insertSceneAfter(int thePlaybackNumber, bool blackOut)
{
    // The true is all that separates this from insertscene, which passes false for the same
    // argument.
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->insertscene(*p, true, blackOut);
}

void PlaybackManager::copyscene(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->clkCopyScene_Click(*p);
}

void PlaybackManager::pastescene(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->clkPasteScene_Click(*p);
}

void PlaybackManager::saveTheSequence(int playBackNumber, bool DoNotAskMe)
{
    Playback *p = findPlayback(playBackNumber);
    if (!p)
        return;
    // The name is empty in both calls. The quiet save passes false and 0 as second and third
    // argument, the asking one true and the playback's number.
    if (DoNotAskMe)
        m_editing->saveSequence(*p, false, 0, QString(), 0, QString(), false);
    else
        m_editing->saveSequence(*p, true, playBackNumber, QString(), 0, QString(), false);
}

// Writes a blind level only if its stamp is not older than the one the channel already holds. With
// 50 stored, a write stamped 49 is dropped, while 50 or 60 replaces the level; on a tie the later
// call wins.
void PlaybackManager::setBlindVal(int theChannel, int theValue, int theTimer)
{
    // Channels count from 1. The test must come before the casts below, which would turn a
    // negative channel into a huge index.
    if (theChannel < 1 || theChannel > m_show.channelCount)
        return;
    if (theTimer >= m_show.channelAux[size_t(theChannel)]) {
        m_show.blindChannelValues[size_t(theChannel)] = theValue;
        // The stamp is stored together with the level; without it the next, older write would pass
        // the comparison.
        m_show.channelAux[size_t(theChannel)] = theTimer;
    }
}

void PlaybackManager::updateSceneValues(int theChaser)
{
    if (Playback *p = findPlayback(theChaser))
        m_editing->updateCurrentSceneValues(*p);
}

int PlaybackManager::undo(int theplayback)
{
    Playback *p = findPlayback(theplayback);
    return p ? p->undo() : 0;
}

int PlaybackManager::addUndo(int theplayback)
{
    Playback *p = findPlayback(theplayback);
    return p ? p->addUndo() : 0;
}

// Asks the other visible playbacks for their step 1 level on a channel, from the highest index
// down, and takes the first that is not negative. If index 3 answers -1 and index 2 answers 128,
// the result is 128 and index 1 is never asked.
int PlaybackManager::returnValueforStep1(int theChannel, int callingPlayback, bool &stacked) const
{
    for (int i = DocumentCount(); i >= 1; --i) {
        const Playback &p = *m_playbacks[size_t(i)];
        if (!p.isVisible() || p.myPlaybackNumber == callingPlayback)
            continue;
        const int value = p.returnValueOfStep1(theChannel);
        // A level of 0 counts as a real value; only a negative one means that the playback has
        // none. When no other visible playback exists this line is never reached and stacked keeps
        // what the caller put there.
        stacked = value >= 0;
        if (stacked)
            return value;
    }
    return -1;
}

// Runs deliver before returning, at most once, so it may capture the caller's locals by reference.
void PlaybackManager::sendEventToPlayback(int theChaser, const std::function<void(Playback &)> &deliver)
{
    if (Playback *p = findPlayback(theChaser))
        deliver(*p);
}

void PlaybackManager::startAudioMatrix(const QString &matrixName, int frontColor, int BackColor, int eqType,
                                       int theplayback)
{
    // The playback is looked up only to prove that the number exists; the effect itself is kept
    // under the number, not under the playback object.
    if (findPlayback(theplayback))
        m_hooks.soundToMatrix->startAudioMatrix(theplayback, matrixName, frontColor, BackColor, eqType);
}

void PlaybackManager::stopAudioMatrix(int theplayback)
{
    if (findPlayback(theplayback))
        m_hooks.soundToMatrix->stopActiveSoundToMatrix(theplayback);
}

// Each playback number has one effect: a number held by two playbacks gets the spectrum once.
void PlaybackManager::sendAudioDataToPlaybacks(AudioSpectrumView theData)
{
    SoundToMatrixPort &effects = *m_hooks.soundToMatrix;
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        const int number = m_playbacks[i]->myPlaybackNumber;
        // findPlayback gives the first carrier of a number, so the pointer comparison is true for
        // that one and false for later carriers. Only numbers whose effect reports itself as
        // running are fed.
        if (findPlayback(number) == m_playbacks[i].get() && effects.returnAudioToMatrixStatus(number))
            effects.recieveAudioData(number, theData);
    }
}

void PlaybackManager::refreshVisiblePlaybacks()
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->isVisible())
            m_playbacks[i]->refreshPlaybackChannels();
}

std::vector<clsLivePlayback> PlaybackManager::returnLivePlaybacks() const
{
    std::vector<clsLivePlayback> live;
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        const Playback &p = *m_playbacks[i];
        // Both kinds of playback that carry a live name are listed, those made live and loaded
        // ones since altered, but only while visible. The name is fetched by number.
        if ((p.iAmLivePlayback || p.alteredPlayback) && p.isVisible())
            live.emplace_back(p.myPlaybackNumber, getPlaybackAlias(p.myPlaybackNumber));
    }
    return live;
}

bool PlaybackManager::returnGoMode(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->getTriggerType() == 3;
}

bool PlaybackManager::getRecordPlusLast(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->getRecordPlusLast();
}

// With allPlaybacks false, the first playback with the number is switched, visible or not. With it
// true, every visible playback is switched, and any with the number even if hidden.
void PlaybackManager::blackOutPlaybacks(int thePlaybackNumber, bool theState, bool allPlaybacks, int byPassValues,
                                        int bypassSwitch)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        if (p.myPlaybackNumber != thePlaybackNumber && !(allPlaybacks && p.isVisible()))
            continue;
        m_editing->blackOutMyControlledShutters(p, true, theState, byPassValues, bypassSwitch);
        if (!allPlaybacks)
            return;
    }
}

// Works in two passes: first every increment is handed to the playbacks owning the channel, then
// the owners are refaded. A pan and a tilt move of one playback thus give two step changes but a
// single refade.
void PlaybackManager::movePanAndTilt(const ChannelMove *moves, size_t count)
{
    // A channel outside 1 to channelCount answers 0, the same as a channel nobody owns, and the
    // first pass skips both.
    const auto ownerOf = [this](int channel) {
        return channel >= 1 && channel <= m_show.channelCount ? int(m_show.channelOwner[size_t(channel)]) : 0;
    };
    for (size_t i = 0; i < count; ++i)
        if (const int owner = ownerOf(moves[i].channel))
            forEvery(owner, [&](Playback &p) { m_editing->movementMoveSteps(p, moves[i].channel, moves[i].increment); });
    // Each playback that owns a moved channel fades again, once.
    for (size_t n = 1; n < m_playbacks.size(); ++n) {
        Playback &p = *m_playbacks[n];
        for (size_t i = 0; i < count; ++i)
            if (ownerOf(moves[i].channel) == p.myPlaybackNumber) {
                m_editing->movementRefade(p);
                // One owned channel is enough; going on would refade the playback again for each
                // further move.
                break;
            }
    }
}

// Puts every playback running the named sequence under manual crossfade at the given position. The
// name is compared with the base name of the current sequence, so it must come without its folder.
void PlaybackManager::setCrossFade(float position, const QString &thePlaybackName)
{
    // Names of one character or none are refused. An empty one would otherwise match any playback
    // whose base name comes out empty.
    if (thePlaybackName.size() <= 1)
        return;
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        if (baseName(p.returnCurrentSequence(true)) == thePlaybackName) {
            p.setCrossFadeStatus(position);
            p.setManualCrossfade(true);
        }
    }
}

void PlaybackManager::setLiveCrossFadeFlag(bool status, const QString &thePlaybackName, float fadeOverRideTime)
{
    if (thePlaybackName.size() <= 1)
        return;
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        if (baseName(p.returnCurrentSequence(true)) != thePlaybackName)
            continue;
        p.setManualCrossfade(status);
        // A time of 0 or less keeps the times already stored. The time is taken whether status
        // switches manual crossfade on or off.
        if (fadeOverRideTime > 0)
            p.fadeFromCurrentFadeDownTime = p.fadeFromCurrentFadeUpTime = fadeOverRideTime;
    }
}

// x and Y are left as they are when the number is unknown, so the caller has to give them a
// starting value.
void PlaybackManager::returnXYCenter(int thePlaybackNumber, int fixture, int &x, int &Y)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        p->returnCenter(int16_t(fixture), x, Y);
}

void PlaybackManager::scaleSequenceForPlayback(int thePlaybackNumber)
{
    Playback *p = findPlayback(thePlaybackNumber);
    if (!p)
        return;
    // Fixtures count from 1 and stop at the count or at the end of the pan list, whichever is
    // first. The tilt list is read with the same index and must be at least as long.
    for (int f = 1; f <= m_show.fixtureCount && size_t(f) < m_show.fixturePanChannel.size(); ++f)
        if (m_show.fixturePanChannel[size_t(f)] != 0 && m_show.fixtureTiltChannel[size_t(f)] != 0)
            p->scaleSequence(f);
}

// Answers a position in m_playbacks, not a playback number; the two can differ. With no such
// caption it answers 1, which looks the same as a match at position 1.
int PlaybackManager::returnDocNumberWithCaption(const QString &Caption) const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->caption() == Caption)
            return int(i);
    return 1;
}

void PlaybackManager::setPlaybackPriority(int theplayback, int priority, int Refresh)
{
    Playback *p = findPlayback(theplayback);
    if (!p)
        return;
    // The refresh runs before the change, thus still under the old priority. The takeover below
    // comes after it because it has to work with the new one.
    if (Refresh != 0)
        p->refreshPlaybackChannels();
    p->setPriority(priority);
    p->takeOverHighPriorityChannels();
}

void PlaybackManager::setFadeTime(int BPM)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_playbacks[i]->setFadeTimeSlider(BPM);
}

int PlaybackManager::returnChaseType(int thePlaybackNumber) const
{
    int type = 0;
    forEvery(thePlaybackNumber, [&](const Playback &p) { type = p.getTriggerType(); });
    return type;
}

// Reports only fades that will stop and clear the playback at their end; a fade without that flag
// answers false.
bool PlaybackManager::returnFadeOutStatus(int thePlaybackNumber) const
{
    bool fading = false;
    forEvery(thePlaybackNumber, [&](const Playback &p) { fading = p.stopAndClearAfterFadeOut; });
    return fading;
}

void PlaybackManager::refreshPlaybackChannels(int thePlaybackNumber)
{
    // Each playback is refreshed and takes its channels back before the next one is refreshed, so
    // with a shared number the later playback has the last word.
    forEvery(thePlaybackNumber, [](Playback &p) {
        p.refreshPlaybackChannels();
        p.takeOverHighPriorityChannels();
    });
}

// Refreshes just the first playback holding the sequence. Spaces are trimmed from the playback's
// name but not from sequenceName, which must therefore arrive without any around it.
void PlaybackManager::refreshPlaybackUsingSequence(const QString &sequenceName)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        if (baseName(p.theSequenceFilename).trimmed() == sequenceName) {
            p.refreshPlaybackChannels();
            return;
        }
    }
}

void PlaybackManager::ShowEditCommandDialog(int thePlaybackNumber)
{
    forEvery(thePlaybackNumber, [&](Playback &p) { m_editing->showEditCommandDialog(p, 0); });
}

bool PlaybackManager::getSequencefadetimeStatus(int playBackNumber) const
{
    bool status = false;
    forEvery(playBackNumber, [&](const Playback &p) { status = p.getUseSequenceFadetime(); });
    return status;
}

// True as soon as one carrier of the number shows its shortcuts, so a later playback can answer
// for an earlier one that does not.
bool PlaybackManager::checkForShowPlaybackShortcuts(int thePlaybackNumber) const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->myPlaybackNumber == thePlaybackNumber && m_playbacks[i]->getShowPlaybackShortcuts())
            return true;
    return false;
}

void PlaybackManager::resizeMyArrays()
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_playbacks[i]->reDimForStepCount(20, 20);
}

void PlaybackManager::refreshShortcuts(int thePlaybackNumber, bool allPlaybacks)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        // Unlike blackOutPlaybacks, allPlaybacks here reaches hidden playbacks as well.
        if (p.myPlaybackNumber != thePlaybackNumber && !allPlaybacks)
            continue;
        m_editing->loadShortcutsOnFrame(p);
        if (!allPlaybacks)
            return;
    }
}

void PlaybackManager::resetBackColor()
{
    emit backColorReset();
}

void PlaybackManager::checkForActivePlaybacks(int thePlaybackNumber, const QString &theSequence)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        m_editing->checkActivePlaybacks(*p, theSequence);
}

void PlaybackManager::hidePlayback(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber))
        p->hide();
}

void PlaybackManager::showPlaybackMenu(int theplayback)
{
    forEvery(theplayback, [&](Playback &p) {
        // The playback is shown and asked to become active before its menu opens, so that the menu
        // belongs to a window already in front.
        p.show();
        emit p.activateRequested();
        m_editing->showMenu(p);
    });
}

void PlaybackManager::showPlayback(int thePlaybackNumber)
{
    if (Playback *p = findPlayback(thePlaybackNumber)) {
        p->show();
        emit p->activateRequested();
    }
}

void PlaybackManager::setPause(int theplayback, bool all)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        // all takes precedence over the number: every playback is handled, whatever theplayback
        // says. Otherwise only the first carrier is.
        if (all) {
            p.setTimerStatus();
        } else if (p.myPlaybackNumber == theplayback) {
            p.setTimerStatus();
            return;
        }
    }
}

// Number 0 stands for all playbacks. Only that path also turns off the use of the sequence's own
// fade time; setting a single playback leaves that choice alone.
void PlaybackManager::setFadeTimeSliderValue(int theplayback, int theValue)
{
    if (theplayback != 0) {
        if (Playback *p = findPlayback(theplayback))
            p->setFadeTimeSliderValue(theValue);
        return;
    }
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        m_playbacks[i]->setFadeTimeSliderValue(theValue);
        setUseSequenceFadetime(m_playbacks[i]->myPlaybackNumber, false);
    }
}

void PlaybackManager::increaseFadeTimeSliderValue(int theplayback)
{
    if (Playback *p = findPlayback(theplayback))
        p->increaseFadeTimeSliderValue();
}

void PlaybackManager::decreaseFadeTimeSliderValue(int theplayback)
{
    if (Playback *p = findPlayback(theplayback))
        p->decreaseFadeTimeSliderValue();
}

void PlaybackManager::setAllStepsFadeTime(int theplayback, int theTextIndex)
{
    if (Playback *p = findPlayback(theplayback))
        p->setAllFadeValues(theTextIndex);
}

// The value comes first and the playback second, the reverse of most setters here. Both are int,
// so swapped arguments compile without complaint.
void PlaybackManager::setDimmerValue(int theValue, int theplayback, bool fromProportionalMidi)
{
    if (Playback *p = findPlayback(theplayback))
        p->setTheSliderValue(theValue, fromProportionalMidi);
}

// In live mode, gives a palette choice a playback of its own once some playback already holds
// steps; before that it only remembers the preset. theplayback is an output, written only when a
// playback was added.
void PlaybackManager::setPlaybackAlias(const QString &theString, int &theplayback, const QString &fromPreset)
{
    if (!m_hooks.paletteWindow->paletteLiveMode())
        return;
    bool anyHoldsSteps = false;
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        anyHoldsSteps = anyHoldsSteps || m_playbacks[i]->giveMeMaxStep() >= 1;
    if (anyHoldsSteps) {
        clkAddPlaybackControl(0, false, true, true);
        // Read after the call above, so that it names the playback that is current once the new
        // one has been added.
        theplayback = m_show.currentPlayback;
        for (size_t i = 1; i < m_playbacks.size(); ++i) {
            Playback &p = *m_playbacks[i];
            if (p.myPlaybackNumber != theplayback || !p.iAmLivePlayback)
                continue;
            p.livePlaybackName = theString;
            // The three effect presets get no scene recorded here; other presets record one as the
            // new playback's first step, if it has none yet.
            const bool effect = fromPreset == QLatin1String("shape") || fromPreset == QLatin1String("rgb-fx") ||
                                fromPreset == QLatin1String("Joystick Shape");
            if (!effect && p.giveMeMaxStep() == 0) {
                m_editing->recordScene(p, true);
                p.setRecordPlusLast(false);
            }
            p.setCaption(QStringLiteral("Live:") + theString);
            // Leaving here skips the last line, so currentPreset changes only when no live
            // playback took the name.
            return;
        }
    }
    currentPreset = fromPreset;
}

// Records only into a live playback. An ordinary one with the same number is passed over, and
// outside live mode the call does nothing.
void PlaybackManager::pressRecordInLiveMode(int theplayback)
{
    if (!m_hooks.paletteWindow->paletteLiveMode())
        return;
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        if (p.myPlaybackNumber == theplayback && p.iAmLivePlayback) {
            m_editing->recordScene(p, false);
            return;
        }
    }
}

// Puts the first altered playback of the named sequence back and answers whether there was one. As
// the flag is dropped, a second call finds that playback no longer altered and goes on to the
// next, or answers false.
bool PlaybackManager::refreshAlteredPlayback(const QString &theplayback)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i) {
        Playback &p = *m_playbacks[i];
        if (p.alteredPlayback && baseName(p.theSequenceFilename) == theplayback) {
            p.oldrefreshPlaybackChannels();
            p.alteredPlayback = false;
            return true;
        }
    }
    return false;
}

// There are three answers: empty for an unknown number, the text "No" for an ordinary playback,
// and the live name for a live or altered one. A caller testing for a live playback has to exclude
// both of the first two.
QString PlaybackManager::getPlaybackAlias(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    if (!p)
        return {};
    return p->iAmLivePlayback || p->alteredPlayback ? p->livePlaybackName : QStringLiteral("No");
}

int PlaybackManager::getDimmerValue(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->getDimmerValue() : 0;
}

// playBackNumber is written only when the playback exists, and then equals theplayback; for an
// unknown number it keeps its old value.
QString PlaybackManager::getCurrentSequence(int theplayback, int &playBackNumber) const
{
    const Playback *p = findPlayback(theplayback);
    if (!p)
        return {};
    playBackNumber = p->myPlaybackNumber;
    return p->returnCurrentSequence(false);
}

QString PlaybackManager::getCurrentSequence(int playback) const
{
    int number = 0;
    return getCurrentSequence(playback, number);
}

QString PlaybackManager::getSceneStringLong(int theplayback, int stepNumber) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->getSceneStringLong(stepNumber) : QString();
}

void PlaybackManager::setSceneStringLong(int theplayback, const QString &theString, int stepNumber)
{
    if (Playback *p = findPlayback(theplayback))
        p->setSceneStringLong(theString, stepNumber);
}

void PlaybackManager::theBeat(bool fromMain)
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_playbacks[i]->recieveTheBeat(fromMain);
}

// With a shared number this answers for the last carrier, whereas returnCurrentStep answers for
// the first.
int PlaybackManager::thecurrentStep(int theplayback) const
{
    int step = 0;
    forEvery(theplayback, [&](const Playback &p) { step = p.returnMyCurrentStep(); });
    return step;
}

int PlaybackManager::theNextStep(int theplayback) const
{
    int step = 0;
    forEvery(theplayback, [&](const Playback &p) { step = p.returnMyNextStep(); });
    return step;
}

bool PlaybackManager::getChaserFlag(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->getTimerStatus();
}

bool PlaybackManager::getCurrentAutoGo(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->returnCurrentAutoGO();
}

void PlaybackManager::setTimerStatus(int theplayback, bool)
{
    if (Playback *p = findPlayback(theplayback))
        p->setTimerStatus();
}

bool PlaybackManager::getFadeInStatus(int theplayback) const
{
    Playback *p = findPlayback(theplayback);
    return p && p->getFadeStatus(false);
}

double PlaybackManager::getSliderValue(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->getSliderValue() : 0.0;
}

void PlaybackManager::adjustGranmaster()
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_playbacks[i]->changeGrandMaster();
}

void PlaybackManager::setFadeInStatus(int theplayback, bool theStatus)
{
    if (Playback *p = findPlayback(theplayback))
        p->setFadeStatus(theStatus);
}

bool PlaybackManager::getUseMotionfade(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && p->useMotionfade;
}

// Both outputs stay untouched for an unknown number, so they need a starting value. Note that the
// up time comes first in the arguments.
void PlaybackManager::getfadeInStatusfadeTimes(float &UpTime, float &downtime, int theplayback) const
{
    if (const Playback *p = findPlayback(theplayback)) {
        downtime = p->fadeFromCurrentFadeDownTime;
        UpTime = p->fadeFromCurrentFadeUpTime;
    }
}

// Stores the times for later fades and starts none itself, unlike fadeFromCurrentOverride. Up 0
// with down 3 still counts as an override; 0 and 0 only lowers the flag and keeps the times stored
// before.
void PlaybackManager::setfadeInStatusfadeTimes(float UpTime, float downtime, int theplayback)
{
    Playback *p = findPlayback(theplayback);
    if (!p)
        return;
    if (UpTime + downtime != 0) {
        p->fadeFromCurrentFadeDownTime = downtime;
        p->fadeFromCurrentFadeUpTime = UpTime;
        p->overRideCrossFadeTimes = true;
    } else {
        p->overRideCrossFadeTimes = false;
    }
}

int PlaybackManager::reportPlayBackPriority(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p ? p->returnMyPlayBackPriority() : 0;
}

bool PlaybackManager::reportBlackoutStatus(int theplayback) const
{
    const Playback *p = findPlayback(theplayback);
    return p && m_editing->returnMyBlackOutStatus(*p);
}

void PlaybackManager::adjustPlayBackValuesInRealTime(int theplayback, int theChannel, int theValue)
{
    if (Playback *p = findPlayback(theplayback))
        m_editing->adjustChaserValuesInRealTime(*p, theChannel, theValue);
}

// Hands the channel's present output level to the playback as if it had been set by hand. The
// level is read before the playback is looked up, so channel must be a valid index even if the
// number is unknown.
void PlaybackManager::takeLiveLevel(int playback, int channel)
{
    adjustPlayBackValuesInRealTime(playback, channel, m_show.channelValues[size_t(channel)]);
}

// theDoc is a playback number, not a position in the list. For an unknown one theAmount is left
// alone, where getMaxSteps answers 0.
void PlaybackManager::giveMeMaxStepsInDoc(int theDoc, int &theAmount) const
{
    if (const Playback *p = findPlayback(theDoc))
        theAmount = p->giveMeMaxStep();
}

int PlaybackManager::getMaxSteps(int theDoc) const
{
    const Playback *p = findPlayback(theDoc);
    return p ? p->giveMeMaxStep() : 0;
}
