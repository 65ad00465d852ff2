#pragma once
// A GIF's frames decoded on a thread of their own, beside the user-interface thread: start() hands the
// frame files over, finished() is said on the owner's thread once the frames are there (takeFrames()
// gives them). A later start(), or cancel(), stops the decode under way at its next frame, and its
// frames go nowhere. The frames come back under a standard mutex, the thread is the standard one: a
// hand-over ThreadSanitizer sees (Qt's thread pool and futures hand over through locks it does not).
// The owner's end waits for the threads it started, each stopped at its next frame.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <memory>
#include <thread>
#include <vector>

class GifDecoding : public QObject
{
    Q_OBJECT
public:
    explicit GifDecoding(QObject *parent = nullptr);
    ~GifDecoding() override;

    void start(std::vector<QByteArray> frameFiles, QSize usedAt);
    void cancel();
    bool isRunning() const { return m_job != nullptr; }
    // The frames of the decode that finished last (none when a frame did not decode), once.
    std::vector<QImage> takeFrames() { return std::move(m_frames); }

signals:
    void finished();

private slots:
    // The decode awaited has finished: its frames are taken (queued from its thread).
    void collect();

private:
    struct Job;
    void joinFinished(bool all);

    std::shared_ptr<Job> m_job; // the decode whose frames are awaited
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> m_threads;
    std::vector<QImage> m_frames;
};
