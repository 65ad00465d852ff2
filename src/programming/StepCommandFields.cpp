/*
 * Turns a step command's text into four text fields, and builds such text from a numeric type and
 * three strings.
 */
#include "programming/StepCommandFields.h"
#include "core/miscGlobalFunctions.h"

StepCommandFields StepCommandFields::split(const QString &text)
{
    miscGlobalFunctions::TokenState tokens;
    const QString comma = QStringLiteral(",");
    StepCommandFields f;
    f.type = tokens.getToken(text, 1, comma);
    f.parameter1 = tokens.getToken(text, 2, comma);
    f.parameter2 = tokens.getToken(text, 3, comma);
    f.notes = tokens.getToken(text, 4, comma);
    return f;
}

QString StepCommandFields::compose(int type, const QString &parameter1, const QString &parameter2,
                                   const QString &notes)
{
    // QString::number writes the minus itself, so only zero and above get the blank: type 3 with
    // "Intro", "2" and empty notes gives " 3,Intro,2,".
    const QString typeText = (type >= 0 ? QStringLiteral(" ") : QString()) + QString::number(type);
    return typeText + QLatin1Char(',') + parameter1 + QLatin1Char(',') + parameter2 + QLatin1Char(',') + notes;
}
