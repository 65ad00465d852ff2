/*
 * Translates between the texts of the preferences boxes and the values behind them, from its
 * arguments and constants alone. The rate list and its lookup share one table, so an offered entry
 * is found again. Port texts run through leadingNumber and webPort before they are given back in
 * plain digits.
 */
#include "core/OptionsRules.h"
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// Intervals are whole milliseconds, so some rates are approximate: 37 ms is 27.03 Hz.
// rateTextForInterval rounds each interval here back to its own entry.
constexpr std::array<std::pair<const char *, int>, 6> Rates{
    {{"20 Hz", 50}, {"25 Hz", 40}, {"27 Hz", 37}, {"30 Hz", 33}, {"33 Hz", 30}, {"40 Hz", 25}}};
}

namespace OptionsRules {

QStringList rateEntries()
{
    QStringList entries;
    for (const auto &[text, interval] : Rates)
        entries << QLatin1String(text);
    return entries;
}

std::optional<int> intervalForRateEntry(const QString &entry)
{
    for (const auto &[text, interval] : Rates)
        if (entry == QLatin1String(text))
            return interval;
    return std::nullopt;
}

QString rateTextForInterval(int intervalMs)
{
    // Also keeps zero out of the division below.
    if (intervalMs <= 0)
        return {};
    return QString::number(std::nearbyint(1000.0 / intervalMs), 'f', 0) + QStringLiteral(" Hz");
}

QStringList hardwareTimingEntries()
{
    QStringList entries;
    // Runs from 10 to 9985 in steps of 25.
    for (int k = 0; k < 400; ++k)
        entries << QString::number(10 + 25 * k);
    return entries;
}

double leadingNumber(const QString &text)
{
    // No exponent is recognised here: "1e3" gives 1, and "8080abc" gives 8080.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

QString universeText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is not wholly a number is handed back unchanged.
    if (!ok || !std::isfinite(value))
        return text;
    // Rounded half away from zero in floating point: a number typed beyond the range of a 64-bit
    // whole number keeps its digits and its sign.
    const double whole = std::round(value);
    // Padding applies to the digits without the sign: "-5" becomes "-0005", and "2.5" becomes
    // "0003".
    const QString digits = QString::number(std::fabs(whole), 'f', 0).rightJustified(4, QLatin1Char('0'));
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

std::optional<int> webPort(const QString &text)
{
    // Rounded before the range test, with halves going to even by default: "0.5" becomes 0 and is
    // refused, as is text without a leading number.
    const double value = std::nearbyint(leadingNumber(text));
    if (value >= 1 && value <= 65535)
        return int(value);
    return std::nullopt;
}

std::optional<QString> storedPortText(const QString &text)
{
    if (const auto port = webPort(text))
        return QString::number(*port);
    return std::nullopt;
}

int32_t twipsFromPixels(double pixels, double twipsPerPixel)
{
    const double twips = std::nearbyint(pixels * twipsPerPixel);
    // Clamped while still a double, because converting an out-of-range value to int32_t is
    // undefined.
    return int32_t(std::clamp(twips, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

} // namespace OptionsRules
