#pragma once
// The GL tests' parents: each runs this test program again as a child on a fresh X server of a given
// screen size (xvfb-run), with a variable set that tells the child to run its half, and checks that
// the child passed.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

// Runs `command` (this program and its arguments, or a shell line) under xvfb-run at `size`
// ("1366x768"), with `childVariable` and `extra` set; the child's output must hold `passed`.
inline void runXvfbChild(const QString &xvfb, const char *childVariable, const char *size, const QStringList &command,
                         int timeoutMs, const char *passed,
                         std::initializer_list<std::pair<const char *, const char *>> extra = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const auto &[name, value] : extra)
        env.insert(QLatin1String(name), QLatin1String(value));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfb, QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 %1x24").arg(size)} +
                          command);
    ASSERT_TRUE(child.waitForFinished(timeoutMs)) << size;
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << size << "\n" << output.toStdString();
    EXPECT_TRUE(output.contains(passed)) << size << "\n" << output.toStdString();
}

// A parent's whole body: skipped inside the child itself and where xvfb-run is missing, else this
// test program again as a child running `filter` at each screen size.
inline void runThisProgramAtSizes(const char *childVariable, std::initializer_list<const char *> sizes,
                                  const char *filter, int timeoutMs, const char *passed)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    for (const char *size : sizes)
        runXvfbChild(xvfb, childVariable, size,
                     {QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=%1").arg(QLatin1String(filter))},
                     timeoutMs, passed);
}
