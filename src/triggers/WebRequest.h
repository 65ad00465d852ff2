#pragma once
// One request of the web remote as it arrived (its head, up to and with the blank line), read into
// what the server needs: the method, the path and the query parameters. The target is split at
// "?", "&" and "=" before anything is decoded, and each part is decoded exactly once, so an encoded
// "&" or "?" stays inside its value and "%2541" stays "%41". Lines may end in CR LF or in a bare LF.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class WebRequest
{
public:
    // The field the remote's own page sends with a press. A page of another site cannot send it: a
    // field of its own makes the browser ask first (a preflight OPTIONS), which the remote refuses.
    static constexpr QByteArrayView RemoteField = "x-calvero-remote";

    QByteArray method;
    // The decoded path with "/" separators, runs of "/" as one and no trailing "/" ("/" for the root).
    QString path;
    // Query parameters in order of first appearance; names in upper case, a later value replaces an
    // earlier one of the same name.
    QList<QPair<QString, QString>> parameters;
    // The head's fields after the request line, names in lower case, values trimmed, in order.
    QList<QPair<QByteArray, QByteArray>> fields;

    // Nothing when the request line cannot be read (no blank, no target beginning with "/").
    static std::optional<WebRequest> parse(const QByteArray &head);
    // Where the head that starts buffer ends: just past its blank line (CR LF or bare LF line ends),
    // -1 while it has none yet.
    static qsizetype headEnd(const QByteArray &buffer);
    // The length of the body announced by Content-Length: 0 when none; nothing when its end cannot
    // be told (a length unreadable or given twice differently, a Transfer-Encoding).
    static std::optional<qint64> bodyLength(const QByteArray &head);
    // Percent escapes and "+" decoded once, left to right, as UTF-8; an invalid escape stays as it is.
    static QString decode(QByteArrayView text);

    // The value of a parameter (name in any case), "" when absent.
    QString parameter(const QString &name) const;
    // The first field of that name (any case), empty when absent.
    QByteArray field(const QByteArray &name) const;
    bool isHead() const { return method == "HEAD"; }
    bool isPost() const { return method == "POST"; }
    // The host the request is addressed to (its Host field without the port and the brackets of an
    // IPv6 address, lower case, no trailing dot); empty when it names none.
    QString hostName() const;
    // A method the remote answers: GET, HEAD and POST.
    bool knownMethod() const { return method == "GET" || method == "HEAD" || method == "POST"; }
    // Sent from a page of another site (its Origin or Referer names another host than the request's
    // Host, or the browser says so in Sec-Fetch-Site). A request naming no site is not from another.
    bool fromAnotherSite() const;

private:
    void addParameter(const QString &name, const QString &value);
    void parseQuery(QByteArrayView query);
};
