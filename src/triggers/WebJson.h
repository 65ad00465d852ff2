#pragma once
// Text values of the web remote's page document. Member names stay unquoted (the remote's pages read
// the document as JavaScript), but every text is escaped so that a caption holding a quote, a
// backslash or a line break still gives a document a JavaScript or JSON parser reads.
#include <QString>

namespace WebJson {
// The text between the given quotes, with the quote, the backslash and control characters escaped.
QString quoted(const QString &text, QChar quote = QLatin1Char('"'));
inline QString boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
} // namespace WebJson
