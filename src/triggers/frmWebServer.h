#pragma once
// The web remote's sockets: the listener wskServer and one client per connection, each with its
// receive buffer, all on the UI thread. A request is answered when its head is complete (and a body
// announced by Content-Length has been read and dropped); the connection stays open for the next. An
// answer without a file body is handed to the system at once, before the loop takes up what the
// request set off.
//
// What a client can make the console hold is bounded (WebLimits): what was read of its requests and
// not yet answered, the answers waiting to be sent (a file goes out a piece at a time as the client
// takes it), the length of a head, and time (a connection that stands idle or leaves a request
// unfinished is closed, timed on the console's clock). No more than MaxClients are connected; when
// every place is taken, a client from an address that holds none takes the place of the
// longest-quiet client of the address holding the most (one place each: of all of them), and a
// client from an address holding fewer places than the busiest one less one takes the place of that
// address's longest-quiet client: so neither one machine nor many machines holding a place each can
// keep a new phone out. What is refused or let go is told to the log a few lines a minute at most
// (WebRefusals).
#include "triggers/WebLimits.h"
#include "triggers/WebRefusals.h"
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <memory>

class ConsoleClock;
class QFile;
class QTcpSocket;

class frmWebServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxClients = 64;
    static constexpr qsizetype MaxHead = 16 * 1024;
    // What the system hands over per read, and the piece of a file queued at a time.
    static constexpr qint64 ReadChunk = 64 * 1024;
    static constexpr qint64 FilePiece = 64 * 1024;

    // One answer: its bytes, and a file whose bytes follow them when the body is a file.
    struct Answer {
        Answer(QByteArray bytesIn = {}, QString fileIn = {}, qint64 fileBytesIn = 0)
            : bytes(std::move(bytesIn)), file(std::move(fileIn)), fileBytes(fileBytesIn)
        {
        }
        QByteArray bytes;
        QString file;
        qint64 fileBytes = 0;
    };

    // What the sockets ask of the server behind them (clsWebServer answers).
    class Answerer
    {
    public:
        virtual ~Answerer() = default;
        // The whole answer to a complete request head.
        virtual Answer answer(const QByteArray &head) = 0;
        // The answer to a request whose body cannot be told apart from the next request.
        virtual QByteArray badRequest() const = 0;
    };

    // The most one client can make the server hold: its answers waiting (and the piece of a file or
    // the command answer beyond the bound), what was read of its requests and not yet answered, the
    // socket's own read buffer and a head. All MaxClients places together hold at most MaxClients
    // times this (about 29 MB with the limits' defaults), the page documents beyond 64 KB aside.
    static qint64 mostHeldByAClient(const WebLimits &limits)
    {
        return limits.maxQueuedBytes + FilePiece + limits.maxUnansweredBytes + ReadChunk + MaxHead;
    }

    frmWebServer(Answerer &server, const ConsoleClock &clock, const WebLimits &limits, QObject *parent = nullptr);
    ~frmWebServer() override;

    // False with the listener's reason when it cannot listen.
    bool listen(const QHostAddress &address, quint16 port, QString *error);
    int port() const { return wskServer.isListening() ? int(wskServer.serverPort()) : 0; }
    int clientCount() const { return int(m_clients.size()); }
    // Clients connected from that address.
    int clientsFrom(const QHostAddress &address) const;
    // The most answer bytes any client has waiting to be sent, and the most bytes read from one
    // client and not yet answered.
    qint64 largestQueue() const;
    qint64 largestUnanswered() const;
    // Closes the clients that stood idle or left a request unfinished too long (the sweep timer runs
    // it; tests on manual time call it after moving the clock).
    void closeStaleClients();

private:
    struct Client {
        QHostAddress address;    // where it connects from (IPv4 as IPv4)
        QByteArray tag;          // what was read of its requests and not yet answered
        qint64 bodyToSkip = 0;   // bytes of a body still to drop
        Answer pending;          // the answer that waits for its body to pass
        std::unique_ptr<QFile> sending; // the file whose pieces are being queued
        qint64 sendLeft = 0;     // of it
        qint64 lastProgress = 0; // when bytes last moved either way
        qint64 requestStart = -1; // when the unfinished request began; -1 none
        bool paused = false;     // not read while its queued answers exceed the bound
        bool closing = false;    // answered its last: nothing more is read from it
    };
    void wskServer_ConnectionRequest();
    void wskClients_DataArrival(QTcpSocket *socket);
    void wskClients_Close(QTcpSocket *socket);
    void wskClients_SendProgress(QTcpSocket *socket);
    // Answers every complete request in the buffer; false when the client was let go.
    bool answerComplete(QTcpSocket *socket);
    bool skipBody(QTcpSocket *socket, Client &client);
    // Queues an answer (its file's first pieces); false when the client was let go.
    bool send(QTcpSocket *socket, Client &client, Answer answer);
    // Queues more of the file being sent while the queue has room; false when the client was let go.
    bool topUp(QTcpSocket *socket, Client &client);
    // A place for a client from that address when every place is taken: false when there is none.
    bool makeRoomFor(const QHostAddress &address);
    void letGo(QTcpSocket *socket);
    void refuse(QTcpSocket *socket);
    // The longest-quiet client of the address holding the most places (of those holding the most).
    QTcpSocket *quietestOfTheBusiest(int *places) const;

    Answerer &m_server;
    const ConsoleClock &m_clock;
    WebLimits m_limits;
    QTcpServer wskServer;
    QTimer m_sweep;
    std::map<QTcpSocket *, Client> m_clients;
    WebRefusals m_refusals;
};
