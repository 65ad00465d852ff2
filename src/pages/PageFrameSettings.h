#pragma once
// The pages window's two display choices kept in ruz.ini (section = the setting, key "value"):
// "expandShortcutWindow" (84 % of the screen height instead of 62.5 %) and "HideBottomTools" (the
// tap panel and the AutoPilot panel hidden), and the operator's background picture.
#include <QString>

class PageFrameSettings
{
public:
    static constexpr double NormalShare = 0.625;
    static constexpr double ExpandedShare = 0.84;

    explicit PageFrameSettings(QString ruzIni) : m_ruzIni(std::move(ruzIni)) {}

    bool expandShortcutWindow() const;
    void setExpandShortcutWindow(bool on) const;
    bool hideBottomTools() const;
    void setHideBottomTools(bool on) const;

    // The window height in twips for the choice on a screen of that height (twips).
    static double height(bool expanded, double screenHeight);
    // The height for the choice in a room of that height below the window's top (twips; 0: no
    // limit). The normal height is 62.5 % of the screen wherever the room holds more than that; a
    // room that cannot hold the expanded 84 % is filled by the expanded window (below the main
    // window, which playback mode keeps under the top bar), and a room smaller than the normal
    // height leaves the normal window its share of it, so that the choice still shows.
    static double fittedHeight(bool expanded, double screenHeight, double room);
    // "background.jpg" in the data root, else "background.bmp"; empty when neither exists.
    static QString backgroundFile(const QString &dataRoot);

private:
    bool flag(const QString &section) const;
    void setFlag(const QString &section, bool on) const;
    QString m_ruzIni;
};
