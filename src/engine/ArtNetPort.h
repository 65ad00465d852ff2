#pragma once
// Art-Net as an output port: every channel of the show, in as many universes as the show has, sent
// once the frame is whole; the sender keeps the frame clock's rate. Blind playbacks go out with their
// own levels. Open while the Art-Net output runs (MainState::artNetEnabled).
//
// It is also Art-Net's settings face: ruz.ini [ArtNet] "Enabled" and "Destination", the preferences'
// "Enable Artnet Output" box and destination, the operator's switch, the start without a box at the
// restore, the stop at exit, and "Art-Net Output " in the main window's caption while it runs.
#include "core/OutputSettings.h"
#include "engine/OutputPort.h"
#include <QMetaObject>
#include <functional>

class ArtNetOutput;
class MainState;
class ShowModel;

class ArtNetPort : public OutputPort, public OutputSettings
{
public:
    ArtNetPort(const ShowModel &show, const MainState &state);
    ~ArtNetPort() override;
    ArtNetPort(const ArtNetPort &) = delete;
    ArtNetPort &operator=(const ArtNetPort &) = delete;
    // The sender this port hands its frames to, and whose switch it tells of (none: closed, quiet).
    void setOutput(ArtNetOutput *artNet);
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
    OutputSettings *settings() override { return this; }

    // --- OutputSettings --------------------------------------------------------------------------
    QString name() const override { return QStringLiteral("Art-Net"); }
    IniKeys iniKeys() const override;
    PaneTexts paneTexts() const override;
    QString destination() const override;
    QString setDestination(const QString &address) override;
    void start() override { open(); }
    void stop() override { close(); }
    void resume() override;
    void end() override;
    bool running() const override;
    QString captionText() const override { return QStringLiteral("Art-Net Output "); }

private:
    const ShowModel &m_show;
    const MainState &m_state;
    ArtNetOutput *m_artNet = nullptr;
    QMetaObject::Connection m_switchWatch;
    std::function<int()> m_frameInterval = [] { return 0; };
    int m_channels = 0;
};
