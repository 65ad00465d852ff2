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

// Runs `filter` of this program under a window manager (openbox, else xfwm4 in a session bus of its
// own, which its settings need) on a fresh server of `size`, with CALVERO_PLACEMENT_FRAMED set; the
// child's output must hold `passed`. Skipped inside the child and where none is installed.
inline void runFramedChild(const char *childVariable, const char *size, const QString &filter, const char *passed)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xfwm = QStandardPaths::findExecutable(QStringLiteral("xfwm4"));
    const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (xvfb.isEmpty() || (openbox.isEmpty() && (xfwm.isEmpty() || bus.isEmpty())))
        GTEST_SKIP() << "xvfb-run or a window manager (openbox, xfwm4 with dbus-run-session) is not installed";
    // The window manager first, then the test on the display it manages.
    const QString manager = !openbox.isEmpty() ? QStringLiteral("\"%1\" & sleep 1").arg(openbox)
                                               : QStringLiteral("\"%1\" --compositor=off & sleep 3").arg(xfwm);
    const QString script = QStringLiteral("%1; \"%2\" --gtest_filter=%3")
                               .arg(manager, QCoreApplication::applicationFilePath(), filter);
    QStringList command{QStringLiteral("sh"), QStringLiteral("-c"), script};
    if (openbox.isEmpty())
        command.prepend(bus);
    runXvfbChild(xvfb, childVariable, size, command, 240000, passed, {{"CALVERO_PLACEMENT_FRAMED", "1"}});
}
