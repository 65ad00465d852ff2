#pragma once
// A console in a scratch data root with every subsystem installed (the DMX output on the fake USB
// driver and socket), ready for its start-up and exit.
#include "common/SourceData.h"
#include "common/TestFiles.h"
#include "app/AppUiHooks.h"
#include "app/CalveroProgram.h"
#include "app/MainShutdown.h"
#include "app/MainStartup.h"
#include "app/ProgramEnd.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/Main.h"
#include "engine/DmxOutput.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include "engine/SequenceFile.h"
#include "engine/ui/DmxOutputInstall.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/FakeDmxUsbDriver.h"
#include "platform/FakeAudioCapture.h"
#include "platform/FakeMidiBackend.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <initializer_list>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Records how the program would have ended.
class FakeProgramEnd : public ProgramEnd
{
public:
    int powerOffs = 0;
    std::vector<QString> installers;
    std::vector<int> quits;
    bool leaveLoop = false; // also leave the running event loop, as the real one does

    void powerOff() override { ++powerOffs; }
    bool startInstaller(const QString &path) override
    {
        installers.push_back(path);
        return true;
    }
    void quit(int exitCode) override
    {
        quits.push_back(exitCode);
        if (leaveLoop)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    }
};

inline QDateTime fixedTime()
{
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
}

// Installs the DMX output as the program does, on fakes: nothing reaches a USB device or the network.
inline void installFakeDmx(Console &console, Main &main)
{
    installDmxOutput(console, main, std::make_unique<FakeDmxUsbDriver>(), std::make_unique<FakeDatagramSocket>());
}

// The program's devices as fakes: nothing reaches a USB device, the network or the MIDI ports.
// onBuilt, when given, drives the console once it is built.
struct FakeDevices : CalveroProgram::Devices {
    std::function<void(Console &, Main &)> onBuilt;
    void installDmx(Console &console, Main &main) override { installFakeDmx(console, main); }
    std::unique_ptr<MidiBackend> midiBackend() override { return std::make_unique<FakeMidiBackend>(); }
    std::unique_ptr<AudioCapture> audioCapture(Console &console) override
    {
        return std::make_unique<FakeAudioCapture>(console.clock());
    }
    void built(Console &console, Main &main) override
    {
        if (onBuilt)
            onBuilt(console, main);
    }
};

// An empty show saved as Configurations/<name> of root.
inline void writeEmptyShow(const QString &root, const QString &name)
{
    ScriptedPrompter prompter;
    Console console(root, &prompter);
    ShowFileFlows flows(console);
    console.showModel().showFilePath = name;
    ASSERT_TRUE(flows.saveConfiguration(false, false, false)) << prompter.lastMessage().toStdString();
}

class StartupRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString root;
    ScriptedPrompter prompter;
    FakeProgramEnd end;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    std::unique_ptr<AppUiHooks> uiHooks;
    MainStartup *startup = nullptr;
    MainShutdown *shutdown = nullptr;
    // The MIDI ports the console finds (inputs and outputs alike), and the fake once built.
    QStringList midiDevices;
    FakeMidiBackend *midi = nullptr;
    // The sound input: no sound card unless a test lists devices before build().
    QStringList audioDevices;
    FakeAudioCapture *audio = nullptr;
    // Set before build(): the program's own sound input instead of the fake (the real sound test).
    bool realSoundInput = false;
    // Set before build(): the console's clock stands at this time from before the first install
    // function runs, and moves only with console->clock().advance().
    std::optional<QDateTime> manualTime;
    // Set before build(): Art-Net's socket instead of the recording fake (a real one, sent to from
    // the frame clock's thread, to a receiver of the test's own on 127.0.0.1).
    std::function<std::unique_ptr<DatagramSocket>()> artNetSocket;
    // Set before build(): the console's prompts go to this prompter instead of the scripted one (the
    // Qt one, whose boxes a test on an X server answers as the operator would).
    Prompter *onScreenPrompter = nullptr;
    // The console's own timers whose slots tests call by hand (ConsoleTimer: the buttons' restore and
    // hold, the schedule's tick, a wheel's scroll, AutoPilot's lapse) are held from the build on: they
    // fire only when the test calls them, so none overtakes a test on a machine slower than its
    // interval. Set before build(): they run on the real clock (the real-clock tests of the schedule).
    bool realTimers = false;

    // The fake devices, with the MIDI ports named in midiDevices.
    struct RigDevices : FakeDevices {
        StartupRig &rig;
        explicit RigDevices(StartupRig &r) : rig(r) {}
        void installDmx(Console &console, Main &main) override
        {
            if (!rig.artNetSocket)
                return FakeDevices::installDmx(console, main);
            installDmxOutput(console, main, std::make_unique<FakeDmxUsbDriver>(), rig.artNetSocket());
        }
        std::unique_ptr<MidiBackend> midiBackend() override
        {
            auto ports = std::make_unique<FakeMidiBackend>();
            ports->inputs = ports->outputs = rig.midiDevices;
            rig.midi = ports.get();
            return ports;
        }
        std::unique_ptr<AudioCapture> audioCapture(Console &console) override
        {
            if (rig.realSoundInput)
                return CalveroProgram::Devices::audioCapture(console);
            auto capture = std::make_unique<FakeAudioCapture>(console.clock());
            capture->devices = rig.audioDevices;
            rig.audio = capture.get();
            return capture;
        }
    };

    void SetUp() override { root = dir.path(); }
    void TearDown() override
    {
        uiHooks.reset();
        main.reset();
        console.reset();
    }

    QString ruzIni() const { return root + QStringLiteral("/ruz.ini"); }
    void writeRuzIni(const QByteArray &text) { writeAll(ruzIni(), text); }

    // The club's empty show "Club" as the start-up show, Art-Net to this computer only, and the folder
    // of its first button page made; blank looks go into it with writeBlankLook.
    QString clubPageFolder() const { return root + QStringLiteral("/Sequences/Club/Page 1/"); }
    void prepareClubShow()
    {
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        ASSERT_TRUE(QDir().mkpath(clubPageFolder()));
    }
    // A blank two-channel, one-step look named `name` in `folder`.
    static void writeBlankLook(const QString &folder, const QString &name)
    {
        QString error;
        ASSERT_TRUE(SequenceFile::blank(2, 1).write(folder + name + QStringLiteral(".ASQ"), &error))
            << error.toStdString();
    }

    // Builds the console as the program does, without running its start-up yet.
    void build()
    {
        console = std::make_unique<Console>(root, onScreenPrompter ? onScreenPrompter : &prompter);
        if (!realTimers)
            console->clock().holdTimers();
        if (manualTime)
            console->clock().useManualTime(*manualTime);
        main = std::make_unique<Main>(*console);
        uiHooks = std::make_unique<AppUiHooks>(*console, *main);
        startup = new MainStartup(*console, *main, end, console.get());
        RigDevices devices(*this);
        CalveroProgram::Options options;
        options.devices = &devices;
        CalveroProgram::installSubsystems(*console, *main, options);
        CalveroProgram::registerLockables(*console, *main);
        shutdown = new MainShutdown(*console, *main, end);
    }

    void start()
    {
        build();
        startup->Form_Load();
    }

    // Starts on a data root seeded with what ships: the demo show is loaded and nothing was told.
    void startWithShippedData()
    {
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
        start();
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        ASSERT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    }

    // The shipped data in the data root, with these ruz.ini settings set before the console starts.
    struct IniSetting {
        QString section, key, value;
    };
    void prepareShippedData(std::initializer_list<IniSetting> settings)
    {
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
        IniFile ini(ruzIni());
        ASSERT_TRUE(ini.load());
        for (const IniSetting &setting : settings)
            ini.setValue(setting.section, setting.key, setting.value);
        ASSERT_TRUE(ini.save());
    }

    // Starts on the shipped data with Art-Net on toward 127.0.0.1 (the fake socket): the demo show
    // loaded and the Art-Net output running once the button timer has ticked.
    void startDemoWithArtNet()
    {
        ASSERT_NO_FATAL_FAILURE(prepareShippedData({{QStringLiteral("ArtNet"), QStringLiteral("Enabled"), QStringLiteral("True")},
                                                    {QStringLiteral("ArtNet"), QStringLiteral("Destination"), QStringLiteral("127.0.0.1")}}));
        start();
        QCoreApplication::processEvents();
        console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // Art-Net starts
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
    }

    // A blank chase of 20 steps, `fade` seconds each way, loaded from Sequences/Chase.ASQ and started as
    // the current playback (the next frames show its window). Null, with a failure added, when it did
    // not load.
    Playback *startBlankChase(float fade)
    {
        const QString file = root + QStringLiteral("/Sequences/Chase.ASQ");
        QString error;
        if (!QDir().mkpath(root + QStringLiteral("/Sequences")) || !SequenceFile::blank(20, 1).write(file, &error)) {
            ADD_FAILURE() << "the chase was not written: " << error.toStdString();
            return nullptr;
        }
        int doc = 0;
        Playback *p = manager().registry().findPlayback(manager().commands().loadSequenceInDoc(doc, file, true, false, 100));
        if (!p) {
            ADD_FAILURE() << "the chase did not load";
            return nullptr;
        }
        for (int s = 1; s <= 20; ++s)
            p->stepEdits().setMyFadeTimes(s, fade, fade, 0, 0, 0);
        p->tempo().setAutoTrigger(1, false);
        p->cmdGo_Click();
        show().currentPlayback = int16_t(p->myPlaybackNumber);
        return p;
    }

    // The entry `text` of the main window's menu `menu` (File › Exit …); null when there is none.
    QAction *menuEntry(const QString &menu, const QString &text) const
    {
        for (QAction *action : main->menuNamed(menu)->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    PlaybackManager &manager() const { return *console->find<PlaybackManager>(); }
    ShowModel &show() const { return console->showModel(); }

    std::vector<int> playbackNumbers() const
    {
        std::vector<int> numbers;
        for (int i = 1; i <= manager().registry().DocumentCount(); ++i)
            numbers.push_back(manager().registry().playbackAt(i)->myPlaybackNumber);
        return numbers;
    }

    int countShown(const QString &kind) const
    {
        int n = 0;
        for (const auto &s : prompter.shown)
            n += s.kind == kind;
        return n;
    }
};
