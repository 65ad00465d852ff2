#pragma once
// The USB-to-DMX interfaces as an output port: each open interface gets the universe it is set to
// (one beyond the show serves the show's last), through its own writer thread. Interfaces in read
// mode send nothing. Open while MainState::DMXDongle says an interface is open.
#include "engine/OutputPort.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DongleWriter;
class MainState;
class ShowModel;
class clsCarrowDongle;

class UsbDmxPort : public OutputPort
{
public:
    using Collection = std::vector<std::shared_ptr<clsCarrowDongle>>;
    // lost runs on an interface's writer thread when the interface stops answering; current is
    // where the port keeps the interface it wrote last (the sender's currentDmxClass).
    UsbDmxPort(const ShowModel &show, MainState &state, std::shared_ptr<clsCarrowDongle> &current,
               std::function<void()> lost);
    ~UsbDmxPort() override;

    const Collection &interfaces() const { return m_collection; }
    // Replaces the interfaces (the previous ones are let go) and opens the port on the new ones.
    void setInterfaces(Collection interfaces);
    // The universe an interface set to universe serves in a show of channelCount channels: one
    // beyond the show serves the show's last universe; 0 when it serves none.
    static int resolveUniverse(int universe, int32_t channelCount);
    // Waits until every interface has sent the newest frame handed to it.
    void flush();

    // --- OutputPort ------------------------------------------------------------------------------
    // A writer thread for each interface held; close stops them and lets the interfaces go.
    void open() override;
    void close() override;
    State state() const override;
    bool takesBlindLevels() const override { return true; }
    void beginFrame(int) override {}
    bool wantsUniverse(int universe) const override;
    void writeUniverse(int universe, const Universe &levels) override;
    void endFrame() override {}

private:
    const ShowModel &m_show;
    MainState &m_state;
    std::function<void()> m_lost;
    Collection m_collection;
    std::vector<std::unique_ptr<DongleWriter>> m_writers;
    std::shared_ptr<clsCarrowDongle> &m_current;
    Universe m_frame{};
};
