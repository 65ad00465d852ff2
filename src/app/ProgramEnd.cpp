/*
 * Carries out the program's endings through an external command, the desktop and Qt's event loop.
 * Power-off goes through the starter given at construction, so a caller can pass its own function
 * and receive the command instead of having it run; the installer and the exit do not use it.
 */
#include "app/ProgramEnd.h"
#include "platform/ProgramStart.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QProcess>
#include <QStringList>
#include <QUrl>

Q_LOGGING_CATEGORY(lcProgramEnd, "calvero.app")

SystemProgramEnd::SystemProgramEnd(Starter starter) : m_starter(std::move(starter))
{
    // Calling an empty std::function throws, so the default is put in here and powerOff can call
    // m_starter unchecked.
    if (!m_starter)
        m_starter = [](const QString &program, const QStringList &arguments) {
            return ProgramStart::atOrdinaryPriority([&] { return QProcess::startDetached(program, arguments); });
        };
}

bool SystemProgramEnd::powerOffDisabled()
{
    // An unset or non-numeric variable reads as 0 and leaves the power-off enabled.
    return qEnvironmentVariableIntValue("CALVERO_NO_POWEROFF") == 1;
}

void SystemProgramEnd::powerOff()
{
    const QString program = QStringLiteral("systemctl");
    const QStringList arguments{QStringLiteral("poweroff")};
    if (powerOffDisabled()) {
        qCInfo(lcProgramEnd) << "CALVERO_NO_POWEROFF=1: not running" << program << arguments;
        return;
    }
    if (!m_starter(program, arguments))
        qCWarning(lcProgramEnd) << "could not start" << program << arguments;
}

bool SystemProgramEnd::startInstaller(const QString &path)
{
    return ProgramStart::atOrdinaryPriority([&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

void SystemProgramEnd::quit(int exitCode)
{
    // Queued, so that an end asked for while starting up takes effect once the loop runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}
