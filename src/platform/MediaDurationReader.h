#pragma once
// How long a media file plays. The player reports a length only after it has opened the file, so a
// reader waits for it, but never longer than its time limit: a file the player cannot open, or one
// it is slow to open, gives no length, and the operator carries on.
#include <QString>
#include <optional>

class MediaDurationReader
{
public:
    virtual ~MediaDurationReader() = default;
    // The length in seconds; nothing when the player cannot tell within the time limit.
    virtual std::optional<double> seconds(const QString &path) = 0;
};

// Qt Multimedia's player on the GStreamer backend, muted. While it waits, timers and the frame clock
// run on; the operator's clicks and keys wait until it is done.
class QtMediaDurationReader : public MediaDurationReader
{
public:
    static constexpr int DefaultTimeLimitMs = 2000;
    explicit QtMediaDurationReader(int timeLimitMs = DefaultTimeLimitMs);
    std::optional<double> seconds(const QString &path) override;

    // Qt picks its media backend when the first media object is made: it must be GStreamer, since
    // the other backend crashes on a computer without a sound card.
    static void selectBackend();

private:
    int m_timeLimitMs;
};
