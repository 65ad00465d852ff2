#pragma once
// The grand blackout: the BlackOut label of the main desk is its switch and its only state (opaque
// with the dark red showing: on; transparent: off). A click blacks out, or restores, playback 1 and
// every visible playback; other windows read the state and click the label through its handler.
// The state is not kept: every start begins with the grand blackout off.
#include <QObject>

class Console;
class PlaybackCommands;
class QLabel;

class GrandBlackout : public QObject
{
    Q_OBJECT
public:
    static constexpr int DarkRed = 0x0000C0;
    static constexpr int White = 0xFFFFFF;
    static constexpr int Orange = 0x0080FF;
    static constexpr int Blue = 0xFF0000;

    GrandBlackout(Console &console, PlaybackCommands &commands, QLabel &label, QObject *parent = nullptr);

    void lblBlackout_Click();
    bool returnGrandBlackoutState() const;
    // The pointer passed over the label: its text turns blue until the next click.
    void lblBlackout_MouseMove();
    // The main toolbar's Master button: the grand master window.
    void lblMaster_Click();
    int textColour() const { return m_textColour; }

private:
    void setLook(bool opaque, int textColour);

    Console &m_console;
    PlaybackCommands &m_commands;
    QLabel &m_label;
    int m_textColour = White;
};
