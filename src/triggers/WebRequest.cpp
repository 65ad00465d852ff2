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
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (c == '%' && low >= 0) {
            bytes += char(high * 16 + low);
            i += 2;
        } else {
            bytes += c == '+' ? ' ' : c;
        }
    }
    return QString::fromUtf8(bytes);
}

std::optional<WebRequest> WebRequest::parse(const QByteArray &head)
{
    const qsizetype end = head.indexOf("\r\n");
    const QByteArrayView line = QByteArrayView(head).first(end >= 0 ? end : head.size());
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
    return request;
}

void WebRequest::parseQuery(QByteArrayView query)
{
    for (const QByteArray &piece : query.trimmed().toByteArray().split('&')) {
        const qsizetype equals = piece.indexOf('=');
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
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.toLower().startsWith(Name))
            continue;
        bool ok = false;
        const qint64 length = trimmed.sliced(Name.size()).trimmed().toLongLong(&ok);
        if (!ok || length < 0)
            return std::nullopt;
        return length;
    }
    return 0;
}
