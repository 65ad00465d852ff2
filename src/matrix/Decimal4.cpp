/*
 * Rounds real numbers into ten-thousandths and brings them back to whole numbers; products and
 * roundWhole() share one half-even division, done in 128 bits so that a product is checked only
 * after scaling down.
 */
#include "matrix/Decimal4.h"
#include "core/Rounding.h"
#include <cmath>
#include <stdexcept>

namespace
{
// n / d rounded to the nearest whole number, halves to even (d > 0).
int64_t divideHalfEven(__int128 n, int64_t d)
{
    __int128 q = n / d, r = n % d;
    if (r < 0)
        r = -r;
    // The sign comes from n because q can be 0: -6000 / 10000 must become -1.
    const bool negative = n < 0;
    // A half moves only an odd quotient: 25000 / 10000 stays 2, 35000 / 10000 becomes 4.
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        q += negative ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("Overflow");
    return int64_t(q);
}
} // namespace

Decimal4 Decimal4::fromDouble(double value)
{
    const double scaled = roundHalfEven(value * double(One));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw std::overflow_error("Overflow");
    return fromRaw(int64_t(scaled));
}

int64_t Decimal4::floorWhole() const
{
    const int64_t q = m_raw / One;
    // Division truncates towards zero, so -5000 has quotient 0 and needs the step down to -1.
    return m_raw % One < 0 ? q - 1 : q;
}

int64_t Decimal4::roundWhole() const
{
    return divideHalfEven(m_raw, One);
}

Decimal4 operator*(Decimal4 a, Decimal4 b)
{
    return Decimal4::fromRaw(divideHalfEven(__int128(a.m_raw) * b.m_raw, Decimal4::One));
}
