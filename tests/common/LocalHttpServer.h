#pragma once
// A small HTTP server on 127.0.0.1 for the network tests: serves fixed answers by path, records
// every request target, and can cut a body short or hold a request unanswered. Nothing leaves the
// machine; it runs on the test's own event loop.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <vector>

class LocalHttpServer : public QObject
{
public:
    struct Answer {
        Answer(int status = 200, QByteArray body = {}, qint64 announced = -1, bool hold = false,
               QByteArray location = {})
            : status(status), body(std::move(body)), announced(announced), hold(hold), location(std::move(location))
        {
        }
        int status;
        QByteArray body;
        qint64 announced;    // Content-Length sent; -1: the body's size
        bool hold;           // never answer
        QByteArray location; // sent as Location (for a redirect)
    };

    LocalHttpServer()
    {
        m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Stops listening: later requests are refused, as by a server that is down.
    void stop() { m_server.close(); }

    // Answers by decoded path (without the query).
    QHash<QString, Answer> answers;
    // The request targets as they arrived (still encoded).
    QStringList requests;

private:
    void accept(QTcpSocket *socket)
    {
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QByteArray target = buffer->split(' ').value(1);
            buffer->clear();
            requests.push_back(QString::fromLatin1(target));
            respond(socket, target);
        });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
    }

    void respond(QTcpSocket *socket, const QByteArray &target)
    {
        const QString path = QUrl::fromPercentEncoding(target.split('?').value(0));
        Answer answer = answers.value(path, Answer{404, "<html><body>Not Found</body></html>", -1, false});
        if (answer.hold)
            return;
        const qint64 length = answer.announced < 0 ? answer.body.size() : answer.announced;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status == 200 ? " OK" : " Error")
                           + "\r\nContent-Length: " + QByteArray::number(length)
                           + (answer.location.isEmpty() ? QByteArray() : "\r\nLocation: " + answer.location)
                           + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};
