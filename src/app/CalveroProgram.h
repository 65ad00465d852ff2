#pragma once
// The whole program from the data root to the end of its event loop: the single-instance lock, the
// Console and the main window, every subsystem's install, the start-up, the exit command, and the
// loop. main() only makes the application object and picks the data root.
#include "platform/AudioCapture.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <memory>

class Console;
class Main;
class MidiBackend;
class Prompter;
class ProgramEnd;
class WindowPositionStore;

class CalveroProgram
{
public:
    // %1 the data folder, %2 one line per file with the system's reason.
    static inline const QString UnplacedFiles = QStringLiteral(
        "These files that come with Calvero could not be put into the data folder %1:\n%2\n"
        "The console runs without them; make room on the disk and start it again to have them.");

    // The devices the program reaches and a look at the console once built. The bodies here are the
    // program's own; tests give fakes of the devices and drive the console from built().
    class Devices
    {
    public:
        virtual ~Devices() = default;
        // The DMX output's install: installDmxOutput with the USB driver and Art-Net socket.
        virtual void installDmx(Console &console, Main &main);
        // The MIDI ports; nothing: the ALSA sequencer.
        virtual std::unique_ptr<MidiBackend> midiBackend();
        // The sound input; nothing: the sound card through Qt Multimedia.
        virtual std::unique_ptr<AudioCapture> audioCapture(Console &console);
        // Told when every subsystem is installed, before the console's event loop runs.
        virtual void built(Console &console, Main &main);
    };

    struct Options {
        Prompter *prompter = nullptr;             // default: Qt dialogs
        ProgramEnd *end = nullptr;                // default: the real power-off and loop exit
        WindowPositionStore *positions = nullptr; // default: the per-user settings
        Devices *devices = nullptr;               // default: the real ones
        // Tests: the console's clock starts on manual time here (it names a ruz.ini moved aside).
        std::optional<QDateTime> manualTime;
    };

    // The exit code: 0 after an orderly exit, 1 when it could not start.
    static int run(const QString &dataRoot, Options options);

    // Every subsystem built so far, in the order their hooks need; then the census of what they answer
    // is logged (HookCensus).
    static void installSubsystems(Console &console, Main &main, const Options &options);
    // The lockable commands of the windows installed above, registered with the user-mode lock.
    static void registerLockables(Console &console, Main &main);
};
