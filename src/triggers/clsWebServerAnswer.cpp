// Turning one request into its answer: the command paths, the files of the root folder, the errors.
#include "platform/Paths.h"
#include "triggers/WebJson.h"
#include "triggers/WebRequest.h"
#include "triggers/clsWebServer.h"
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <exception>

namespace {
constexpr int FileExpiry = 1440;  // minutes: a day
constexpr int CommandExpiry = -1; // already expired: the state changes with every press
const QByteArray Ok = "200 OK";
const QByteArray BadRequest = "400 Bad Request";
const QByteArray Forbidden = "403 Forbidden";
const QByteArray NotFound = "404 Not Found";
const QByteArray NotAllowed = "405 Method Not Allowed";
// The command documents are read by the remote's script as text; as text/plain no browser shows
// one as a page, whatever a request put into it.
const QString CommandType = QStringLiteral("command.txt");
const QByteArray ServerError = "500 Internal Server Error";

QString errorDocument(const QString &description)
{
    return QStringLiteral("{ bSuccess: false, sErrorMsg: ") + WebJson::quoted(QStringLiteral("Internal server error: ") + description)
           + QStringLiteral(" }");
}

// A text from the request, quoted for the document with its markup characters escaped as well.
QString echoed(const QString &text)
{
    return WebJson::quoted(text, QLatin1Char('\''))
        .replace(QLatin1Char('<'), QLatin1String("\\u003c"))
        .replace(QLatin1Char('>'), QLatin1String("\\u003e"))
        .replace(QLatin1Char('&'), QLatin1String("\\u0026"));
}
} // namespace

QByteArray clsWebServer::ProcessRequest(const QByteArray &sRequest)
{
    const std::optional<WebRequest> request = WebRequest::parse(sRequest);
    if (!request) {
        // A flood of junk must not flood the log too: the first few, then one line per thousand.
        if (++m_badRequests <= 10 || m_badRequests % 1000 == 0)
            qWarning().noquote() << "web remote: bad request" << m_badRequests << sRequest.left(sRequest.indexOf('\r')).left(200);
        return header(BadRequest, 0, 0, {});
    }
    if (!request->knownMethod()) {
        QByteArray head = header(NotAllowed, 0, 0, {});
        head.insert(head.size() - 2, "Allow: GET, HEAD, POST\r\n");
        return head;
    }
    try {
        return answer(*request);
    } catch (const std::exception &e) {
        qWarning().noquote() << "web remote: error in ProcessRequest:" << e.what();
        return header(ServerError, 0, 0, {});
    }
}

QByteArray clsWebServer::withBody(const QByteArray &head, const QByteArray &body, bool headOnly) const
{
    return headOnly ? head : head + body;
}

QByteArray clsWebServer::answer(const WebRequest &request)
{
    if (!request.path.startsWith(QLatin1String("/CGI/"), Qt::CaseInsensitive))
        return fileAnswer(request);
    return commandAnswer(request);
}

QByteArray clsWebServer::commandAnswer(const WebRequest &request)
{
    QByteArray status = Ok;
    QByteArray body;
    if (request.path.compare(QLatin1String("/CGI/BUTTONCLICK.ASP"), Qt::CaseInsensitive) == 0 && request.fromAnotherSite()) {
        if (++m_foreignPresses <= 10 || m_foreignPresses % 1000 == 0)
            qWarning().noquote() << "web remote: a press from another site is refused:" << request.field("origin")
                                 << request.field("referer") << request.field("sec-fetch-site");
        status = Forbidden;
        body = errorDocument(QStringLiteral("a press from another site is refused")).toUtf8();
    } else {
        body = runCommand(request).toUtf8();
    }
    return withBody(header(status, body.size(), CommandExpiry, CommandType), body, request.isHead());
}

QString clsWebServer::runCommand(const WebRequest &request)
{
    const QString command = request.path.toUpper();
    if (command == QLatin1String("/CGI/GETDATA.ASP"))
        return pageDocument();
    if (command == QLatin1String("/CGI/BUTTONCLICK.ASP"))
        return buttonClick(request);
    return QStringLiteral("{ bSuccess: false, sErrorMsg: ") + echoed(QStringLiteral("Unknown URL: ") + request.path) +
           QStringLiteral(" }");
}

QString clsWebServer::buttonClick(const WebRequest &request)
{
    QString failure;
    try {
        if (m_buttonPressed)
            failure = m_buttonPressed(request.parameter(QStringLiteral("PageID")), request.parameter(QStringLiteral("ButtonID")),
                                      request.parameter(QStringLiteral("ButtonAction")));
    } catch (const std::exception &e) {
        failure = QString::fromStdString(e.what());
    }
    if (failure.isEmpty())
        return pageDocument();
    qWarning().noquote() << "web remote:" << failure;
    return errorDocument(failure);
}

QByteArray clsWebServer::fileAnswer(const WebRequest &request)
{
    const QString file = fileFor(request.path);
    if (file.isEmpty())
        return header(NotFound, 0, 0, {});
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "web remote: error in ProcessRequest:" << file << input.errorString();
        return header(ServerError, 0, 0, {});
    }
    const QByteArray body = input.readAll();
    return withBody(header(Ok, body.size(), FileExpiry, file), body, request.isHead());
}

// The file a path names inside the root (a folder gives its Index.htm), found without regard to case;
// "" when there is none or the path would lead out of the root.
QString clsWebServer::fileFor(const QString &path) const
{
    if (path.contains(QChar(0)) || m_root.isEmpty())
        return {};
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return {};
    QString file = Paths::resolveIn(m_root, parts.join(QLatin1Char('/')));
    if (QFileInfo(file).isDir())
        file = Paths::resolveIn(file, QStringLiteral("Index.htm"));
    const QFileInfo info(file);
    const QString root = QFileInfo(m_root).canonicalFilePath();
    // Links are followed here: a link inside Web/ must not lead out of it either.
    const QString real = info.canonicalFilePath();
    if (!info.isFile() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !Paths::isInside(m_root, file))
        return {};
    return file;
}
