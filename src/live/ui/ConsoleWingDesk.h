#pragma once
// The main desk as the control wing's keys reach it: the current playback through the playback
// manager's routing members, Save Sequence and the properties dialog through the main window's
// sequence commands, the fixtures through the selection.
#include "live/MainWingDesk.h"

class Console;
class Main;
class MainSequenceCommands;
class PlaybackManager;

class ConsoleWingDesk : public MainWingDesk
{
public:
    ConsoleWingDesk(Console &console, Main &main, PlaybackManager &manager);

    void mouseUp(Button button) override;
    void mouseDown(Button button) override;
    void click(Button button) override;
    void removescene_Click() override;
    bool saveSequenceEnabled() const override;
    void cmdUpdateCurrentSequence_Click() override;
    bool propertiesShown() const override;
    void setPropertiesButtonName(const QString &name) override;
    void saveProperties() override;
    void SaveSeq_Click() override;
    int fadeTimeSlider() const override;
    void moveFadeTimeSlider(int value) override;
    void selectCurrentChaserActiveFixtures() override;
    int currentPageButtonCount() const override;

private:
    int current() const;
    MainSequenceCommands *commands() const;

    Console &m_console;
    Main &m_main;
    PlaybackManager &m_manager;
};
