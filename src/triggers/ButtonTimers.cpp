#include "triggers/ButtonTimers.h"
#include "pages/PageStore.h"
#include "platform/IniFile.h"
#include "triggers/ButtonPresses.h"
#include <QFileInfo>

const QStringList &ButtonTimers::dayNames()
{
    static const QStringList names = {QStringLiteral("Daily"),    QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                      QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                      QStringLiteral("Friday"),   QStringLiteral("Saturday")};
    return names;
}

QString ButtonTimers::timeText(const QTime &time)
{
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
    const int hour = hm.value(0).toInt(&hourOk);
    const int minute = hm.value(1).toInt(&minuteOk);
    if (hm.size() != 2 || !hourOk || !minuteOk || hour < 1 || hour > 12 || minute < 0 || minute > 59 ||
        (half != QLatin1String("AM") && half != QLatin1String("PM")))
        return std::nullopt;
    return QTime(hour % 12 + (half == QLatin1String("PM") ? 12 : 0), minute);
}

// Qt counts Monday 1 .. Sunday 7; the list starts with Sunday after "Daily".
QString ButtonTimers::dayName(const QDate &date)
{
    return dayNames()[date.dayOfWeek() % 7 + 1];
}

ButtonTimers::ButtonTimers(const PageStore &store, ButtonPresses &presses, QObject *parent)
    : QObject(parent), m_store(store), m_presses(presses), m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("buttonTimers"));
}

QString ButtonTimers::file() const
{
    return m_store.showFolder() + QStringLiteral("/buttonTimers.ini");
}

void ButtonTimers::checkTimers()
{
    if (!m_store.hasShowFolder())
        return;
    const QDateTime now = m_clock();
    const QFileInfo info(file());
    LastLook look{info.filePath(), now.toSecsSinceEpoch() / 60, info.lastModified(), info.size()};
    if (look == m_lastLook)
        return; // this minute's entry was seen in this very file already
    m_lastLook = std::move(look);
    IniFile ini(info.filePath());
    if (!ini.load())
        return;
    QString section = scheduleSection(now.time(), dayNames()[0]);
    QString page = ini.value(section, QStringLiteral("PageName"));
    QString button = ini.value(section, QStringLiteral("Button"));
    if (page.isEmpty() && button.isEmpty()) {
        section = scheduleSection(now.time(), dayName(now.date()));
        page = ini.value(section, QStringLiteral("PageName"));
        button = ini.value(section, QStringLiteral("Button"));
    }
    if (page.isEmpty() || button.isEmpty())
        return;
    const ButtonPresses::QuietReports quiet(m_presses);
    m_presses.pressButtonByName(page, button, ini.value(section, QStringLiteral("Status")) == QLatin1String("ON"));
}

bool ButtonTimers::isButtonTimerActive(const QString &buttonName, const QString &pageName) const
{
    return m_store.isButtonTimerActive(pageName, buttonName);
}
