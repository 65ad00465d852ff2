#include "automation/ScheduleLengths.h"
#include "core/Rounding.h"
#include "engine/SequenceFile.h"
#include <cmath>

QString ScheduleLengths::sequenceLengthText(float seconds)
{
    QString number = QString::number(double(seconds), 'f', 2);
    // "#" places show a digit only where the number has one: the fraction's trailing zeros and a
    // whole part of 0 go, the point stays.
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    const qsizetype sign = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (number.mid(sign, 2) == QLatin1String("0."))
        number.remove(sign, 1);
    return QLatin1Char(' ') + number + QLatin1Char(' ') + QStringLiteral(" secs");
}

QString ScheduleLengths::mediaLengthText(double seconds)
{
    const auto minutes = static_cast<long long>(roundHalfEven(seconds)) / 60;
    // The seconds left are rounded again: 59.6 s is one minute and (rounded) no seconds.
    const auto rest = static_cast<long long>(roundHalfEven(seconds - 60.0 * double(minutes)));
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(std::max(rest, 0LL), 2, 10, QLatin1Char('0'));
}

std::optional<float> ScheduleLengths::sequenceSeconds(const QString &path)
{
    SequenceFile file;
    QString error;
    bool empty = false;
    if (!SequenceFile::read(path, file, &error, &empty) || empty || file.blocks.empty())
        return std::nullopt;
    float sum = 0;
    for (const float stepTime : file.blocks.front().extraValues)
        sum += stepTime;
    if (!std::isfinite(sum))
        return std::nullopt;
    return sum;
}
