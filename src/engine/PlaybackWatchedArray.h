#pragma once
// An array of a playback (its step memory or one of its per-channel arrays) that notes every write
// in the playback's PlaybackReach, so that the step change's walk of its channels can never miss
// one. It reads like the std::vector it holds. Any access that could write notes it: an element of
// a per-channel array notes its channel; an element of the step memory, the raw data, the iterators,
// a resize or an assignment note the whole array. Reading through a const array notes nothing.
//
// untracked() is for the step change and the tick alone, whose writes stay inside the blocks they
// walk (PlaybackReach::heldInPlan).
#include "engine/PlaybackReach.h"
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class PlaybackWatchedArray
{
public:
    enum class Notes { Steps, Channels };
    PlaybackWatchedArray(PlaybackReach &reach, Notes notes) : m_reach(reach), m_notes(notes) {}
    PlaybackWatchedArray(const PlaybackWatchedArray &) = delete;
    PlaybackWatchedArray &operator=(const PlaybackWatchedArray &) = delete;

    PlaybackWatchedArray &operator=(std::vector<T> values)
    {
        noteAll();
        m_values = std::move(values);
        return *this;
    }
    operator const std::vector<T> &() const { return m_values; }
    friend bool operator==(const PlaybackWatchedArray &a, const std::vector<T> &b) { return a.m_values == b; }

    const T &operator[](size_t i) const { return m_values[i]; }
    T &operator[](size_t i)
    {
        if (m_notes == Notes::Channels)
            m_reach.channelWritten(i);
        else
            m_reach.allStepsWritten();
        return m_values[i];
    }
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    const T *data() const { return m_values.data(); }
    T *data()
    {
        noteAll();
        return m_values.data();
    }
    typename std::vector<T>::const_iterator begin() const { return m_values.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_values.end(); }
    typename std::vector<T>::iterator begin()
    {
        noteAll();
        return m_values.begin();
    }
    typename std::vector<T>::iterator end()
    {
        noteAll();
        return m_values.end();
    }
    void resize(size_t count)
    {
        noteAll();
        m_values.resize(count);
    }

    // The array without notes: only for writes inside the blocks the step change walks.
    std::vector<T> &untracked() { return m_values; }

private:
    void noteAll()
    {
        if (m_notes == Notes::Channels)
            m_reach.allChannelsWritten();
        else
            m_reach.allStepsWritten();
    }

    PlaybackReach &m_reach;
    const Notes m_notes;
    std::vector<T> m_values;
};
