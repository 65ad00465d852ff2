#pragma once
// The editor's range clipboard: all 50 value ranges of one channel, kept in the range fields of a
// profile record (names of 30 characters, values of one byte). Empty when the editor loads.
#include "profiles/FixtureProfileRecord.h"
#include "profiles/ProfileFailure.h"
#include <optional>

class ClsFixture;

class RangeClipboard
{
public:
    // The ranges of slot of profile into the clipboard. Refused (clipboard unchanged) when slot is
    // no channel slot or a range value does not fit a byte.
    std::optional<ProfileFailure> copyFrom(const ClsFixture &profile, int slot);
    // All 50 ranges of slot overwritten from the clipboard; the function name stays.
    std::optional<ProfileFailure> pasteInto(ClsFixture &profile, int slot) const;
    void clear() { m_channelClipboard = FixtureProfileRecord(); }

    const FixtureProfileRecord &record() const { return m_channelClipboard; }

private:
    FixtureProfileRecord m_channelClipboard;
};
