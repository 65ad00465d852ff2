#pragma once
// The feedback form: a kind, a report and two optional contact boxes, sent as one request to the
// feedback page set up in ruz.ini [Feedback] Site. Thanks come only once the page answered; a failed
// send says so and keeps what was typed. A box empties when clicked while it shows its initial text.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QWidget>

class Console;
class QLineEdit;

class QPlainTextEdit;
class QPushButton;

class frmSendFeedBack : public QWidget
{
    Q_OBJECT
public:
    static inline const QString ReportText = QStringLiteral("Type Question or Comments Here");
    static inline const QString EmailText = QStringLiteral("Optional Email Here");
    static inline const QString PhoneText = QStringLiteral("Optional Phone Number");
    static inline const QString Thanks = QStringLiteral("Thank you for helping us improve your user experience");

    explicit frmSendFeedBack(Console &console, QWidget *parent = nullptr);

    QPushButton *cmdFeedBackType;
    QPlainTextEdit *txtReport;
    QLineEdit *TxtEmail;
    QLineEdit *txtPhoneNumber;
    QPushButton *cmdSendFeedback;

    // The kind menu's entries, in order.
    static QStringList kinds();
    void chooseKind(const QString &kind);
    QString record() const;
    bool sending() const { return m_reply != nullptr; }

public slots:
    void cmdSendFeedback_Click();

signals:
    // The page answered or the request failed (tests wait for it).
    void sendEnded(bool sent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void replyFinished();

    Console &m_console;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
};
