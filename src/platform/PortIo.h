#pragma once
// Byte reads and writes on the computer's I/O ports, for a DMX card on the ISA bus. Linux grants
// port access only to root on x86 (ioperm), so the console's own backend is NullPortIo: it writes
// nowhere and reads 0, which no card ever answers. Tests hand in a card of their own.
#include <cstdint>

class PortIo
{
public:
    virtual ~PortIo() = default;
    virtual void writePort(uint16_t port, uint8_t value) = 0;
    virtual uint8_t readPort(uint16_t port) = 0;
};

class NullPortIo : public PortIo
{
public:
    void writePort(uint16_t, uint8_t) override {}
    uint8_t readPort(uint16_t) override { return 0; }
};
