/*
 * Two auto-repeating arrow buttons that read a number from a text box, move it by the increment
 * and write it back. No value is stored here, so typed text and clicks cannot drift apart.
 */
#include "shapes/ui/ShapeFieldSpinner.h"
#include "core/NumberText.h"
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

ShapeFieldSpinner::ShapeFieldSpinner(QLineEdit &buddy, int minimum, int maximum, int increment, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_minimum(minimum), m_maximum(maximum), m_increment(increment),
      m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton *arrow : {m_up, m_down}) {
        arrow->setArrowType(arrow == m_up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 10);
        column->addWidget(arrow);
    }
    connect(m_up, &QToolButton::clicked, this, &ShapeFieldSpinner::UpClick);
    connect(m_down, &QToolButton::clicked, this, &ShapeFieldSpinner::DownClick);
}

void ShapeFieldSpinner::step(int by)
{
    const double shown = NumberText::leadingNumber(m_buddy.text());
    // Held to the range before the step and before the cast, so a huge number cannot overflow int.
    // With a range of 1 .. 200 and an increment of 10, a typed 250 goes down to 190.
    const int from = int(std::clamp(std::nearbyint(shown), double(m_minimum), double(m_maximum)));
    const int to = std::clamp(from + by, m_minimum, m_maximum);
    // The same text again changes nothing, so a spinner at its end does not rebuild the shape.
    m_buddy.setText(QString::number(to));
}
