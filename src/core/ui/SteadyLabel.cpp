#include "core/ui/SteadyLabel.h"
#include <QEvent>
#include <QLabel>

SteadyLabel::SteadyLabel(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    setSizePolicy(m_label->sizePolicy());
    takeHints();
}

QSize SteadyLabel::sizeHint() const
{
    return m_hint;
}

QSize SteadyLabel::minimumSizeHint() const
{
    return m_minimumHint;
}

bool SteadyLabel::takeHints()
{
    const QSize hint = m_label->sizeHint(), minimum = m_label->minimumSizeHint();
    if (hint == m_hint && minimum == m_minimumHint)
        return false;
    m_hint = hint;
    m_minimumHint = minimum;
    return true;
}

// The label's news of a new text or font reaches this widget as a layout request (it has no layout
// of its own); while it is hidden none comes, so showing it looks again.
bool SteadyLabel::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::LayoutRequest || type == QEvent::Show) && takeHints())
        updateGeometry();
    return QWidget::event(event);
}

void SteadyLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect());
}
