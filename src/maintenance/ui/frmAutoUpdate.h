#pragma once
// The update check and the installer download. Hidden while it checks (only questions and messages
// appear); shown while the installer downloads, with its progress and a Cancel button. A finished
// installer is handed to the orderly exit only when the server answered 200, every announced byte
// arrived and its SHA-256 equals the checksum the version file publishes; anything else is said in
// the window and the console keeps running.
#include "maintenance/UpdateCheck.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QWidget>
#include <memory>

class Console;
class QLabel;

class QProgressBar;
class QPushButton;
class QSaveFile;

class frmAutoUpdate : public QWidget
{
    Q_OBJECT
public:
    static inline const QString NoConnection = QStringLiteral(" Could not get internet connection.");
    static constexpr int DefaultTimeLimitMs = 15000;
    // A download never grows beyond what a signed 32-bit count holds.
    static constexpr int64_t MaxBytes = 2147483647;

    explicit frmAutoUpdate(Console &console, QWidget *parent = nullptr);
    ~frmAutoUpdate() override;

    QProgressBar *ProgressBar1;
    QLabel *lblStatus;
    QPushButton *cmdCancel;

    void checkForUpdate(bool silent);
    // Fetches the resource into the file and waits for it; true only when all of it arrived.
    bool downloadFile(const QString &sSourceUrl, const QString &sLocalFile);
    bool downloading() const { return m_http != nullptr; }
    const QString &installerPath() const { return m_installerPath; }

public slots:
    void cmdCancel_Click();

signals:
    // The installer download ended, handed over or not.
    void downloadEnded(bool handedOver);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void offer(const QUrl &site, const UpdateCheck::Version &published);
    void startDownload(const QUrl &url);
    void OnResponseStart();
    void OnResponseDataAvailable();
    void OnResponseFinished();
    void fail(const QString &reason);
    void endRequest();
    void handOver();
    QString fileChecksum() const;

    Console &m_console;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_http;
    std::unique_ptr<QSaveFile> m_file;
    QString m_installerPath;
    QString m_expectedSha256;
    int64_t m_contentLength = -1;
    int64_t m_bytesReceived = 0;
    bool m_started = false;
};
