// The console's side of the browser test: the show "Harbour Nights" (page "Early" with the sequences
// W and X, the AutoPilot Z and the multi Y; page "Late" with the timeline V and a sequence whose
// name ends in a backslash) on the button pages, playbacks that only record, and the web remote
// serving the shipped Web folder on the address given (127.0.0.1 when none is). Prints "PORT <n>",
// then "PRESS <page> <button>" for every press the remote carries out, "LOAD <file>" for every
// sequence the playbacks are asked to load and "REFUSED <n>" when the count of requests refused
// (presses not from the remote's page, requests for another host) has grown; ends when its
// standard input closes.
#include "SourcePaths.h"
#include "triggers/TriggersRig.h"
#include "platform/ConsoleClock.h"
#include "platform/ui/ConsoleApplication.h"
#include "triggers/WebRemote.h"
#include "triggers/clsWebServer.h"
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

int freePort(const QHostAddress &address)
{
    QTcpServer probe;
    probe.listen(address, 0);
    return probe.serverPort();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ConsoleApplication app(argc, argv);
    const QHostAddress address(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("127.0.0.1"));
    TriggersRig rig;
    rig.pages->setShowName(QStringLiteral("Harbour Nights"));
    for (const char *name : {"Early/W.ASQ", "Early/X.ASQ", "Early/Z.ATO", "Early/Y.MUL", "Late/V.ASC", "Late/Back\\.ASQ"})
        writeAll(rig.pages->store().showFolder() + QLatin1Char('/') + QLatin1String(name), "x");
    const int port = freePort(address);
    IniFile::write(rig.ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("True"));
    IniFile::write(rig.ruzIni(), QStringLiteral("Webserver"), QStringLiteral("Port"), QString::number(port));

    ConsoleClock clock;
    WebRemote remote(*rig.pages, *rig.presses, rig.prompter, clock, rig.ruzIni(), QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Web"));
    remote.setListenAddress(address);
    const HookRegistration registration = rig.hooks.install<WebRemotePort>(remote);
    rig.open(QStringLiteral("Early"));
    remote.StartServer(0);
    if (remote.getPort() != port) {
        print(QStringLiteral("FAILED the remote does not listen: ") + rig.prompter.lastMessage());
        return 1;
    }
    print(QStringLiteral("PORT %1").arg(port));
    // Every press the remote carries out, told before it is carried out.
    remote.theWebServer()->setButtonPressed([&remote](const QString &page, const QString &button, const QString &action) {
        print(QStringLiteral("PRESS %1 %2").arg(page, button));
        return remote.theWebServer_ButtonPressed(page, button, action);
    });

    size_t told = 0;
    int refused = 0;
    QTimer loads;
    QObject::connect(&loads, &QTimer::timeout, [&] {
        for (; told < rig.playbacks.loads.size(); ++told)
            print(QStringLiteral("LOAD ") + rig.playbacks.loads[told].path);
        if (remote.theWebServer()->refusedPresses() != refused)
            print(QStringLiteral("REFUSED %1").arg(refused = remote.theWebServer()->refusedPresses()));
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
