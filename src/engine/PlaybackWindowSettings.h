#pragma once
// Where a playback window keeps its settings in ruz.ini, and its four views with their fixed sizes.
// The section of playback 3 is "PlayBack  3": the number is written with the blank that stands where
// a minus would go, and so is every number stored there ("X" = " 1200"). "X" holds the window's top
// and "Y" its left. Start-up reads "PlayBack Priority" and "Visible" of the same sections.
#include <QString>

class PlaybackWindowSettings
{
public:
    enum class View { Default, StepList, Compact, Micro };
    // With the shortcut panel shown every view is this wide.
    static constexpr int ShortcutPanelWidth = 11600;

    struct Values {
        bool viewWide = false, viewShort = false;
        int topTwips = 0, leftTwips = 0;
        bool visible = false;
        bool showShortcuts = false;
        QString alias;
    };

    static QString section(int playback);
    // A number as the console always wrote it: a leading blank for 0 and above.
    static QString numberText(long long n);
    static View viewOf(bool viewWide, bool viewShort);
    // "both", "ViewAll", "Compact" or "Micro".
    static QString modeText(View view);
    static int widthTwips(View view, bool showShortcuts);
    static int heightTwips(View view);

    // Writes "test", "Mode", "X", "Y", "Visible", "ShowShortcuts" and "Name", in that order, into
    // the playback's section; the rest of the file stays as it was. False (and why) when it cannot.
    static bool save(const QString &ruzIni, int playback, const Values &values, QString *error);
};
