#pragma once
// Where the frame goes after every playback has ticked: the USB-to-DMX interfaces and Art-Net.
// The output layer registers its sender on the playback manager; until then a frame goes nowhere.
#include <string_view>

class FrameOutputPort
{
public:
    static constexpr std::string_view answeredBy = "engine";
    virtual ~FrameOutputPort() = default;
    // Runs on every tick, whether or not any output is active; traps its own failures. On the frame
    // clock's thread: it tells no window itself.
    // clock thread
    virtual void sendFrameToInterfaces() {}
    // The frame's second half, on the user-interface thread: what the frames sent since the last one
    // have to tell the windows.
    virtual void frameShown() {}
};
