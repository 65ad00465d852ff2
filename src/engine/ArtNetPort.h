#pragma once
// Art-Net as an output port: every channel of the show, in as many universes as the show has, sent
// once the frame is whole; the sender keeps the frame clock's rate. Blind playbacks go out with their
// own levels. Open while the Art-Net output runs (MainState::artNetEnabled).
#include "engine/OutputPort.h"
#include <functional>

class ArtNetOutput;
class MainState;
class ShowModel;

class ArtNetPort : public OutputPort
{
public:
    ArtNetPort(const ShowModel &show, const MainState &state);
    void setOutput(ArtNetOutput *artNet) { m_artNet = artNet; }
    // The frame clock's interval in milliseconds, handed to Art-Net with every frame.
    void setFrameIntervalQuery(std::function<int()> query) { m_frameInterval = std::move(query); }

    // --- OutputPort ------------------------------------------------------------------------------
    void open() override;
    void close() override;
    State state() const override;
    bool takesBlindLevels() const override { return false; }
    void beginFrame(int universes) override;
    bool wantsUniverse(int) const override { return true; }
    void writeUniverse(int universe, const Universe &levels) override;
    void endFrame() override;

private:
    const ShowModel &m_show;
    const MainState &m_state;
    ArtNetOutput *m_artNet = nullptr;
    std::function<int()> m_frameInterval = [] { return 0; };
    int m_channels = 0;
};
