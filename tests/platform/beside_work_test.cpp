// Work beside the user-interface thread: what it hands over runs on this thread, in order; a later
// start stops the work under way and what it had handed over goes nowhere; the owner's end stops its
// work and waits for its thread.
#include "platform/BesideWork.h"
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Work that hands over the numbers from..from+count-1, one at a time, until stopped.
BesideWork::Work counting(int from, int count, std::atomic<int> *handedOver = nullptr)
{
    return [from, count, handedOver](const BesideWork::Job &job) {
        for (int i = from; i < from + count && !job.stopped(); ++i) {
            if (handedOver)
                ++*handedOver;
            job.handOver([] {});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
}
} // namespace

TEST(BesideWorkTest, WhatTheWorkHandsOverRunsOnTheOwnersThreadInOrder)
{
    BesideWork work;
    std::vector<int> seen;
    std::vector<bool> onThisThread;
    int finished = 0;
    QObject::connect(&work, &BesideWork::finished, [&] { ++finished; });
    work.start([&](const BesideWork::Job &job) {
        for (int i = 0; i < 20; ++i)
            job.handOver([&, i] {
                seen.push_back(i);
                onThisThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
            });
    });
    EXPECT_TRUE(work.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
    EXPECT_FALSE(work.isRunning());
    ASSERT_EQ(seen.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(seen[size_t(i)], i);
        EXPECT_TRUE(onThisThread[size_t(i)]);
    }
    QTest::qWait(20);
    EXPECT_EQ(finished, 1);
}

TEST(BesideWorkTest, ALaterStartStopsTheWorkUnderWayAndItsResultsGoNowhere)
{
    BesideWork work;
    std::vector<int> seen;
    int finished = 0;
    QObject::connect(&work, &BesideWork::finished, [&] { ++finished; });
    std::atomic<bool> firstStopped{false};
    work.start([&](const BesideWork::Job &job) {
        job.handOver([&] { seen.push_back(1); });
        while (!job.stopped())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        firstStopped = true;
        job.handOver([&] { seen.push_back(2); });
    });
    work.start([&](const BesideWork::Job &job) { job.handOver([&] { seen.push_back(3); }); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0 && firstStopped; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_EQ(finished, 1);

    // A piece handed over may start other work: the rest of the first goes nowhere.
    seen.clear();
    work.start([&](const BesideWork::Job &job) {
        job.handOver([&] {
            seen.push_back(4);
            work.start([&](const BesideWork::Job &later) { later.handOver([&] { seen.push_back(6); }); });
        });
        job.handOver([&] { seen.push_back(5); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 1; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(seen, (std::vector<int>{4, 6}));

    work.start(counting(0, 1000));
    work.cancel();
    EXPECT_FALSE(work.isRunning());
    QTest::qWait(50);
    EXPECT_EQ(finished, 2);
}

TEST(BesideWorkTest, TheOwnersEndStopsItsWorkAndWaitsForTheThread)
{
    std::atomic<int> handedOver{0};
    std::atomic<bool> ended{false};
    {
        BesideWork work;
        work.start([&](const BesideWork::Job &job) {
            counting(0, 100000, &handedOver)(job);
            ended = true;
        });
        QTest::qWait(20);
    }
    EXPECT_TRUE(ended);
    EXPECT_LT(handedOver.load(), 100000);
}
