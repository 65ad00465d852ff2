/*
 * Shows a question in a window of its own and acts on the button pressed, without blocking the
 * code that asked. ask() puts the caption and the question into the widgets the constructor built,
 * then shows the window. OK hands the label's text to the actions object, so the wording on show
 * is also what the action receives. Cancel just closes the window.
 */
#include "core/ui/DialogConfirm.h"
#include "core/ui/ButtonRow.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Formontop.h"
#include "platform/ui/QtPrompter.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogConfirm::DialogConfirm(Console &console, ShowFileFlows &flows, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_console(console), m_actions(console, flows), m_flows(flows),
      m_label(new QLabel(QStringLiteral("Label1"), this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("DialogConfirm"));
    setWindowTitle(DialogConfirmActions::DefaultCaption);
    m_label->setObjectName(QStringLiteral("Dialoglabel"));
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(360);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    QHBoxLayout *buttons = buttonRowAtRight({m_ok, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &DialogConfirm::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &DialogConfirm::CancelButton_Click);
}

void DialogConfirm::ask(const QString &caption, const QString &question)
{
    setWindowTitle(caption);
    m_label->setText(question);
    Formontop::setFormOnTop(this, Formontop::HWND_TOPMOST); // before show(): see frmWorkingDialog
    // Over the window whose command asked (the main window's menu, the top bar's New), not where a
    // new window would open.
    QtPrompter::placePrompt(*this, m_console.prompter());
    show();
}

bool DialogConfirm::clearConfig(bool dontAsk)
{
    const bool done = m_flows.clearConfig(dontAsk);
    // When the flow reports false the window stays open, and the caller gets the same answer.
    if (done)
        close();
    return done;
}

void DialogConfirm::OKButton_Click()
{
    // The label is read at the click, so a second ask() before it replaces the first question. A
    // false result leaves the window open.
    if (m_actions.ok(m_label->text()))
        close();
}

void DialogConfirm::CancelButton_Click()
{
    close();
}
