#include "triggers/ui/WebRemoteInstall.h"
#include "core/Console.h"
#include "core/OptionsPorts.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "triggers/WebRemote.h"
#include "triggers/WebRemotePages.h"
#include <QObject>
#include <QtDebug>

namespace {
// The preferences' side: the box starts the remote on the typed port (0: the stored one) and shows
// the failure itself, so the remote stays quiet here.
class OptionsWebRemote : public OptionsWebRemotePort
{
public:
    explicit OptionsWebRemote(WebRemote &remote) : m_remote(remote) {}
    QString StartServer(int port) override { return m_remote.startQuietly(port); }
    void StopServer() override { m_remote.StopServer(); }
    int getPort() const override { return m_remote.getPort(); }
    QString getIP() const override { return m_remote.getIP(); }

private:
    WebRemote &m_remote;
};

// Owns the remote and its registrations; a child of the console, so the server stops with it.
class WebRemoteHost : public QObject
{
public:
    WebRemoteHost(Console &console, SequencePages &pages, ButtonPresses &presses)
        : QObject(&console),
          remote(pages, presses, console.prompter(), console.clock(), console.dataRoot().ruzIni(),
                 console.dataRoot().filePath(QStringLiteral("Web"))),
          options(remote), m_pagesPort(console.hooks().install<WebRemotePort>(remote)),
          m_stop(console.hooks().install<WebRemoteHooks>(remote)),
          m_options(console.hooks().install<OptionsWebRemotePort>(options))
    {
        setObjectName(QStringLiteral("webRemote"));
        // A page switch or a new row of pages: the buttons of every page read as they run now (the
        // pages are read from the disk again only when the row is not the one the remote holds).
        connect(&pages, &SequencePages::pagesChanged, this, [this] { remote.pagesShown(); });
    }
    WebRemote remote;
    OptionsWebRemote options;

private:
    HookRegistration m_pagesPort;
    HookRegistration m_stop;
    HookRegistration m_options;
};
} // namespace

void installWebRemote(Console &console, SequencePages &pages, ButtonPresses &presses)
{
    // Pages an earlier version put into the data root press the way the console now refuses.
    const QString web = console.dataRoot().filePath(QStringLiteral("Web"));
    for (const QString &name : WebRemotePages::refresh(web, DataRoot::shippedDataDir() + QStringLiteral("/Web")))
        qInfo().noquote() << "web remote: Web/" + name << "replaced by the one shipped with the console";
    new WebRemoteHost(console, pages, presses);
}
