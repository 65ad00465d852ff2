#pragma once
// The main desk as the control wing's keys work it: the desk panel's buttons get the mouse events a
// hand would give them (so press colours, GO on release, OFF on press are the panel's own), its
// fade-time slider is pressed, moved and released, the scene and sequence commands run as their
// buttons and menu entries do, the add-preset dialog's create button is pressed while it is shown,
// and the palette window rebuilds its buttons.
#include "live/MainWingDesk.h"

class ButtonPlus;
class Console;
class Main;
class MainDeskPanel;
class MainSequenceCommands;
class PlaybackCommandRouter;

class ConsoleWingDesk : public MainWingDesk
{
public:
    ConsoleWingDesk(Console &console, Main &main, PlaybackCommandRouter &playbacks);

    void mouseDown(Button button) override;
    void mouseUp(Button button) override;
    void click(Button button) override;
    void removescene_Click() override;
    bool addPresetShown() const override;
    void cmdCreatePreset_Click() override;
    bool saveSequenceEnabled() const override;
    void cmdUpdateCurrentSequence_Click() override;
    bool propertiesShown() const override;
    void setPropertiesButtonName(const QString &name) override;
    void saveProperties() override;
    void SaveSeq_Click() override;
    int fadeTimeSlider() const override;
    void moveFadeTimeSlider(int value) override;
    void selectCurrentChaserActiveFixtures() override;
    void refreshPaletteButtons() override;
    int currentPageButtonCount() const override;

private:
    MainDeskPanel *panel() const;
    ButtonPlus *deskButton(Button button) const;
    MainSequenceCommands *commands() const;

    Console &m_console;
    Main &m_main;
    PlaybackCommandRouter &m_playbacks;
};
