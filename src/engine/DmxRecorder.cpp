/*
 * Keeps the recorder's channel range and drives the switch of all interfaces to input.
 * startRecording only hands the list to the mode switch; recordingOn becomes true later, when the
 * switch reports that it finished for input.
 */
#include "engine/DmxRecorder.h"
#include "core/ShowModel.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceModeSwitch.h"

namespace
{
constexpr int InputSlots = 512;
} // namespace

DmxRecorder::DmxRecorder(ShowModel &show, FrameSender &sender, std::function<void(bool on)> clockSwitch,
                         QObject *parent)
    : QObject(parent), recordStopChannel(show.channelCount), m_show(show), m_sender(sender),
      m_switch(new InterfaceModeSwitch(std::move(clockSwitch), this))
{
    connect(m_switch, &InterfaceModeSwitch::finished, this, [this](bool input) {
        // The mode switch is reachable from outside through modeSwitch(), so a finish that
        // startRecording did not ask for is ignored.
        if (!input || !m_starting)
            return;
        m_starting = false;
        recordingOn = true;
        emit recordingStarted();
    });
}

std::vector<int> DmxRecorder::offsetEntries() const
{
    std::vector<int> entries;
    for (int k = 0; k <= recordStartChannel - 1; ++k)
        entries.push_back(-k);
    // With start 3, stop 510 and 512 channels the list is 0, -1, -2, 1, 2. The channel count is
    // read afresh here, while the stop channel took it only at construction.
    for (int k = 1; k <= m_show.channelCount - recordStopChannel; ++k)
        entries.push_back(k);
    return entries;
}

bool DmxRecorder::setStartChannel(int channel)
{
    if (channel < 1 || channel > InputSlots)
        return false;
    recordStartChannel = channel;
    return true;
}

bool DmxRecorder::setStopChannel(int channel)
{
    if (channel < 1 || channel > InputSlots || channel <= recordStartChannel)
        return false;
    recordStopChannel = channel;
    return true;
}

void DmxRecorder::startRecording()
{
    std::vector<InterfaceModeSwitch::Item> items;
    const FrameSender::Collection &interfaces = m_sender.dmxDongleCollection();
    for (size_t i = 0; i < interfaces.size(); ++i)
        items.push_back({interfaces[i], int(i), int(i) + 1});
    // Set before the call, so that a finish reported from within toInput still counts.
    m_starting = true;
    m_switch->toInput(std::move(items));
}
