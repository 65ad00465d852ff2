#pragma once
// The web remote's HTTP server and its page model. It serves the files of one root folder (the data
// root's Web/), answers the two command paths with the page document, and hands a remote press to
// its owner. Its sockets live in frmWebServer, on the UI thread: a request is answered completely,
// press included, before the next socket event.
//
// Nothing from the network opens a dialog or reads outside the root: a path leaving it, a bad
// request or a failing press is answered (404, 400, an error text) and logged. Methods other than
// GET, HEAD and POST are answered 405. A request addressed to a host that is not this console (a
// name that another site's page was given for the console's address) is refused whole (403). A
// press presses only when it comes from the remote's own page: a POST carrying the remote's own
// field and no sign of another site (the README's "Web remote" says why), so that a web
// page open on the operator's phone cannot press the show's buttons. The command answers are plain
// text: nothing a request carries can come back as a page.
//
// In detail: paths are decoded once and must stay inside Web/ (links included); bad requests answer
// 400, missing files 404. Heads may end their lines in CR LF or a bare LF. A request whose body's
// end cannot be told (a Transfer-Encoding, two differing or unreadable Content-Lengths) answers 400
// and its connection closes: its body is never read as a request. The command documents are sent
// as text/plain, and a path echoed into one has its markup characters escaped. A remote press runs inside a Prompter::QuietScope: whatever it would ask or tell (a
// locked button, a missing file) is logged and answered as a closed box.
#include "triggers/WebKeyedList.h"
#include "triggers/WebLimits.h"
#include "triggers/clsPageInfo.h"
#include "triggers/frmWebServer.h"
#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ConsoleClock;
class frmWebServer;
class WebRequest;

class clsWebServer : public frmWebServer::Answerer
{
public:
    static inline const QString DefaultTitle = QStringLiteral("Brionne");
    static inline const QByteArray ServerName = "Calvero web remote";

    // A remote press: page, button and action as sent. The answer is "" when it was carried out,
    // else what went wrong (the remote gets it as its error text).
    using ButtonPressedHandler =
        std::function<QString(const QString &sPageID, const QString &sButtonID, const QString &sButtonAction)>;

    // clock: the console's (the Date lines and the clients' time limits).
    explicit clsWebServer(const ConsoleClock &clock);
    ~clsWebServer();
    clsWebServer(const clsWebServer &) = delete;
    clsWebServer &operator=(const clsWebServer &) = delete;

    void setButtonPressed(ButtonPressedHandler handler) { m_buttonPressed = std::move(handler); }
    // What one client may hold (WebLimits.h); taken when the server starts.
    void setLimits(const WebLimits &limits) { m_limits = limits; }
    // Where it listens: every interface by default (the remote is a phone on the network).
    void setListenAddress(const QHostAddress &address) { m_address = address; }

    // --- the server ---------------------------------------------------------------------------------------
    // Keeps the root (without a trailing "/") and listens, unless it runs already. False with the
    // reason when it cannot listen.
    bool StartServer(const QString &sRootFolder, int nPort, QString *error = nullptr);
    bool StopServer();
    bool running() const { return bool(m_host); }
    int getThePort() const;
    // The first IPv4 address of this computer that is not the loopback (a listener on every
    // interface has no address of its own); 127.0.0.1 when there is none.
    QString getTheIP() const;
    int clientCount() const;
    // Presses refused so far (from a page that is not the remote's own, or of another host).
    int refusedPresses() const { return m_refusedPresses.count + m_foreignHosts.count; }
    // The sockets' host while it listens (its queues and time limits), else nothing.
    frmWebServer *host() const { return m_host.get(); }
    // --- frmWebServer::Answerer --------------------------------------------------------------------
    // The answer with a file's body left in the file, for the sockets to send a piece at a time.
    frmWebServer::Answer answer(const QByteArray &head) override;
    QByteArray badRequest() const override;
    // Whether a host named by a request is this console: one of its addresses (any loopback
    // address), its host name, that name with ".local" or its domain, or "localhost".
    bool isOwnHost(const QString &host);

    // --- the page model -------------------------------------------------------------------------------------
    void ClearPages() { m_pages.clear(); }
    void RemovePage(const QString &sPageID) { m_pages.remove(sPageID); }
    clsPageInfo *AddPage(const QString &sPageID) { return m_pages.add(sPageID); }
    clsPageInfo *Pages(const QString &sPageID) const { return m_pages.find(sPageID); }
    int pageCount() const { return m_pages.count(); }
    const QString &PageTitle() const { return m_title; }
    void setPageTitle(const QString &value) { m_title = value; }
    // The document of every page and button, assembled anew for each command request.
    QString pageDocument() const;

    // The answer head: status line, Date, Server, Content-Length, Content-Type, Expires, Cache-control,
    // and the two fields that forbid showing the answer in another page's frame (every answer has them).
    QByteArray header(const QByteArray &status, qint64 length, int expiryMinutes, const QString &fileName) const;
    static QByteArray contentType(const QString &fileName);
    static QByteArray httpDate(const QDateTime &utc);

private:
    // The answer to one request head (up to and with its blank line).
    frmWebServer::Answer ProcessRequest(const QByteArray &sRequest);
    frmWebServer::Answer answer(const WebRequest &request);
    QByteArray commandAnswer(const WebRequest &request);
    // Why a press is not carried out ("" when it is), and the status it is answered with.
    QString pressRefusal(const WebRequest &request, QByteArray *status) const;
    QString runCommand(const WebRequest &request);
    QString buttonClick(const WebRequest &request);
    frmWebServer::Answer fileAnswer(const WebRequest &request);
    QString fileFor(const QString &path) const;
    QByteArray withBody(const QByteArray &head, const QByteArray &body, bool headOnly) const;
    QDateTime now() const;

    const ConsoleClock &m_clock;
    WebLimits m_limits;
    QString m_root;
    QHostAddress m_address{QHostAddress::Any};
    std::unique_ptr<frmWebServer> m_host;
    WebKeyedList<clsPageInfo> m_pages;
    QString m_title = DefaultTitle;
    ButtonPressedHandler m_buttonPressed;
    QStringList m_ownNames;
    QList<QHostAddress> m_ownAddresses;
    qint64 m_addressesRead = 0;
    bool m_addressesKnown = false;
    // A refusal that a flood brings by the thousand is logged the first few times, then once a
    // thousand, each line with its count: the log tells the flood without being flooded.
    struct RefusalCount {
        int count = 0;
        bool logThis()
        {
            ++count;
            return count <= 10 || count % 1000 == 0;
        }
    };
    RefusalCount m_badRequests;
    RefusalCount m_refusedPresses;
    RefusalCount m_foreignHosts;
    RefusalCount m_failedPresses; // a press that could not be carried out (no such button, say)
};
