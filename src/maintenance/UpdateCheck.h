#pragma once
// What the update check needs besides the network: where an edition's files lie on the update site,
// the published version file and the comparison with the running version, and the progress text.
#include "core/Edition.h"
#include <QString>
#include <cstdint>
#include <optional>

class QNetworkAccessManager;
class QUrl;

namespace UpdateCheck {

struct EditionFiles {
    QString versionPath;   // on the site
    QString installerPath; // on the site
    QString installerName; // stored in the data root
};
EditionFiles editionFiles(Edition edition);

struct Version {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t revision = 0;
    QString sha256; // the installer's checksum as published (hex), empty when not published
    QString text() const;
};
// The running program's numbers, read from MainState::versionText().
Version runningVersion();

enum class ReadResult { Ok, NoSection, NotANumber };
// [CurrentVersion] theMajor, theMinor, theRev (defaults 2, 0, 1) and sha256 of a version file.
// A file without that section (an error page saved in its place) is NoSection.
ReadResult readVersionFile(const QString &path, Version &version);
// Newer by major, then minor, then revision.
bool isNewer(const Version &published, const Version &running);

// "0.5 of 2.25 megabytes completed": megabytes of 1,000,000 bytes, rounded to two decimals.
QString progressText(int64_t received, int64_t total);

// Fetches url into localFile and waits for it (at most timeLimitMs). True only for an HTTP 200
// whose every announced byte arrived; the file is written through a temporary one and is left
// unchanged on failure. The reason in *error.
bool fetchToFile(QNetworkAccessManager &network, const QUrl &url, const QString &localFile, int timeLimitMs,
                 QString *error = nullptr);

} // namespace UpdateCheck
