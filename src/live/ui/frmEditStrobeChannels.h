#pragma once
// The strobe settings window ("Strobe Properties For Fixture"): the strobe-rate channels of one
// fixture with the range each strobes in, and its strobe-intensity channels. The lists are built
// once, for the fixture selected when the window opens; a closed window is thrown away.
#include "live/StrobeChannelSettings.h"
#include <QWidget>

class ButtonPlus;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

class frmEditStrobeChannels : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Strobe Properties For Fixture");
    static inline const QString Explanation = QStringLiteral(
        "The settings below show what channels will be affected by the Strobe Controller on the Main Controller Page");

    frmEditStrobeChannels(ShowModel &show, int fixture, QWidget *parent = nullptr);

    StrobeChannelSettings &settings() { return m_settings; }
    QListWidget *lstStrobeRate() const { return m_rateList; }
    QListWidget *lstStrobeIntensity() const { return m_intensityList; }
    ButtonPlus *cmdAddRate() const { return m_addRate; }
    ButtonPlus *cmdAddIntensity() const { return m_addIntensity; }
    QLineEdit *txtLow() const { return m_low; }
    QLineEdit *txtHigh() const { return m_high; }
    QScrollBar *UpDown1() const { return m_lowUpDown; }
    QScrollBar *UpDown2() const { return m_highUpDown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeControls();
    void connectControls();
    // Shows the model: drop-downs, lists with their selections, range boxes and up-downs.
    void showSettings();

    StrobeChannelSettings m_settings;
    QListWidget *m_rateList = nullptr;
    QListWidget *m_intensityList = nullptr;
    ButtonPlus *m_addRate = nullptr;
    ButtonPlus *m_addIntensity = nullptr;
    QLineEdit *m_low = nullptr;
    QLineEdit *m_high = nullptr;
    QScrollBar *m_lowUpDown = nullptr;
    QScrollBar *m_highUpDown = nullptr;
    bool m_showing = false;
};
