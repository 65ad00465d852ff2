#include "triggers/frmWebServer.h"
#include "platform/ConsoleClock.h"
#include "triggers/WebRequest.h"
#include <QPointer>
#include <QTcpSocket>
#include <QtDebug>
#include <algorithm>
#include <vector>

namespace {
// How often the clients' times are looked at: a fraction of the shortest limit, at most once a second.
int sweepInterval(const WebLimits &limits)
{
    return int(std::clamp<qint64>(std::min(limits.idleMs, limits.incompleteMs) / 4, 10, 1000));
}
} // namespace

frmWebServer::frmWebServer(Answerer &server, const ConsoleClock &clock, const WebLimits &limits, QObject *parent)
    : QObject(parent), m_server(server), m_clock(clock), m_limits(limits)
{
    setObjectName(QStringLiteral("Web Server - socket control host"));
    connect(&wskServer, &QTcpServer::newConnection, this, &frmWebServer::wskServer_ConnectionRequest);
    m_sweep.setInterval(sweepInterval(m_limits));
    connect(&m_sweep, &QTimer::timeout, this, &frmWebServer::closeStaleClients);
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

qint64 frmWebServer::largestQueue() const
{
    qint64 largest = 0;
    for (const auto &[socket, client] : m_clients)
        largest = std::max(largest, socket->bytesToWrite());
    return largest;
}

// The full house is said once, then once per span with the count: a flood of connections must not
// flood the log too.
void frmWebServer::refuse(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
    ++m_refusedSinceLog;
    const qint64 now = m_clock.monotonicMs();
    if (m_refusalLogged && now - m_lastRefusalLog < m_limits.refusalLogMs)
        return;
    qWarning() << "web remote:" << MaxClients << "clients connected," << m_refusedSinceLog << "connection(s) refused";
    m_refusalLogged = true;
    m_lastRefusalLog = now;
    m_refusedSinceLog = 0;
}

void frmWebServer::wskServer_ConnectionRequest()
{
    while (QTcpSocket *socket = wskServer.nextPendingConnection()) {
        if (clientCount() >= MaxClients) {
            refuse(socket);
            continue;
        }
        socket->setParent(nullptr);
        socket->setReadBufferSize(ReadChunk);
        Client client;
        client.lastProgress = m_clock.monotonicMs();
        m_clients.emplace(socket, client);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { wskClients_DataArrival(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { wskClients_SendProgress(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { wskClients_Close(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { wskClients_Close(socket); });
    }
    if (!m_clients.empty() && !m_sweep.isActive())
        m_sweep.start();
}

void frmWebServer::wskClients_Close(QTcpSocket *socket)
{
    if (m_clients.erase(socket) == 0)
        return;
    socket->disconnect(this);
    socket->deleteLater();
    if (m_clients.empty())
        m_sweep.stop();
}

void frmWebServer::letGo(QTcpSocket *socket)
{
    socket->abort();
    wskClients_Close(socket);
}

void frmWebServer::closeStaleClients()
{
    const qint64 now = m_clock.monotonicMs();
    std::vector<std::pair<QTcpSocket *, const char *>> stale;
    for (const auto &[socket, client] : m_clients) {
        if (now - client.lastProgress >= m_limits.idleMs)
            stale.emplace_back(socket, "stood idle");
        else if (!client.paused && client.requestStart >= 0 && now - client.requestStart >= m_limits.incompleteMs)
            stale.emplace_back(socket, "left a request unfinished");
    }
    for (const auto &[socket, why] : stale) {
        qDebug() << "web remote: a client" << why << "and is let go";
        letGo(socket);
    }
}

void frmWebServer::wskClients_DataArrival(QTcpSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end() || found->second.paused)
        return;
    const QByteArray arrived = socket->readAll();
    if (!arrived.isEmpty())
        found->second.lastProgress = m_clock.monotonicMs();
    found->second.tag += arrived;
    answerComplete(socket);
}

// The client took some of its answers: once what waits is under the bound, its requests are read again.
void frmWebServer::wskClients_SendProgress(QTcpSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    found->second.lastProgress = m_clock.monotonicMs();
    if (found->second.paused && socket->bytesToWrite() < m_limits.maxQueuedBytes) {
        found->second.paused = false;
        wskClients_DataArrival(socket);
    }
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
    client.requestStart = -1;
    return true;
}

bool frmWebServer::answerComplete(QTcpSocket *socket)
{
    for (;;) {
        const auto found = m_clients.find(socket);
        if (found == m_clients.end())
            return false;
        Client &client = found->second;
        const auto unfinished = [&] {
            if (client.requestStart < 0)
                client.requestStart = m_clock.monotonicMs();
            return true;
        };
        if (client.bodyToSkip > 0 && !skipBody(socket, client))
            return unfinished();
        // Empty lines between requests are no request (some clients send one after a body).
        const qsizetype lead = std::find_if(client.tag.cbegin(), client.tag.cend(), [](char c) { return c != '\r' && c != '\n'; }) -
                               client.tag.cbegin();
        client.tag.remove(0, lead);
        if (client.tag.isEmpty()) {
            client.requestStart = -1;
            return true;
        }
        // A client that does not take its answers gets no more until it does.
        if (socket->bytesToWrite() >= m_limits.maxQueuedBytes) {
            client.paused = true;
            return true;
        }
        const qsizetype end = WebRequest::headEnd(client.tag);
        if (end < 0 ? client.tag.size() > MaxHead : end > MaxHead) {
            qWarning() << "web remote: a request head longer than" << MaxHead << "bytes, the client is let go";
            letGo(socket);
            return false;
        }
        if (end < 0)
            return unfinished();
        const QByteArray head = client.tag.left(end);
        client.tag.remove(0, end);
        client.requestStart = -1;
        const std::optional<qint64> body = WebRequest::bodyLength(head);
        // The press runs inside; the client may be gone when it returns.
        QPointer<QTcpSocket> alive(socket);
        const QByteArray answer = body ? m_server.answer(head) : m_server.badRequest();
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
