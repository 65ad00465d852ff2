/*
 * Checks for a newer version and, if the operator agrees, downloads the installer, verifies it and
 * passes it to the program's exit. checkForUpdate waits for the version file and may call offer,
 * which starts the download; from there the reply's signals drive the OnResponse handlers, and
 * handOver comes last. m_http marks a running download, and m_file exists only while the installer
 * is being written. Failure, cancel and close go through endRequest, which clears both, so the
 * handlers test these pointers before they go on.
 */
#include "maintenance/ui/frmAutoUpdate.h"
#include "core/Console.h"
#include "core/ProgramExit.h"
#include "maintenance/WebSite.h"
#include "platform/Prompter.h"
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

frmAutoUpdate::frmAutoUpdate(Console &console, QWidget *parent) : QWidget(parent, Qt::Dialog), m_console(console)
{
    setObjectName(QStringLiteral("frmAutoUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setMinimumWidth(420);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblStatus);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAutoUpdate::cmdCancel_Click);
}

frmAutoUpdate::~frmAutoUpdate()
{
    // The request and its file must be dropped while the members they use still exist.
    endRequest();
}

// --- the check -------------------------------------------------------------------------------------

void frmAutoUpdate::checkForUpdate(bool silent)
{
    // A running download keeps its window and its expected checksum; another check only brings it
    // to the front.
    if (downloading()) {
        raise();
        return;
    }
    const QString local = m_console.dataRoot().filePath(QStringLiteral("currentVersion.ini"));
    // Removed first, so that a failed fetch leaves no older version file behind.
    QFile::remove(local);
    const auto files = UpdateCheck::editionFiles(editionOf(m_console.mainState()));
    const std::optional<QUrl> site = WebSite::fromIni(m_console.dataRoot().ruzIni(), QStringLiteral("Update"));
    UpdateCheck::Version published;
    const UpdateCheck::ReadResult read =
        site && downloadFile(WebSite::page(*site, files.versionPath).toString(), local) && QFileInfo(local).size() > 0
            ? UpdateCheck::readVersionFile(local, published)
            : UpdateCheck::ReadResult::NoSection;
    if (read == UpdateCheck::ReadResult::NoSection) {
        if (!silent)
            m_console.prompter().message(NoConnection);
        close();
        return;
    }
    // Numbers that cannot be read end the check without a message, even when it is not silent.
    if (read == UpdateCheck::ReadResult::NotANumber) {
        close();
        return;
    }
    const UpdateCheck::Version running = UpdateCheck::runningVersion();
    // Reaching this point means the read was Ok, which needs a site, so *site holds a value.
    if (UpdateCheck::isNewer(published, running))
        offer(*site, published);
    else if (!silent)
        m_console.prompter().message(QStringLiteral("No Update Needed! You have the latest Version: ") + running.text()
                                     + QStringLiteral(" Server Version: ") + published.text() + QLatin1Char('.'));
}

bool frmAutoUpdate::downloadFile(const QString &sSourceUrl, const QString &sLocalFile)
{
    const QUrl url(sSourceUrl);
    // An address that allowed refuses is not requested at all. The fetch waits in its own event
    // loop, with a limit of 15,000 ms.
    return WebSite::allowed(url) && UpdateCheck::fetchToFile(m_network, url, sLocalFile, DefaultTimeLimitMs);
}

void frmAutoUpdate::offer(const QUrl &site, const UpdateCheck::Version &published)
{
    const Prompter::Answer answer = m_console.prompter().message(
        QStringLiteral("A newer version: ") + published.text()
            + QStringLiteral("  is available, would you like to download and install it now?"),
        Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes) {
        close();
        return;
    }
    const auto files = UpdateCheck::editionFiles(editionOf(m_console.mainState()));
    // Kept as a member because handOver needs it after the published version of checkForUpdate is
    // gone.
    m_expectedSha256 = published.sha256;
    m_installerPath = m_console.dataRoot().filePath(files.installerName);
    show();
    startDownload(WebSite::page(site, files.installerPath));
}

// --- the installer download ------------------------------------------------------------------------

void frmAutoUpdate::startDownload(const QUrl &url)
{
    // Ends an earlier request before the counters are reset, so that its late signals cannot count
    // towards the new one.
    endRequest();
    m_started = false;
    m_bytesReceived = 0;
    // -1 stands for "no length announced", which is not the same as an announced length of 0.
    m_contentLength = -1;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblStatus->clear();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // No timer guards this request, unlike that for the version file; Cancel or closing the window
    // ends it early.
    m_http = m_network.get(request);
    connect(m_http, &QNetworkReply::metaDataChanged, this, &frmAutoUpdate::OnResponseStart);
    connect(m_http, &QNetworkReply::readyRead, this, &frmAutoUpdate::OnResponseDataAvailable);
    connect(m_http, &QNetworkReply::finished, this, &frmAutoUpdate::OnResponseFinished);
}

void frmAutoUpdate::OnResponseStart()
{
    // The headers can be signalled more than once, and the other two handlers call this as well.
    // Only the first answer that is not a redirect is taken.
    if (m_started || !m_http)
        return;
    const int status = m_http->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect is followed by the request itself; the answer that counts comes after it.
    if (status >= 300 && status < 400)
        return;
    m_started = true;
    QStringList headers;
    for (const auto &[name, value] : m_http->rawHeaderPairs())
        headers.push_back(QString::fromLatin1(name + ": " + value));
    lblStatus->setText(headers.join(QLatin1Char('\n')));
    m_bytesReceived = 0;
    const QVariant length = m_http->header(QNetworkRequest::ContentLengthHeader);
    m_contentLength = length.isValid() ? length.toLongLong() : -1;
    // fail clears m_http, which is how the callers of this method notice the refusal.
    if (status != 200)
        return fail(QStringLiteral("the server answered ") + QString::number(status) + QLatin1Char(' ')
                    + m_http->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    if (m_contentLength > MaxBytes)
        return fail(QStringLiteral("the installer is too large"));
    // The bar counts bytes, and the cast to int holds because lengths above MaxBytes were refused
    // just before. With a length of 0 or -1 the range becomes 0 to 0, which Qt shows as a busy
    // bar.
    ProgressBar1->setRange(0, m_contentLength > 0 ? int(m_contentLength) : 0);
    // Written beside the old installer and put in its place only when whole. The installer comes in
    // blocks and may be large, so it is streamed rather than handed to the whole-file save routine.
    m_file = std::make_unique<QSaveFile>(m_installerPath);
    if (!m_file->open(QIODevice::WriteOnly))
        fail(m_file->errorString());
}

void frmAutoUpdate::OnResponseDataAvailable()
{
    // Covers data that arrives before the headers were handled. For a redirect m_file stays null,
    // so its body is not written.
    if (!m_started)
        OnResponseStart();
    if (!m_http || !m_file)
        return;
    const QByteArray block = m_http->readAll();
    m_bytesReceived += block.size();
    // The running count needs its own test, since the server may have announced no length.
    if (m_bytesReceived > MaxBytes)
        return fail(QStringLiteral("the installer is too large"));
    // The smaller value keeps the bar in its range: 1,200 bytes of an announced 1,000 show as
    // 1,000. The mismatch itself is judged in OnResponseFinished.
    if (m_contentLength > 0)
        ProgressBar1->setValue(int(std::min(m_bytesReceived, m_contentLength)));
    lblStatus->setText(UpdateCheck::progressText(m_bytesReceived, std::max<int64_t>(m_contentLength, 0)));
    if (m_file->write(block) != block.size())
        fail(m_file->errorString());
}

void frmAutoUpdate::OnResponseFinished()
{
    if (!m_http)
        return;
    // The reply may finish before its start or its last block was handled, so both steps are
    // caught up here. Either can call fail, hence the new test of m_http after each.
    if (!m_started)
        OnResponseStart();
    if (!m_http)
        return; // refused at the start
    // Still not started means that the last status was a redirect.
    if (!m_started)
        return fail(QStringLiteral("the server sent no installer"));
    OnResponseDataAvailable();
    if (!m_http)
        return;
    if (m_http->error() != QNetworkReply::NoError)
        return fail(m_http->errorString());
    // An announced length must match exactly, so 900 of 1,000 bytes fail; with -1 there is nothing
    // to compare.
    if (m_contentLength >= 0 && m_bytesReceived != m_contentLength)
        return fail(QStringLiteral("only %1 of %2 bytes arrived").arg(m_bytesReceived).arg(m_contentLength));
    if (!m_file || m_bytesReceived == 0)
        return fail(QStringLiteral("the server sent no installer"));
    // commit puts the finished file in place of the old installer. It must come before endRequest,
    // which would discard a file still held in m_file.
    if (!m_file->commit()) {
        m_file.reset();
        return fail(QStringLiteral("the installer could not be written"));
    }
    m_file.reset();
    endRequest();
    handOver();
}

void frmAutoUpdate::handOver()
{
    // Computed from the committed file, so it covers what is on the disk and not just what was
    // received.
    const QString actual = fileChecksum();
    // An unreadable file gives an empty checksum. It cannot pass as a match, because an empty
    // expected checksum is refused first. Upper and lower case hex digits count as equal.
    if (m_expectedSha256.isEmpty() || actual.compare(m_expectedSha256, Qt::CaseInsensitive) != 0) {
        lblStatus->setText(
            (m_expectedSha256.isEmpty() ? QStringLiteral("The update site publishes no checksum for the installer")
                                        : QStringLiteral("The installer does not match the checksum the update site "
                                                         "publishes"))
            + QStringLiteral(", so it was not started. It was kept as ") + m_installerPath);
        emit downloadEnded(false);
        return;
    }
    lblStatus->setText(QStringLiteral("Download complete."));
    emit downloadEnded(true);
    if (auto *exit = m_console.find<ProgramExit>())
        exit->closeProgram(true, m_installerPath);
}

QString frmAutoUpdate::fileChecksum() const
{
    QFile file(m_installerPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

void frmAutoUpdate::fail(const QString &reason)
{
    // Ending the request first keeps its later signals from overwriting the reason shown in the
    // window.
    endRequest();
    lblStatus->setText(QStringLiteral("The download failed: ") + reason + QStringLiteral(". Nothing was installed."));
    emit downloadEnded(false);
}

void frmAutoUpdate::endRequest()
{
    if (m_file) {
        // The unfinished data is thrown away, and an installer already at that path stays as it
        // was.
        m_file->cancelWriting();
        m_file.reset();
    }
    if (QNetworkReply *reply = m_http) {
        // Cleared at once, so that downloading() turns false and a repeated call finds nothing to
        // do.
        m_http = nullptr;
        // The abort below emits finished. Still connected, OnResponseFinished could take a newly
        // started request for the one that ended.
        reply->disconnect(this);
        // Often called from one of the reply's own signals, which must not abort it under its feet.
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                // The reply is the context of this call, so the call is dropped if the reply is
                // destroyed first. Nothing of the window is used here, as it may be gone by then.
                if (!reply->isFinished())
                    reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
    }
}

void frmAutoUpdate::cmdCancel_Click()
{
    endRequest();
    close();
}

void frmAutoUpdate::closeEvent(QCloseEvent *event)
{
    // Closing the window by any control stops the download as Cancel does. After Cancel this
    // second call finds nothing left to end.
    endRequest();
    QWidget::closeEvent(event);
}
