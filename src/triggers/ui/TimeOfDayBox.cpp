/*
 * A line edit that keeps the last valid time in m_time beside the text being typed. Leaving the
 * box, Enter and the arrow keys end in setTime, which rewrites the text in one format; an invalid
 * time changes neither text nor m_time.
 */
#include "triggers/ui/TimeOfDayBox.h"
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>

TimeOfDayBox::TimeOfDayBox(QWidget *parent) : QLineEdit(parent)
{
    // The file's times are English whatever the desktop's language.
    setLocale(QLocale::c());
    setText(QLocale::c().toString(m_time, displayFormat()));
    connect(this, &QLineEdit::editingFinished, this, &TimeOfDayBox::takeTyped);
}

QTime TimeOfDayBox::parse(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2})\\s*(?::\\s*(\\d{1,2}))?\\s*(?:([AaPp])\\.?\\s*[Mm]?\\.?)?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return {};
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const QString half = m.captured(3).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        // The remainder turns 12 into 0: 12 AM is 0, 12 PM is 12, 2 PM is 14.
        hour = hour % 12 + (half == QLatin1String("P") ? 12 : 0);
    }
    return QTime(hour, minute); // invalid past 23:59
}

QTime TimeOfDayBox::time() const
{
    const QTime typed = parse(text());
    return typed.isValid() ? typed : m_time;
}

void TimeOfDayBox::setTime(const QTime &time)
{
    if (!time.isValid())
        return;
    const bool changed = time != m_time;
    m_time = time;
    setText(QLocale::c().toString(m_time, displayFormat()));
    if (changed)
        emit timeChanged(m_time);
}

void TimeOfDayBox::takeTyped()
{
    setTime(parse(text()));
}

void TimeOfDayBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int step = event->key() == Qt::Key_Up ? 60 : -60;
        // Steps from the typed time if it is valid; addSecs wraps at midnight, so Up from 23:59
        // gives 0:00.
        setTime(time().addSecs(step));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TimeOfDayBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // May read the text a second time after editingFinished; the time is then unchanged, so
    // timeChanged is not emitted again.
    takeTyped();
}
