#pragma once
// The palette window's row of eleven attribute wheels: each an encoder for one channel property of
// the tab shown (AttributeWheels names them), showing the selection's level of it and writing every
// selected fixture's channel of it when dragged, typed into or turned with the mouse wheel. A wheel
// keeps its value as text in its Tag; an empty Tag marks a wheel that serves nothing for the
// selection. Registered as the palette's PaletteAttributeWheels.
#include "attributes/AttributeHooks.h"
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class Console;
class LiveEdits;
class PlaybackCommands;
class PlaybackQueries;
class QWidget;
class frmPalettes;

class AttributeWheelRow : public QObject, public PaletteAttributeWheels
{
    Q_OBJECT
public:
    AttributeWheelRow(Console &console, frmPalettes &window);

    // --- PaletteAttributeWheels ----------------------------------------------------------------------
    void setWheelPropertyNames() override;
    void setupAttributeWheels() override;
    void drawAttributeWheel(int index) override;
    void applyAttributeWheel(int index) override { applyWheelValue(index); }
    void oneWheel_MouseMove(int index, int button, int shift, int x, int y) override
    {
        oneWheel_MouseMove(index, button, shift, double(x), double(y));
    }

    void applyWheelValue(int index);
    void setSelectedFixturesValue(int index, int direction);
    // Y in the wheel's pixels.
    void oneWheel_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void oneWheel_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // One level up (1) or down (-1) as the control wing steps it; nothing beyond 0 .. 255.
    void stepWheel(int index, int direction, bool shift);

    // The wheel's value (its Tag's leading number); nothing for a wheel that serves nothing.
    std::optional<int> wheelValue(int index) const;

    // The Media tab's wheels: the video output's preset layer, then the notes of the current
    // playback's step 1.
    void applyMediaWheelValue(int index, int value);
    // The wheels' media notes: the values of wheels 0 to 6, 9 and 10 as shown, joined by ":".
    QString mediaNotes() const;

private:
    QWidget *wheel(int index) const;
    void setWheelValue(int index, int value);
    void wheelStepped(int index, int stepped, int direction, bool shift);

    Console &m_console;
    frmPalettes &m_window;
    PlaybackCommands *m_manager;
    const PlaybackQueries *m_queries;
    LiveEdits &m_edits;
    HookSlot<MediaWheelPort> m_media;
    HookRegistration m_registration;
};
