/*
 * Supplies the steps of an update check, from an edition's file names through the blocking fetch
 * of a file to the comparison of versions. A version file is written to disk by fetchToFile,
 * parsed from there by readVersionFile and then weighed against runningVersion with isNewer. The
 * functions keep no state between calls, so the caller sets the order.
 */
#include "maintenance/UpdateCheck.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "platform/IniFile.h"
#include "platform/SafeFileWriter.h"
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace UpdateCheck {

namespace
{

const QString Section = QStringLiteral("CurrentVersion");

// The default goes through the same conversion as a stored value. An empty result makes
// readVersionFile report NotANumber.
std::optional<int32_t> number(const IniFile &ini, const QString &key, const QString &def)
{
    return NumberText::wholeNumberRounded<int32_t>(ini.value(Section, key, def));
}

QString megabytes(int64_t bytes)
{
    // Dividing by 10,000 gives hundredths of a megabyte, which are rounded and then divided by
    // 100: 2,254,321 bytes become 225.4321, then 225, then 2.25. The C locale keeps the decimal
    // point whatever the system's language.
    return QLocale::c().toString(roundHalfEven(double(bytes) / 10000.0) / 100.0, 'g', QLocale::FloatingPointShortest);
}

} // namespace

EditionFiles editionFiles(Edition edition)
{
    switch (edition) {
    // Leaves the switch for the return below it, which also serves a value without a case.
    case Edition::Calvero:
        break;
    case Edition::Brionne:
    case Edition::Morvell:
        return {QStringLiteral("/currentVersion.ini"), QStringLiteral("/Brionne Setup.exe"),
                QStringLiteral("Brionne Setup.exe")};
    case Edition::Tavish:
        return {QStringLiteral("/tavish/currentVersion.ini"), QStringLiteral("/tavish/TavishDMX Setup.exe"),
                QStringLiteral("TavishDMX Setup.exe")};
    }
    return {QStringLiteral("/currentVersion.ini"), QStringLiteral("/Calvero Setup.exe"),
            QStringLiteral("Calvero Setup.exe")};
}

QString Version::text() const
{
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.')
           + QString::number(revision);
}

Version runningVersion()
{
    // The first three numbers joined by dots count, wherever they stand in the text. Without a
    // match the captures are empty and toInt turns each into 0.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)")).match(MainState::versionText());
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), {}};
}

ReadResult readVersionFile(const QString &path, Version &version)
{
    IniFile ini(path);
    // Without the section test the defaults would make version 2.0.1 out of an unrelated file.
    if (!ini.load() || !ini.containsSection(Section))
        return ReadResult::NoSection;
    const auto major = number(ini, QStringLiteral("theMajor"), QStringLiteral("2"));
    const auto minor = number(ini, QStringLiteral("theMinor"), QStringLiteral("0"));
    const auto revision = number(ini, QStringLiteral("theRev"), QStringLiteral("1"));
    if (!major || !minor || !revision)
        return ReadResult::NotANumber;
    // Assigned only once all three numbers are known, so the caller's value is untouched on the
    // other results.
    version = {*major, *minor, *revision, ini.value(Section, QStringLiteral("sha256")).trimmed()};
    return ReadResult::Ok;
}

bool isNewer(const Version &published, const Version &running)
{
    // A lower field counts only when those above it tie: 2.1.0 is newer than 2.0.9, and equal
    // versions are not newer.
    if (published.major != running.major)
        return published.major > running.major;
    if (published.minor != running.minor)
        return published.minor > running.minor;
    return published.revision > running.revision;
}

QString progressText(int64_t received, int64_t total)
{
    return megabytes(received) + QStringLiteral(" of ") + megabytes(total) + QStringLiteral(" megabytes completed");
}

bool fetchToFile(QNetworkAccessManager &network, const QUrl &url, const QString &localFile, int timeLimitMs,
                 QString *error)
{
    QNetworkRequest request(url);
    // The newest copy, never one from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // The abort makes the reply emit finished, so a timeout leaves the loop by the same way as a
    // completed answer.
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeLimitMs);
    // A reply that has already finished would not emit the signal again, and the loop would wait
    // for nothing.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    QString reason;
    // A transport error comes first because it has its own text. The length is compared only if
    // the server announced one: 300 bytes of an announced 500 are refused.
    if (reply->error() != QNetworkReply::NoError)
        reason = reply->errorString();
    else if (status != 200)
        reason = QStringLiteral("The server answered ") + QString::number(status);
    else if (announced.isValid() && announced.toLongLong() != body.size())
        reason = QStringLiteral("Only %1 of %2 bytes arrived").arg(body.size()).arg(announced.toLongLong());
    reply->deleteLater();
    if (reason.isEmpty())
        return SafeFileWriter::save(localFile, body, error);
    if (error)
        *error = reason;
    return false;
}

} // namespace UpdateCheck
