#include "matrix/GifDecoding.h"
#include "matrix/AnimatedGif.h"
#include <atomic>
#include <mutex>

struct GifDecoding::Job {
    std::mutex mutex;
    GifDecoding *owner = nullptr; // null once the owner stopped waiting for it (under the mutex)
    std::atomic<bool> stop{false};
    bool done = false;             // under the mutex
    std::vector<QImage> frames;    // under the mutex
};

GifDecoding::GifDecoding(QObject *parent)
    : QObject(parent)
{
}

GifDecoding::~GifDecoding()
{
    cancel();
    joinFinished(true);
}

void GifDecoding::start(std::vector<QByteArray> frameFiles, QSize usedAt)
{
    cancel();
    joinFinished(false);
    auto job = std::make_shared<Job>();
    job->owner = this;
    m_job = job;
    std::thread worker([job, frameFiles = std::move(frameFiles), usedAt] {
        std::vector<QImage> frames = AnimatedGif::decodeFrames(frameFiles, usedAt, [&job] { return job->stop.load(); });
        const std::lock_guard lock(job->mutex);
        job->frames = std::move(frames);
        job->done = true;
        // The owner cannot go while this holds the mutex; a call queued to it is dropped if it goes
        // later. The call carries nothing: the owner takes the frames under the mutex.
        if (job->owner)
            QMetaObject::invokeMethod(job->owner, "collect", Qt::QueuedConnection);
    });
    m_threads.emplace_back(job, std::move(worker));
}

void GifDecoding::cancel()
{
    if (!m_job)
        return;
    m_job->stop = true;
    {
        const std::lock_guard lock(m_job->mutex);
        m_job->owner = nullptr;
    }
    m_job.reset();
}

void GifDecoding::collect()
{
    if (!m_job)
        return; // stopped since: its frames go nowhere
    {
        const std::lock_guard lock(m_job->mutex);
        if (!m_job->done)
            return;
        m_frames = std::move(m_job->frames);
    }
    m_job.reset();
    joinFinished(false);
    emit finished();
}

// Threads whose decode is over end at once; all of them when the owner goes (each stops at its next
// frame).
void GifDecoding::joinFinished(bool all)
{
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        bool done = all;
        if (!done) {
            const std::lock_guard lock(it->first->mutex);
            done = it->first->done;
        }
        if (done) {
            it->second.join();
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
}
