// The sound input for real, not through the fake: a sound server of this test's own (PulseAudio with
// its own runtime folder and socket, nothing system-wide, gone when the test ends), a null output
// whose monitor is the default input, a WAV with a kick at 120 BPM played into it, and the console's
// own sound input (QtAudioCapture, the program's choice) and beat detector finding the tempo and
// stepping a page button whose sequence runs on the "Audio" trigger, on the beat.
//
// Skipped only where the sound server or sox is not installed (scripts/install-deps installs both).
#include "app/StartupRig.h"
#include "automation/SoundTrigger.h"
#include "automation/ui/BeatDetect.h"
#include "common/SoxSound.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "platform/ConsoleClock.h"
#include "platform/QtAudioCapture.h"
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

namespace {

// A PulseAudio server started for this test alone: its socket, runtime folder and home in a folder
// of its own, the native protocol on that socket only, no other module loaded. It ends with the
// test (and by itself, ten seconds after its last client, should the test die first).
class PrivateSoundServer
{
public:
    ~PrivateSoundServer() { stop(); }

    bool start(QString *why)
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty()) {
            *why = QStringLiteral("pulseaudio is not installed");
            return false;
        }
        const QString runtime = m_dir.filePath(QStringLiteral("run")), home = m_dir.filePath(QStringLiteral("home"));
        QDir().mkpath(runtime);
        QDir().mkpath(home);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_socket = m_dir.filePath(QStringLiteral("native"));
        const QString script = m_dir.filePath(QStringLiteral("server.pa"));
        writeAll(script, QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                                        "load-module module-null-sink sink_name=kick "
                                        "sink_properties=device.description=Kick\n"
                                        "set-default-sink kick\n"
                                        "set-default-source kick.monitor\n")
                             .arg(m_socket)
                             .toUtf8());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), home);
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(server, {QStringLiteral("-n"), QStringLiteral("-F"), script, QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=10"), QStringLiteral("--use-pid-file=no"),
                                 QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr")});
        if (!m_process.waitForStarted(5000)) {
            *why = QStringLiteral("pulseaudio did not start: ") + m_process.errorString();
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(m_socket) && waited.elapsed() < 10000 && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(50);
        if (!QFileInfo::exists(m_socket)) {
            *why = QStringLiteral("pulseaudio gave no socket: ") + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        return true;
    }

    // The environment a client of this server alone needs.
    QString address() const { return QStringLiteral("unix:") + m_socket; }
    QString runtime() const { return m_dir.filePath(QStringLiteral("run")); }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_process;
};

class SoundInputRealClock : public StartupRig
{
protected:
    PrivateSoundServer server;
    QByteArray keptServer, keptRuntime;

    void SetUp() override
    {
        StartupRig::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty())
            GTEST_SKIP() << "sox and paplay are needed: scripts/install-deps installs them";
        QString why;
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            GTEST_SKIP() << "pulseaudio is needed: scripts/install-deps installs it";
        ASSERT_TRUE(server.start(&why)) << why.toStdString();
        // The console in this process talks to this server alone.
        keptServer = qgetenv("PULSE_SERVER");
        keptRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("PULSE_SERVER", server.address().toUtf8());
        qputenv("XDG_RUNTIME_DIR", server.runtime().toUtf8());
        realSoundInput = true;
    }
    void TearDown() override
    {
        StartupRig::TearDown();
        server.stop();
        qputenv("PULSE_SERVER", keptServer);
        qputenv("XDG_RUNTIME_DIR", keptRuntime);
    }

    // The kick as a WAV at the server's own rate: 100 Hz, 30 ms, every half second, over faint noise.
    QString kickWav(int seconds)
    {
        const std::vector<int16_t> samples = soxSound::clickTrack(120, seconds);
        const QString raw = root + QStringLiteral("/kick.raw"), wav = root + QStringLiteral("/kick.wav");
        writeAll(raw, QByteArray(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size() * 2)));
        const int made = QProcess::execute(QStringLiteral("sox"),
                                           {QStringLiteral("-r"), QStringLiteral("11025"), QStringLiteral("-c"), QStringLiteral("1"),
                                            QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                                            QStringLiteral("signed-integer"), QStringLiteral("-t"), QStringLiteral("raw"), raw,
                                            QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("2"), wav});
        return made == 0 && !samples.empty() ? wav : QString();
    }
};

} // namespace

