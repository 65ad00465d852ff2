#pragma once
// The leading number of a text, read the way the console's stored texts were always read: blanks
// skipped, an optional sign, digits with a point as decimal sign and an optional exponent; whatever
// follows is ignored and a text without a number gives 0 ("2.5 s" -> 2.5, "2,5" -> 2, "abc" -> 0).
#include <QString>

inline double vbVal(const QString &text)
{
    QString digits;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        digits += text[i++];
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    if (i + 1 < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))
            exponent += text[j++];
        const int digitsStart = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > digitsStart)
            digits += exponent;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}
