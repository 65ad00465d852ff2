/*
 * Presses buttons by the clock from an in-memory copy of the show's buttonTimers.ini. The
 * constructor, the file watcher and a change of show all lead to reload, which replaces the copy,
 * its signature and the watched paths together. checkTimers looks up the present minute in that
 * copy alone and hands a match to ButtonPresses.
 */
#include "triggers/ButtonTimers.h"
#include "platform/ConsoleClock.h"
#include "pages/PageStore.h"
#include "platform/IniFile.h"
#include "triggers/ButtonPresses.h"
#include <QFileInfo>

// The position is the day number that ButtonTimerSettings loops over, with 0 as the daily entry,
// so order and length must match its DayCount.
const QStringList &ButtonTimers::dayNames()
{
    static const QStringList names = {QStringLiteral("Daily"),    QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                      QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                      QStringLiteral("Friday"),   QStringLiteral("Saturday")};
    return names;
}

QString ButtonTimers::timeText(const QTime &time)
{
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM", 13:07 gives "01:07 PM".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QTime> ButtonTimers::parseTime(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    const QStringList hm = parts[0].split(QLatin1Char(':'));
    const QString half = parts[1].toUpper();
    bool hourOk = false, minuteOk = false;
    // value() yields an empty string for a missing part, so text without a colon fails the
    // conversion instead of reading out of range.
    const int hour = hm.value(0).toInt(&hourOk);
    const int minute = hm.value(1).toInt(&minuteOk);
    if (hm.size() != 2 || !hourOk || !minuteOk || hour < 1 || hour > 12 || minute < 0 || minute > 59 ||
        (half != QLatin1String("AM") && half != QLatin1String("PM")))
        return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added: "12:30 AM" is 00:30, "12:30 PM"
    // is 12:30.
    return QTime(hour % 12 + (half == QLatin1String("PM") ? 12 : 0), minute);
}

// Qt counts Monday 1 .. Sunday 7; the list starts with Sunday after "Daily".
QString ButtonTimers::dayName(const QDate &date)
{
    // Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    return dayNames()[date.dayOfWeek() % 7 + 1];
}

ButtonTimers::ButtonTimers(const PageStore &store, ButtonPresses &presses, const ConsoleClock &clock, QObject *parent)
    : QObject(parent), m_store(store), m_presses(presses), m_clock(clock)
{
    setObjectName(QStringLiteral("buttonTimers"));
    // Written in place, or replaced by a rename (every save here is), or made or deleted.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ButtonTimers::fileMayHaveChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ButtonTimers::fileMayHaveChanged);
    reload();
}

QString ButtonTimers::file() const
{
    return m_store.showFolder() + QStringLiteral("/buttonTimers.ini");
}

ButtonTimers::Signature ButtonTimers::signature() const
{
    if (!m_store.hasShowFolder())
        return {};
    const QFileInfo info(file());
    // Size -1 tells a missing file from an empty one; reload watches the file only from size 0 up.
    return {info.filePath(), info.lastModified(), info.exists() ? info.size() : -1};
}

void ButtonTimers::reload()
{
    m_scheduleShow = m_store.showName();
    // Taken before the file is read: a write in between makes the next comparison differ and load
    // again.
    m_scheduleSignature = signature();
    m_schedule = IniFile();
    m_lookedAtMinute = -1; // the present minute is looked at again, in the file as it is now
    if (const QStringList watched = m_watcher.files() + m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!m_store.hasShowFolder())
        return;
    if (const QString folder = m_store.showFolder(); QFileInfo::exists(folder))
        m_watcher.addPath(folder);
    if (m_scheduleSignature.size >= 0)
        m_watcher.addPath(m_scheduleSignature.path);
    // A failed load leaves the schedule empty, so no timer fires until a later reload succeeds.
    IniFile ini(m_scheduleSignature.path);
    if (ini.load())
        m_schedule = std::move(ini);
}

void ButtonTimers::fileMayHaveChanged()
{
    // The folder also signals changes to other files, which leave the signature equal.
    if (signature() != m_scheduleSignature)
        reload();
}

void ButtonTimers::reloadIfShowChanged()
{
    // A new show's folder may only come with its first page: until it is watched, look again.
    if (m_store.showName() != m_scheduleShow || m_watcher.directories().isEmpty())
        reload();
}

void ButtonTimers::checkTimers()
{
    const QDateTime now = m_clock.now();
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (minute == m_lookedAtMinute)
        return; // this minute's entry was seen in this very file already
    // Set before the lookup, so a minute without an entry is also searched once. A reload clears
    // it, and pressButtonByName then drops a repeat of its last command within the minute.
    m_lookedAtMinute = minute;
    const IniFile &ini = m_schedule;
    QString section = scheduleSection(now.time(), dayNames()[0]);
    QString page = ini.value(section, QStringLiteral("PageName"));
    QString button = ini.value(section, QStringLiteral("Button"));
    // A daily entry goes before the weekday's, which is read only when both daily names are empty.
    if (page.isEmpty() && button.isEmpty()) {
        section = scheduleSection(now.time(), dayName(now.date()));
        page = ini.value(section, QStringLiteral("PageName"));
        button = ini.value(section, QStringLiteral("Button"));
    }
    if (page.isEmpty() || button.isEmpty())
        return;
    const ButtonPresses::QuietReports quiet(m_presses);
    // Any status but exactly "ON", a missing one included, asks for off.
    m_presses.pressButtonByName(page, button, ini.value(section, QStringLiteral("Status")) == QLatin1String("ON"));
}

bool ButtonTimers::isButtonTimerActive(const QString &buttonName, const QString &pageName) const
{
    return m_store.isButtonTimerActive(pageName, buttonName);
}
