/*
 * Cuts and cleans preset names, mostly on views that share the caller's characters, so such a
 * result holds only while the source text lives. The folder cut feeds the extension cut, and
 * fileBaseOf wraps both in the file-safe step.
 */
#include "presets/PresetNames.h"
#include "core/miscGlobalFunctions.h"

namespace PresetNames
{

QStringView blankTrimmed(QStringView text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QStringView nameAndExtension(QStringView text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('\\')) + 1);
}

QStringView baseName(QStringView text)
{
    const QStringView name = nameAndExtension(text);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

QString safeName(const QString &name)
{
    QString copy = name;
    return miscGlobalFunctions::makeSafeFileName(copy, miscGlobalFunctions::SafeNameStyle::Preset);
}

bool changesWhenSafe(QStringView name)
{
    for (QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127 || QStringView(u"<>:/\\|?*\"").contains(c))
            return true;
    return false;
}

QString fileBaseOf(const QString &name)
{
    // The outer pass is needed because cutting at the dot can bare a blank: "Red .bmp" becomes
    // "Red ", then "Red".
    return safeName(baseName(safeName(name)));
}

} // namespace PresetNames
