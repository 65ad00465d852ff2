#include "triggers/ButtonTimerSettings.h"
#include "platform/IniFile.h"
#include "triggers/ButtonTimers.h"
#include <algorithm>

namespace {
QString keyOf(int day, bool on)
{
    return ButtonTimers::dayNames()[day] + (on ? QStringLiteral("TimeOn") : QStringLiteral("TimeOff"));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

ButtonTimerSettings::Choice ButtonTimerSettings::load(const QString &page, const QString &button, QStringList *errors)
{
    m_page = page;
    m_button = button;
    m_taken.clear();
    IniFile ini(m_path);
    ini.load();
    Choice choice;
    const QString section = ButtonTimers::buttonSection(page, button);
    readSide(ini, section, Kind::On, choice.on, errors);
    readSide(ini, section, Kind::Off, choice.off, errors);
    // Each side shows one time, so the entries of a day with an ON entry are taken out at the times
    // shown; the save writes back what the dialog then holds. A day with an OFF entry alone (off the
    // morning after) is taken out too: left in, it would still switch off at its old time once the
    // OFF time or day moved, with the button's section no longer naming it.
    for (int day = 0; day < DayCount; ++day) {
        const bool on = !ini.value(section, keyOf(day, true)).isEmpty();
        if (on || !ini.value(section, keyOf(day, false)).isEmpty())
            m_taken.push_back({choice.off.time, day, Kind::Off});
        if (on)
            m_taken.push_back({choice.on.time, day, Kind::On});
    }
    return choice;
}

void ButtonTimerSettings::readSide(const IniFile &ini, const QString &buttonSection, Kind kind, Side &side,
                                   QStringList *errors) const
{
    for (int day = 0; day < DayCount; ++day) {
        const QString key = keyOf(day, kind == Kind::On);
        const QString value = ini.value(buttonSection, key);
        if (value.isEmpty())
            continue;
        const std::optional<QTime> time = ButtonTimers::parseTime(value.section(QLatin1Char(','), 0, 0));
        if (!time) {
            if (errors)
                *errors << key + QStringLiteral(" \"") + value + QLatin1Char('"');
            continue;
        }
        side.days[size_t(day)] = true;
        side.time = *time;
    }
}

bool ButtonTimerSettings::save(const QString &page, const QString &button, const Choice &choice, QString *error)
{
    if (button.isEmpty())
        return true;
    IniFile ini(m_path);
    if (!ini.load(error))
        return false;
    std::vector<Edit> edits;
    for (const Taken &entry : m_taken)
        removeEntry(ini, entry, m_page, m_button, edits);
    writeSide(choice.on, Kind::On, page, button, edits);
    writeSide(choice.off, Kind::Off, page, button, edits);
    for (int kind = 0; kind < 2; ++kind) {
        const Side &side = kind == 0 ? choice.on : choice.off;
        if (std::find(side.days.begin(), side.days.end(), true) != side.days.end())
            continue;
        for (int day = 0; day < DayCount; ++day)
            removeEntry(ini, {side.time, day, kind == 0 ? Kind::On : Kind::Off}, page, button, edits);
    }
    if (!apply(ini, edits))
        return true;
    return ini.save(error);
}

// "Daily" ticked writes the daily entry alone: the weekdays ticked with it are not written.
void ButtonTimerSettings::writeSide(const Side &side, Kind kind, const QString &page, const QString &button,
                                    std::vector<Edit> &edits) const
{
    const bool on = kind == Kind::On;
    const QString buttonSection = ButtonTimers::buttonSection(page, button);
    for (int day = 0; day < DayCount; ++day) {
        if (!side.days[size_t(day)])
            continue;
        const QString schedule = ButtonTimers::scheduleSection(side.time, ButtonTimers::dayNames()[day]);
        edits.push_back({schedule, QStringLiteral("PageName"), page});
        edits.push_back({schedule, QStringLiteral("Button"), button});
        edits.push_back({schedule, QStringLiteral("Status"), on ? QStringLiteral("ON") : QStringLiteral("OFF")});
        edits.push_back({buttonSection, keyOf(day, on), schedule});
        if (on)
            edits.push_back({buttonSection, QStringLiteral("Active"), QStringLiteral("True")});
        if (day == 0)
            break;
    }
}

// A schedule section goes only when it names this button: another button's action of the same minute
// and day stays.
void ButtonTimerSettings::removeEntry(const IniFile &ini, const Taken &entry, const QString &page,
                                      const QString &button, std::vector<Edit> &edits) const
{
    const QString schedule = ButtonTimers::scheduleSection(entry.time, ButtonTimers::dayNames()[entry.day]);
    if (ini.value(schedule, QStringLiteral("PageName")) == page && ini.value(schedule, QStringLiteral("Button")) == button) {
        for (const QString &key : {QStringLiteral("PageName"), QStringLiteral("Button"), QStringLiteral("Status")})
            edits.push_back({schedule, key, std::nullopt});
        edits.push_back({schedule, QString(), std::nullopt});
    }
    const QString buttonSection = ButtonTimers::buttonSection(page, button);
    const bool on = entry.kind == Kind::On;
    edits.push_back({buttonSection, keyOf(entry.day, on), std::nullopt});
    if (on)
        edits.push_back({buttonSection, QStringLiteral("Active"), std::nullopt});
}

// Only the last edit of a key counts (a section's removal gives way to a later value in it), and a
// value equal to the stored one leaves its line alone. True when the file changed.
bool ButtonTimerSettings::apply(IniFile &ini, const std::vector<Edit> &edits)
{
    bool changed = false;
    for (size_t j = 0; j < edits.size(); ++j) {
        const Edit &e = edits[j];
        bool superseded = false;
        for (size_t k = j + 1; k < edits.size() && !superseded; ++k)
            superseded = sameName(edits[k].section, e.section) &&
                         (e.key.isEmpty() ? edits[k].value.has_value() : sameName(edits[k].key, e.key));
        if (superseded)
            continue;
        if (e.key.isEmpty()) {
            if (ini.containsSection(e.section)) {
                ini.removeSection(e.section);
                changed = true;
            }
        } else if (!e.value) {
            if (ini.contains(e.section, e.key)) {
                ini.removeKey(e.section, e.key);
                changed = true;
            }
        } else if (!ini.contains(e.section, e.key) || ini.value(e.section, e.key) != *e.value) {
            ini.setValue(e.section, e.key, *e.value);
            changed = true;
        }
    }
    return changed;
}
