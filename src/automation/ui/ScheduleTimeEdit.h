#pragma once
// The Scheduler's time editor (DTPicker1): a start time typed over the mask 99:99:99.99, hours,
// minutes, seconds and hundredths. Up and Down step the part under the cursor. Delete sets
// midnight, "00:00:00.00". Only a whole, valid time is ever handed on.
#include "automation/ScheduleTime.h"
#include <QLineEdit>

class ScheduleTimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ScheduleTimeEdit(QWidget *parent = nullptr);

    // The time shown, when what is typed is a valid time (a part left blank is none).
    std::optional<ScheduleTime> time() const { return ScheduleTime::fromText(displayText()); }
    void setTime(const ScheduleTime &time);

signals:
    // The operator changed the time (typed, stepped or cleared with Delete).
    void timeEdited(const ScheduleTime &time);
    // A key was pressed on the editor, before the editor acts on it.
    void keyPressed(int key);
    void enterPressed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void step(int by);
    void tellIfValid();
};
