#pragma once
// The playbacks by list index (1 .. DocumentCount) and by number, as the manager owns them. Closed
// playbacks are kept, inert, until nothing that may still hold one (a tick, a step command, a wait for
// the frame's second half) runs, and freed from the event loop after that.
//
// Every read and change of the list is engine state: a debug build asserts that the calling thread
// holds the engine lock (EngineLock::assertHeld), and the routers read the list through it.
#include "platform/EngineLock.h"
#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Playback;
class PlaybackHost;
class PlaybackManager;
class ShowModel;

class PlaybackRegistry : public QObject
{
    Q_OBJECT
public:
    // mayFree: whether the closed playbacks may go now (nothing runs that may still hold one).
    PlaybackRegistry(PlaybackManager &manager, PlaybackHost &host, ShowModel &show, std::function<bool()> mayFree,
                     QObject *parent = nullptr);
    ~PlaybackRegistry() override;

    int DocumentCount() const
    {
        EngineLock::assertHeld("PlaybackRegistry::DocumentCount");
        return int(m_playbacks.size()) - 1;
    }
    // The playback at list index 1 .. DocumentCount (nullptr outside).
    Playback *playbackAt(int index) const;
    // The first playback carrying the number, in index order.
    Playback *findPlayback(int number) const;
    // Each playback carrying the number, in index order.
    template <class F> void forEvery(int number, F &&f) const;
    // Index 0 is never used.
    const std::vector<std::unique_ptr<Playback>> &playbacks() const
    {
        EngineLock::assertHeld("PlaybackRegistry::playbacks");
        return m_playbacks;
    }
    // The open and the closed still kept: the frame's waiting ring holds room for all of them.
    size_t heldCount() const { return m_playbacks.size() + m_retired.size(); }
    // Counts reDimAllPlaybackControls: a loop that tells windows stops when it moves.
    unsigned generation() const { return m_generation; }

    // A playback made at the end of the list; shown false: made hidden, as a window shown at its
    // making and hidden at once would end up, without showing it in between.
    Playback *createPlayback(int number, bool shown = true);
    // The lowest number from index on that no playback carries.
    int freeNumberFrom(int index) const;
    // Every playback closed; their windows are told first (playbacksCleared).
    void reDimAllPlaybackControls();
    // Frees the closed playbacks from the event loop once mayFree says so.
    void scheduleDisposal();

signals:
    void playbackAdded(int index);
    void playbacksCleared();

private:
    void disposeRetired();
    bool numberIs(size_t index, int number) const;

    PlaybackManager &m_manager;
    PlaybackHost &m_host;
    ShowModel &m_show;
    std::function<bool()> m_mayFree;
    std::vector<std::unique_ptr<Playback>> m_playbacks; // index 0 unused
    std::vector<std::unique_ptr<Playback>> m_retired;   // closed, possibly still on the call stack
    bool m_disposalQueued = false;
    unsigned m_generation = 0;
};

template <class F> void PlaybackRegistry::forEvery(int number, F &&f) const
{
    EngineLock::assertHeld("PlaybackRegistry::forEvery");
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (numberIs(i, number))
            f(*m_playbacks[i]);
}
