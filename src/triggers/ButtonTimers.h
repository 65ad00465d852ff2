#pragma once
// Daily button timers: buttonTimers.ini in the show's sequence folder names, per minute of the day
// and per day ("Daily" or a weekday), one button to switch on or off. The frame clock's timer check
// reads the section of the present minute and presses the button by name; the press itself takes
// care that one timer acts once in its minute of each day.
//
// Times and day names are the file's own texts, always English and never the locale's:
// "08:05 PM", noon "12:00 PM", midnight "12:00 AM"; "Daily", "Sunday" .. "Saturday".
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ButtonPresses;
class PageStore;

class ButtonTimers : public QObject
{
    Q_OBJECT
public:
    // The day names as the timer dialog's boxes carry them, index 0 .. 7.
    static const QStringList &dayNames();
    static QString timeText(const QTime &time);
    // "hh:mm AM" back to a time (blanks around it and the case of AM/PM do not matter).
    static std::optional<QTime> parseTime(const QString &text);
    static QString dayName(const QDate &date);
    // A schedule section: "08:05 PM,Monday".
    static QString scheduleSection(const QTime &time, const QString &day) { return timeText(time) + QLatin1Char(',') + day; }
    static QString buttonSection(const QString &page, const QString &button) { return page + QLatin1Char(',') + button; }

    ButtonTimers(const PageStore &store, ButtonPresses &presses, QObject *parent = nullptr);
    // The wall clock (tests hand in their own).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QString file() const;

    // The present minute's "Daily" section, else its weekday section: a page and a button named there
    // are pressed on ("ON", exactly) or off (anything else). The check runs from the frame clock twice
    // a second; the file is read only when the minute or the file changed since the last look.
    void checkTimers();
    bool isButtonTimerActive(const QString &buttonName, const QString &pageName) const;

private:
    const PageStore &m_store;
    ButtonPresses &m_presses;
    std::function<QDateTime()> m_clock;
    struct LastLook {
        QString file;
        qint64 minute = -1;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const LastLook &) const = default;
    };
    LastLook m_lastLook;
};
