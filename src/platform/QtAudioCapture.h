#pragma once
// The sound card through Qt Multimedia: a QAudioSource read on the caller's poll. When the card
// refuses 11025 Hz it is opened at 44100 Hz and every four samples are averaged into one (a
// low-pass before the decimation, so the music above 5.5 kHz does not fold into the bass).
#include "platform/AudioCapture.h"
#include <QAudioDevice>
#include <array>
#include <memory>

class QAudioSource;
class QIODevice;

class QtAudioCapture : public AudioCapture
{
public:
    QtAudioCapture();
    ~QtAudioCapture() override;

    QStringList inputDevices(QString &error) override;
    bool open(int device) override;
    bool close(QString &error) override;
    bool isOpen() const override { return m_io != nullptr; }
    bool takeNewestBlock(Block &block) override;

private:
    void takeSample(int value);

    QList<QAudioDevice> m_devices;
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
