/*
 * Stores a run of bytes for each interface serial in one ini section, passing them through Cp1252
 * text. Reading gives exactly AreaSize bytes, while writing replaces only the beginning of what is
 * stored.
 */
#include "engine/DongleUniverseStore.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"

namespace {
const QString Section = QStringLiteral("USB DMX Universes");
}

DongleUniverseStore::DongleUniverseStore(QString ruzIniPath) : m_path(std::move(ruzIniPath)) {}

std::optional<QByteArray> DongleUniverseStore::read(const QString &serial) const
{
    if (serial.isEmpty() || m_path.isEmpty())
        return std::nullopt;
    QByteArray area = Cp1252::fromUnicode(IniFile::read(m_path, Section, serial)).left(AreaSize);
    // A short value is filled up with 0xFF; an empty one gives 0xFF throughout.
    area.append(QByteArray(AreaSize - area.size(), char(0xFF)));
    return area;
}

bool DongleUniverseStore::write(const QString &serial, const QByteArray &text, QString *error,
                                const SafeFileWriter::Calls &calls) const
{
    if (serial.isEmpty() || m_path.isEmpty() || text.size() > AreaSize)
        return false;
    QByteArray area = Cp1252::fromUnicode(IniFile::read(m_path, Section, serial));
    // Bytes beyond the new text survive: "AB" written over "WXYZ" leaves "ABYZ".
    area = text + area.mid(text.size());
    return IniFile::write(m_path, Section, serial, Cp1252::toUnicode(area), error, calls);
}
