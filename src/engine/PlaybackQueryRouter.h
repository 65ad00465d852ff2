#pragma once
// What the playbacks answer when read, by playback number, over the manager's registry: the face
// later folders read (PlaybackQueries) and the show model's priority questions. It changes nothing.
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "engine/PlaybackQueries.h"
#include "engine/PlaybackRegistry.h"
#include <QString>
#include <memory>
#include <vector>

class ConsoleClock;
class Playback;
class PlaybackEditing;
class PlaybackTicks;

class PlaybackQueryRouter final : public PlaybackQueries, public PlaybackPriorityQueries
{
public:
    PlaybackQueryRouter(const PlaybackRegistry &registry, const PlaybackTicks &ticks,
                        const HookSlot<PlaybackEditing> &editing, ConsoleClock &time);

    int DocumentCount() const override { return m_registry.DocumentCount(); }
    PlaybackView playbackAt(int index) const override { return PlaybackView(m_registry.playbackAt(index)); }
    PlaybackView getMyEventCollection(int theChaser) const override
    {
        return PlaybackView(m_registry.findPlayback(theChaser));
    }
    // The first playback carrying the number (empty when none does).
    PlaybackView playbackNumbered(int number) const { return PlaybackView(m_registry.findPlayback(number)); }
    // The console clock's steady millisecond count, for the tap tempo.
    int64_t tickCount() const override;
    // The main window's checkForLargestChaser: the largest step count of playbacks 1 .. DocumentCount
    // plus one; 0 with no playback window.
    int largestStepCount() const override;
    int returnNumberOfPlaybacksActive() const;
    bool returnIfPlaybackIsBlind(int theplayback) const;
    int returnFirstPlayback() const;
    int returnCurrentStep(int playBackNumber) const override;
    QString getSceneName(int playBackNumber, int stepNumber) const;
    bool returnIfFilenameIsRunning(const QString &theFilename, int &theChaser) const;
    bool returnIfFilenameIsLoaded(const QString &theFilename, int &theChaser) const;
    int returnValueforStep1(int theChannel, int callingPlayback, bool &stacked) const;
    std::vector<clsLivePlayback> returnLivePlaybacks() const override;
    bool returnGoMode(int theplayback) const;
    bool getRecordPlusLast(int theplayback) const override;
    int returnDocNumberWithCaption(const QString &Caption) const;
    int returnChaseType(int thePlaybackNumber) const;
    bool returnFadeOutStatus(int thePlaybackNumber) const;
    bool getSequencefadetimeStatus(int playBackNumber) const;
    bool checkForShowPlaybackShortcuts(int thePlaybackNumber) const;
    QString getPlaybackAlias(int theplayback) const;
    int getDimmerValue(int theplayback) const override;
    QString getCurrentSequence(int theplayback, int &playBackNumber) const;
    QString getSceneStringLong(int theplayback, int stepNumber) const override;
    int thecurrentStep(int theplayback) const override;
    int theNextStep(int theplayback) const;
    bool getChaserFlag(int theplayback) const override;
    bool getCurrentAutoGo(int theplayback) const;
    bool getFadeInStatus(int theplayback) const;
    double getSliderValue(int theplayback) const;
    bool getUseMotionfade(int theplayback) const;
    void getfadeInStatusfadeTimes(float &UpTime, float &downtime, int theplayback) const;
    int reportPlayBackPriority(int theplayback) const override;
    bool reportBlackoutStatus(int theplayback) const;
    int getMaxSteps(int theDoc) const override;
    // The show model's question: the loaded sequence of a playback ("" for none or unknown).
    QString getCurrentSequence(int playback) const override;
    QMetaObject::Connection onTick(Tick tick, const QObject *context, std::function<void()> slot) const override;

private:
    // Some reads of a playback are not const members of it (they note what was asked).
    Playback *findPlayback(int number) const { return m_registry.findPlayback(number); }
    template <class F> void forEvery(int number, F &&f) const { m_registry.forEvery(number, std::forward<F>(f)); }
    // The registry's list, index 0 unused (read through it: the lock is asserted there).
    const std::vector<std::unique_ptr<Playback>> &playbacks() const { return m_registry.playbacks(); }

    const PlaybackRegistry &m_registry;
    const PlaybackTicks &m_ticks;
    const HookSlot<PlaybackEditing> &m_editing;
    ConsoleClock &m_time;
};
