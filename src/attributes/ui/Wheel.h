#pragma once
// The on-screen encoder of one DMX channel, as the palette's Faders tab shows one per channel:
// the property of the channel (a range name, a colour swatch or a picture), the level, "Full", a
// fader area with scrolling ridge lines and the percentage, "Off", and a button with the channel
// name. Pressing and holding the upper or lower half steps the level up or down, faster the longer
// it is held; every step the ownership test allows goes straight into the output frame.
//
// The stepping rules live in WheelState; this control shows them and raises the events that the
// palette's fader panel handles, synchronously, in the order the panel relies on.
#include "attributes/WheelState.h"
#include "platform/ConsoleTimer.h"
#include <QWidget>
#include <cstdint>

class ButtonPlus;
class Prompter;
class QLabel;
class ShowModel;

class ConsoleClock;
class LiveEdits;

class Wheel : public QWidget
{
    Q_OBJECT
public:
    // What a wheel reads of the console: the show (levels, owners, edited marks, current playback;
    // its writes go through the show's LiveEdits), the prompter for the direct value, the images
    // folder for property pictures and the console's clock for the hold timing (its steady count).
    struct Context {
        ShowModel *show = nullptr;
        Prompter *prompter = nullptr;
        QString imagesFolder;
        const ConsoleClock *clock = nullptr;
    };

    static constexpr int DesignWidth = 660;   // twips
    static constexpr int DesignHeight = 3360;
    static constexpr int ChannelLabelWhite = 0xFFFFFF;
    static constexpr int ChannelLabelYellow = 0x00FFFF;

    explicit Wheel(Context context, QWidget *parent = nullptr);
    ~Wheel() override;

    WheelState &state() { return m_state; }
    const WheelState &state() const { return m_state; }

    // --- the control's public members ---------------------------------------------------------------
    void moveLines(int upOrDown);
    QString changeChannelName(const QString &theString);
    void updateMinMax(int32_t min, int32_t MAX);
    int32_t myValue() const { return m_state.value(); }
    void setMyValue(int32_t NewValue);
    void changeActiveColor(int theColor);
    void resetColor();
    void updatePlayback(int theplayback);
    void updateProperty(const QString &theUpdateInfo);
    void refreshMe();
    void updateValue(int32_t theNewValue);
    void releaseValue();
    void increaseValue();
    void decreaseValue();

    // --- its parts' handlers (twips of the fader area; button 1 left, 2 right) -------------------------
    void frmFader_MouseDown(double y);
    void frmFader_MouseMove(bool leftHeld, double x, double y);
    void frmFader_MouseUp();
    void tmrScroll_Timer();
    void LBL0_MouseDown(int button);
    void LBL255_Click();
    void lblValue_Click();
    void ButtonPlus1_MouseDown(double x, double y);
    void ButtonPlus1_Click();
    QTimer &tmrScroll() { return m_tmrScroll; }

    // --- what it shows ------------------------------------------------------------------------------
    QString valueCaption() const;
    QString playbackCaption(int element) const;
    QString channelCaption() const;
    QString buttonCaption() const;
    int channelTextColour() const;
    int channelBackColour() const;
    bool channelLabelShown() const;
    bool pictureShown() const;
    int faderColour() const { return m_faderColour; }

signals:
    void change();
    void mouseMoving(double x, double Y);
    void mouseDown();
    void mouseUp();
    void propertyClicked(double x, double Y);
    void clickChannelProperties();

private:
    class FaderArea;
    void build();
    void showValue();
    // The level into the output frame (held to 0 .. 255 whatever the wheel shows) and the owner (a
    // playback, 0 or LiveEdit::KeptOwner), without the ownership test, telling or marking.
    void writeChannel(int32_t level, int owner);
    bool mayWrite();
    int currentPlayback() const;
    void setChannelTextColour(int colour);
    void pressTriple();
    void applyDirectValue(int32_t value);
    int64_t now() const;

    Context m_context;
    LiveEdits *m_edits; // the show's; none without a show
    WheelState m_state;
    ConsoleTimer m_tmrScroll;
    QLabel *m_lblChannel = nullptr;
    QLabel *m_imgGobo = nullptr;
    QLabel *m_lblValue = nullptr;
    QLabel *m_lbl255 = nullptr;
    QLabel *m_lbl0 = nullptr;
    FaderArea *m_frmFader = nullptr;
    ButtonPlus *m_button = nullptr;
    int m_faderColour = 0x808080;
};
