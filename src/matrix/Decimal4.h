#pragma once
// A decimal with four places held as a 64-bit count of ten-thousandths: the matrix editor's
// rotation works in it so that its pictures come out the same on every machine. A real number
// taken in is rounded to the nearest ten-thousandth, a product of two decimals is rounded back to
// four places (halves to even), sums and products with whole numbers are exact. A value or product
// outside the 64-bit range throws std::overflow_error.
#include <compare>
#include <cstdint>

class Decimal4
{
public:
    static constexpr int64_t One = 10000;

    constexpr Decimal4() = default;
    static Decimal4 fromDouble(double value);
    static constexpr Decimal4 fromWhole(int64_t whole) { return fromRaw(whole * One); }
    static constexpr Decimal4 fromRaw(int64_t raw)
    {
        Decimal4 d;
        d.m_raw = raw;
        return d;
    }

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(One); }
    // The whole number at or below the value.
    int64_t floorWhole() const;
    // The nearest whole number, halves to even.
    int64_t roundWhole() const;

    friend constexpr Decimal4 operator+(Decimal4 a, Decimal4 b) { return fromRaw(a.m_raw + b.m_raw); }
    friend constexpr Decimal4 operator-(Decimal4 a, Decimal4 b) { return fromRaw(a.m_raw - b.m_raw); }
    friend constexpr Decimal4 operator*(Decimal4 a, int64_t whole) { return fromRaw(a.m_raw * whole); }
    friend constexpr Decimal4 operator*(int64_t whole, Decimal4 a) { return fromRaw(a.m_raw * whole); }
    friend Decimal4 operator*(Decimal4 a, Decimal4 b);
    friend constexpr bool operator==(Decimal4 a, Decimal4 b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Decimal4 a, Decimal4 b) { return a.m_raw <=> b.m_raw; }

private:
    int64_t m_raw = 0;
};
