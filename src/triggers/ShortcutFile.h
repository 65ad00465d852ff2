#pragma once
// One of the show's trigger files (keyboardShortcuts.ini or MIDIShortcuts.ini), read and written
// entry by entry: every key and every message reads the file again, so a binding works as soon as
// it is saved. Sections and keys compare without regard to case. A write or removal that fails is
// logged, and its reason (the save routine's message) kept in the failure the file was given.
#include <QString>

class ShortcutFile
{
public:
    // An empty path is no file: reads give their default, writes and removals do nothing.
    // failure: where the first failed write's reason goes (left as it is when it holds one already).
    explicit ShortcutFile(QString path, QString *failure = nullptr) : m_path(std::move(path)), m_failure(failure) {}
    const QString &path() const { return m_path; }

    QString read(const QString &section, const QString &key, const QString &def = {}) const;
    bool write(const QString &section, const QString &key, const QString &value) const;
    // Removes one entry; a section left empty goes with it. A missing entry is nothing to do.
    bool remove(const QString &section, const QString &key) const;
    // Whether any page entry of the section (a key that is no flag: not "PageName", "Channel",
    // "Trigger…" or "Proportional…") holds the value (any value when empty): a flag of a button
    // stays while a page uses it.
    bool anyPageNames(const QString &section, const QString &value = {}) const;
    // Removes the flag "<prefix><name>" of a binding unless another page still binds that name.
    void removeUnusedFlag(const QString &section, const QString &prefix, const QString &name) const;

private:
    bool failed(const QString &reason) const;

    QString m_path;
    QString *m_failure;
};
