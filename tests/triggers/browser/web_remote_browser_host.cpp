// The console's side of the browser test: the show "Harbour Nights" (page "Early" with the sequences
// W and X, the AutoPilot Z and the multi Y; page "Late" with the timeline V and a sequence whose
// name ends in a backslash) on the button pages, playbacks that only record, and the web remote
// serving the shipped Web folder on 127.0.0.1. Prints "PORT <n>", then "LOAD <file>" for every
// sequence the playbacks are asked to load; ends when its standard input closes.
#include "SourcePaths.h"
#include "triggers/TriggersRig.h"
#include "platform/ConsoleClock.h"
#include "platform/ui/ConsoleApplication.h"
#include "triggers/WebRemote.h"
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
void print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ConsoleApplication app(argc, argv);
    TriggersRig rig;
    rig.pages->setShowName(QStringLiteral("Harbour Nights"));
    for (const char *name : {"Early/W.ASQ", "Early/X.ASQ", "Early/Z.ATO", "Early/Y.MUL", "Late/V.ASC", "Late/Back\\.ASQ"})
        writeAll(rig.pages->store().showFolder() + QLatin1Char('/') + QLatin1String(name), "x");
    const int port = freePort();
    IniFile::write(rig.ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("True"));
    IniFile::write(rig.ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Port"), QString::number(port));

    ConsoleClock clock;
    WebRemote remote(*rig.pages, rig.prompter, clock, rig.ruzIni(), QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Web"));
    remote.setListenAddress(QHostAddress::LocalHost);
    const HookRegistration registration = rig.hooks.install<WebRemotePort>(remote);
    rig.open(QStringLiteral("Early"));
    remote.StartServer(0);
    if (remote.getPort() != port) {
        print(QStringLiteral("FAILED the remote does not listen: ") + rig.prompter.lastMessage());
        return 1;
    }
    print(QStringLiteral("PORT %1").arg(port));

    size_t told = 0;
    QTimer loads;
    QObject::connect(&loads, &QTimer::timeout, [&] {
        for (; told < rig.playbacks.loads.size(); ++told)
            print(QStringLiteral("LOAD ") + rig.playbacks.loads[told].path);
    });
    loads.start(20);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
