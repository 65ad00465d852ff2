/*
 * Turns one feedback entry into the address that sends it: record joins the texts, and url
 * percent-encodes that whole string as the query value of the site's feedback page.
 */
#include "maintenance/FeedbackRequest.h"
#include "maintenance/WebSite.h"

namespace FeedbackRequest {

QString editionWord(Edition edition)
{
    switch (edition) {
    case Edition::Calvero:
        return QStringLiteral("Calvero");
    case Edition::Brionne:
        return QStringLiteral("Brionne");
    case Edition::Morvell:
    case Edition::Tavish:
        break;
    }
    return {};
}

QString record(const QString &edition, const QString &kind, const QString &report, const QString &email,
               const QString &phone)
{
    return edition + QStringLiteral(" , ") + kind + QStringLiteral(" , ") + report + QLatin1Char(',') + email
           + QLatin1Char(',') + phone;
}

QUrl url(const QUrl &site, const QString &record)
{
    QUrl page = WebSite::page(site, QStringLiteral("/feedBack.php"));
    // The encoding covers the separators too: " , " becomes "%20%2C%20", so the "=" after the key
    // is the one raw delimiter.
    page.setQuery(QStringLiteral("feedBack=") + QString::fromLatin1(QUrl::toPercentEncoding(record)),
                  QUrl::StrictMode);
    return page;
}

} // namespace FeedbackRequest
