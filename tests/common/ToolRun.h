#pragma once
// Runs a tool the tests need (sox, gst-launch-1.0) to its end, started as the console starts programs
// (ProgramStart), so that the suites run the same under the thread sanitizer.
#include "platform/ProgramStart.h"
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The tool's exit code; -1 when it could not be started, was stopped by a signal, or ran longer than
// timeoutMs (then it is ended).
inline int runTool(const QString &program, const QStringList &arguments, int timeoutMs = 30000)
{
    const pid_t pid = ProgramStart::spawn(program, arguments, ProgramStart::Output::Shared);
    if (pid < 0)
        return -1;
    QElapsedTimer running;
    running.start();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (running.elapsed() > timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
