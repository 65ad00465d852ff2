#pragma once
// The button pages' side of the web remote: the server object theWebServer of frmSequenceShortcuts,
// started from ruz.ini [Webserver] "Enabled" and "Port" or from the preferences, the remote's page
// model rebuilt from the show's page folders, the buttons' on states kept in step, and a remote press
// turned into a click on the window's own button, given straight to the presses of the same folder
// (the pages' port is asked only to turn the page).
//
// A remote press is checked against the pages before anything happens: a page or button that is not
// there answers an error text, presses nothing, switches no page and opens no dialog.
#include "core/ShowHooks.h"
#include "pages/PagePorts.h"
#include "pages/PageStore.h"
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class ButtonPresses;
class ConsoleClock;
class Prompter;
class SequencePages;
class clsButtonInfo;
class clsWebServer;

class WebRemote : public WebRemotePort, public WebRemoteHooks
{
public:
    static constexpr int DefaultPort = 8080;
    static inline const QString StartError = QStringLiteral("Error in clsWebServer.StartServer: ");

    // presses: what a remote press ends in; webRoot: the folder the remote's files are served from (the
    // data root's Web/); clock: the console's.
    WebRemote(SequencePages &pages, ButtonPresses &presses, Prompter &prompter, const ConsoleClock &clock,
              QString ruzIni, QString webRoot);
    ~WebRemote() override;

    // Where the servers listen (every interface unless a test says otherwise).
    void setListenAddress(const QHostAddress &address) { m_address = address; }

    // --- the server --------------------------------------------------------------------------------------
    // [Webserver] "Enabled" read as a flag (anything else is off): its "Port" (8080 when missing or no
    // number), else 0.
    int getWebServerMode() const;
    // The stored port whatever "Enabled" says (what the preferences' box starts on).
    int storedPort() const;
    // Port 0: the configured one; still 0: nothing starts. A running server is stopped first. A
    // failure is shown ("Error in clsWebServer.StartServer: …") and leaves the remote off; the same
    // failure again before the remote has listened (the pages window's reopen after a show load
    // starts it once more) is not shown twice.
    void StartServer(int theport) override;
    // The same without showing the failure: "" when it listens, else the message.
    QString startQuietly(int theport);
    void StopServer() override;
    int getPort() const override;
    QString getIP() const;
    clsWebServer *theWebServer() const { return m_server.get(); }

    // --- the page model ----------------------------------------------------------------------------------
    // Reads the pages and their buttons from the show's folders again (a command changed them).
    void updateWebInterface() override;
    // A page shown, or the row of pages read again: every button takes its state, and of the show's
    // folders only those changed since the model read them are read again (all of them when the show
    // or its page folders are not those the model holds).
    void pagesShown();

    void updateButtonState(int index, int pageIndex, const QString &state) override;
    void updateWebButtonState(const QString &buttonIndex, const QString &pageIndex, const QString &state);
    static bool isOnState(const QString &state);

    // --- remote presses ----------------------------------------------------------------------------------
    // "" when the button was pressed, else the error the remote is answered with.
    QString theWebServer_ButtonPressed(const QString &sPageID, const QString &sButtonID, const QString &sButtonAction);
    QString executeWebCommand(int button, int page);

private:
    // A folder as a listing of it depends on (stat: device, inode, last change of its entries).
    struct FolderStamp {
        quint64 device = 0, inode = 0;
        qint64 seconds = 0, nanoseconds = 0;
        bool operator==(const FolderStamp &) const = default;
    };
    static std::optional<FolderStamp> stampOf(const QString &folder);
    QString start(int theport);
    bool listening() const;
    void rebuild();
    void rebuild(const QStringList &folders);
    bool holds(const QStringList &folders) const;
    void listButtons(int pageNumber, const QString &page);
    void refreshStates();
    bool runsNow(const QString &page, const QString &name, PageStore::Kind kind) const;

    SequencePages &m_pages;
    ButtonPresses &m_presses;
    Prompter &m_prompter;
    const ConsoleClock &m_clock;
    QString m_ruzIni;
    QString m_webRoot;
    QHostAddress m_address{QHostAddress::Any};
    std::unique_ptr<clsWebServer> m_server;
    QString m_failureShown; // the last start failure told, until a start succeeds
    // Per page of the model: its folder as it was when its buttons were listed (none: list it again).
    std::vector<std::optional<FolderStamp>> m_listed;
};
