#pragma once
// The web remote's sockets: the listener wskServer and one client per connection, each with its
// receive buffer, all on the UI thread. A request is answered when its head is complete (and a body
// announced by Content-Length has been read and dropped); the connection stays open for the next.
// Heads are capped, clients are counted and freed when they close or fail, and each client is held
// to the WebLimits: its queued answers are bounded, and a connection that stands idle or leaves a
// request unfinished is closed, timed on the console's clock.
#include "triggers/WebLimits.h"
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <map>

class ConsoleClock;
class QTcpSocket;

class frmWebServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxClients = 64;
    static constexpr qsizetype MaxHead = 16 * 1024;
    // What the system hands over per read: with the bounded queue it caps what one client holds of
    // its unread requests.
    static constexpr qint64 ReadChunk = 64 * 1024;

    // What the sockets ask of the server behind them (clsWebServer answers).
    class Answerer
    {
    public:
        virtual ~Answerer() = default;
        // The whole answer to a complete request head.
        virtual QByteArray answer(const QByteArray &head) = 0;
        // The answer to a request whose body cannot be told apart from the next request.
        virtual QByteArray badRequest() const = 0;
    };

    frmWebServer(Answerer &server, const ConsoleClock &clock, const WebLimits &limits, QObject *parent = nullptr);
    ~frmWebServer() override;

    // False with the listener's reason when it cannot listen.
    bool listen(const QHostAddress &address, quint16 port, QString *error);
    int port() const { return wskServer.isListening() ? int(wskServer.serverPort()) : 0; }
    int clientCount() const { return int(m_clients.size()); }
    // The most answer bytes any client has waiting to be sent.
    qint64 largestQueue() const;
    // Closes the clients that stood idle or left a request unfinished too long (the sweep timer runs
    // it; tests on manual time call it after moving the clock).
    void closeStaleClients();

private:
    struct Client {
        QByteArray tag;          // what arrived of the next request
        qint64 bodyToSkip = 0;   // bytes of a body still to drop
        QByteArray pending;      // the answer that waits for its body to pass
        qint64 lastProgress = 0; // when bytes last moved either way
        qint64 requestStart = -1; // when the unfinished request began; -1 none
        bool paused = false;     // not read while its queued answers exceed the bound
    };
    void wskServer_ConnectionRequest();
    void wskClients_DataArrival(QTcpSocket *socket);
    void wskClients_Close(QTcpSocket *socket);
    void wskClients_SendProgress(QTcpSocket *socket);
    // Answers every complete request in the buffer; false when the client was let go.
    bool answerComplete(QTcpSocket *socket);
    bool skipBody(QTcpSocket *socket, Client &client);
    void letGo(QTcpSocket *socket);
    void refuse(QTcpSocket *socket);

    Answerer &m_server;
    const ConsoleClock &m_clock;
    WebLimits m_limits;
    QTcpServer wskServer;
    QTimer m_sweep;
    std::map<QTcpSocket *, Client> m_clients;
    qint64 m_lastRefusalLog = 0;
    int m_refusedSinceLog = 0;
    bool m_refusalLogged = false;
};
