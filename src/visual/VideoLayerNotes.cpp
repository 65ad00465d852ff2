/*
 * Converts between the colon-joined notes text and its nine fields, whose places follow the Field
 * enum in both directions.
 */
#include "visual/VideoLayerNotes.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include <QStringList>

namespace VideoLayerNotes {

std::optional<std::array<double, FieldCount>> read(const QString &notes)
{
    if (notes.isEmpty())
        return std::nullopt;
    const QStringList pieces = notes.split(QLatin1Char(':'));
    // The count is tested first so that pieces[Top] exists; pieces beyond the ninth are ignored.
    if (pieces.size() < FieldCount || pieces[Top].isEmpty())
        return std::nullopt;
    std::array<double, FieldCount> fields{};
    for (int i = 0; i < FieldCount; ++i) {
        const double value = NumberText::leadingNumber(pieces[i]);
        // 2.5 becomes 2 and 3.5 becomes 4, while a rate of 1.5 stays; nothing is clamped here.
        fields[size_t(i)] = i == Rate ? value : roundHalfEven(value);
    }
    return fields;
}

QString join(const std::array<QString, FieldCount> &values)
{
    QString text;
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += values[size_t(i)];
    }
    return text;
}

} // namespace VideoLayerNotes
