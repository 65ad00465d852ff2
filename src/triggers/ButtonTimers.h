#pragma once
// Daily button timers: buttonTimers.ini in the show's sequence folder names, per minute of the day
// and per day ("Daily" or a weekday), one button to switch on or off. The frame clock's timer check
// looks up the section of the present minute and presses the button by name; the press itself takes
// care that one timer acts once in its minute of each day.
//
// The check runs on the frame clock and touches no file: the file is read when the show changes and
// whenever it changes on disk (a watch on the file and its folder), and the check reads that copy.
//
// Times and day names are the file's own texts, always English and never the locale's:
// "08:05 PM", noon "12:00 PM", midnight "12:00 AM"; "Daily", "Sunday" .. "Saturday".
#include "platform/IniFile.h"
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class ButtonPresses;
class PageStore;

class ConsoleClock;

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

    // clock: the console's; the check reads its wall clock.
    ButtonTimers(const PageStore &store, ButtonPresses &presses, const ConsoleClock &clock, QObject *parent = nullptr);
    QString file() const;

    // The present minute's "Daily" section, else its weekday section: a page and a button named there
    // are pressed on ("ON", exactly) or off (anything else). Runs from the frame clock every 26th
    // tick; it looks once per minute, and again after the file was read anew.
    void checkTimers();
    // Reads the show's file again and watches it (the show changed, or the file did).
    void reload();
    // Reads the file again when the pages now show another show than the one read (or the show's
    // folder, missing before, is there now).
    void reloadIfShowChanged();
    // The watch fires for every file of the show's folder (the button states are saved there on every
    // press): only a change of this file reads it again.
    void fileMayHaveChanged();
    bool isButtonTimerActive(const QString &buttonName, const QString &pageName) const;

private:
    const PageStore &m_store;
    ButtonPresses &m_presses;
    const ConsoleClock &m_clock;
    QFileSystemWatcher m_watcher;
    IniFile m_schedule;     // the file as last read
    QString m_scheduleShow; // the show it belongs to
    struct Signature {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Signature &) const = default;
    };
    Signature signature() const;
    Signature m_scheduleSignature;
    qint64 m_lookedAtMinute = -1;
};
