/*
 * Builds the feedback window and carries one report from its boxes to the feedback page and back.
 * A click on the send button looks up the site, packs the boxes into a GET address through
 * FeedbackRequest and starts the request; replyFinished runs later, tells the user the outcome and
 * closes the window only on success. m_reply links the two halves: while it is set a request is
 * under way and a further send returns at once.
 */
#include "maintenance/ui/frmSendFeedBack.h"
#include "core/Console.h"
#include "core/Edition.h"
#include "maintenance/FeedbackRequest.h"
#include "maintenance/WebSite.h"
#include "platform/Prompter.h"
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>

frmSendFeedBack::frmSendFeedBack(Console &console, QWidget *parent) : QWidget(parent, Qt::Dialog), m_console(console)
{
    setObjectName(QStringLiteral("frmSendFeedBack"));
    // close() also deletes the window, so it has to be created with new and its opener must not
    // use it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send Us Feedback"));
    QFont arial(QStringLiteral("Arial"));
    setFont(arial);
    cmdFeedBackType = new QPushButton(QStringLiteral("Report A Bug"), this);
    cmdFeedBackType->setObjectName(QStringLiteral("cmdFeedBackType"));
    auto *menu = new QMenu(cmdFeedBackType);
    // The lambda takes its own copy of kind, since it runs long after the loop variable is gone.
    for (const QString &kind : kinds())
        menu->addAction(kind, this, [this, kind] { chooseKind(kind); });
    cmdFeedBackType->setMenu(menu);
    txtReport = new QPlainTextEdit(ReportText, this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    TxtEmail = new QLineEdit(EmailText, this);
    TxtEmail->setObjectName(QStringLiteral("TxtEmail"));
    txtPhoneNumber = new QLineEdit(PhoneText, this);
    txtPhoneNumber->setObjectName(QStringLiteral("txtPhoneNumber"));
    cmdSendFeedback = new QPushButton(QStringLiteral("Send Feedback"), this);
    cmdSendFeedback->setObjectName(QStringLiteral("cmdSendFeedback"));
    // A click lands on the report's viewport, not on the box itself.
    txtReport->viewport()->installEventFilter(this);
    TxtEmail->installEventFilter(this);
    txtPhoneNumber->installEventFilter(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(cmdFeedBackType, 0, 0, 1, 2);
    layout->addWidget(txtReport, 1, 0, 1, 2);
    layout->addWidget(TxtEmail, 2, 0);
    layout->addWidget(txtPhoneNumber, 2, 1);
    layout->addWidget(cmdSendFeedback, 3, 0, 1, 2);
    resize(520, 400);
    connect(cmdSendFeedback, &QPushButton::clicked, this, &frmSendFeedBack::cmdSendFeedback_Click);
}

QStringList frmSendFeedBack::kinds()
{
    return {QStringLiteral("Report a Bug"), QStringLiteral("Feature Request"), QStringLiteral("Profile Request"),
            QStringLiteral("Question")};
}

void frmSendFeedBack::chooseKind(const QString &kind)
{
    // The button's text is the only place the chosen kind is kept; record() reads it back from
    // there.
    cmdFeedBackType->setText(kind);
}

bool frmSendFeedBack::eventFilter(QObject *watched, QEvent *event)
{
    // Only a mouse press empties a box; reaching it with the Tab key leaves the initial text in
    // place.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtReport->viewport() && txtReport->toPlainText() == ReportText)
            txtReport->clear();
        else if (watched == TxtEmail && TxtEmail->text() == EmailText)
            TxtEmail->clear();
        else if (watched == txtPhoneNumber && txtPhoneNumber->text() == PhoneText)
            txtPhoneNumber->clear();
    }
    // The base class returns false, so the press still reaches the box and places the cursor.
    return QWidget::eventFilter(watched, event);
}

QString frmSendFeedBack::record() const
{
    return FeedbackRequest::record(FeedbackRequest::editionWord(editionOf(m_console.mainState())),
                                   cmdFeedBackType->text(), txtReport->toPlainText(), TxtEmail->text(),
                                   txtPhoneNumber->text());
}

void frmSendFeedBack::cmdSendFeedback_Click()
{
    if (sending())
        return;
    QString why;
    const std::optional<QUrl> site =
        WebSite::fromIni(m_console.dataRoot().ruzIni(), QStringLiteral("Feedback"), &why);
    if (!site) {
        m_console.prompter().message(QStringLiteral("Your feedback cannot be sent: ") + why
                                     + QStringLiteral(" (ruz.ini [Feedback] Site)."));
        return;
    }
    cmdSendFeedback->setEnabled(false);
    QNetworkRequest request(FeedbackRequest::url(*site, record()));
    // The whole report is in the address, so a cached answer to the same address would pass for a
    // send that never reached the page.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::finished, this, &frmSendFeedBack::replyFinished);
}

void frmSendFeedBack::replyFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared before the signal and the messages, so sending() is already false for whoever reacts
    // to them. The local pointer stays usable below because deleteLater waits for the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP status the attribute reads 0 and fails the range test; 204 counts as sent,
    // 304 does not.
    const bool sent = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    cmdSendFeedback->setEnabled(true);
    emit sendEnded(sent);
    if (!sent) {
        m_console.prompter().message(QStringLiteral("Your feedback could not be sent: ") + reply->errorString());
        return;
    }
    m_console.prompter().message(Thanks);
    close();
}
