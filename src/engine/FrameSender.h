#pragma once
// Hands every frame to the outputs once the playbacks have written it: universe by universe to each
// USB-to-DMX interface (through its writer thread), every channel to Art-Net, and then keeps it as
// the previous frame. Also holds the open interfaces (the main window's collection and the
// interface being served).
#include "engine/FrameOutputPort.h"
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ArtNetOutput;
class DongleWriter;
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
    using Collection = std::vector<std::shared_ptr<clsCarrowDongle>>;
    const Collection &dmxDongleCollection() const { return m_collection; }
    // Replaces the collection (the previous interfaces are let go: those nothing else holds close)
    // and gives each new interface its writer thread.
    void setDmxDongleCollection(Collection interfaces);
    std::shared_ptr<clsCarrowDongle> currentDmxClass;

    // --- what the sender asks and tells -----------------------------------------------------------
    // Whether a playback is blind (the playback manager answers); by default none is.
    void setBlindQuery(std::function<bool(int playback)> query) { m_isBlind = std::move(query); }
    void setArtNet(ArtNetOutput *artNet) { m_artNet = artNet; }
    // The frame clock's interval in milliseconds (the playback manager answers), handed to Art-Net
    // with every frame so that its sender keeps the clock's rate; by default none is told.
    void setFrameIntervalQuery(std::function<int()> query) { m_frameInterval = std::move(query); }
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
    static int resolveUniverse(int universe, int32_t channelCount);
    const QString &managerCaption() const { return m_managerCaption; }

signals:
    // The current playback differs from the one the main desk's all-playbacks button names.
    void currentPlaybackChanged(int playback);
    // The playback manager's caption.
    void managerCaptionChanged(const QString &caption);
    // An interface stopped answering and the output was stopped: find the interfaces again.
    void interfaceLost();

private:
    void sendToInterfaces();
    void sendToArtNet();
    void keepPreviousFrame();
    void buildInterfaceFrame(int universe);
    bool ownerIsBlind(int owner);
    void interfaceStoppedAnswering();

    ShowModel &m_show;
    MainState &m_state;
    ArtNetOutput *m_artNet = nullptr;
    Collection m_collection;
    std::vector<std::unique_ptr<DongleWriter>> m_writers;
    std::function<bool(int)> m_isBlind = [](int) { return false; };
    std::function<int()> m_frameInterval = [] { return 0; };
    std::array<int32_t, 513> m_interfaceFrame{};
    std::vector<int8_t> m_blindCache; // per pass: -1 unknown, 0 no, 1 yes
    std::atomic<bool> m_lossQueued{false};
    bool m_currentUntold = false; // a change of the current playback seen on the clock's thread
    QString m_managerCaption;
};
