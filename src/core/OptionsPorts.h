#pragma once
// What the preferences window asks of the subsystems built after the core: the DMX output and the
// frame clock (engine), the web remote and the button pages' restore (button actions), the MIDI
// input (live controls) and the video window (video output). Each later subsystem registers its
// implementation with console.hooks().install<T>(impl), keeping the registration while it lives, in its install function;
// until then the bodies below answer as if that part were not there.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>
#include <vector>

class OutputSettings;

// The USB-to-DMX interfaces, the other outputs and the master clock. Interfaces are counted from 1 in the order
// of the last search.
class OptionsOutputPort
{
public:
    static constexpr std::string_view answeredBy = "engine";
    virtual ~OptionsOutputPort() = default;
    virtual int interfaceCount() const { return 0; }
    virtual QString serialNumber(int) const { return {}; }
    // Reads the interface's user area again and gives the universe it names (0: no interface n).
    virtual int32_t readUniverse(int) { return 0; }
    // Characters written into the user area (or the store kept for it), -1 on a failure or when
    // there is no interface n.
    virtual int writeToUserMemory(int, const QString &) { return -1; }
    // Searches the interfaces again and opens each of them (lets go of every open one first).
    virtual void clkCarrowDmxDongle_Click() {}
    // The timing dialog of interface n, shown; false (nothing shown) when there is no interface n.
    virtual bool showTiming(int) { return false; }
    // The outputs the operator switches (Art-Net, and any other the engine was given), each with its
    // boxes, ruz.ini keys and switch: the hardware pane shows a row of boxes for each.
    virtual std::vector<OutputSettings *> outputs() const { return {}; }
    // The master clock's interval in milliseconds.
    virtual int frameInterval() const { return m_interval; }
    virtual void setFrameInterval(int ms) { m_interval = ms; }

private:
    int m_interval = 50;
};

// The web remote.
class OptionsWebRemotePort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~OptionsWebRemotePort() = default;
    // Starts the remote (port 0: the one in ruz.ini). An empty text when it listens, else the message
    // that tells the operator why not.
    virtual QString StartServer(int)
    {
        return QStringLiteral("Error starting the web remote: the web remote is not part of this console");
    }
    virtual void StopServer() {}
    // The port the running remote listens on, 0 when none.
    virtual int getPort() const { return 0; }
    // The network address it listens on, empty when none runs.
    virtual QString getIP() const { return {}; }
};

// The button pages' restore: the buttons that were on at the last shut-down, and Art-Net when it is
// enabled.
class OptionsPageRestorePort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~OptionsPageRestorePort() = default;
    virtual void startUpSequencesFromIniFile() {}
};

// MIDI input: the devices' names, and closing and opening MIDI by the stored device name.
class OptionsMidiPort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~OptionsMidiPort() = default;
    // The names of the MIDI input devices in the system's order; none when MIDI is not there.
    virtual QStringList GetMIDIInDevice() { return {}; }
    virtual void closeMIDI() {}
    virtual void initMidi() {}
};

// The video and picture output window (answered by the video output); place and size in twips.
// Without an answer the place is kept here and nothing is shown.
class OptionsVideoPort
{
public:
    static constexpr std::string_view answeredBy = "visual";
    struct Rect {
        int32_t left = 0, top = 0, width = 4800, height = 3600;
    };
    virtual ~OptionsVideoPort() = default;
    // Loads the window without showing it; nothing when it is loaded already.
    virtual void load() {}
    virtual Rect place() const { return m_place; }
    virtual void setPlace(const Rect &place) { m_place = place; }
    // Stores the window's place and size for the next run.
    virtual void savePosition() {}
    // The window's monitor choice.
    virtual void clkVideoOptions_Click() {}

private:
    Rect m_place;
};
