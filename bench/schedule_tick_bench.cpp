// The schedule run's tick:
//  - BM_ScheduleTickNoneDue: one tick of a running schedule of 1,000 rows of which none falls due
//    (relative, time-of-day, weekday, media and time-code rows mixed), the window shown;
//  - BM_FrameTickWithScheduleRunning: the crossfading show's frame tick with that schedule ticking
//    as well after every frame (its real pace is one tick in 71 ms: this is the worst case), at 16
//    and 63 universes.
//
// Build and run (Release): scripts/bench schedule_tick_bench
#include "automation/NoScheduleTargets.h" // the tests' run that acts on nothing
#include "automation/ScheduleRun.h"
#include "common/CrossfadeRig.h"
#include "core/Console.h"
#include "platform/ConsoleClock.h"
#include <QTemporaryDir>

namespace {

struct ScheduleRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    NoScheduleTargets targets;
    ScheduleRun run{console.clock(), console.hooks(), targets, nullptr};

    ScheduleRig()
    {
        console.clock().useManualTime(QDateTime(QDate(2026, 3, 7), QTime(12, 0, 0)));
        const char *triggers[] = {"Relative Time", "System Time", "System Day/Time", "Media Time", "MIDI Time", "Manual"};
        run.rows().rows.assign(1000, ScheduleRow{});
        for (int r = 0; r < 1000; ++r) {
            ScheduleRow &row = run.rows().rows[size_t(r)];
            row[ScheduleColumn::EventType] = QStringLiteral("Stop Playback");
            row[ScheduleColumn::Trigger] = QString::fromLatin1(triggers[r % 6]);
            row[ScheduleColumn::Day] = QStringLiteral("Monday");
            row[ScheduleColumn::Start] = QStringLiteral("23:00:00.00");
            row[ScheduleColumn::Playback] = QStringLiteral("2");
        }
        run.rows().touch();
        run.setWindowShown(true);
        run.Command2_Click(0);
        run.Scheduletimer_Timer();
    }
    void tick()
    {
        console.clock().advance(71);
        run.Scheduletimer_Timer();
    }
};

void BM_ScheduleTickNoneDue(benchmark::State &state)
{
    ScheduleRig rig;
    for (auto _ : state)
        rig.tick();
    state.counters["rows"] = rig.run.rows().count();
}
BENCHMARK(BM_ScheduleTickNoneDue)->Unit(benchmark::kMicrosecond);

void BM_FrameTickWithScheduleRunning(benchmark::State &state)
{
    bench::Rig rig(int(state.range(0)), int(state.range(0)));
    ScheduleRig schedule;
    bench::runTicks(state, rig, [&schedule] { schedule.tick(); });
}
BENCHMARK(BM_FrameTickWithScheduleRunning)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

} // namespace
