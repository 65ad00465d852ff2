#pragma once
// What a folder after the engine reads of one playback: its number, its sequence, whether it runs and
// where it stands. A small value over the playback the registry holds, so a reader needs neither
// Playback.h nor the manager, and cannot change the playback through it. An empty view (no playback at
// that index) is false; read nothing else of it. Valid while the engine lock is held and the playback is
// open, like the pointer it wraps.
#include <QString>
#include <QStringList>

class Playback;

class PlaybackView
{
public:
    PlaybackView() = default;
    explicit PlaybackView(const Playback *playback) : m_playback(playback) {}

    explicit operator bool() const { return m_playback != nullptr; }

    int number() const;
    // The sequence file loaded, as stored (empty when none).
    QString sequenceFile() const;
    // The name shown on the playback's window, the sequence's name when it has none of its own.
    QString currentSequence(bool overRide) const;
    // Its chase is running (the timer is on).
    bool running() const;
    bool visible() const;
    bool ranSinceLoad() const;
    // The alias it was given: the caption of its submaster column.
    QString alias() const;

private:
    const Playback *m_playback = nullptr;
};
