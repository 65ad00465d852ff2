/*
 * Carries one channel's value ranges between slots or profiles through a fixed-width record.
 * Copying checks every value before storing any; pasting writes names and bounds back and can be
 * repeated, since the record is only read.
 */
#include "profiles/RangeClipboard.h"
#include "core/ClsFixture.h"
#include "platform/Cp1252.h"
#include "profiles/ProfileText.h"

namespace {

constexpr int Ranges = FixtureProfileRecord::Ranges;

// Slot 1 is never a channel's: channel k lives in slot k + 1.
bool isChannelSlot(int slot)
{
    // Channel 1 is slot 2, and the last usable slot, MaxChannels, belongs to channel MaxChannels -
    // 1.
    return slot >= 2 && slot <= ClsFixture::MaxChannels;
}

} // namespace

std::optional<ProfileFailure> RangeClipboard::copyFrom(const ClsFixture &profile, int slot)
{
    if (!isChannelSlot(slot))
        return ProfileFailure::subscript();
    // A separate pass before the first write: a 256 in the last range must refuse the copy while
    // the old clipboard is still whole, and the uint8_t casts below would turn it into 0.
    for (int r = 1; r <= Ranges; ++r) {
        const int from = profile.from(r, slot);
        const int to = profile.too(r, slot);
        if (from < 0 || from > 255 || to < 0 || to > 255)
            return ProfileFailure::overflow();
    }
    for (int r = 1; r <= Ranges; ++r) {
        m_channelClipboard.setRangeName(r, profile.properties(r, slot));
        m_channelClipboard.setRangeFrom(r, uint8_t(profile.from(r, slot)));
        m_channelClipboard.setRangeTo(r, uint8_t(profile.too(r, slot)));
    }
    return std::nullopt;
}

std::optional<ProfileFailure> RangeClipboard::pasteInto(ClsFixture &profile, int slot) const
{
    if (!isChannelSlot(slot))
        return ProfileFailure::subscript();
    for (int r = 1; r <= Ranges; ++r) {
        // A clipboard never filled holds zero bytes; they read as an empty name.
        QByteArray name = m_channelClipboard.rangeName(r);
        // Must come before the trim, which stops at a zero byte and would leave the padding in the
        // name.
        name.replace('\0', ' ');
        profile.setProperties(r, slot, ProfileText::trimTrailingBlanks(Cp1252::toUnicode(name)));
        profile.setFrom(r, slot, m_channelClipboard.rangeFrom(r));
        profile.setToo(r, slot, m_channelClipboard.rangeTo(r));
    }
    return std::nullopt;
}
