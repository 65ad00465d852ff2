/*
 * Builds a quoted literal in one pass over the text, escaping only the quote in use, so the other
 * kind of quote passes unchanged.
 */
#include "triggers/WebJson.h"

namespace {
QString escapedControl(char16_t c)
{
    switch (c) {
    case u'\n': return QStringLiteral("\\n");
    case u'\r': return QStringLiteral("\\r");
    case u'\t': return QStringLiteral("\\t");
    default: return QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
    }
}
} // namespace

QString WebJson::quoted(const QString &text, QChar quote)
{
    QString out;
    out.reserve(text.size() + 2);
    out += quote;
    for (const QChar ch : text) {
        // Surrogate halves match no test below and are copied as they stand.
        const char16_t c = ch.unicode();
        if (ch == quote || c == u'\\')
            out += QLatin1Char('\\') + ch;
        // U+2028 and U+2029 end a line in older JavaScript parsers.
        else if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029)
            out += escapedControl(c);
        else
            out += ch;
    }
    out += quote;
    return out;
}
