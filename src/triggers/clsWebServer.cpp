/*
 * Starts and stops the socket host, decides whether a named host is this console, and builds
 * answer heads and the page document. A set m_host is what running means. StartServer collects the
 * names isOwnHost compares with and marks the address list as unread, so that list is filled on
 * the first request for an address that is not loopback. The document is joined from texts that
 * the pages and buttons cache themselves.
 */
#include "triggers/clsWebServer.h"
#include "platform/ConsoleClock.h"
#include "triggers/WebJson.h"
#include <QHostInfo>
#include <QLocale>
#include <QNetworkInterface>
#include <algorithm>

namespace
{
// How often the list of the computer's addresses is read again when a request names an address
// that is not on it (an address the system gained since).
constexpr qint64 AddressesRereadMs = 1000;

// A scope names a network interface, as in "fe80::1%eth0". Both sides of a comparison lose it, so
// the same address matches with or without one.
QHostAddress withoutScope(QHostAddress address)
{
    address.setScopeId(QString());
    return address;
}
} // namespace

clsWebServer::clsWebServer(const ConsoleClock &clock) : m_clock(clock) {}

frmWebServer::Answer clsWebServer::answer(const QByteArray &head)
{
    return ProcessRequest(head);
}

bool clsWebServer::isOwnHost(const QString &host)
{
    QHostAddress address;
    // Text that does not parse as an address is treated as a name and compared with the names
    // gathered at start.
    if (!address.setAddress(host))
        return !host.isEmpty() && m_ownNames.contains(host, Qt::CaseInsensitive);
    if (address.isLoopback())
        return true;
    address = withoutScope(address);
    const auto listed = [&] {
        return std::any_of(m_ownAddresses.cbegin(), m_ownAddresses.cend(), [&](const QHostAddress &own) {
            return own.isEqual(address, QHostAddress::ConvertV4MappedToIPv4);
        });
    };
    if (listed())
        return true;
    const qint64 now = m_clock.monotonicMs();
    // After a read at 5000 ms, an unlisted address is refused at 5999 without asking the system
    // and causes a new read at 6000. The flag lets the first read happen whatever the clock says.
    if (m_addressesKnown && now - m_addressesRead < AddressesRereadMs)
        return false;
    m_ownAddresses.clear();
    for (const QHostAddress &own : QNetworkInterface::allAddresses())
        m_ownAddresses.append(withoutScope(own));
    m_addressesRead = now;
    m_addressesKnown = true;
    return listed();
}

QByteArray clsWebServer::badRequest() const
{
    return header("400 Bad Request", 0, 0, {});
}

clsWebServer::~clsWebServer() = default;

bool clsWebServer::StartServer(const QString &sRootFolder, int nPort, QString *error)
{
    m_root = sRootFolder;
    while (m_root.size() > 1 && (m_root.endsWith(QLatin1Char('/')) || m_root.endsWith(QLatin1Char('\\'))))
        m_root.chop(1);
    // The root has been replaced by now, so a call while running changes the folder but leaves the
    // port and the names as they were.
    if (m_host)
        return true;
    const QString name = QHostInfo::localHostName().toLower();
    m_ownNames = QStringList{QStringLiteral("localhost")};
    if (!name.isEmpty()) {
        m_ownNames << name << name + QStringLiteral(".local");
        const QString domain = QHostInfo::localDomainName().toLower();
        if (!domain.isEmpty())
            m_ownNames << name + QLatin1Char('.') + domain;
    }
    m_addressesKnown = false;
    // The host stays local until it listens, so a failed start leaves m_host empty and the server
    // not running.
    auto host = std::make_unique<frmWebServer>(*this, m_clock, m_limits);
    QString why;
    // The range is checked before the cast to 16 bits, which would quietly turn 70000 into 4464.
    if (nPort < 0 || nPort > 65535)
        why = QStringLiteral("the port %1 is not a TCP port").arg(nPort);
    else
        host->listen(m_address, quint16(nPort), &why);
    // An empty reason is the sign of success here.
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    m_host = std::move(host);
    return true;
}

bool clsWebServer::StopServer()
{
    // The host closes the listener and every client with it.
    m_host.reset();
    return true;
}

int clsWebServer::getThePort() const
{
    return m_host ? m_host->port() : 0;
}

int clsWebServer::clientCount() const
{
    return m_host ? m_host->clientCount() : 0;
}

QString clsWebServer::getTheIP() const
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

QString clsWebServer::pageDocument() const
{
    QString pages;
    QString buttons;
    for (const auto &[pageId, page] : m_pages.entries()) {
        if (!pages.isEmpty())
            pages += QStringLiteral(",\r\n");
        pages += page->EncodeJSON(pageId);
        const QString array = page->GetJSButtonArray(pageId);
        // A page without buttons adds nothing, not even a separator, which would leave an empty
        // element in the list.
        if (array.isEmpty())
            continue;
        if (!buttons.isEmpty())
            buttons += QStringLiteral(",\r\n");
        buttons += array;
    }
    return QStringLiteral("{  bSuccess: true, aPages: [\r\n") + pages + QStringLiteral("\r\n], aButtons: [\r\n") + buttons
           + QStringLiteral("\r\n], sPageTitle: ") + WebJson::quoted(m_title) + QStringLiteral(" }");
}

QDateTime clsWebServer::now() const
{
    return m_clock.nowUtc();
}

QByteArray clsWebServer::httpDate(const QDateTime &utc)
{
    // English names whatever the system's language: a date a browser cannot read makes every answer
    // look expired.
    return QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " GMT";
}

QByteArray clsWebServer::contentType(const QString &fileName)
{
    const QString extension = fileName.section(QLatin1Char('.'), -1).toUpper();
    // Without a dot, section() returns the whole name, so a file called "png" would pass for an
    // image if this test did not come first.
    if (!fileName.contains(QLatin1Char('.')))
        return "text/html";
    if (extension == QLatin1String("GIF"))
        return "image/gif";
    if (extension == QLatin1String("PNG"))
        return "image/png";
    if (extension == QLatin1String("JPG") || extension == QLatin1String("JPEG"))
        return "image/jpeg";
    if (extension == QLatin1String("JS"))
        return "text/javascript; charset=utf-8";
    if (extension == QLatin1String("CSS"))
        return "text/css";
    if (extension == QLatin1String("TXT"))
        return "text/plain; charset=utf-8";
    return "text/html";
}

QByteArray clsWebServer::header(const QByteArray &status, qint64 length, int expiryMinutes, const QString &fileName) const
{
    // The clock is read once, so Expires lies exactly expiryMinutes after Date, and equals it for
    // 0.
    const QDateTime at = now();
    QByteArray head = "HTTP/1.1 " + status + "\r\n";
    head += "Date: " + httpDate(at) + "\r\n";
    head += "Server: " + ServerName + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Content-Type: " + contentType(fileName) + "\r\n";
    head += "Expires: " + httpDate(at.addSecs(qint64(expiryMinutes) * 60)) + "\r\n";
    head += "Cache-control: private\r\n";
    // No page of another site may show the remote in a frame of its own: a tap there would be the
    // remote's own press, made where the operator cannot see it.
    head += "X-Frame-Options: DENY\r\n";
    // The second line end closes the head. A new field has to go before this line, or it would be
    // read as body.
    head += "Content-Security-Policy: frame-ancestors 'none'\r\n\r\n";
    return head;
}
