#pragma once
// Window positions, addressed by section and key (the window's name). The real store is an INI file
// in the data root (FileName), so that everything the console keeps stays in one folder and two data
// roots never share their windows' places; tests use the in-memory one.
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
    static constexpr const char *FileName = "Window Positions.ini";
    // path: the INI file (DataRoot's filePath(FileName) for the program).
    explicit QSettingsWindowPositionStore(QString path);
    QString value(const QString &section, const QString &key) const override;
    void setValue(const QString &section, const QString &key, const QString &value) override;

private:
    QString m_path;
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
