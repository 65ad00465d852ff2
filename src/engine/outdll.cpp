/*
 * Looks for a card at the candidate bases and reaches its memory one byte at a time, selecting the
 * address before each data access. loadCardMemory stores the base it finds in cardBasePort, and
 * clear does nothing while that value lies below the lowest base.
 */
#include "engine/outdll.h"
#include "platform/PortIo.h"
#include <QFile>

namespace
{
constexpr uint16_t FirstCardBase = 256;
} // namespace

uint16_t outdll::findCardBasePort()
{
    // Each candidate gets the probe at address 0 before the first is read back, so the byte there
    // is overwritten.
    for (const uint16_t base : Bases) {
        m_ports.writePort(base, 0);
        m_ports.writePort(uint16_t(base + 1), 0);
        m_ports.writePort(uint16_t(base + 2), Probe);
    }
    uint16_t found = 0;
    for (const uint16_t base : Bases) {
        m_ports.writePort(base, 0);
        m_ports.writePort(uint16_t(base + 1), 0);
        if (m_ports.readPort(uint16_t(base + 2)) == Probe)
            found = base;
    }
    return found;
}

void outdll::selectAddress(uint16_t base, int address)
{
    m_ports.writePort(base, 0);
    m_ports.writePort(uint16_t(base + 1), 0);
    // Address 1024 goes out as low byte 0, high byte 4.
    m_ports.writePort(base, uint8_t(address & 0xFF));
    m_ports.writePort(uint16_t(base + 1), uint8_t((address >> 8) & 0xFF));
}

void outdll::writeCardMemory(uint16_t base, int address, uint8_t value)
{
    selectAddress(base, address);
    m_ports.writePort(uint16_t(base + 2), value);
}

uint8_t outdll::readCardMemory(uint16_t base, int address)
{
    selectAddress(base, address);
    return m_ports.readPort(uint16_t(base + 2));
}

void outdll::clear(int from, int to)
{
    if (cardBasePort < FirstCardBase)
        return;
    // Both ends are included: 1024 to 1535 is 512 bytes.
    for (int address = from; address <= to; ++address)
        writeCardMemory(cardBasePort, address, 0);
}

void outdll::EraseAll()
{
    clear(1024, 4095);
}

bool outdll::loadCardMemory(const QString &fileName)
{
    cardBasePort = findCardBasePort();
    // No card counts as success, and the file is not opened.
    if (cardBasePort < FirstCardBase)
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(MaxLoadBytes);
    for (int k = 0; k < bytes.size(); ++k) {
        writeCardMemory(cardBasePort, k, uint8_t(bytes[k]));
        readCardMemory(cardBasePort, k);
    }
    clear(1024, 1535);
    return true;
}
