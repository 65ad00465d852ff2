#pragma once
// Where an interface's universe text is kept when its EEPROM cannot be read or written (no access
// rights to the chip's EEPROM, or a chip whose layout we do not know): ruz.ini, section
// "USB DMX Universes", one key per serial number, the same text the user area would hold ("0002").
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <optional>

class DongleUniverseStore
{
public:
    static constexpr int AreaSize = 16;

    explicit DongleUniverseStore(QString ruzIniPath);

    // The 16 bytes of the area for this serial; an erased area (0xFF) when none was kept.
    // Nothing when the serial is empty (the interface cannot be told apart).
    std::optional<QByteArray> read(const QString &serial) const;
    // Writes text over the start of the area, the rest keeping what it held.
    // A failed save leaves ruz.ini as it was and gives the system's reason.
    bool write(const QString &serial, const QByteArray &text, QString *error = nullptr,
               const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls()) const;

private:
    QString m_path;
};
