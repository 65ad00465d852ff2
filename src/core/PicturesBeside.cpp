/*
 * Paths move as one batch from the waiting list to the reading list; a job beside reads them in
 * order and hands over each picture, and its end starts the next batch.
 */
#include "core/PicturesBeside.h"
#include <utility>

PicturesBeside::PicturesBeside(QSize fitIn, QObject *parent) : QObject(parent), m_fitIn(fitIn)
{
    // What waited while a reading ran is read once it has ended.
    connect(&m_work, &BesideWork::finished, this, [this] {
        m_reading.clear();
        readWanted();
    });
}

void PicturesBeside::want(const QString &path)
{
    if (path.isEmpty() || m_wanted.contains(path) || m_reading.contains(path))
        return;
    m_wanted.append(path);
    if (!m_work.isRunning())
        readWanted();
}

void PicturesBeside::forget()
{
    m_work.cancel();
    m_wanted.clear();
    // Cleared too, or want() would turn away a path whose reading was just cancelled.
    m_reading.clear();
}

void PicturesBeside::readWanted()
{
    if (m_wanted.isEmpty())
        return;
    m_reading = std::exchange(m_wanted, {});
    // The job works on copies, since want() and forget() may change the members while it runs.
    m_work.start([this, paths = m_reading, fitIn = m_fitIn, reader = m_reader](const BesideWork::Job &job) {
        const std::function<bool()> stop = [&job] { return job.stopped(); };
        for (const QString &path : paths) {
            if (job.stopped())
                return;
            QImage picture = reader(path, fitIn, stop);
            job.handOver([this, path, picture = std::move(picture)] { emit arrived(path, picture); });
        }
    });
}
