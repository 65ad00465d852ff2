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
// Why a press was refused, as the remote shows it.
const QString OldPress = QStringLiteral(
    "a press is sent by POST from the remote's own page: reload the page (a Web/remote.js edited by hand must press "
    "as the one shipped with the console does)");
const QString NotFromTheRemote = QStringLiteral("a press must come from the remote's own page");
const QString FromAnotherSite = QStringLiteral("a press from another site is refused");
const QByteArray OtherHost = "This console answers only to its own addresses and names.\n";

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

frmWebServer::Answer clsWebServer::ProcessRequest(const QByteArray &sRequest)
{
    const std::optional<WebRequest> request = WebRequest::parse(sRequest);
    if (!request) {
        // A flood of junk must not flood the log too: the first few, then one line per thousand.
        if (m_badRequests.logThis())
            qWarning().noquote() << "web remote: bad request" << m_badRequests.count << sRequest.left(sRequest.indexOf('\r')).left(200);
        return {header(BadRequest, 0, 0, {})};
    }
    if (!request->knownMethod()) {
        QByteArray head = header(NotAllowed, 0, 0, {});
        head.insert(head.size() - 2, "Allow: GET, HEAD, POST\r\n");
        return {head};
    }
    // A page of another site given a name for the console's address (its own name pointed at it)
    // would be a page of the console to the browser: nothing is answered to a name not the console's.
    if (!request->field("host").isEmpty() && !isOwnHost(request->hostName())) {
        if (m_foreignHosts.logThis())
            qWarning().noquote() << "web remote: request" << m_foreignHosts.count << "for the host" << request->field("host").left(200)
                                 << "is refused: it is not this console's";
        return {withBody(header(Forbidden, OtherHost.size(), 0, CommandType), OtherHost, request->isHead())};
    }
    try {
        return answer(*request);
    } catch (const std::exception &e) {
        qWarning().noquote() << "web remote: error in ProcessRequest:" << e.what();
        return {header(ServerError, 0, 0, {})};
    }
}

QByteArray clsWebServer::withBody(const QByteArray &head, const QByteArray &body, bool headOnly) const
{
    return headOnly ? head : head + body;
}

frmWebServer::Answer clsWebServer::answer(const WebRequest &request)
{
    if (!request.path.startsWith(QLatin1String("/CGI/"), Qt::CaseInsensitive))
        return fileAnswer(request);
    return {commandAnswer(request)};
}

QString clsWebServer::pressRefusal(const WebRequest &request, QByteArray *status) const
{
    *status = Forbidden;
    if (!request.isPost()) {
        *status = NotAllowed;
        return OldPress;
    }
    if (request.field(WebRequest::RemoteField.toByteArray()).isEmpty())
        return NotFromTheRemote;
    if (request.fromAnotherSite())
        return FromAnotherSite;
    return {};
}

QByteArray clsWebServer::commandAnswer(const WebRequest &request)
{
    QByteArray status = Ok;
    QByteArray body;
    const bool press = request.path.compare(QLatin1String("/CGI/BUTTONCLICK.ASP"), Qt::CaseInsensitive) == 0;
    const QString refusal = press ? pressRefusal(request, &status) : QString();
    if (!refusal.isEmpty()) {
        if (m_refusedPresses.logThis())
            qWarning().noquote() << "web remote: press" << m_refusedPresses.count << "is refused:" << refusal << "-" << request.method
                                 << request.field("origin") << request.field("referer") << request.field("sec-fetch-site");
        body = errorDocument(refusal).toUtf8();
    } else {
        status = Ok;
        body = runCommand(request).toUtf8();
    }
    QByteArray head = header(status, body.size(), CommandExpiry, CommandType);
    if (status == NotAllowed)
        head.insert(head.size() - 2, "Allow: POST\r\n");
    return withBody(head, body, request.isHead());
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
    if (m_failedPresses.logThis())
        qWarning().noquote() << "web remote: press" << m_failedPresses.count << "failed:" << failure;
    return errorDocument(failure);
}

frmWebServer::Answer clsWebServer::fileAnswer(const WebRequest &request)
{
    const QString file = fileFor(request.path);
    if (file.isEmpty())
        return {header(NotFound, 0, 0, {})};
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "web remote: error in ProcessRequest:" << file << input.errorString();
        return {header(ServerError, 0, 0, {})};
    }
    // The body stays in the file: the sockets send it a piece at a time as the client takes it.
    const qint64 size = input.size();
    return {header(Ok, size, FileExpiry, file), request.isHead() ? QString() : file, request.isHead() ? 0 : size};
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
