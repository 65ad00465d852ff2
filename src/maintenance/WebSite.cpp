/*
 * Reads a site's address from an ini file, accepts it only if it passes allowed, and builds page
 * addresses below it.
 */
#include "maintenance/WebSite.h"
#include "platform/IniFile.h"

namespace WebSite {

bool allowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    // The host is compared as text, so "localhost" over plain http is refused.
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1"));
}

std::optional<QUrl> fromIni(const QString &ruzIni, const QString &section, QString *why)
{
    const QString text = IniFile::read(ruzIni, section, QStringLiteral("Site")).trimmed();
    auto refuse = [why](const QString &reason) -> std::optional<QUrl> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (text.isEmpty())
        return refuse(QStringLiteral("no site is set up"));
    // Strict parsing leaves malformed text invalid instead of repairing it, and allowed then
    // refuses it.
    const QUrl url(text, QUrl::StrictMode);
    if (!allowed(url))
        return refuse(QStringLiteral("the site must be an https address"));
    return url;
}

QUrl page(const QUrl &site, const QString &path)
{
    QUrl url = site;
    QString base = site.path();
    // The path brings its own slash: "/files/" and "/a.ini" give "/files/a.ini".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

} // namespace WebSite
