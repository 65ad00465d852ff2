#pragma once
// The web sites the console talks to (the update site, the feedback page) are set in ruz.ini, each
// under its own section, key "Site". Only https is used, except for a site on this machine
// (127.0.0.1), which may be plain http. An empty or unusable value means "not set up".
#include <QString>
#include <QUrl>
#include <optional>

namespace WebSite {

// The usable site of ruz.ini [section] Site, or nothing (empty, no host, not https, …); why not in *why.
std::optional<QUrl> fromIni(const QString &ruzIni, const QString &section, QString *why = nullptr);
// True for https, or http to 127.0.0.1.
bool allowed(const QUrl &url);
// A path on the site ("/tavish/currentVersion.ini"), below the site's own path.
QUrl page(const QUrl &site, const QString &path);

} // namespace WebSite
