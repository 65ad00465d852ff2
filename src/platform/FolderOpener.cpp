#include "platform/FolderOpener.h"
#include "platform/ThreadPriority.h"
#include <QDir>
#include <QProcess>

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

} // namespace

FolderOpener::FolderOpener(QObject *parent, QString program) : QObject(parent), m_program(std::move(program)) {}

void FolderOpener::open(const QString &folder)
{
    auto *process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments({QDir::toNativeSeparators(folder)});
    // No pipes: the file manager it starts may outlive the process object and write to its output.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The file manager runs as any program, not at the frame clock's priority this thread has.
    process->setChildProcessModifier(ThreadPriority::ordinaryInChild);
    connect(process, &QProcess::errorOccurred, this, [this, process, folder](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash also ends in finished()
        emit failed(folder, m_program + QStringLiteral(": ") + process->errorString());
        process->deleteLater();
    });
    connect(process, &QProcess::finished, this, [this, process, folder](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit)
            emit failed(folder, m_program + QStringLiteral(" stopped: ") + process->errorString());
        else if (exitCode != 0)
            emit failed(folder, exitReason(m_program, exitCode));
        process->deleteLater();
    });
    process->start(QIODevice::NotOpen);
}
