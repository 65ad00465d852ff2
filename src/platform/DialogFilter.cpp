/*
 * Splits a filter at "|" into description and pattern pairs and rewrites each as one Qt entry.
 */
#include "platform/DialogFilter.h"
#include <QStringList>

namespace
{
QString bothCases(const QString &patterns)
{
    QStringList out;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (!p.contains(QLatin1Char('*')) && !p.contains(QLatin1Char('.')))
            p = QStringLiteral("*.") + p; // a bare extension
        // Repeats are dropped: "ASQ" gives "*.ASQ *.asq", while "*.Asq" gives three forms.
        for (const QString &v : {p, p.toLower(), p.toUpper()})
            if (!out.contains(v))
                out << v;
    }
    return out.join(QLatin1Char(' '));
}
} // namespace

QString DialogFilter::toQt(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2) {
        const QString patterns = bothCases(filter);
        return patterns + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    QStringList entries;
    // A last description without patterns is left out: "A|*.a|B" yields only "A (*.a *.A)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i].trimmed() + QStringLiteral(" (") + bothCases(parts[i + 1]) + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}
