/*
 * Turns the texts of an ini file into typed start-up values. Each number or flag is fetched as
 * text together with its default, converted, and handed back only when the conversion yields a
 * value; otherwise an exception carrying section, key and text leaves read() at that entry.
 */
#include "core/StartupSettings.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "platform/IniFile.h"
#include <limits>
#include <optional>

namespace
{

// The default passes through the same conversion as a stored text, so it too must be a whole
// number that fits T, or a missing key throws.
template <class T> T readNumber(const IniFile &ini, const QString &section, const QString &key, const QString &def)
{
    const QString stored = ini.value(section, key, def);
    const auto value = NumberText::wholeNumberRounded<T>(stored);
    if (!value)
        throw SettingsValueError(section, key, stored, QStringLiteral("a whole number"));
    return *value;
}

} // namespace

// The four texts go into one arg() call, so a stored text that itself contains "%2" is shown
// literally and not replaced. The base class is built first, which lets m_description be taken
// from what().
SettingsValueError::SettingsValueError(const QString &section, const QString &key, const QString &stored,
                                       const QString &wanted)
    : std::runtime_error(QStringLiteral("[%1] \"%2\" holds \"%3\", which is not %4.")
                             .arg(section, key, stored, wanted)
                             .toStdString()),
      m_section(section),
      m_key(key),
      m_description(QString::fromStdString(what()))
{
}

StartupSettings::StartupSettings(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("StartupSettings"));
}

// Fields are assigned one after the other, so an exception keeps those already read: a bad "Width"
// leaves the strobe flags and picture updated and both button sizes as they were.
void StartupSettings::read(const IniFile &ini)
{
    const QString strobe = QStringLiteral("Strobe");
    strobeUseMinimum = readFlag(ini, strobe, QStringLiteral("Use Min"), QStringLiteral("False"));
    strobeChaseIntensity = readFlag(ini, strobe, QStringLiteral("Chase Intensity"), QStringLiteral("True"));
    strobeChaseRate = readFlag(ini, strobe, QStringLiteral("Chase Rate"), QStringLiteral("False"));
    fixtureWindowPicture = ini.value(QStringLiteral("Fixture Window"), QStringLiteral("Filename"), QStringLiteral("adc.ico"));
    const QString buttons = QStringLiteral("Buttons");
    buttonWidth = readLong(ini, buttons, QStringLiteral("Width"), QStringLiteral("1800"));
    buttonHeight = readLong(ini, buttons, QStringLiteral("Heigth"), QStringLiteral("465"));
}

bool StartupSettings::readFlag(const IniFile &ini, const QString &section, const QString &key, const QString &def)
{
    const QString stored = ini.value(section, key, def);
    const std::optional<bool> flag = MainState::flagValue(stored);
    // Tests whether there is a value at all, not which one: "False" gives a filled optional and is
    // returned below.
    if (!flag)
        throw SettingsValueError(section, key, stored, QStringLiteral("True or False"));
    return *flag;
}

// The 16-bit range applies here: "40000" exceeds 32767 and throws, while readLong accepts it.
int16_t StartupSettings::readInteger(const IniFile &ini, const QString &section, const QString &key,
                                     const QString &def)
{
    return readNumber<int16_t>(ini, section, key, def);
}

int32_t StartupSettings::readLong(const IniFile &ini, const QString &section, const QString &key, const QString &def)
{
    return readNumber<int32_t>(ini, section, key, def);
}
