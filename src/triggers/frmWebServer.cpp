#include "triggers/frmWebServer.h"
#include "platform/ConsoleClock.h"
#include "triggers/WebRequest.h"
#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QtDebug>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
// How often the clients' times are looked at: a fraction of the shortest limit, at most once a second.
int sweepInterval(const WebLimits &limits)
{
    return int(std::clamp<qint64>(std::min(limits.idleMs, limits.incompleteMs) / 4, 10, 1000));
}

// Queues bytes on the socket by copying them into its buffer. A QByteArray of 4 KB or more handed to
// write() is kept as a block of its own, and the small head written after it then starts a fresh
// 32 KB block: a client taking none of its small file answers made the console hold eight times
// what waited for it. Copied, the blocks are filled and what is held stays near what waits.
void queue(QTcpSocket &socket, const QByteArray &bytes)
{
    socket.write(bytes.constData(), bytes.size());
}

// The address a client connects from; an IPv4 address arriving on an IPv6 listener as IPv4.
QHostAddress addressOf(const QTcpSocket &socket)
{
    const QHostAddress peer = socket.peerAddress();
    bool v4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&v4);
    return v4 ? QHostAddress(ipv4) : peer;
}
} // namespace

frmWebServer::frmWebServer(Answerer &server, const ConsoleClock &clock, const WebLimits &limits, QObject *parent)
    : QObject(parent), m_server(server), m_clock(clock), m_limits(limits), m_refusals(clock, limits.refusalLogMs, MaxClients)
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

int frmWebServer::clientsFrom(const QHostAddress &address) const
{
    return int(std::count_if(m_clients.begin(), m_clients.end(), [&](const auto &entry) { return entry.second.address == address; }));
}

qint64 frmWebServer::largestQueue() const
{
    qint64 largest = 0;
    for (const auto &[socket, client] : m_clients)
        largest = std::max(largest, socket->bytesToWrite());
    return largest;
}

qint64 frmWebServer::largestUnanswered() const
{
    qint64 largest = 0;
    for (const auto &[socket, client] : m_clients)
        largest = std::max(largest, client.tag.size() + socket->bytesAvailable());
    return largest;
}

void frmWebServer::refuse(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
    m_refusals.note(WebRefusals::Kind::Refused);
}

QTcpSocket *frmWebServer::quietestOfTheBusiest(int *places) const
{
    std::map<QString, int> counts;
    for (const auto &entry : m_clients)
        ++counts[entry.second.address.toString()];
    int most = 0;
    for (const auto &[address, count] : counts)
        most = std::max(most, count);
    QTcpSocket *quietest = nullptr;
    qint64 quietSince = 0;
    for (const auto &[socket, client] : m_clients)
        if (counts[client.address.toString()] == most && (!quietest || client.lastProgress < quietSince)) {
            quietest = socket;
            quietSince = client.lastProgress;
        }
    *places = most;
    return quietest;
}

// Places are shared out between the machines that want them: a machine holding none always gets one
// (from the busiest machine, or from all when each holds one), and one holding some gets another
// while the busiest holds more than one place beyond it.
bool frmWebServer::makeRoomFor(const QHostAddress &address)
{
    int most = 0;
    QTcpSocket *quietest = quietestOfTheBusiest(&most);
    const int held = clientsFrom(address);
    if (!quietest || (held > 0 && most <= held + 1))
        return false;
    letGo(quietest);
    m_refusals.note(WebRefusals::Kind::Yielded);
    return true;
}

