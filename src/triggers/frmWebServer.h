#pragma once
// The web remote's sockets: the listener wskServer and one client per connection, each with its
// receive buffer, all on the UI thread. A request is answered when its head is complete (and a body
// announced by Content-Length has been read and dropped); the connection stays open for the next.
// Heads are capped, clients are counted and freed when they close or fail.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <map>

class QTcpSocket;
class clsWebServer;

class frmWebServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxClients = 64;
    static constexpr qsizetype MaxHead = 16 * 1024;

    explicit frmWebServer(clsWebServer &server, QObject *parent = nullptr);
    ~frmWebServer() override;

    // False with the listener's reason when it cannot listen.
    bool listen(const QHostAddress &address, quint16 port, QString *error);
    int port() const { return wskServer.isListening() ? int(wskServer.serverPort()) : 0; }
    int clientCount() const { return int(m_clients.size()); }

private:
    struct Client {
        QByteArray tag;         // what arrived of the next request
        qint64 bodyToSkip = 0;  // bytes of a body still to drop
        QByteArray pending;     // the answer that waits for its body to pass
    };
    void wskServer_ConnectionRequest();
    void wskClients_DataArrival(QTcpSocket *socket);
    void wskClients_Close(QTcpSocket *socket);
    // Answers every complete request in the buffer; false when the client was let go.
    bool answerComplete(QTcpSocket *socket);
    bool skipBody(QTcpSocket *socket, Client &client);

    clsWebServer &m_server;
    QTcpServer wskServer;
    std::map<QTcpSocket *, Client> m_clients;
};
