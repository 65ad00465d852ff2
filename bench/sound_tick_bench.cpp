// Sound-to-light's share of the frame clock, on the crossfading show of common/CrossfadeRig.h (32
// playbacks) and a sound input playing a 120 BPM click track over quiet noise:
//  - BM_SoundCaptureTick: one capture tick with a fresh 512-sample block (the transform, the band,
//    the beat decision and the spectrum handed to the 32 playbacks; beats set their fade time);
//  - BM_FrameTickWithSoundTick: the show's frame tick with a capture tick after it (the capture
//    polls every 3 .. 30 ms: one per frame is its usual share).
// Both at 16 and 63 universes. Every allocation of this program is counted: allocs_per_tick must
// stay 0.
//
// Build and run (Release): scripts/bench sound_tick_bench
#include "../tests/common/CountingAllocator.h"
#include "automation/BeatOutputs.h"
#include "automation/SoundTrigger.h"
#include "common/CrossfadeRig.h"
#include "platform/ConsoleClock.h"
#include "platform/FakeAudioCapture.h"
#include <QDateTime>
#include <cmath>

namespace {

constexpr int Seconds = 30;
// A fresh block every tick: a block is 512 / 11025 s, about 46.4 ms.
constexpr qint64 TickMs = 47;

std::vector<int16_t> clickTrack()
{
    std::vector<int16_t> samples(size_t(Seconds) * AudioCapture::sampleRate);
    uint32_t noise = 12345;
    for (size_t i = 0; i < samples.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double quiet = double(int(noise >> 20) - 2048) / 8.0;
        const size_t inBeat = i % (AudioCapture::sampleRate / 2); // 120 BPM
        const double click = inBeat < 220 ? 20000.0 * std::sin(2 * M_PI * 100.0 * double(i) / AudioCapture::sampleRate) : 0;
        samples[i] = int16_t(std::lround(std::clamp(quiet + click, -32767.0, 32767.0)));
    }
    return samples;
}

class FadeTimeOutputs : public BeatOutputs
{
public:
    explicit FadeTimeOutputs(PlaybackManager &manager) : m_manager(manager) {}
    void setFadeTime(int bpm) override { m_manager.commands().setFadeTime(bpm); }
    void beat() override {}

private:
    PlaybackManager &m_manager;
};

struct SoundRig {
    ConsoleClock clock;
    HookRegistry hooks;
    FakeAudioCapture *capture;
    FadeTimeOutputs outputs;
    SoundTrigger sound;
    qint64 playedMs = 0;

    explicit SoundRig(PlaybackManager &manager)
        : capture(new FakeAudioCapture(clock)), outputs(manager),
          sound(clock, hooks, &manager.commands(), std::unique_ptr<AudioCapture>(capture), outputs)
    {
        clock.useManualTime(QDateTime(QDate(2026, 3, 7), QTime(21, 0)));
        capture->devices = {QStringLiteral("Line In")};
        capture->samples = clickTrack();
        sound.start(0);
        sound.captureTick(); // the first tick hands over the empty buffer
    }
    // Untimed: the clock moves on to the next block; at the end of the track it starts again.
    void nextBlock()
    {
        clock.advance(TickMs);
        playedMs += TickMs;
        if (playedMs < Seconds * 1000 - TickMs)
            return;
        QString ignored;
        sound.DoStop(ignored);
        sound.start(0);
        clock.advance(TickMs);
        playedMs = TickMs;
    }
};

void countAllocations(benchmark::State &state, long long allocations, long long ticks)
{
    state.counters["allocs_per_tick"] = ticks ? double(allocations) / double(ticks) : 0;
}

void BM_SoundCaptureTick(benchmark::State &state)
{
    bench::Rig rig(int(state.range(0)), int(state.range(0)));
    SoundRig sound(*rig.manager);
    long long allocations = 0, ticks = 0;
    const qint64 spectraBefore = sound.sound.spectraMade();
    for (auto _ : state) {
        state.PauseTiming();
        sound.nextBlock();
        state.ResumeTiming();
        const long long before = countedAllocations();
        sound.sound.captureTick();
        allocations += countedAllocations() - before;
        ++ticks;
    }
    countAllocations(state, allocations, ticks);
    state.counters["spectra_per_tick"] = ticks ? double(sound.sound.spectraMade() - spectraBefore) / double(ticks) : 0;
    state.counters["bpm"] = sound.sound.getBpm();
}
BENCHMARK(BM_SoundCaptureTick)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

void BM_FrameTickWithSoundTick(benchmark::State &state)
{
    bench::Rig rig(int(state.range(0)), int(state.range(0)));
    SoundRig sound(*rig.manager);
    long long allocations = 0, ticks = 0;
    bench::runTicks(
        state, rig,
        [&] {
            const long long before = countedAllocations();
            sound.sound.captureTick();
            allocations += countedAllocations() - before;
            ++ticks;
        },
        [&] { sound.nextBlock(); });
    countAllocations(state, allocations, ticks);
}
BENCHMARK(BM_FrameTickWithSoundTick)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

} // namespace
