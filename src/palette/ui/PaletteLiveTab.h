#pragma once
// The LIVE! tab of the palette window and live mode. While live mode is on, every preset or effect
// the operator applies goes into a live playback of its own, and playbacks whose channels were
// changed live are marked altered (both kept by the playback manager). The tab shows the live-mode
// switch (the create-new button, its picture telling the mode) and a button per visible live or
// altered playback; a press on one empties and hides that playback, or lets an altered one take
// its channels back.
//
// A child of the palette window. The one flag is PaletteState::liveMode, read by the playbacks.
#include <QObject>
#include <QPixmap>
#include <QString>

class PaletteWindow;

class PaletteLiveTab : public QObject
{
    Q_OBJECT
public:
    static inline const QString Tooltip =
        QStringLiteral("Turns on live mode to keep track of live changes, and allows to go back to original look");
    static inline const QString ClearError = QStringLiteral("Error Clearing Live Presets:");
    // The name of the picture the live-mode button shows (its "picture" property).
    static inline const QString LiveOnPicture = QStringLiteral("imgLiveOn");
    static inline const QString LiveOffPicture = QStringLiteral("imgLiveOff");

    explicit PaletteLiveTab(PaletteWindow &window);

    // The click of the LIVE! tab.
    void cmdMisc4_Click();
    void loadLivePanel();
    void setLiveMode(bool mode);
    // Button `index` cleared, or every button with `all`; playback 1 becomes current and the tab
    // is built again.
    void clearLivePresets(int index, bool all);
    // The create-new button: live mode on, or off with every live playback cleared.
    void toggleLiveMode();

private:
    void clearOne(const QString &name, int playback);

    PaletteWindow &m_window;
    QPixmap m_imgLiveOn, m_imgLiveOff;
};
