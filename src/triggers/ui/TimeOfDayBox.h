#pragma once
// The timer dialog's time box: one line showing the time as "hh:mm AM". The operator types the time
// as it is said ("2:37 PM", "2:37 pm", "14:37", "2:37 P"); the text is read as a whole when the box
// is left or Enter is pressed, so the hour typed is never re-read against the morning or afternoon
// the box showed before. Up and Down step one minute. Text that is no time stays as typed, so that
// the dialog can name it instead of saving the last time in its place.
#include <QLineEdit>
#include <QTime>

class TimeOfDayBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TimeOfDayBox(QWidget *parent = nullptr);

    // The time shown, or the one being typed when it already reads as a time.
    QTime time() const;
    // False while the box holds text that is no time.
    bool holdsTime() const { return parse(text()).isValid(); }
    void setTime(const QTime &time);
    QString displayFormat() const { return QStringLiteral("hh:mm AP"); }

    // "h:mm" with an optional AM/PM (or A/P, any case): 1 to 12 with it, 0 to 23 without. Invalid
    // when the text is no time.
    static QTime parse(const QString &text);

signals:
    void timeChanged(const QTime &time);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeTyped();

    QTime m_time{0, 0};
};
