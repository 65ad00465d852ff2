#pragma once
// The timer dialog's side of buttonTimers.ini: one button's ON days with their one ON time and its
// OFF days with their one OFF time. Loading takes the button's entries out into the dialog; saving
// puts what the dialog holds back. The file is changed only by the save, entry by entry in place, so
// an opening closed without a change leaves it byte for byte as it was, and the timers keep firing
// while the dialog is open.
//
// A schedule section is shared by every button of its minute and day: a removal takes it away only
// when it names this button, and a stored time that cannot be read is reported and skipped while the
// other entries (and the other buttons' timers) stay.
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

class IniFile;

class ButtonTimerSettings
{
public:
    static constexpr int DayCount = 8; // "Daily", "Sunday" .. "Saturday"
    struct Side {
        std::array<bool, DayCount> days{};
        QTime time{0, 0};
    };
    struct Choice {
        Side on, off;
    };

    explicit ButtonTimerSettings(QString iniPath) : m_path(std::move(iniPath)) {}

    // Reads the button's entries; a value whose time cannot be read is described in errors and skipped.
    Choice load(const QString &page, const QString &button, QStringList *errors);
    // Writes the choice for the button (nothing for an empty button name). False with error when the
    // file could not be read or saved; then it is left as it was.
    bool save(const QString &page, const QString &button, const Choice &choice, QString *error);

private:
    enum class Kind { On, Off };
    struct Taken {
        QTime time;
        int day;
        Kind kind;
    };
    // One change of the file: a value, a key removal (no value) or a whole section (no key).
    struct Edit {
        QString section, key;
        std::optional<QString> value;
    };
    void readSide(const IniFile &ini, const QString &buttonSection, Kind kind, Side &side, QStringList *errors) const;
    void writeSide(const Side &side, Kind kind, const QString &page, const QString &button,
                   std::vector<Edit> &edits) const;
    void removeEntry(const IniFile &ini, const Taken &entry, const QString &page, const QString &button,
                     std::vector<Edit> &edits) const;
    static bool apply(IniFile &ini, const std::vector<Edit> &edits);

    QString m_path;
    QString m_page, m_button;
    std::vector<Taken> m_taken; // what loading took out, put back or dropped by the save
};
