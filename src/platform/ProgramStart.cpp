/*
 * Prepares the arguments, files and signal state of the new program, then starts it with one
 * posix_spawnp call made at ordinary priority. A negative result is the negated error number, not
 * a process id.
 */
#include "platform/ProgramStart.h"
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char **environ;

pid_t ProgramStart::spawn(const QString &program, const QStringList &arguments, Output output)
{
    std::vector<QByteArray> words;
    words.reserve(size_t(arguments.size()) + 1);
    words.push_back(QFile::encodeName(program));
    for (const QString &a : arguments)
        words.push_back(QFile::encodeName(a));
    // argv points into the bytes words owns, so words must stay unchanged until the spawn returns.
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output == Output::Discarded) {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // Actions run in the order added, so error follows output to where the line above has just
        // sent it.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals pass on to a started program, so both the mask and the handling
    // are reset.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int error = atOrdinaryPriority(
        [&] { return posix_spawnp(&pid, words.front().constData(), &files, &attributes, argv.data(), environ); });

    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -error;
}
