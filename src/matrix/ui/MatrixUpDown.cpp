/*
 * Steps the number in a neighbouring text box. The box's text is the only store of the value: each
 * step reads it through value(), writes the new number back and then emits.
 */
#include "matrix/ui/MatrixUpDown.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

// A maximum below the minimum is raised to it, leaving a range of one number.
MatrixUpDown::MatrixUpDown(const QString &name, QLineEdit *buddy, int minimum, int maximum, bool wrap, QWidget *parent)
    : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)), m_buddy(buddy), m_minimum(minimum),
      m_maximum(std::max(minimum, maximum)), m_wrap(wrap)
{
    setObjectName(name);
    const std::pair<QToolButton *, int> arrows[] = {{up, 1}, {down, -1}};
    for (const auto &[arrow, direction] : arrows) {
        // The same arrows as the editor's size boxes have.
        arrow->setText(direction > 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        connect(arrow, &QToolButton::clicked, this, [this, direction = direction] { step(direction); });
    }
    resize(18, 22);
}

int MatrixUpDown::value() const
{
    const double typed = roundHalfEven(NumberText::leadingNumber(m_buddy->text()));
    // Reckoned in double so that a very wide range cannot overflow int.
    const double span = double(m_maximum) - m_minimum + 1;
    // Wraps from either side: in 1 .. 4, a typed 6 gives 1 + (5 - 4) = 2 and a typed 0 gives 1 +
    // (-1 + 4) = 4.
    if (m_wrap && std::isfinite(typed))
        return m_minimum + int(typed - m_minimum - span * std::floor((typed - m_minimum) / span));
    return int(std::clamp(std::isfinite(typed) ? typed : m_minimum, double(m_minimum), double(m_maximum)));
}

void MatrixUpDown::step(int direction)
{
    int next = value() + direction;
    if (next > m_maximum)
        next = m_wrap ? m_minimum : m_maximum;
    else if (next < m_minimum)
        next = m_wrap ? m_maximum : m_minimum;
    const QString text = QString::number(next);
    // Texts are compared, not numbers: with a maximum of 10, pressing up on "10" does nothing, but
    // "12" is rewritten to "10" and told.
    if (text == m_buddy->text())
        return; // at an end: nothing changed
    m_buddy->setText(text);
    emit valueChanged(next);
}

void MatrixUpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 23 splits into 11 and 12.
    down->setGeometry(0, half, width(), height() - half);
}
