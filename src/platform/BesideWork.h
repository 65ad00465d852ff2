#pragma once
// Slow work (reading and decoding files) run on a thread of its own, beside the user-interface
// thread, its results handed back on the owner's thread as they come. The work gets a Job: it asks
// stopped() between its pieces and hands each result over as a small piece of work to run on the
// owner's thread (handOver), which runs them in order once its loop comes round. start() stops the
// work under way: what it had handed over and not yet run goes nowhere, and it ends at its next
// stopped(). finished() is said once the work has ended and everything it handed over has run.
//
// The work touches only what it was given (copies, shared read-only bytes) and what it makes: no
// widget, no engine state, no engine lock. The hand-over goes through a standard mutex and the
// thread is the standard one, so that ThreadSanitizer sees both (Qt's thread pool and futures hand
// over through locks it does not). The owner's end stops its work and waits for its threads.
#include <QObject>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

class BesideWork : public QObject
{
    Q_OBJECT
public:
    struct State;
    // What the work sees on its thread.
    class Job
    {
    public:
        explicit Job(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        // The owner started other work or went: stop at once.
        bool stopped() const;
        // Runs apply on the owner's thread, after what was handed over before, unless the work was
        // stopped by then.
        void handOver(std::function<void()> apply) const;

    private:
        std::shared_ptr<State> m_state;
    };
    using Work = std::function<void(const Job &)>;

    explicit BesideWork(QObject *parent = nullptr);
    ~BesideWork() override;

    void start(Work work);
    void cancel();
    // For the whole program, called once at its start: a block of the heap as large as a decoded
    // picture's (a megabyte and more) is the system's own pages, handed back the moment it is freed.
    // The C library otherwise raises that size to each such block freed, and from then on keeps the
    // freed pictures in its heap: a layout background picked ten times in a row left its 30 MB there.
    static void handLargeBlocksBack();
    // Work started and not yet finished (its hand-overs included).
    bool isRunning() const { return m_current != nullptr; }

signals:
    void finished();

private slots:
    // Runs what the current work handed over (queued from its thread).
    void runHandedOver();

private:
    void joinEnded(bool all);

    std::shared_ptr<State> m_current;
    std::vector<std::pair<std::shared_ptr<State>, std::thread>> m_threads;
};
