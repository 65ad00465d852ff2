#pragma once
// What the video output answers for the earlier subsystems, all ending in its one window
// (frmMediaPlayer): the sequences' layers on the tick, the media step command, "CLEAR ALL", the
// preferences' place and monitor choice, the monitor-choice dialog itself, the schedule's two media
// players, the stop of a released button's players and the Media tab's wheels. Made by installVisual; it keeps the
// registrations.
#include "attributes/AttributeHooks.h"
#include "automation/ScheduleMediaPlayers.h"
#include "core/HookRegistry.h"
#include "core/OptionsPorts.h"
#include "core/ui/MonitorChooser.h"
#include "engine/PlaybackHooks.h"
#include "programming/MainDeskPorts.h"
#include "programming/StepCommandPorts.h"
#include "triggers/VideoStopPort.h"
#include <QObject>
#include <vector>

class Console;
class frmMediaPlayer;

class VideoOutputHooks : public QObject,
                         public VideoLayerHooks,
                         public StepMediaPort,
                         public DeskVideoPort,
                         public OptionsVideoPort,
                         public MonitorChooser,
                         public ScheduleMediaPlayers,
                         public VideoStopPort,
                         public MediaWheelPort
{
    Q_OBJECT
public:
    VideoOutputHooks(Console &console, frmMediaPlayer &window, QObject *parent);

    // VideoLayerHooks (on the tick: a look over the layers, nothing more)
    void updateTransperancy(const QString &sequence, int value) override;
    void mediaDoneWithFade(const QString &sequence) override;
    // StepMediaPort
    void setFileName(const QString &fileName, const QString &theSequence, int theFadeTime,
                     const QString &notes) override;
    // DeskVideoPort and MediaWheelPort ("CLEAR ALL", the "clear" wheel)
    void clearall() override;
    // MediaWheelPort: the preset layer
    void setBrightness(int value) override;
    void setContrast(int value) override;
    void setHue(int value) override;
    void setSaturation(int value) override;
    void setRate(double value) override;
    void moveLayer(int left, int top, int width, int height, int alpha) override;
    // OptionsVideoPort
    void load() override;
    Rect place() const override;
    void setPlace(const Rect &place) override;
    void savePosition() override;
    void clkVideoOptions_Click() override;
    // MonitorChooser
    int chooseMonitor(clsMonitors &monitors, const QString &prompt, const QString &caption, QWidget *owner) override;
    // ScheduleMediaPlayers
    bool play(int player, const QString &file) override;
    void pause(int player) override;
    void resume(int player) override;
    void stop(int player) override;
    bool playing(int player) const override;
    bool ended(int player) const override;
    double position(int player) const override;
    void setPosition(int player, double seconds) override;
    // VideoStopPort
    void checkIfINeedToStopVideo(const QString &sequenceName) override;

private:
    Console &m_console;
    frmMediaPlayer &m_window;
    std::vector<HookRegistration> m_registrations;
};
