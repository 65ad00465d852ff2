#include "automation/ui/ScheduleTimeEdit.h"
#include <QKeyEvent>

ScheduleTimeEdit::ScheduleTimeEdit(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("DTPicker1"));
    setInputMask(QStringLiteral("99:99:99.99"));
    setText(ScheduleTime{}.text());
    connect(this, &QLineEdit::textEdited, this, &ScheduleTimeEdit::tellIfValid);
}

void ScheduleTimeEdit::setTime(const ScheduleTime &time)
{
    setText(time.text());
}

void ScheduleTimeEdit::tellIfValid()
{
    if (const std::optional<ScheduleTime> t = time())
        emit timeEdited(*t);
}

// Delete and Enter are the editor's own here: the window's "Remove Event" (Delete) and the keyboard
// commands must not take them first.
bool ScheduleTimeEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void ScheduleTimeEdit::keyPressEvent(QKeyEvent *e)
{
    emit keyPressed(e->key());
    switch (e->key()) {
    case Qt::Key_Delete:
        setTime(ScheduleTime{});
        emit timeEdited(ScheduleTime{});
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit enterPressed(); return;
    case Qt::Key_Up: step(1); return;
    case Qt::Key_Down: step(-1); return;
    default: QLineEdit::keyPressEvent(e);
    }
}

// The part under the cursor (hours, minutes, seconds, hundredths) goes up or down by one and wraps
// within its range; the other parts stay.
void ScheduleTimeEdit::step(int by)
{
    std::optional<ScheduleTime> t = time();
    if (!t)
        return;
    const int at = cursorPosition();
    const int part = at <= 2 ? 0 : at <= 5 ? 1 : at <= 8 ? 2 : 3;
    int *const fields[] = {&t->hour, &t->minute, &t->second, &t->hundredths};
    const int ranges[] = {24, 60, 60, 100};
    *fields[part] = (*fields[part] + by + ranges[part]) % ranges[part];
    setTime(*t);
    setCursorPosition(at);
    emit timeEdited(*t);
}
