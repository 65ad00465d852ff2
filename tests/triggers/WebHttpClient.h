#pragma once
// A raw HTTP client on 127.0.0.1 for the web remote's tests: sends bytes as given and reads whole
// answers (head and the body its Content-Length announces). It waits on the event loop, where the
// server under test runs, never by sleeping.
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

struct WebAnswer {
    QByteArray statusLine;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray head, body;
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

class WebHttpClient
{
public:
    static constexpr int Patience = 10000; // ms: only a guard against a server that never answers

    // from: the address the connection leaves from (another loopback address stands for another machine).
    bool connectTo(int port, const QHostAddress &from = {})
    {
        if (!from.isNull())
            socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, Patience);
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // The next whole answer; headOnly: a HEAD answer has no body whatever its length says.
    WebAnswer answer(bool headOnly = false)
    {
        WebAnswer a;
        if (!QTest::qWaitFor([&] { return take(a, headOnly); }, Patience))
            a.statusLine = "(no answer)";
        return a;
    }
    WebAnswer get(const QByteArray &target, const QByteArray &method = "GET")
    {
        send(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return answer(method == "HEAD");
    }
    // A press as the remote's own page sends it: a POST carrying the remote's field.
    WebAnswer press(const QByteArray &target)
    {
        send("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Calvero-Remote: press\r\nContent-Length: 0\r\n\r\n");
        return answer();
    }
    // Lets the event loop run until the server has closed the connection.
    bool closedByServer()
    {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, Patience);
    }
    // Bytes that arrived beyond the answers taken.
    QByteArray pending()
    {
        QTest::qWait(0);
        received += socket.readAll();
        return received;
    }
    static int freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    QTcpSocket socket;
    QByteArray received;

private:
    bool take(WebAnswer &a, bool headOnly)
    {
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        a.head = received.left(end + 4);
        const QList<QByteArray> lines = a.head.split('\n');
        a.statusLine = lines.value(0).trimmed();
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                a.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const qsizetype length = headOnly ? 0 : a.header("Content-Length").toLongLong();
        if (received.size() < end + 4 + length)
            return false;
        a.body = received.mid(end + 4, length);
        received.remove(0, end + 4 + length);
        return true;
    }
};
