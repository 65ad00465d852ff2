#include "platform/FakeDatagramSocket.h"

bool FakeDatagramSocket::open(QString *error)
{
    ++opens;
    if (failOpen) {
        if (error)
            *error = QStringLiteral("The address is not available");
        return false;
    }
    m_open = true;
    return true;
}

void FakeDatagramSocket::close()
{
    ++closes;
    m_open = false;
}

bool FakeDatagramSocket::sendTo(const QByteArray &datagram, const QString &address, uint16_t port)
{
    if (!m_open || failSend)
        return false;
    sent.push_back({datagram, address, port});
    return true;
}
