/*
 * Pads a command to exactly three fields, each followed by a comma, so "8" with notes "n" gives
 * "8,,,n".
 */
#include "attributes/MediaStepNotes.h"
#include <QStringList>

namespace MediaStepNotes {

QString rewrite(const QString &command, const QString &notes)
{
    const QStringList fields = command.split(QLatin1Char(','));
    QString out;
    for (int i = 0; i < 3; ++i) {
        out += i < fields.size() ? fields[i] : QString();
        out += QLatin1Char(',');
    }
    return out + notes;
}

} // namespace MediaStepNotes
