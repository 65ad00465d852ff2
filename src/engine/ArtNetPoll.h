#pragma once
// Art-Net discovery: recognising an ArtPoll and laying out the console's ArtPollReply, as the
// Art-Net 4 protocol lays them out. A reply describes up to four output ports (one per universe the
// console sends, all of one Net and Sub-Net); a show of more universes answers with one reply per
// group of four, told apart by their BindIndex (1, 2, …). Everything works in caller buffers.
#include <cstdint>

class ArtNetPoll
{
public:
    static constexpr int ReplyBytes = 239;
    static constexpr int PortsPerReply = 4;
    static constexpr uint16_t OpPoll = 0x2000;
    static constexpr uint16_t OpPollReply = 0x2100;
    static constexpr uint16_t MinimumProtocol = 14;
    static constexpr uint16_t OemUnknown = 0x00FF; // no registered OEM code is claimed
    static constexpr uint16_t EstaNone = 0x0000;   // nor an ESTA manufacturer code
    static constexpr uint8_t StyleController = 0x01;

    struct Node {
        uint32_t address = 0;          // ours, host byte order
        uint16_t firstPortAddress = 0; // of the first universe
        int universes = 1;
        int pollsAnswered = 0;         // the node report's counter
    };

    // An ArtPoll of protocol 14 or later, long enough to hold its fields.
    static bool isArtPoll(const char *data, int size);
    // How many replies node answers a poll with.
    static int replyCount(const Node &node);
    // The reply with the given BindIndex (1 ..) into p (ReplyBytes long).
    static void fillReply(char *p, const Node &node, int bindIndex);
};
