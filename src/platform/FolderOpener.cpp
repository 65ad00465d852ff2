#include "platform/FolderOpener.h"
#include "platform/ThreadPriority.h"
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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
    const pid_t pid = start(folder);
    if (pid < 0) {
        // Told from the event loop, as an opener's own end is: the caller never hears it from open().
        const QString reason = m_program + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(-pid));
        QTimer::singleShot(0, this, [this, folder, reason] { emit failed(folder, reason); });
        return;
    }
    watchEnd(pid, folder);
}

pid_t FolderOpener::start(const QString &folder) const
{
    const QByteArray program = QFile::encodeName(m_program);
    const QByteArray argument = QFile::encodeName(QDir::toNativeSeparators(folder));
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()), nullptr};

    // No pipes: the file manager it starts may outlive the opener and write to its output.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // Every signal as a new program expects it: none blocked, none ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The opener inherits the starting thread's priority: for that moment an ordinary program's.
    const int own = ThreadPriority::callingThreadNice();
    const bool moved = own != 0 && ThreadPriority::setCallingThreadNice(0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, program.constData(), &files, &attributes, argv, environ);
    if (moved)
        ThreadPriority::setCallingThreadNice(own);

    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -error;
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
