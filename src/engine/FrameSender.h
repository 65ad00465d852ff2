#pragma once
// Hands every frame to the output ports once the playbacks have written it, universe by universe
// (OutputPort: the USB-to-DMX interfaces and Art-Net are its own two, any other is added), and then
// keeps it as the previous frame. Also holds the open interfaces (the main window's collection and
// the interface being served).
#include "engine/ArtNetPort.h"
#include "engine/FrameOutputPort.h"
#include "engine/UsbDmxPort.h"
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ArtNetOutput;
class MainState;
class ShowModel;
class clsCarrowDongle;

class FrameSender : public QObject, public FrameOutputPort
{
    Q_OBJECT
public:
    static inline const QString DisconnectedCaption =
        QStringLiteral("Dmx to USB Interface Disconected, Please Check USB Cable");

    FrameSender(ShowModel &show, MainState &state, QObject *parent = nullptr);
    ~FrameSender() override;

    // --- the interfaces ---------------------------------------------------------------------------
    using Collection = UsbDmxPort::Collection;
    const Collection &dmxDongleCollection() const { return m_usb.interfaces(); }
    // Replaces the collection (the previous interfaces are let go: those nothing else holds close)
    // and gives each new interface its writer thread.
    void setDmxDongleCollection(Collection interfaces);
    std::shared_ptr<clsCarrowDongle> currentDmxClass;

    // --- what the sender asks and tells -----------------------------------------------------------
    // Whether a playback is blind (the playback manager answers); by default none is.
    void setBlindQuery(std::function<bool(int playback)> query) { m_isBlind = std::move(query); }
    void setArtNet(ArtNetOutput *artNet) { m_artNetPort.setOutput(artNet); }
    // The frame clock's interval in milliseconds (the playback manager answers), handed to Art-Net
    // with every frame so that its sender keeps the clock's rate; by default none is told.
    void setFrameIntervalQuery(std::function<int()> query) { m_artNetPort.setFrameIntervalQuery(std::move(query)); }
    // A further output: every frame goes to it while it is open. The port outlives the sender or is
    // taken off with removePort first. Its settings face, if it has one, joins outputSettings() and
    // tells outputRunningChanged. Added and removed on the user-interface thread, under the engine lock.
    void addPort(OutputPort &port);
    void removePort(OutputPort &port);
    // The settings faces of the outputs, in the order they were added (Art-Net first).
    std::vector<OutputSettings *> outputSettings() const;
    int lastShownPlayback = 0;

    // --- FrameOutputPort ------------------------------------------------------------------------------
    void sendFrameToInterfaces() override;
    void frameShown() override;
    // An interface stopped answering: every interface is closed and forgotten until a search.
    void stopDMXOutput();

    // Waits until every interface has sent the newest frame handed to it.
    void flushWriters();
    // The universe an interface set to universe serves in a show of channelCount channels: one
    // beyond the show serves the show's last universe; 0 when it serves none.
    static int resolveUniverse(int universe, int32_t channelCount)
    {
        return UsbDmxPort::resolveUniverse(universe, channelCount);
    }
    const QString &managerCaption() const { return m_managerCaption; }

signals:
    // The current playback differs from the one the main desk's all-playbacks button names.
    void currentPlaybackChanged(int playback);
    // The playback manager's caption.
    void managerCaptionChanged(const QString &caption);
    // An interface stopped answering and the output was stopped: find the interfaces again.
    void interfaceLost();
    // An output with a settings face started or stopped.
    void outputRunningChanged();

private:
    void listenTo(OutputPort &port);
    void keepPreviousFrame();
    void buildUniverse(int universe, bool blind, OutputPort::Universe &levels);
    bool ownerIsBlind(int owner);
    void interfaceStoppedAnswering();

    ShowModel &m_show;
    MainState &m_state;
    std::function<bool(int)> m_isBlind = [](int) { return false; };
    UsbDmxPort m_usb;
    ArtNetPort m_artNetPort;
    std::vector<OutputPort *> m_ports;
    OutputPort::Universe m_liveUniverse{}, m_blindUniverse{};
    std::vector<int8_t> m_blindCache; // per pass: -1 unknown, 0 no, 1 yes
    std::atomic<bool> m_lossQueued{false};
    bool m_currentUntold = false; // a change of the current playback seen on the clock's thread
    QString m_managerCaption;
};
