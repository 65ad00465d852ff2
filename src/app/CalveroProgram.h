#pragma once
// The whole program from the data root to the end of its event loop: the single-instance lock, the
// Console and the main window, every subsystem's install, the start-up, the exit command, and the
// loop. main() only makes the application object and picks the data root.
#include "platform/AudioCapture.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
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

    struct Options {
        Prompter *prompter = nullptr;             // default: Qt dialogs
        ProgramEnd *end = nullptr;                // default: the real power-off and loop exit
        WindowPositionStore *positions = nullptr; // default: the per-user settings
        // The DMX output's install (default: installDmxOutput with the USB driver and Art-Net socket).
        std::function<void(Console &, Main &)> installDmx;
        // The MIDI ports (default: the ALSA sequencer).
        std::function<std::unique_ptr<MidiBackend>()> midiBackend;
        // The sound input (default: the sound card through Qt Multimedia); the install takes it over.
        mutable std::unique_ptr<AudioCapture> audioCapture;
        // Tests: the console's clock starts on manual time here (it names a ruz.ini moved aside).
        std::optional<QDateTime> manualTime;
        // Told once the console is built, before its event loop runs (tests drive it from here).
        std::function<void(Console &, Main &)> built;
    };

    // The exit code: 0 after an orderly exit, 1 when it could not start.
    static int run(const QString &dataRoot, Options options);

    // Every subsystem built so far, in the order their hooks need; then the census of what they answer
    // is logged (HookCensus).
    static void installSubsystems(Console &console, Main &main, const Options &options);
    // The lockable commands of the windows installed above, registered with the user-mode lock.
    static void registerLockables(Console &console, Main &main);
};
