/*
 * Turns the raw head of an HTTP request into a method, a path, query parameters and fields, and
 * answers questions about them. The static functions headEnd and bodyLength work on raw bytes and
 * tell where the head and the announced body stop, while parse builds the request itself. The
 * names parse stores are already folded, parameters to upper case and fields to lower case, and
 * the lookups fold their argument the same way. hostName and fromAnotherSite read only those
 * stored fields, so they mean something only after parse has filled them.
 */
#include "triggers/WebRequest.h"
#include "platform/Paths.h"
#include <QByteArrayView>

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The request line without the method: the target, cut before the protocol and trimmed.
QByteArray targetOf(QByteArrayView line)
{
    // The last " HTTP" is the cut, so a target that holds one itself stays whole: "/a HTTP b
    // HTTP/1.1" gives "/a HTTP b".
    const qsizetype protocol = line.lastIndexOf(QByteArrayView(" HTTP"));
    return (protocol >= 0 ? line.first(protocol) : line).trimmed().toByteArray();
}
} // namespace

QString WebRequest::decode(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so a "%4" at the very end is copied as it stands.
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (c == '%' && low >= 0) {
            // The decoded byte goes straight to the output and its digits are skipped, so "%2B" (2
            // * 16 + 11 = 43) stays a plus sign and is not turned into a blank.
            bytes += char(high * 16 + low);
            i += 2;
        } else {
            bytes += c == '+' ? ' ' : c;
        }
    }
    // UTF-8 is read only once all bytes are gathered, because one character may span several
    // escapes, as "%C3%A9" does.
    return QString::fromUtf8(bytes);
}

qsizetype WebRequest::headEnd(const QByteArray &buffer)
{
    // A blank line is an LF followed by another, with at most one CR between. For "GET /
    // HTTP/1.1\r\n\r\n" the first LF is at 15 and the result is 18. A buffer that stops after the
    // CR gives -1 until more bytes arrive.
    for (qsizetype lf = buffer.indexOf('\n'); lf >= 0; lf = buffer.indexOf('\n', lf + 1)) {
        qsizetype next = lf + 1;
        if (next < buffer.size() && buffer[next] == '\r')
            ++next;
        if (next < buffer.size() && buffer[next] == '\n')
            return next + 1;
    }
    return -1;
}

std::optional<WebRequest> WebRequest::parse(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return std::nullopt;
    QByteArrayView line(lines.first());
    if (line.endsWith('\r'))
        line.chop(1);
    // Zero is refused too: a line that starts with a blank has no method.
    const qsizetype blank = line.indexOf(' ');
    if (blank <= 0)
        return std::nullopt;
    const QByteArray target = targetOf(line.sliced(blank + 1));
    if (!target.startsWith('/'))
        return std::nullopt;
    WebRequest request;
    request.method = line.first(blank).toByteArray().toUpper();
    const qsizetype question = target.indexOf('?');
    QString path = Paths::normalise(decode(QByteArrayView(target).first(question >= 0 ? question : target.size())));
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    request.path = path.isEmpty() ? QStringLiteral("/") : path;
    if (question >= 0)
        request.parseQuery(QByteArrayView(target).sliced(question + 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // The colon must follow at least one character, which also passes over the empty lines at
        // the head's end. Repeated fields are all kept, and field() returns the first.
        if (colon > 0)
            request.fields.append({lines[i].first(colon).trimmed().toLower(), lines[i].sliced(colon + 1).trimmed()});
    }
    return request;
}

QByteArray WebRequest::field(const QByteArray &name) const
{
    const QByteArray key = name.toLower();
    for (const auto &entry : fields)
        if (entry.first == key)
            return entry.second;
    return {};
}

namespace {
// "host[:port]" of an absolute URL or an origin ("http://host:port/..."), lower case, without the
// default port; empty when it names none (an opaque origin "null", a relative reference).
QByteArray authorityOf(const QByteArray &url)
{
    const qsizetype scheme = url.indexOf("://");
    if (scheme <= 0)
        return {};
    QByteArray authority = url.sliced(scheme + 3);
    const qsizetype end = authority.indexOf('/');
    if (end >= 0)
        authority.truncate(end);
    // The path is already cut off here, so an "@" inside it cannot be taken for the end of a user
    // name.
    const qsizetype user = authority.lastIndexOf('@');
    if (user >= 0)
        authority.remove(0, user + 1);
    authority = authority.toLower();
    const QByteArray defaultPort = url.first(scheme).toLower() == "https" ? ":443" : ":80";
    if (authority.endsWith(defaultPort))
        authority.chop(defaultPort.size());
    return authority;
}
} // namespace

QString WebRequest::hostName() const
{
    QByteArray host = field("host").toLower();
    // Brackets come first because an IPv6 address has colons of its own: "[::1]:8080" gives "::1",
    // and a missing "]" gives an empty name.
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        host = close > 0 ? host.mid(1, close - 1) : QByteArray();
    } else if (const qsizetype colon = host.indexOf(':'); colon >= 0) {
        host.truncate(colon);
    }
    while (host.endsWith('.'))
        host.chop(1);
    return QString::fromLatin1(host);
}

bool WebRequest::fromAnotherSite() const
{
    const QByteArray fetchSite = field("sec-fetch-site").toLower();
    // "none" is what a browser sends when the user opened the address directly; "same-site" and
    // "cross-site" both count as another site.
    if (!fetchSite.isEmpty() && fetchSite != "same-origin" && fetchSite != "none")
        return true;
    QByteArray host = field("host").toLower();
    if (host.endsWith(":80"))
        host.chop(3);
    for (const char *name : {"origin", "referer"}) {
        const QByteArray value = field(name);
        // "null" is the origin of a sandboxed or local page: no page of this console.
        if (!value.isEmpty() && (host.isEmpty() || authorityOf(value) != host))
            return true;
    }
    return false;
}

void WebRequest::parseQuery(QByteArrayView query)
{
    for (const QByteArray &piece : query.trimmed().toByteArray().split('&')) {
        const qsizetype equals = piece.indexOf('=');
        // Pieces without a name or without "=" are dropped: "a=1&b&=2&a=3" leaves the single
        // parameter A with the value 3.
        if (equals > 0)
            addParameter(decode(QByteArrayView(piece).first(equals)), decode(QByteArrayView(piece).sliced(equals + 1)));
    }
}

void WebRequest::addParameter(const QString &name, const QString &value)
{
    const QString key = name.toUpper();
    for (auto &entry : parameters)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    parameters.append({key, value});
}

QString WebRequest::parameter(const QString &name) const
{
    const QString key = name.toUpper();
    for (const auto &entry : parameters)
        if (entry.first == key)
            return entry.second;
    return {};
}

std::optional<qint64> WebRequest::bodyLength(const QByteArray &head)
{
    static constexpr QByteArrayView Name("content-length:");
    static constexpr QByteArrayView Coding("transfer-encoding:");
    std::optional<qint64> found;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed().toLower();
        // A coded body (chunked) ends where only its coding says: the remote reads no coding, and
        // reading the body as the next request would run whatever it carries.
        if (trimmed.startsWith(Coding))
            return std::nullopt;
        if (!trimmed.startsWith(Name))
            continue;
        bool ok = false;
        // An empty or overflowing number clears ok and is refused like a negative one. The same
        // length given twice is accepted.
        const qint64 length = trimmed.sliced(Name.size()).trimmed().toLongLong(&ok);
        // Two lengths that differ leave the body's end unknown as well.
        if (!ok || length < 0 || (found && *found != length))
            return std::nullopt;
        found = length;
    }
    return found.value_or(0);
}
