#pragma once
// The settings start-up takes from ruz.ini for the windows of later subsystems: the strobe options,
// the fixture window's picture and the size of the sequence buttons. A child of the Console, so the
// strobe window and the button pages find them with console.find<StartupSettings>().
//
// ruz.ini is edited by hand now and then. A value that is not of its type is never guessed at: it
// raises SettingsValueError naming the section and key, and start-up reports it.
#include <QObject>
#include <QString>
#include <cstdint>
#include <stdexcept>

class Console;
class IniFile;

class SettingsValueError : public std::runtime_error
{
public:
    SettingsValueError(const QString &section, const QString &key, const QString &stored, const QString &wanted);
    const QString &section() const { return m_section; }
    const QString &key() const { return m_key; }
    // [Section] "Key" holds "text", which is not a number.
    const QString &description() const { return m_description; }

private:
    QString m_section, m_key, m_description;
};

class StartupSettings : public QObject
{
    Q_OBJECT
public:
    explicit StartupSettings(QObject *parent = nullptr);
    // The console's one set, made with the console.
    static StartupSettings &of(Console &console);

    bool strobeUseMinimum = false;
    bool strobeChaseIntensity = true;
    bool strobeChaseRate = false;
    QString fixtureWindowPicture = QStringLiteral("adc.ico"); // in the Images folder; empty for none
    int32_t buttonWidth = 1800;                               // twips
    int32_t buttonHeight = 465;

    // [Strobe], [Fixture Window] "Filename" and [Buttons] (the key really is spelled "Heigth").
    void read(const IniFile &ini);

    // The conversions of the stored texts. A flag is "True" or "False" in any case, or a number (0 is
    // false); whole numbers may carry blanks and a fraction, which rounds half to even, as the
    // console always read them. Anything else, or a number out of range, throws.
    static bool readFlag(const IniFile &ini, const QString &section, const QString &key, const QString &def);
    static int16_t readInteger(const IniFile &ini, const QString &section, const QString &key, const QString &def);
    static int32_t readLong(const IniFile &ini, const QString &section, const QString &key, const QString &def);
};
