#include "triggers/frmWebServer.h"
#include "triggers/WebRequest.h"
#include "triggers/clsWebServer.h"
#include <QPointer>
#include <QTcpSocket>
#include <QtDebug>

frmWebServer::frmWebServer(clsWebServer &server, QObject *parent) : QObject(parent), m_server(server)
{
    setObjectName(QStringLiteral("Web Server - socket control host"));
    connect(&wskServer, &QTcpServer::newConnection, this, &frmWebServer::wskServer_ConnectionRequest);
}

frmWebServer::~frmWebServer()
{
    wskServer.close();
    for (auto &[socket, client] : m_clients) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool frmWebServer::listen(const QHostAddress &address, quint16 port, QString *error)
{
    if (wskServer.listen(address, port))
        return true;
    if (error)
        *error = wskServer.errorString();
    return false;
}

void frmWebServer::wskServer_ConnectionRequest()
{
    while (QTcpSocket *socket = wskServer.nextPendingConnection()) {
        if (clientCount() >= MaxClients) {
            qWarning() << "web remote: more than" << MaxClients << "clients, a connection is refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(nullptr);
        m_clients.emplace(socket, Client{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { wskClients_DataArrival(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { wskClients_Close(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { wskClients_Close(socket); });
    }
}

void frmWebServer::wskClients_Close(QTcpSocket *socket)
{
    if (m_clients.erase(socket) == 0)
        return;
    socket->disconnect(this);
    socket->deleteLater();
}

void frmWebServer::wskClients_DataArrival(QTcpSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    found->second.tag += socket->readAll();
    answerComplete(socket);
}

bool frmWebServer::skipBody(QTcpSocket *socket, Client &client)
{
    const qint64 drop = std::min<qint64>(client.bodyToSkip, client.tag.size());
    client.tag.remove(0, drop);
    client.bodyToSkip -= drop;
    if (client.bodyToSkip > 0)
        return false;
    socket->write(client.pending);
    client.pending.clear();
    return true;
}

bool frmWebServer::answerComplete(QTcpSocket *socket)
{
    for (;;) {
        const auto found = m_clients.find(socket);
        if (found == m_clients.end())
            return false;
        Client &client = found->second;
        if (client.bodyToSkip > 0 && !skipBody(socket, client))
            return true;
        const qsizetype end = client.tag.indexOf("\r\n\r\n");
        if (end < 0 ? client.tag.size() > MaxHead : end + 4 > MaxHead) {
            qWarning() << "web remote: a request head longer than" << MaxHead << "bytes, the client is let go";
            socket->abort();
            wskClients_Close(socket);
            return false;
        }
        if (end < 0)
            return true;
        const QByteArray head = client.tag.left(end + 4);
        client.tag.remove(0, end + 4);
        const std::optional<qint64> body = WebRequest::bodyLength(head);
        // The press runs inside; the client may be gone when it returns.
        QPointer<QTcpSocket> alive(socket);
        const QByteArray answer = body ? m_server.ProcessRequest(head)
                                       : m_server.header("400 Bad Request", 0, 0, {});
        if (!alive || !m_clients.count(socket))
            return false;
        if (!body) {
            // The body's end is unknown: nothing after it can be read as a request.
            socket->write(answer);
            socket->disconnectFromHost();
            return false;
        }
        Client &same = m_clients.at(socket);
        same.bodyToSkip = *body;
        same.pending = answer;
        if (*body == 0) {
            socket->write(answer);
            same.pending.clear();
        }
    }
}
