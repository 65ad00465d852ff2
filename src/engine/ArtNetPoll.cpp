/*
 * Recognises an incoming ArtPoll and writes the ArtPollReply packets that answer it into buffers
 * the caller owns. No state is kept here: a reply depends only on the Node and BindIndex passed
 * in. A caller takes the number of replies from replyCount, then calls fillReply with BindIndex 1
 * up to that number. Both count through sentUniverses, so the replies and the ports in them agree.
 */
#include "engine/ArtNetPoll.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int PollBytes = 14; // ID, OpCode, ProtVer, Flags, DiagPriority
constexpr uint16_t MaxPortAddress = 0x7FFF;
constexpr uint16_t ArtNetPort = 6454;

void put16Low(char *p, uint16_t v) // low byte first
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

void put16High(char *p, uint16_t v) // high byte first
{
    p[0] = char(v >> 8);
    p[1] = char(v & 0xFF);
}

void putAddress(char *p, uint32_t address)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((address >> (24 - 8 * i)) & 0xFF);
}

void putText(char *p, int size, const char *text)
{
    std::memset(p, 0, size_t(size));
    std::memcpy(p, text, strnlen(text, size_t(size - 1))); // always ends in a zero
}

// Universes whose port-address would pass 0x7FFF are left out: from firstPortAddress 0x7FFE, 5
// universes come down to 2. A negative count becomes 0.
int sentUniverses(const ArtNetPoll::Node &node)
{
    return std::clamp(std::min(node.universes, MaxPortAddress + 1 - int(node.firstPortAddress)), 0, MaxPortAddress + 1);
}
} // namespace

bool ArtNetPoll::isArtPoll(const char *data, int size)
{
    // The size is tested first, so that every byte read below exists. Comparing 8 bytes takes in
    // the ID's terminating zero.
    if (size < PollBytes || std::memcmp(data, "Art-Net", 8) != 0)
        return false;
    const uint16_t op = uint16_t(uint8_t(data[8]) | (uint8_t(data[9]) << 8));
    const uint16_t protocol = uint16_t((uint8_t(data[10]) << 8) | uint8_t(data[11]));
    return op == OpPoll && protocol >= MinimumProtocol;
}

int ArtNetPoll::replyCount(const Node &node)
{
    // Rounds up: 9 universes give (9 + 3) / 4 = 3 replies. With no universe one reply still goes
    // out, with zero ports.
    return std::max(1, (sentUniverses(node) + PortsPerReply - 1) / PortsPerReply);
}

void ArtNetPoll::fillReply(char *p, const Node &node, int bindIndex)
{
    // Bytes not set below, such as the slots of ports past the count, are zero whatever the buffer
    // held before.
    std::memset(p, 0, ReplyBytes);
    // With 9 universes, BindIndex 3 gives first 8 and a single port.
    const int first = (bindIndex - 1) * PortsPerReply;
    const int ports = std::clamp(sentUniverses(node) - first, 0, PortsPerReply);
    const uint16_t base = uint16_t(node.firstPortAddress + first);
    std::memcpy(p, "Art-Net", 8);
    put16Low(p + 8, OpPollReply);
    putAddress(p + 10, node.address);
    put16Low(p + 14, ArtNetPort);
    put16High(p + 16, 0);                         // VersInfo: firmware 0
    // A base of 0x123 splits into Net 1, Sub-Net 2 and, for the first port's SwOut, 3.
    p[18] = char((base >> 8) & 0x7F);             // NetSwitch
    p[19] = char((base >> 4) & 0x0F);             // SubSwitch
    put16High(p + 20, OemUnknown);                // Oem
    p[22] = 0;                                    // Ubea version
    p[23] = char(0xD0);                           // Status1: indicators normal, addresses set by the front panel
    put16Low(p + 24, EstaNone);                   // EstaMan
    putText(p + 26, 18, "Calvero");               // ShortName
    putText(p + 44, 64, "Calvero lighting console " CALVERO_VERSION); // LongName
    char report[64];
    std::snprintf(report, sizeof report, "#0001 [%04d] Sending %d universes", node.pollsAnswered % 10000,
                  sentUniverses(node));
    putText(p + 108, 64, report);                 // NodeReport
    put16High(p + 172, uint16_t(ports));          // NumPorts
    for (int i = 0; i < ports; ++i) {
        p[174 + i] = char(0x80);                  // PortTypes: output from Art-Net, DMX512
        p[182 + i] = char(0x80);                  // GoodOutputA: data being output
        p[190 + i] = char((base + i) & 0x0F);     // SwOut
    }
    p[200] = char(StyleController);               // Style
    putAddress(p + 207, node.address);            // BindIp
    p[211] = char(bindIndex);                     // BindIndex
    p[212] = char(0x08);                          // Status2: 15-bit port-addresses
}
