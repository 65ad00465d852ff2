/*
 * Formats fade failures as text lines and appends them to a size-limited file, after passing them
 * to the program log, which gets them even when the file takes nothing.
 */
#include "engine/FadeErrorLog.h"
#include "platform/Cp1252.h"
#include <QFile>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcFade, "calvero.engine.fade")
}

QString FadeErrorLog::line(int currentStep, const QString &sequenceFile, const QString &description, int dimmer,
                           const QString &source)
{
    return QString::number(currentStep) + QStringLiteral(" ,") + sequenceFile + QLatin1Char(',') + description +
           QLatin1Char(',') + QString::number(dimmer) + QLatin1Char(',') + source + QStringLiteral("\r\n");
}

bool FadeErrorLog::append(const QString &text) const
{
    qCWarning(lcFade).noquote() << text.trimmed();
    if (m_path.isEmpty())
        return false;
    QFile file(m_path);
    const QByteArray bytes = Cp1252::fromUnicode(text);
    // The new line counts towards the limit: a file of 1,048,500 bytes still takes 76 bytes but
    // refuses 77.
    if (file.exists() && file.size() + bytes.size() > MaxBytes)
        return false;
    if (!file.open(QIODevice::Append))
        return false;
    return file.write(bytes) == bytes.size();
}
