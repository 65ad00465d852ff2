#pragma once
// A sound input that plays the samples it was given (11025 Hz, mono), one 512-sample block per
// 512 / 11025 s of the console's clock from the moment it is opened; after the end, silence.
// Its device list is whatever the test says (none by default, as on a machine with no sound card).
#include "platform/AudioCapture.h"
#include <QPointer>
#include <QtGlobal>
#include <vector>

class ConsoleClock;

class FakeAudioCapture : public AudioCapture
{
public:
    explicit FakeAudioCapture(ConsoleClock &clock) : m_clock(clock) {}

    QStringList devices;
    std::vector<int16_t> samples;
    // open() fails even with devices (a card busy elsewhere).
    bool busy = false;
    int opens = 0;
    int openedDevice = -1;
    // What the sound system says when listing, or stopping, fails (empty: it does not fail). A
    // failing list still names the devices before `listedBeforeFailure`.
    QString listFailure;
    int listedBeforeFailure = 0;
    QString closeFailure;

    QStringList inputDevices(QString &error) override;
    bool open(int device) override;
    bool close(QString &error) override;
    bool isOpen() const override { return m_open; }
    bool takeNewestBlock(Block &block) override;
    void watchDevices(QObject *receiver, std::function<void()> changed) override;
    // The system's inputs changed (a test changed `devices`): the watcher is told, as Qt tells it.
    void announceDeviceChange();

private:
    ConsoleClock &m_clock;
    bool m_open = false;
    qint64 m_openedMs = 0;
    qint64 m_delivered = 0;
    QPointer<QObject> m_watcher;
    std::function<void()> m_changed;
};
