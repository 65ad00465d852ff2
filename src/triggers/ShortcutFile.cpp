/*
 * Works on single entries of the INI file at the stored path and keeps no contents between calls.
 * A write or removal that fails passes its reason to failed(), which records just the first one
 * and returns false, so callers can return its result directly. Clearing a flag builds on the
 * other methods: the section is scanned for a page entry with that name, and the flag is removed
 * when none is found.
 */
#include "triggers/ShortcutFile.h"
#include "core/miscGlobalFunctions.h"
#include "platform/IniFile.h"
#include <QDebug>

QString ShortcutFile::read(const QString &section, const QString &key, const QString &def) const
{
    if (m_path.isEmpty())
        return def;
    return miscGlobalFunctions::readIniValue(m_path, section, key, def);
}

bool ShortcutFile::failed(const QString &reason) const
{
    if (m_failure && m_failure->isEmpty())
        *m_failure = reason;
    return false;
}

bool ShortcutFile::write(const QString &section, const QString &key, const QString &value) const
{
    if (m_path.isEmpty())
        return true;
    QString reason;
    return miscGlobalFunctions::writeIniValue(m_path, section, key, value, &reason) || failed(reason);
}

bool ShortcutFile::remove(const QString &section, const QString &key) const
{
    if (m_path.isEmpty())
        return true;
    IniFile ini(m_path);
    QString error;
    if (!ini.load(&error)) {
        qWarning().noquote() << "cannot remove" << section << key << "from" << m_path << ":" << error;
        return failed(error);
    }
    // Returning before the save leaves the file untouched when the entry is not there.
    if (!ini.contains(section, key))
        return true;
    ini.removeKey(section, key);
    if (ini.keys(section).isEmpty())
        ini.removeSection(section);
    if (ini.save(&error))
        return true;
    qWarning().noquote() << "cannot remove" << section << key << "from" << m_path << ":" << error;
    return failed(error);
}

bool ShortcutFile::anyPageNames(const QString &section, const QString &value) const
{
    IniFile ini(m_path);
    if (!ini.load())
        return true; // unreadable: keep what is there
    for (const QString &key : ini.keys(section)) {
        const bool flag = key.compare(QLatin1String("PageName"), Qt::CaseInsensitive) == 0
                          || key.compare(QLatin1String("Channel"), Qt::CaseInsensitive) == 0
                          || key.startsWith(QLatin1String("Trigger"), Qt::CaseInsensitive)
                          || key.startsWith(QLatin1String("Proportional"), Qt::CaseInsensitive);
        // With entries "1=Foo" and "TriggerFoo=1", asking for Foo finds the first, while the
        // second is passed over by its key. Values compare case-sensitively, unlike keys.
        if (!flag && (value.isEmpty() || ini.value(section, key) == value))
            return true;
    }
    return false;
}

// The caller must remove its own page entry first, or that entry counts as a use and the flag
// stays.
void ShortcutFile::removeUnusedFlag(const QString &section, const QString &prefix, const QString &name) const
{
    if (!anyPageNames(section, name))
        remove(section, prefix + name);
}
