#pragma once
// Where the frame goes after every playback has ticked: the USB-to-DMX interfaces and Art-Net.
// The output layer registers its sender on the playback manager; until then a frame goes nowhere.
#include <string_view>

class FrameOutputPort
{
public:
    static constexpr std::string_view answeredBy = "engine";
    virtual ~FrameOutputPort() = default;
    // Runs on every tick, whether or not any output is active; traps its own failures.
    virtual void sendFrameToInterfaces() {}
};
