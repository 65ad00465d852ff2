#pragma once
// The MIDI time-code decoder: quarter frames (status 0xF1) carry the time in eight pieces, 0 to 7,
// two nibbles each for frames, seconds, minutes and hours (the hours' high piece also carries the
// rate). Pieces must arrive in order; one out of order is dropped, the decoder waits for piece 0
// again and refreshes the rate text at the end of the next complete sequence.
//
// It runs on the MIDI input's own thread and is confined to it; what it reads is handed to the user
// interface as a value (Reading).
#include <QString>
#include <cstdint>

class MidiTimeCode
{
public:
    struct Reading {
        int hours = 0, minutes = 0, seconds = 0, frames = 0;
        // The rate text is to be published now (the first complete sequence after a break).
        bool rateRefreshed = false;
        int rateCode = 0;
    };

    // One quarter frame's data byte (piece in the high nibble, data in the low). Returns what is to
    // be shown, after every quarter frame, accepted or not.
    Reading decodeQuarterFrame(uint8_t data);

    // "01:02:03.04"
    static QString timeText(const Reading &reading);
    // "SMPTE 24", "SMPTE 25", "SMPTE 30(Drop-Frame)", "SMPTE 30(Non-Drop)"
    static QString rateText(int rateCode);

private:
    Reading m_time;
    int m_nibble = 0;
    int m_expected = 0;
    bool m_resync = false;
};
