#pragma once
// The DMX recorder's settings and its one effect: every interface switched to DMX input. The
// settings are kept for the console's life (the window shows and edits them); nothing reads them
// yet.
#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

class FrameSender;
class InterfaceModeSwitch;
class ShowModel;

class DmxRecorder : public QObject
{
    Q_OBJECT
public:
    // clockSwitch: the frame clock's nested pause (PlaybackManager::setFrameClockEnabled).
    DmxRecorder(ShowModel &show, FrameSender &sender, std::function<void(bool on)> clockSwitch,
                QObject *parent = nullptr);
    InterfaceModeSwitch &modeSwitch() const { return *m_switch; }

    int32_t recordStartChannel = 1;
    int32_t recordStopChannel;
    int16_t recordOffset = 0;
    bool recordingOn = false;

    // The offsets the window offers: 0, -1 .. -(start - 1), then 1 .. channelCount - stop.
    std::vector<int> offsetEntries() const;
    // A start of 1 .. 512 is taken; a stop of 1 .. 512 above the start is taken. False: not taken.
    bool setStartChannel(int channel);
    bool setStopChannel(int channel);

    // Every interface to input (one after the other, see InterfaceModeSwitch); recordingOn once all are.
    void startRecording();
    void stopRecording() { recordingOn = false; }

signals:
    void recordingStarted();

private:
    ShowModel &m_show;
    FrameSender &m_sender;
    InterfaceModeSwitch *m_switch;
    bool m_starting = false;
};
