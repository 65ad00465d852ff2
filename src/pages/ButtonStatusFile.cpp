#include "pages/ButtonStatusFile.h"
#include "core/NumberText.h"
#include "platform/IniFile.h"

bool ButtonStatusFile::saveButtonStatus(const QString &name, const QString &page, const QString &state, QString *reason) const
{
    return m_path.isEmpty() || IniFile::write(m_path, name, page, state, reason);
}

bool ButtonStatusFile::saveLockStatus(const QString &name, bool locked, QString *reason) const
{
    return m_path.isEmpty() ||
           IniFile::write(m_path, name, QStringLiteral("Locked"), locked ? QStringLiteral("True") : QStringLiteral("False"), reason);
}

QString ButtonStatusFile::state(const QString &name, const QString &page) const
{
    return m_path.isEmpty() ? QString() : IniFile::read(m_path, name, page);
}

bool ButtonStatusFile::locked(const QString &name) const
{
    if (m_path.isEmpty())
        return false;
    const QString text = IniFile::read(m_path, name, QStringLiteral("Locked"), QStringLiteral("False")).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    // A number is a truth value too: anything but 0 is true.
    const std::optional<double> number = NumberText::wholeNumber(text);
    return number && *number != 0;
}
