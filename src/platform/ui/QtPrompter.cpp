#include "platform/ui/QtPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QString caption(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Calvero") : title;
}

QMessageBox::StandardButtons standardButtons(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok: return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompter::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Prompter::Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None: return QMessageBox::NoIcon;
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Prompter::Answer QtPrompter::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    if (quieten(QStringLiteral("message"), text))
        return closedAnswer(buttons);
    QMessageBox box(boxIcon(icon), caption(title), text, standardButtons(buttons), m_parent);
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return closedAnswer(buttons);
    }
}

std::optional<QString> QtPrompter::input(const QString &prompt, const QString &title,
                                         const QString &defaultText)
{
    if (quieten(QStringLiteral("input"), prompt))
        return std::nullopt;
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, caption(title), prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPrompter::openFileName(const QString &title, const QString &folder,
                                                const QString &filter)
{
    if (quieten(QStringLiteral("open"), title))
        return std::nullopt;
    const QString file = QFileDialog::getOpenFileName(m_parent, caption(title), folder, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPrompter::saveFileName(const QString &title, const QString &folder,
                                                const QString &filter, const QString &preset)
{
    if (quieten(QStringLiteral("save"), title))
        return std::nullopt;
    const QString start = preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset;
    const QString file = QFileDialog::getSaveFileName(m_parent, caption(title), start, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QColor> QtPrompter::chooseColour(const QString &title, const QColor &initial)
{
    if (quieten(QStringLiteral("colour"), title))
        return std::nullopt;
    QWidget *over = QApplication::activeWindow() ? QApplication::activeWindow() : m_parent;
    const QColor chosen = QColorDialog::getColor(initial, over, caption(title));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
