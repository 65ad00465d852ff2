#pragma once
// A DMX card on the I/O ports: three registers at its base (address low byte, address high byte,
// data byte at that address), the base one of 0x100, 0x120, 0x140 and 0x160. The card's memory is
// erased and loaded through the same registers (the main window's EraseAll and loadCardMemory).
// Nothing in the console calls these; they exist so that a card can be reached.
#include <QString>
#include <cstdint>

class PortIo;

class outdll
{
public:
    static constexpr uint16_t Bases[] = {0x100, 0x120, 0x140, 0x160};
    static constexpr uint8_t Probe = 0xAA;
    static constexpr int MaxLoadBytes = 32767;

    explicit outdll(PortIo &ports) : m_ports(ports) {}

    // The base that answers the probe (the last of them when several do), 0 when none does.
    uint16_t findCardBasePort();
    void writeCardMemory(uint16_t base, int address, uint8_t value);
    uint8_t readCardMemory(uint16_t base, int address);

    // The card found last (0: none).
    uint16_t cardBasePort = 0;
    // Zero into card addresses 1024 .. 4095; nothing without a card.
    void EraseAll();
    // Finds the card; with one, byte k of the file (at most 32767) goes to address k - 1 and is read
    // back, then addresses 1024 .. 1535 are cleared. False when the file cannot be read.
    bool loadCardMemory(const QString &fileName);

private:
    void selectAddress(uint16_t base, int address);
    void clear(int from, int to);

    PortIo &m_ports;
};
