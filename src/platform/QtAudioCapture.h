#pragma once
// The sound card through Qt Multimedia: a QAudioSource read on the caller's poll. When the card
// refuses 11025 Hz it is opened at 44100 Hz and every four samples are averaged into one (a
// low-pass before the decimation, so the music above 5.5 kHz does not fold into the bass).
//
// The list begins with "Default Input", the system's default: the sound server's default source
// through PulseDefaultSource (a monitor of an output too, which Qt does not list), else Qt's default
// device. It is listed while either can be opened.
#include "platform/AudioCapture.h"
#include <QAudioDevice>
#include <array>
#include <memory>

class PulseDefaultSource;
class QAudioSource;
class QIODevice;
class QMediaDevices;

class QtAudioCapture : public AudioCapture
{
public:
    static inline const QString DefaultInput = QStringLiteral("Default Input");

    QtAudioCapture();
    ~QtAudioCapture() override;

    QStringList inputDevices(QString &error) override;
    bool open(int device) override;
    bool close(QString &error) override;
    bool isOpen() const override;
    bool takeNewestBlock(Block &block) override;
    void watchDevices(QObject *receiver, std::function<void()> changed) override;

private:
    bool openDefault();
    bool openDevice(const QAudioDevice &chosen);
    qint64 readRaw();
    void takeSample(int value);

    QList<QAudioDevice> m_devices;
    bool m_defaultListed = false; // "Default Input" heads the list
    std::unique_ptr<PulseDefaultSource> m_pulse;
    std::unique_ptr<QMediaDevices> m_watch;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_io = nullptr;
    int m_decimation = 1;
    int m_decimationSum = 0;
    int m_decimationCount = 0;
    std::array<char, 8192> m_raw{};
    Block m_filling{};
    int m_filled = 0;
    Block m_newest{};
    bool m_fresh = false;
};
