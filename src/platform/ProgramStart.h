#pragma once
// Starting another program from the console (a file manager's opener; the tests' tools).
//
// posix_spawn, not QProcess: QProcess runs its own set-up in a vfork-style child that shares the
// console's memory beside the frame clock's thread (and that the thread sanitizer cannot follow);
// posix_spawn runs nothing of the console's there. The program begins at an ordinary priority
// whatever the calling thread's (it would inherit the thread's), with every signal as a new program
// expects it and its input from /dev/null.
#include "platform/ThreadPriority.h"
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace ProgramStart
{
enum class Output {
    Discarded, // to /dev/null: what it starts may outlive it and write there
    Shared,    // the console's own output and error
};

// Starts program (looked up in PATH when it names no folder) with arguments; its process id, or
// -errno when it could not be started. The caller reaps it (waitpid).
pid_t spawn(const QString &program, const QStringList &arguments, Output output = Output::Discarded);

// Runs start, which starts another program some other way (the desktop's opener for a web page or a
// file, a detached command), with the calling thread at an ordinary priority for that moment: the
// program inherits the thread's priority as it begins.
template <class Start>
auto atOrdinaryPriority(Start &&start) -> decltype(start())
{
    struct Restore {
        int own = ThreadPriority::callingThreadNice();
        bool moved = own != 0 && ThreadPriority::setCallingThreadNice(0);
        ~Restore()
        {
            if (moved)
                ThreadPriority::setCallingThreadNice(own);
        }
    } restore;
    return start();
}
} // namespace ProgramStart
