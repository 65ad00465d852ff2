/*
 * Keeps two on/off choices in an ini file and works out the window height and background picture.
 * The named getters and setters only pass their section to flag and setFlag, which share one key.
 * Nothing is cached here: each getter call asks IniFile again.
 */
#include "pages/PageFrameSettings.h"
#include <algorithm>
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include <QFileInfo>

bool PageFrameSettings::flag(const QString &section) const
{
    // A missing entry counts as False, and so does every text other than "True" in any case, such
    // as "1".
    return IniFile::read(m_ruzIni, section, QStringLiteral("value"), QStringLiteral("False"))
               .trimmed()
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void PageFrameSettings::setFlag(const QString &section, bool on) const
{
    IniFile::write(m_ruzIni, section, QStringLiteral("value"), on ? QStringLiteral("True") : QStringLiteral("False"));
}

bool PageFrameSettings::expandShortcutWindow() const
{
    return flag(QStringLiteral("expandShortcutWindow"));
}

void PageFrameSettings::setExpandShortcutWindow(bool on) const
{
    setFlag(QStringLiteral("expandShortcutWindow"), on);
}

bool PageFrameSettings::hideBottomTools() const
{
    return flag(QStringLiteral("HideBottomTools"));
}

void PageFrameSettings::setHideBottomTools(bool on) const
{
    setFlag(QStringLiteral("HideBottomTools"), on);
}

double PageFrameSettings::height(bool expanded, double screenHeight)
{
    return (expanded ? ExpandedShare : NormalShare) * screenHeight;
}

double PageFrameSettings::fittedHeight(bool expanded, double screenHeight, double room)
{
    // On a screen 10000 high the shares are 8400 and 6250. Room 7000 gives 7000 expanded and 6250
    // normal; room 5000 gives 5000 and about 3720.
    if (room <= 0 || height(true, screenHeight) <= room)
        return height(expanded, screenHeight);
    if (expanded)
        return room;
    const double normal = height(false, screenHeight);
    return normal < room ? normal : room * NormalShare / ExpandedShare;
}


QString PageFrameSettings::backgroundFile(const QString &dataRoot)
{
    for (const char *name : {"background.jpg", "background.bmp"}) {
        const QString path = Paths::resolveIn(dataRoot, QLatin1String(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
