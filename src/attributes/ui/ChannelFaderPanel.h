#pragma once
// The channel faders of the palette's Faders tab: one Wheel per channel of each distinct fixture
// type among the selected fixtures, built into the palette window. A fader change goes to its own
// channel and to the same channel of the other selected fixtures (as far as the ownership test
// lets it), and the current playback takes the levels; the frame tick brings the faders in step
// with the output. Registered as the palette's PaletteFaderPanel.
#include "core/HookRegistry.h"
#include "attributes/ui/Wheel.h"
#include "attributes/ui/frmProperties.h"
#include "palette/PaletteHooks.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class Console;
class LiveEdits;
class PlaybackCommands;
class PlaybackQueries;
class PresetWindows;
class Wheel;
class frmPalettes;

class ChannelFaderPanel : public QObject, public PaletteFaderPanel, public frmProperties::Faders
{
    Q_OBJECT
public:
    ChannelFaderPanel(Console &console, frmPalettes &window);
    ~ChannelFaderPanel() override;

    // --- PaletteFaderPanel -----------------------------------------------------------------------------
    void loadFaderPanel() override;
    void clearFaders() override;
    void updateDMXValueDisplay(bool firstTime) override;
    void stepLastTouchedFader(int rotation) override;

    // Faders 1 .. faderCount(); element 0 is the template, never shown.
    int faderCount() const override { return int(m_faders.size()) - 1; }
    Wheel *fader(int index) const override;
    QWidget *faderWidget(int index) const override;
    frmPalettes &window() const { return m_window; }
    int lastTouchedFader() const { return m_lastTouchedFader; }
    // --- the handlers of the faders' events ------------------------------------------------------------
    void Wheel1_change(int Index);
    void Wheel1_mouseMoving(int Index);
    void Wheel1_mouseDown(int Index);
    void Wheel1_mouseUp(int Index);
    void Wheel1_propertyClicked(int Index);
    void Wheel1_clickChannelProperties(int Index);

    bool updateColorMixerChannels();
    void updateAllWheelProperties(int index);
    // --- frmProperties::Faders ------------------------------------------------------------------------
    PaletteState &paletteState() const override;
    void wheelChange(int index) override;
    // While the current playback runs: every channel of that function that it owns has its present
    // output level stored into it.
    void storeIntoRunningPlayback(const QString &channelName) override;
    bool currentPlaybackRuns() const;

    frmProperties *picker() const { return m_picker; }

private:
    Wheel *makeFader(int index);
    void buildFaders();
    void fillFader(Wheel &w, int profile, int fixture, int j);
    void passToOtherFixtures(Wheel &w);
    void pushFaderToOwnedChannels();
    void openPicker(Wheel &w, int Index);

    Console &m_console;
    frmPalettes &m_window;
    PlaybackCommands *m_manager;
    const PlaybackQueries *m_queries;
    // The preset library's windows (the add-preset dialog a moved fader ticks), found once.
    QPointer<PresetWindows> m_presetWindows;
    LiveEdits &m_edits;
    std::vector<Wheel *> m_faders; // [0] the template
    int m_lastTouchedFader = 0;
    // The change handling of fader m_draggedFader is armed (from its press to its release).
    bool m_faderDragActive = false;
    int m_draggedFader = 0;
    frmProperties *m_picker = nullptr;
    HookRegistration m_registration;
};
