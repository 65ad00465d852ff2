/*
 * Turns the two view flags of a playback window into one of four views, looks up that view's size
 * and mode text in one table, and writes a window's settings into its section of the ini file.
 * Saving loads the file, sets the keys in memory and then writes the result, so a failed load ends
 * the save before anything is written.
 */
#include "engine/PlaybackWindowSettings.h"
#include "platform/IniFile.h"

namespace {
struct ViewRow {
    int width, height;
    const char *mode;
};
// default, step list, compact, micro (twips)
constexpr ViewRow Views[] = {{3950, 5500, "both"}, {11600, 5500, "ViewAll"}, {3950, 2685, "Compact"},
                             {3950, 1250, "Micro"}};

const ViewRow &rowOf(PlaybackWindowSettings::View view)
{
    // The enum's value is the index, so the table rows must stay in the order Default, StepList,
    // Compact, Micro.
    return Views[int(view)];
}

QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

QString PlaybackWindowSettings::section(int playback)
{
    return QStringLiteral("PlayBack ") + numberText(playback);
}

QString PlaybackWindowSettings::numberText(long long n)
{
    // QString::number brings its own minus, so -5 stays "-5" while 5 becomes " 5".
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

PlaybackWindowSettings::View PlaybackWindowSettings::viewOf(bool viewWide, bool viewShort)
{
    if (viewWide)
        return viewShort ? View::Micro : View::StepList;
    // Short alone is Compact; only both flags together give Micro.
    return viewShort ? View::Compact : View::Default;
}

QString PlaybackWindowSettings::modeText(View view)
{
    return QString::fromLatin1(rowOf(view).mode);
}

int PlaybackWindowSettings::widthTwips(View view, bool showShortcuts)
{
    return showShortcuts ? ShortcutPanelWidth : rowOf(view).width;
}

int PlaybackWindowSettings::heightTwips(View view)
{
    return rowOf(view).height;
}

bool PlaybackWindowSettings::save(const QString &ruzIni, int playback, const Values &values, QString *error)
{
    IniFile ini(ruzIni);
    if (!ini.load(error))
        return false;
    const QString s = section(playback);
    ini.setValue(s, QStringLiteral("test"), QStringLiteral("1"));
    ini.setValue(s, QStringLiteral("Mode"), modeText(viewOf(values.viewWide, values.viewShort)));
    ini.setValue(s, QStringLiteral("X"), numberText(values.topTwips));
    ini.setValue(s, QStringLiteral("Y"), numberText(values.leftTwips));
    ini.setValue(s, QStringLiteral("Visible"), truth(values.visible));
    ini.setValue(s, QStringLiteral("ShowShortcuts"), truth(values.showShortcuts));
    ini.setValue(s, QStringLiteral("Name"), values.alias);
    return ini.save(error);
}
