/*
 * Converts between the text or state of the editor's boxes and title case, numbers and flags.
 * Titulo cuts its text at blanks and asks IsRomanic, then IsPreposition, how to case each word;
 * both look the word up through listed. value drops the thousands separators, tests whether the
 * text is a number and lets numberPrefix say how much of it to read.
 */
#include "matrix/MatrixValueText.h"
#include <QLocale>

namespace
{
// Every entry, the last included, must end with "|", because listed searches for the word with
// that mark behind it.
const QString RomanNumerals = QStringLiteral("II|III|IV|VI|VII|VIII|IX|XI|XII|");
const QString ShortWords = QStringLiteral(
    "a|ante|bajo|con|contra|de|desde|hasta|para|por|segun|sin|sobre|tras|y|al|la|el|en|del|los|las|que|es|");

// Only the blank separates words; tabs and the like stay inside a word.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

QString trimLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

bool listed(const QString &word, const QString &list)
{
    // Only the end of an entry is anchored, so "X" is found through "IX|". An empty word would
    // match any bare "|", which is why the callers rule it out first.
    return list.contains(word + u'|');
}

// How far the text reads as a number with "." as the decimal point: sign, digits, point, digits,
// exponent.
qsizetype numberPrefix(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && text.at(i).isDigit())
        ++i;
    if (i < n && text.at(i) == u'.')
        for (++i; i < n && text.at(i).isDigit();)
            ++i;
    // No digit was met on either side of the point: "", "-" and "." all give 0.
    if (i == digitsStart || (i == digitsStart + 1 && text.at(digitsStart) == u'.'))
        return 0;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text.at(j).isDigit())
            ++j;
        // An exponent counts only when it has a digit: "12e3" gives 4, but "12e" gives 2.
        if (j > expStart)
            i = j;
    }
    return i;
}
} // namespace

namespace MatrixValueText
{
bool IsRomanic(const QString &Expresion)
{
    const QString word = trimBlanks(Expresion).toUpper();
    return !word.isEmpty() && listed(word, RomanNumerals);
}

bool IsPreposition(const QString &Expresion, bool)
{
    const QString word = trimBlanks(Expresion).toLower();
    return !word.isEmpty() && listed(word, ShortWords);
}

QString Titulo(const QString &Expresion)
{
    QString s = trimBlanks(Expresion);
    if (s.isEmpty())
        return {};
    s = s.toLower();
    QString result;
    qsizetype p = 0;
    do {
        p = s.indexOf(u' ') + 1; // 1-based, 0 when there is none
        QString word;
        if (p > 0) {
            // The cut takes the blank along and the rest loses its leading blanks, so a run of
            // blanks between two words comes out as one.
            word = trimBlanks(s.left(p));
            s = trimLeadingBlanks(s.mid(p));
        } else {
            word = s;
        }
        // Numerals are tested first. Short words stay in lower case even at the start: "LA CASA DE
        // PAPEL" becomes "la Casa de Papel", and "felipe ii" becomes "Felipe II".
        if (IsRomanic(word))
            word = word.toUpper();
        else if (!IsPreposition(word, false) && !word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1);
        result += word;
        if (p > 0)
            result += u' ';
    } while (p > 0);
    return result;
}

double value(const QString &Valor)
{
    const QLocale locale;
    // The second character of 1000 as "#,##0.00": the separator that groups thousands, if any.
    const QString thousand = locale.toString(1000.0, 'f', 2);
    QString text = Valor;
    // A locale that does not group writes 1000 with a digit in second place, and then nothing may
    // be removed. With "," as the separator, "1,234.5" becomes "1234.5".
    if (thousand.size() > 1 && !thousand.at(1).isDigit())
        text.remove(thousand.at(1));
    text = text.trimmed();
    // Numeric by the locale's rules first; the number itself is then read with "." as the point.
    bool numeric = false;
    locale.toDouble(text, &numeric);
    if (!numeric) {
        text.toDouble(&numeric);
        if (!numeric)
            return 0;
    }
    // The tests above only decide whether the text counts as a number. Its value comes from the
    // part that fits the "." notation, so "12,5", accepted under a decimal comma, reads as 12.
    const qsizetype length = numberPrefix(text);
    return length > 0 ? text.left(length).toDouble() : 0;
}

int32_t Bool2Chk(bool Estado)
{
    return Estado ? 1 : 0;
}

bool Chk2Bool(std::optional<int> checkValue)
{
    return checkValue && *checkValue == 1;
}
} // namespace MatrixValueText
