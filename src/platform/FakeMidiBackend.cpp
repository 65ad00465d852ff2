/*
 * An opened input stores the callback that inject runs on its caller's thread, while send fills
 * the list sentTexts reads. One mutex guards the callback, so closing the input waits for a
 * delivery in progress.
 */
#include "platform/FakeMidiBackend.h"

bool FakeMidiBackend::openInput(int index, InputCallback callback)
{
    // Closing comes first, so a refused index also leaves no input open.
    closeInput();
    if (!present || index < 0 || index >= inputs.size())
        return false;
    std::lock_guard<std::mutex> lock(m_inputLock);
    m_callback = std::move(callback);
    openInputIndex = index;
    ++inputOpens;
    return true;
}

void FakeMidiBackend::closeInput()
{
    std::lock_guard<std::mutex> lock(m_inputLock);
    m_callback = nullptr;
    openInputIndex = -1;
}

bool FakeMidiBackend::openOutput(int index)
{
    // A refusal keeps the output opened before.
    if (!present || index < 0 || index >= outputs.size())
        return false;
    openOutputIndex = index;
    return true;
}

void FakeMidiBackend::send(const uint8_t *bytes, size_t size)
{
    if (openOutputIndex >= 0)
        sent.emplace_back(bytes, bytes + size);
}

bool FakeMidiBackend::inject(std::vector<uint8_t> bytes, double deltaSeconds)
{
    std::lock_guard<std::mutex> lock(m_inputLock);
    if (!m_callback)
        return false;
    // The lock is still held here, so the callback must not open or close the input itself.
    m_callback(bytes.data(), bytes.size(), deltaSeconds);
    return true;
}

QStringList FakeMidiBackend::sentTexts() const
{
    QStringList texts;
    for (const std::vector<uint8_t> &message : sent) {
        QStringList parts;
        for (uint8_t b : message)
            parts << QString::number(b);
        texts << parts.join(QLatin1Char(' '));
    }
    return texts;
}
