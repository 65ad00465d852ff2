#include "platform/WindowPositionStore.h"

#include "platform/EngineLock.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

QSettingsWindowPositionStore::QSettingsWindowPositionStore(QString path) : m_path(std::move(path))
{
}

QString QSettingsWindowPositionStore::value(const QString &section, const QString &key) const
{
    // The file is read (and below written and synced) with the engine let go: a window's place is kept
    // each time it closes or another window takes over, and the light does not wait for the disk.
    const EngineLock::SlowWork disk;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(section);
    const QVariant stored = settings.value(key);
    // A hand-edited "1200,900,9600,7200" without quotes is read back as a list.
    if (stored.metaType().id() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

void QSettingsWindowPositionStore::setValue(const QString &section, const QString &key,
                                            const QString &value)
{
    const EngineLock::SlowWork disk;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(section);
    settings.setValue(key, value);
}
