#pragma once
// Per-user window positions, addressed by application name, section and key (the window's name).
// The real store is QSettings (native format); tests use the in-memory one.
#include <QMap>
#include <QString>

class WindowPositionStore
{
public:
    virtual ~WindowPositionStore() = default;
    virtual QString value(const QString &section, const QString &key) const = 0;
    virtual void setValue(const QString &section, const QString &key, const QString &value) = 0;
};

class QSettingsWindowPositionStore : public WindowPositionStore
{
public:
    explicit QSettingsWindowPositionStore(QString application = QStringLiteral("Calvero"));
    QString value(const QString &section, const QString &key) const override;
    void setValue(const QString &section, const QString &key, const QString &value) override;

private:
    QString m_application;
};

class MemoryWindowPositionStore : public WindowPositionStore
{
public:
    QString value(const QString &section, const QString &key) const override
    {
        return m_values.value(section + QLatin1Char('/') + key);
    }
    void setValue(const QString &section, const QString &key, const QString &value) override
    {
        m_values.insert(section + QLatin1Char('/') + key, value);
    }

private:
    QMap<QString, QString> m_values;
};
