#pragma once
// The ways the program ends, kept apart so that tests can watch them without ending anything:
// switching the computer off after the operator confirmed the exit, handing over to an update
// installer, and leaving the event loop.
#include <QString>
#include <functional>

class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    // Starts switching the computer off and returns at once.
    virtual void powerOff() = 0;
    // Starts the downloaded installer; false when it could not be started.
    virtual bool startInstaller(const QString &path) = 0;
    // Leaves the event loop with this exit code (also when asked before the loop runs).
    virtual void quit(int exitCode) = 0;
};

// The real one: `systemctl poweroff` started detached (with CALVERO_NO_POWEROFF=1 it is only logged),
// the installer opened by the desktop, the application's event loop left.
class SystemProgramEnd : public ProgramEnd
{
public:
    using Starter = std::function<bool(const QString &program, const QStringList &arguments)>;
    // starter: how a detached command is started (default QProcess::startDetached).
    explicit SystemProgramEnd(Starter starter = {});

    void powerOff() override;
    bool startInstaller(const QString &path) override;
    void quit(int exitCode) override;

    static bool powerOffDisabled();

private:
    Starter m_starter;
};
