/*
 * Clamps by the leading number but hands back text, so "12.5" stays "12.5" and "300" becomes
 * "255".
 */
#include "palette/DirectWheelValue.h"
#include "core/NumberText.h"

namespace DirectWheelValue {

QString committedText(const QString &typed)
{
    const double x = NumberText::leadingNumber(typed);
    if (x < 0)
        return QStringLiteral("0");
    if (x > 255)
        return QStringLiteral("255");
    return typed;
}

} // namespace DirectWheelValue
