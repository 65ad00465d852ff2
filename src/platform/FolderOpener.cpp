#include "platform/FolderOpener.h"
#include "platform/ProgramStart.h"
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// xdg-open's exit codes, as its manual gives them.
QString exitReason(const QString &program, int code)
{
    switch (code) {
    case 2:
        return program + QStringLiteral(": the folder does not exist");
    case 3:
        return program + QStringLiteral(" found no program to show folders: no file manager is set up");
    case 4:
        return program + QStringLiteral(": the file manager did not start");
    default:
        return program + QStringLiteral(" ended with code %1").arg(code);
    }
}

// Whether the opener has ended, its status then. One reaped elsewhere (a library that waits for every
// child) has ended too, with nothing to tell.
bool reaped(pid_t pid, int &status)
{
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid)
        return true;
    if (r < 0 && errno == ECHILD) {
        status = 0;
        return true;
    }
    return false;
}

// How often an opener's end is looked for where the system has no pidfd (before Linux 5.3).
constexpr int EndPollMs = 100;

} // namespace

FolderOpener::FolderOpener(QObject *parent, QString program) : QObject(parent), m_program(std::move(program)) {}

FolderOpener::~FolderOpener()
{
    // The desktop's answer no longer has anyone to tell: its end is only reaped.
    for (const pid_t pid : std::as_const(m_running))
        ::waitpid(pid, nullptr, WNOHANG);
}

void FolderOpener::open(const QString &folder)
{
    const pid_t pid = ProgramStart::spawn(m_program, {QDir::toNativeSeparators(folder)});
    if (pid < 0) {
        // Told from the event loop, as an opener's own end is: the caller never hears it from open().
        const QString reason = m_program + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(-pid));
        QTimer::singleShot(0, this, [this, folder, reason] { emit failed(folder, reason); });
        return;
    }
    watchEnd(pid, folder);
}

void FolderOpener::watchEnd(pid_t pid, const QString &folder)
{
    m_running.append(pid);
    const int pidFd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd >= 0) {
        auto *notifier = new QSocketNotifier(pidFd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, pidFd, pid, folder] {
            int status = 0;
            if (!reaped(pid, status))
                return;
            notifier->setEnabled(false);
            notifier->deleteLater();
            ::close(pidFd);
            ended(pid, status, folder);
        });
        return;
    }
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, pid, folder] {
        int status = 0;
        if (!reaped(pid, status))
            return;
        poll->stop();
        poll->deleteLater();
        ended(pid, status, folder);
    });
    poll->start(EndPollMs);
}

void FolderOpener::ended(pid_t pid, int status, const QString &folder)
{
    m_running.removeOne(pid);
    if (WIFSIGNALED(status))
        emit failed(folder, m_program + QStringLiteral(" stopped: ") +
                                QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        emit failed(folder, exitReason(m_program, WEXITSTATUS(status)));
}
