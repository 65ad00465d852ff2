/*
 * Serves two kinds of rename with one label, one entry and two buttons. Each opener starts its
 * rename on m_actions, sets caption, prompt and text, and shows the window; OK then passes the
 * entry's text to m_actions. The window is hidden rather than deleted between uses, so an opener
 * must set all three texts again.
 */
#include "core/ui/Dialog.h"
#include "core/ui/ButtonRow.h"
#include "core/Console.h"
#include "core/ui/Formontop.h"
#include "platform/ui/QtPrompter.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Dialog::Dialog(Console &console, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_console(console), m_actions(console, this), m_label(new QLabel(FixturePrompt, this)),
      m_text(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(FixtureCaption);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setMinimumWidth(320);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    QHBoxLayout *buttons = buttonRowAtRight({m_ok, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_text);
    // Takes ownership of the row, which buttonRowAtRight returns without a parent.
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &Dialog::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Dialog::CancelButton_Click);
    // Enter in the entry is OK.
    connect(m_text, &QLineEdit::returnPressed, this, &Dialog::OKButton_Click);
}

void Dialog::openFixtureRename()
{
    // Asked before the window is touched: without a name, a window already open keeps its texts.
    const std::optional<QString> name = m_actions.startFixtureRename();
    if (!name)
        return;
    setWindowTitle(FixtureCaption);
    m_label->setText(FixturePrompt);
    m_text->setText(*name);
    QtPrompter::placePrompt(*this, m_console.prompter());
    show();
    // Selects the old name so that typing replaces it.
    m_text->selectAll();
    m_text->setFocus();
}

void Dialog::openSequenceRename(const QString &originalName)
{
    setWindowTitle(SequenceCaption);
    m_label->setText(SequencePrompt);
    m_text->setText(m_actions.startSequenceRename(originalName));
    Formontop::setFormOnTop(this, Formontop::HWND_TOPMOST); // before show(): see frmWorkingDialog
    QtPrompter::placePrompt(*this, m_console.prompter());
    show();
}

void Dialog::OKButton_Click()
{
    // A false result keeps the window up, so the name can be changed or the rename cancelled.
    if (m_actions.ok(m_text->text()))
        hide();
}

void Dialog::CancelButton_Click()
{
    // Makes no call to m_actions, so no rename runs.
    hide();
}