TEST_F(SoundInputRealClock, TheKickOnTheDefaultInputSetsTheTempoAndStepsAnAudioButtonOnTheBeat)
{
    prepareClubShow();
    SequenceFile kick = SequenceFile::blank(8, 1);
    kick.blocks.back().flag.triggerText = QStringLiteral("2"); // "Audio"
    QString error;
    ASSERT_TRUE(kick.write(clubPageFolder() + QStringLiteral("Kick.ASQ"), &error)) << error.toStdString();
    const QString wav = kickWav(12);
    ASSERT_FALSE(wav.isEmpty());
    start();
    startup->continueAfterPause();

    // The monitor of the server's only output is its default input: Qt lists no device, the list
    // offers the default.
    BeatDetect &window = *main->findChild<BeatDetect *>(QStringLiteral("BeatDetect"));
    emit window.devicesMenu->aboutToShow();
    ASSERT_FALSE(window.devicesMenu->actions().isEmpty());
    EXPECT_EQ(window.devicesMenu->actions().front()->text(), QtAudioCapture::DefaultInput);
    window.devicesMenu->actions().front()->trigger();
    window.StartButton_Click();
    SoundTrigger &sound = *console->find<SoundTrigger>();
    ASSERT_TRUE(sound.capturing()) << prompter.lastMessage().toStdString();

    SequencePages &pages = *console->find<SequencePages>();
    const int index = pages.returnButtonIndexByName(QStringLiteral("Kick"));
    ASSERT_GT(index, 0);
    console->hooks().get<ButtonTriggerPort>().cmdSequence_MouseUp(index, 1, 0, 0, 700);
    Playback *button = nullptr;
    for (int n : playbackNumbers())
        if (Playback *p = manager().registry().findPlayback(n); p && p->theSequenceFilename.endsWith(QLatin1String("Kick.ASQ")))
            button = p;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(manager().queries().getChaserFlag(button->myPlaybackNumber));

    QProcess player;
    player.start(QStringLiteral("paplay"), {QStringLiteral("--device=kick"), wav});
    ASSERT_TRUE(player.waitForStarted(5000));
    // Once the tempo is found (the detector needs a few beats first): the steps' times on the
    // console's clock, and the detector's estimate as it stood through the rest of the clip.
    std::vector<qint64> stepTimes;
    std::vector<double> estimates;
    const ConsoleClock &clock = console->clock();
    const qint64 began = clock.monotonicMs();
    const auto since = [&] { return clock.monotonicMs() - began; };
    int step = button->currentStep;
    while (since() < 11500) {
        QTest::qWait(5);
        const bool settled = since() > 5000;
        if (settled)
            estimates.push_back(console->hooks().get<BeatDetectorHooks>().beatBpm());
        if (button->currentStep != step) {
            step = button->currentStep;
            if (settled)
                stepTimes.push_back(since());
        }
    }
    player.waitForFinished(5000);
    window.StartButton_Click();

    // The tempo the detector held over the clip (its median estimate), not the one it last gave,
    // which a beat heard late as the clip ends can pull aside.
    ASSERT_FALSE(estimates.empty());
    std::nth_element(estimates.begin(), estimates.begin() + estimates.size() / 2, estimates.end());
    EXPECT_NEAR(estimates[estimates.size() / 2], 120, 5) << "of " << estimates.size() << " estimates";
    ASSERT_GE(stepTimes.size(), 8u) << "the button steps on the beat";
    std::vector<qint64> gaps;
    for (size_t i = 1; i < stepTimes.size(); ++i)
        gaps.push_back(stepTimes[i] - stepTimes[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    EXPECT_NEAR(gaps[gaps.size() / 2], 500, 60) << "a step every beat of 120 BPM";
}
