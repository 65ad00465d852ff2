/*
 * Fills the start state from the ini file, empties the visualiser's room, builds the title and
 * version texts, and interprets flag texts. The one-console text goes through parseFlag to
 * flagValue, while user mode and password are stored just as read.
 */
#include "core/MainState.h"
#include "core/NumberText.h"
#include "platform/IniFile.h"
#include <QStringList>

void MainState::loadFromIni(const QString &ruzIniPath)
{
    oneConsole = parseFlag(IniFile::read(ruzIniPath, QStringLiteral("InterfaceType"), QStringLiteral("oneConsole"),
                                         QStringLiteral("False")),
                           false);
    userMode = IniFile::read(ruzIniPath, QStringLiteral("Status"), QStringLiteral("currentMode"), ModeProgrammerUser);
    passWord = IniFile::read(ruzIniPath, QStringLiteral("Status"), QStringLiteral("theThing"), DefaultPassWord);
}

void MainState::dropShowObjects()
{
    objectList.clear();
    myClsWallImages = clsWallTextures();
}

QString MainState::programTitle()
{
    return QStringLiteral("Calvero Nightclub And Lounge Control");
}

QString MainState::versionText()
{
    // Major, minor and revision in plain decimal, as the build states them.
    QStringList parts = QString::fromLatin1(CALVERO_VERSION).split(QLatin1Char('.'));
    // toInt drops leading zeros, so "4.01.9" becomes "4.1.9"; a part that is not a number becomes
    // 0.
    for (QString &part : parts)
        part = QString::number(part.toInt());
    return QStringLiteral("Version ") + parts.join(QLatin1Char('.'));
}

QString MainState::windowTitle() const
{
    // Only the main edition is ever selected; its title names the window.
    return programTitle() + QLatin1Char(' ') + versionText();
}

std::optional<bool> MainState::flagValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Reached when neither word matched. An empty result stays distinct from false, so that
    // parseFlag can put its default in; a number such as 2 counts as true.
    const auto number = NumberText::wholeNumber(t);
    if (!number)
        return std::nullopt;
    return *number != 0.0;
}
