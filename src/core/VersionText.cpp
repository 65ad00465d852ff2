/*
 * Turns the dotted version into text with a single point.
 */
#include "core/VersionText.h"
#include <QStringList>

namespace VersionText {

QString runTogether()
{
    const QStringList parts = QString::fromLatin1(CALVERO_VERSION).split(QLatin1Char('.'));
    QString text = QString::number(parts.value(0).toInt()) + QLatin1Char('.');
    // toInt drops leading zeros and makes 0 of a non-numeric part.
    for (int i = 1; i < parts.size(); ++i)
        text += QString::number(parts[i].toInt());
    return text;
}

} // namespace VersionText