void frmWebServer::wskServer_ConnectionRequest()
{
    while (QTcpSocket *socket = wskServer.nextPendingConnection()) {
        const QHostAddress from = addressOf(*socket);
        if (clientCount() >= MaxClients && !makeRoomFor(from)) {
            refuse(socket);
            continue;
        }
        socket->setParent(nullptr);
        socket->setReadBufferSize(ReadChunk);
        Client client;
        client.address = from;
        client.lastProgress = m_clock.monotonicMs();
        m_clients.emplace(socket, std::move(client));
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
    std::vector<std::pair<QTcpSocket *, WebRefusals::Kind>> stale;
    for (const auto &[socket, client] : m_clients) {
        if (now - client.lastProgress >= m_limits.idleMs)
            stale.emplace_back(socket, WebRefusals::Kind::Idle);
        else if (!client.paused && client.sendLeft == 0 && client.requestStart >= 0 &&
                 now - client.requestStart >= m_limits.incompleteMs)
            stale.emplace_back(socket, WebRefusals::Kind::Unfinished);
    }
    for (const auto &[socket, why] : stale) {
        m_refusals.note(why);
        letGo(socket);
    }
}

// Reads what the bound on unanswered bytes leaves room for and answers what is complete, until the
// client's answers must drain first or nothing more has arrived.
void frmWebServer::wskClients_DataArrival(QTcpSocket *socket)
{
    for (;;) {
        const auto found = m_clients.find(socket);
        if (found == m_clients.end())
            return;
        Client &client = found->second;
        if (client.paused || client.sendLeft > 0 || client.closing)
            return;
        const qint64 room = m_limits.maxUnansweredBytes - client.tag.size();
        if (room <= 0 || socket->bytesAvailable() <= 0) {
            answerComplete(socket);
            return;
        }
        client.tag += socket->read(room);
        client.lastProgress = m_clock.monotonicMs();
        if (!answerComplete(socket))
            return;
    }
}

// The client took some of its answers: the file being sent goes on, and once what waits is under the
// bound its requests are read again.
void frmWebServer::wskClients_SendProgress(QTcpSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    Client &client = found->second;
    client.lastProgress = m_clock.monotonicMs();
    const bool wasSending = client.sendLeft > 0;
    if (wasSending && !topUp(socket, client))
        return;
    // Requests wait only while a file goes out or the answers exceed the bound.
    if (client.sendLeft > 0 || !(client.paused || wasSending))
        return;
    client.paused = socket->bytesToWrite() >= m_limits.maxQueuedBytes;
    if (!client.paused)
        wskClients_DataArrival(socket);
}

bool frmWebServer::topUp(QTcpSocket *socket, Client &client)
{
    while (client.sendLeft > 0 && socket->bytesToWrite() < m_limits.maxQueuedBytes) {
        const QByteArray piece = client.sending->read(std::min(client.sendLeft, FilePiece));
        if (piece.isEmpty()) {
            // The file shrank or failed under us: its announced length cannot be kept.
            qWarning().noquote() << "web remote: cannot read" << client.sending->fileName() << "while sending it";
            letGo(socket);
            return false;
        }
        queue(*socket, piece);
        client.sendLeft -= piece.size();
    }
    if (client.sendLeft == 0)
        client.sending.reset();
    return true;
}

bool frmWebServer::send(QTcpSocket *socket, Client &client, Answer answer)
{
    queue(*socket, answer.bytes);
    if (answer.fileBytes <= 0) {
        // Queued, the answer would wait for the socket's next turn of the loop, behind everything the
        // press set off (the playbacks' catch-up, the fade-done refresh, the page faces): the phone
        // heard of its press hundreds of milliseconds after it was carried out. Nothing waits to be
        // topped up here, so the progress this reports returns at once.
        socket->flush();
        return true;
    }
    client.sending = std::make_unique<QFile>(answer.file);
    if (!client.sending->open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "web remote: cannot read" << answer.file << client.sending->errorString();
        letGo(socket);
        return false;
    }
    client.sendLeft = answer.fileBytes;
    return topUp(socket, client);
}

bool frmWebServer::skipBody(QTcpSocket *socket, Client &client)
{
    const qint64 drop = std::min<qint64>(client.bodyToSkip, client.tag.size());
    client.tag.remove(0, drop);
    client.bodyToSkip -= drop;
    if (client.bodyToSkip > 0)
        return false;
    client.requestStart = -1;
    return send(socket, client, std::exchange(client.pending, {}));
}

bool frmWebServer::answerComplete(QTcpSocket *socket)
{
    for (;;) {
        const auto found = m_clients.find(socket);
        if (found == m_clients.end())
            return false;
        Client &client = found->second;
        if (client.closing)
            return false;
        const auto unfinished = [&] {
            if (client.requestStart < 0)
                client.requestStart = m_clock.monotonicMs();
            return true;
        };
        if (client.bodyToSkip > 0) {
            if (client.tag.isEmpty())
                return unfinished();
            if (!skipBody(socket, client))
                return m_clients.count(socket) ? unfinished() : false;
            continue;
        }
        // A file still going out: the next answer waits for it.
        if (client.sendLeft > 0)
            return true;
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
            m_refusals.note(WebRefusals::Kind::LongHead);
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
        Answer answer = body ? m_server.answer(head) : Answer{m_server.badRequest(), {}, 0};
        if (!alive || !m_clients.count(socket))
            return false;
        Client &same = m_clients.at(socket);
        if (!body) {
            // The body's end is unknown: nothing after it can be read as a request.
            same.closing = true;
            same.tag.clear();
            queue(*socket, answer.bytes);
            socket->disconnectFromHost();
            return false;
        }
        same.bodyToSkip = *body;
        if (*body > 0) {
            same.pending = std::move(answer);
            continue;
        }
        if (!send(socket, same, std::move(answer)))
            return false;
    }
}
