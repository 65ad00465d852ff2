/*
 * Assembles a running time from single quarter frames: even pieces park their low nibble in
 * m_nibble, and the odd piece that follows completes the field.
 */
#include "live/MidiTimeCode.h"

MidiTimeCode::Reading MidiTimeCode::decodeQuarterFrame(uint8_t data)
{
    m_time.rateRefreshed = false;
    if (data & 0x80)
        return m_time;
    const int piece = data >> 4;
    const int n = data & 0x0F;
    // Even a piece 0 arriving here is dropped, so decoding resumes only at the next one.
    if (piece != m_expected) {
        m_expected = 0;
        m_resync = true;
        return m_time;
    }
    switch (piece) {
    case 1: m_time.frames = n * 16 + m_nibble; break;
    case 3: m_time.seconds = n * 16 + m_nibble; break;
    case 5: m_time.minutes = n * 16 + m_nibble; break;
    case 7:
        // Bit 0 belongs to the hours, bits 1 and 2 to the rate: data 0x73 after nibble 7 gives
        // hour 23 and rate 1.
        m_time.hours = (n & 1) * 16 + m_nibble;
        m_time.rateCode = (n & 6) / 2;
        m_time.rateRefreshed = m_resync;
        m_resync = false;
        break;
    default: m_nibble = n; break;
    }
    m_expected = (piece + 1) % 8;
    return m_time;
}

QString MidiTimeCode::timeText(const Reading &r)
{
    return QString::asprintf("%02d:%02d:%02d.%02d", r.hours, r.minutes, r.seconds, r.frames);
}

QString MidiTimeCode::rateText(int rateCode)
{
    switch (rateCode) {
    case 0: return QStringLiteral("SMPTE 24");
    case 1: return QStringLiteral("SMPTE 25");
    case 2: return QStringLiteral("SMPTE 30(Drop-Frame)");
    default: return QStringLiteral("SMPTE 30(Non-Drop)");
    }
}
