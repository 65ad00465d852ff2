#pragma once
// shortcutsStatus.ini of a show: one section per button name, one key per page holding the
// button's state text on that page, and one "Locked" key per name shared by all pages. Start-up
// reads it back to restart what was running.
#include <QString>
#include <vector>

class ButtonStatusFile
{
public:
    explicit ButtonStatusFile(QString path = {}) : m_path(std::move(path)) {}
    // Values held for the old file are written to it before the path changes.
    void setPath(const QString &path);
    const QString &path() const { return m_path; }

    // False with the save routine's message when the file could not be written (a full disk): the
    // state is only a memory for the next start, so the caller tells it without a box.
    bool saveButtonStatus(const QString &name, const QString &page, const QString &state, QString *reason = nullptr) const;
    bool saveLockStatus(const QString &name, bool locked, QString *reason = nullptr) const;
    // The state text of a button on a page; empty when none was recorded.
    QString state(const QString &name, const QString &page) const;
    // "True" reads as locked; "False", a missing key and any text that is no truth value read as
    // unlocked, so one damaged key never stops the restore of the other buttons.
    bool locked(const QString &name) const;

    // While held, writes are kept in memory and go to the file together at the last release: a press
    // that releases thirty running buttons, or a page build, then reads, rewrites and syncs the file
    // once instead of once per button. Reads see the held values.
    void hold() const { ++m_holds; }
    // False with the save routine's message when the held values could not be written.
    bool release(QString *reason = nullptr) const;

private:
    struct Held {
        QString section, key, value;
    };
    bool writeHeld(QString *reason) const;
    bool store(const QString &section, const QString &key, const QString &value, QString *reason) const;
    const Held *held(const QString &section, const QString &key) const;

    QString m_path;
    mutable int m_holds = 0;
    mutable std::vector<Held> m_held;
};
