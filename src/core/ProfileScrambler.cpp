#include "core/ProfileScrambler.h"

#include "platform/Cp1252.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace miscGlobalFunctions {

namespace {

// NEVER CHANGE the key or the step: every "Version2" profile ever written was scrambled with
// them, and a profile can only be read back with the very same pair.
constexpr std::string_view ProfileKey =
    "/KI~^~OMwI`bD)_fUdsZ;/ukP<}O-Q~,3le&}l/#LX?u@Ke^kA%e8>~BQyUGbB^O"
    "JlAJ`:/:r4YJ5]`~WWWopX7>;nD(WXE%hHC$I0D3VhXlCwq[A[%r|k6D&,2qE7!s";
constexpr unsigned ProfileKeyStep = 73;

static_assert(ProfileKey.size() == 128, "the profile key is 128 characters");
static_assert(ProfileKeyStep >= 1 && ProfileKeyStep <= 255);

consteval bool keyIsPrintable()
{
    for (char c : ProfileKey)
        if (c < 33 || c > 126)
            return false;
    return true;
}
static_assert(keyIsPrintable(), "the profile key holds printable characters without blanks");

constexpr char Blank = ' ';

} // namespace

QByteArray scrambleProfileBytes(const QByteArray &text, const QString &version)
{
    if (version != QLatin1String("Version2"))
        return text;
    // The table starts from the key on every call, so a second pass meets the same values.
    std::array<uint16_t, ProfileKey.size()> table{};
    for (size_t i = 0; i < ProfileKey.size(); ++i)
        table[i] = uint8_t(ProfileKey[i]);

    QByteArray result = text;
    size_t j = 0;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const uint8_t c = uint8_t(result[i]);
        const uint16_t d = table[j];
        const uint8_t r = uint8_t(c ^ d);
        // Blanks stay blanks and nothing becomes one, which is what makes the routine its own inverse.
        if (r != uint8_t(Blank) && c != uint8_t(Blank))
            result[i] = char(r);
        table[j] = uint16_t((d + ProfileKeyStep) & 0xFF);
        j = (j + 1) % table.size();
    }
    return result;
}

QString scrambleProfileText(const QString &text, const QString &version)
{
    if (version != QLatin1String("Version2"))
        return text;
    return Cp1252::toUnicode(scrambleProfileBytes(Cp1252::fromUnicode(text), version));
}

} // namespace miscGlobalFunctions
