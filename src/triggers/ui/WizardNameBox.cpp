/*
 * Filters a line edit's events so that a mouse press or key removes the prompt text, and Enter
 * becomes a signal that goes no further.
 */
#include "triggers/ui/WizardNameBox.h"
#include <QKeyEvent>
#include <QLineEdit>

WizardNameBox::WizardNameBox(QLineEdit &box, const QString &placeholder)
    : QObject(&box), m_box(box), m_placeholder(placeholder)
{
    box.installEventFilter(this);
}

void WizardNameBox::clearPlaceholder()
{
    QPalette palette = m_box.palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_box.setPalette(palette);
    // Only text equal to the placeholder is removed, so a name already typed or offered survives
    // later presses and keys.
    if (m_box.text() == m_placeholder)
        m_box.clear();
}

bool WizardNameBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        clearPlaceholder();
    } else if (event->type() == QEvent::KeyPress) {
        clearPlaceholder();
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit enterPressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
