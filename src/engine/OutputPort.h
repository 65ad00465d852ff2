#pragma once
// One output of the frame. Once the playbacks have written a frame, FrameSender hands every open port
// the universes it asks for and then tells it the frame is whole. The USB-to-DMX interfaces
// (UsbDmxPort) and Art-Net (ArtNetPort) are two ports; a further output is a class of this interface
// added with FrameSender::addPort, without a change to the sender.
//
// A port the operator switches carries its settings face (settings()): its boxes in the preferences,
// its ruz.ini keys, its start at the restore and its stop at exit, its text in the main caption. So an
// output added with addPort brings all of that along, and nothing outside it names it.
//
// Everything but open, close and settings runs on the frame's path: no allocation, no waiting, no disk.
#include <array>
#include <cstdint>

class OutputSettings;

class OutputPort
{
public:
    enum class State { Closed, Open };
    // One universe's levels, slots 1 to 512 (slot 0 unused), inverted channels already turned.
    using Universe = std::array<int32_t, 513>;

    virtual ~OutputPort() = default;
    virtual void open() = 0;
    virtual void close() = 0;
    // An open port takes frames; a closed one is passed by.
    virtual State state() const = 0;
    // Whether the channels of a blind playback come with their blind levels (what the stage keeps
    // showing) rather than the playback's own.
    virtual bool takesBlindLevels() const = 0;
    // A frame of that many universes begins; each universe the port wants is written; the frame ends.
    virtual void beginFrame(int universes) = 0;
    virtual bool wantsUniverse(int universe) const = 0;
    virtual void writeUniverse(int universe, const Universe &levels) = 0;
    virtual void endFrame() = 0;
    // Its settings face; none for an output the operator does not switch (the USB interfaces, which
    // are searched for instead).
    virtual OutputSettings *settings() { return nullptr; }
};
