// The frame clock's thread asks for a higher priority for itself alone, and what the console starts
// from it runs as any program.
#include "platform/FolderOpener.h"
#include "platform/ThreadPriority.h"
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>

namespace
{

// Runs f(low) on a thread of its own whose nice value starts at low, a little below the test's own
// priority (lowering a thread's priority is always allowed, so the thread has one to raise from).
template <class F>
void onLowerThread(F f)
{
    std::thread thread([&] {
        const int low = std::min(ThreadPriority::callingThreadNice() + 5, 19);
        ASSERT_EQ(::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), low), 0);
        f(low);
    });
    thread.join();
}

} // namespace

TEST(ThreadPriority, RaisesTheCallingThreadOnlyAndSaysWhetherItWasGranted)
{
    const int mine = ThreadPriority::callingThreadNice();
    onLowerThread([](int low) {
        ASSERT_EQ(ThreadPriority::callingThreadNice(), low);
        // Already there or higher: nothing to ask.
        EXPECT_TRUE(ThreadPriority::raiseCallingThread(low + 1));
        EXPECT_EQ(ThreadPriority::callingThreadNice(), low);
        // Higher: granted or not, the answer says what the thread runs at.
        const bool granted = ThreadPriority::raiseCallingThread(low - 3);
        EXPECT_EQ(ThreadPriority::callingThreadNice(), granted ? low - 3 : low);
    });
    EXPECT_EQ(ThreadPriority::callingThreadNice(), mine);
}

TEST(ThreadPriority, AFolderOpenedFromTheClocksThreadRunsAsAnyProgram)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("opener"));
    const QString told = dir.filePath(QStringLiteral("nice.txt"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nnice > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool mayReturn = false;
    onLowerThread([&](int) {
        QEventLoop ending; // first: the thread's event loop, which the opener's process needs
        FolderOpener opener(nullptr, script);
        opener.open(told);
        for (int i = 0; i < 500 && !QFile::exists(told); ++i)
            QThread::msleep(10);
        // The script ends right after its answer: let the opener see it end.
        QTimer::singleShot(300, &ending, &QEventLoop::quit);
        ending.exec();
        mayReturn = ThreadPriority::raiseCallingThread(0);
    });
    if (!mayReturn)
        GTEST_SKIP() << "this process may not go back to an ordinary priority from a lower one";
    QFile answer(told);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly)) << "the opener never ran";
    EXPECT_EQ(answer.readAll().trimmed(), QByteArray("0"));
}
