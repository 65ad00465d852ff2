// The schedule's relative rows on the console's real clock and the scheduler's own timers: a row at
// +2 s starts two seconds after Start, not on the next 71 ms tick after that, whether or not a
// "System Time" row that has passed already starts a sequence on the first tick.
#include "StartupRig.h"
#include "automation/ScheduleFile.h"
#include "automation/ScheduleRun.h"
#include "automation/ui/Scheduler.h"
#include "automation/ui/SchedulerWindows.h"
#include "core/ui/ButtonPlus.h"
#include "engine/SequenceFile.h"
#include "platform/ConsoleClock.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace
{

class ScheduleTimingRealClock : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        realTimers = true; // the schedule's own tick and its rows' timers, on the real clock
        ASSERT_NO_FATAL_FAILURE(prepareClubShow());
        for (const char *look : {"Opening", "Second", "Third"}) {
            QString error;
            ASSERT_TRUE(SequenceFile::blank(8, 1).write(clubPageFolder() + QLatin1String(look) + QStringLiteral(".ASQ"), &error))
                << error.toStdString();
        }
    }

    static ScheduleRow row(const QString &trigger, const QString &start, const QString &look, int playback)
    {
        ScheduleRow r;
        r[ScheduleColumn::EventType] = QStringLiteral("Sequence Button");
        r[ScheduleColumn::EventToExecute] = QStringLiteral("Club\\Page 1\\") + look + QStringLiteral(".ASQ");
        r[ScheduleColumn::Trigger] = trigger;
        r[ScheduleColumn::Start] = start;
        r[ScheduleColumn::Playback] = QString::number(playback);
        return r;
    }

    ScheduleRun &run() const { return console->find<SchedulerWindows>()->run(); }

    // The schedule started from the window's Start button, the event loop running as it does for
    // the operator: how long after the Start each row began (-1: not within 4 s), judged on the
    // console's clock by the scheduler's own times: its tick that ran the row, from the moment its
    // run began (its relative clock's zero), not from before the click that asked for it.
    std::vector<qint64> startedAfterStart(const std::vector<ScheduleRow> &rows, qint64 &longestStall)
    {
        const QString file = clubPageFolder() + QStringLiteral("Timing.ASC");
        EXPECT_TRUE(ScheduleFile::save(file, rows));
        main->menuCommand(QStringLiteral("schedulerclick"))->trigger();
        Scheduler &window = *main->findChild<Scheduler *>();
        window.loadschedule(file);
        const ConsoleClock &clock = console->clock();
        std::vector<qint64> startedAt(rows.size(), -1);
        qint64 runBegan = -1;
        const QMetaObject::Connection begun = QObject::connect(&run(), &ScheduleRun::rowSelected, [&](int r) {
            if (r >= 1 && size_t(r) <= startedAt.size() && startedAt[size_t(r - 1)] < 0)
                startedAt[size_t(r - 1)] = clock.monotonicMs();
        });
        // Each tick sets the relative clock from the run's start: read back, it is that start.
        const QMetaObject::Connection ticked =
            QObject::connect(&run(), &ScheduleRun::labelChanged, [&](int index) {
                if (index == ScheduleRun::RelativeClock && run().relativetimego && runBegan < 0)
                    runBegan = clock.monotonicMs() - run().relativeElapsedMs();
            });
        QElapsedTimer since; // the watch's own pace only
        QEventLoop loop;
        QTimer watch;
        qint64 last = 0;
        longestStall = 0;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            longestStall = std::max(longestStall, since.elapsed() - last);
            last = since.elapsed();
            if (std::all_of(startedAt.begin(), startedAt.end(), [](qint64 ms) { return ms >= 0; }) ||
                last > 4000)
                loop.quit();
        });
        since.start();
        emit window.Command2[0]->Click();
        watch.start(5);
        loop.exec();
        QObject::disconnect(begun);
        QObject::disconnect(ticked);
        EXPECT_GE(runBegan, 0) << "the relative clock never ran";
        std::vector<qint64> started;
        for (qint64 at : startedAt)
            started.push_back(at < 0 ? -1 : at - runBegan);
        return started;
    }
};

TEST_F(ScheduleTimingRealClock, RelativeRowsStartAtTheirTimeAfterStartWithOrWithoutAPassedSystemTimeRow)
{
    start();
    startup->continueAfterPause();
    ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
    const QString passed = console->clock().now().addSecs(-60).time().toString(QStringLiteral("HH:mm:ss.00"));
    // Two relative rows 250 ms apart (3 ticks and 37 ms): a 71 ms tick cannot start both within
    // 25 ms of their times.
    const std::vector<ScheduleRow> relative = {
        row(QStringLiteral("Relative Time"), QStringLiteral("00:00:02.00"), QStringLiteral("Second"), 5),
        row(QStringLiteral("Relative Time"), QStringLiteral("00:00:02.25"), QStringLiteral("Third"), 6)};
    std::vector<ScheduleRow> withSystemTime = {row(QStringLiteral("System Time"), passed, QStringLiteral("Opening"), 4)};
    withSystemTime.insert(withSystemTime.end(), relative.begin(), relative.end());
    const std::pair<const char *, std::vector<ScheduleRow>> cases[] = {{"alone", relative},
                                                                        {"after a passed System Time row", withSystemTime}};
    for (const auto &[what, rows] : cases) {
        qint64 stall = 0;
        const std::vector<qint64> started = startedAfterStart(rows, stall);
        std::printf("[ timing ] %s: rows began after Start at", what);
        for (qint64 ms : started)
            std::printf(" %lld ms", static_cast<long long>(ms));
        std::printf("; the event loop stood %lld ms at most\n", static_cast<long long>(stall));
        const size_t first = started.size() - 2;
        if (first > 0) {
            EXPECT_LT(started.front(), 200) << what << ": a passed System Time row runs on the first tick";
        }
        for (size_t i = first; i < started.size(); ++i) {
            const qint64 due = i == first ? 2000 : 2250;
            // The run's start is read back a tick later in whole milliseconds: it may stand one late.
            EXPECT_GE(started[i], due - 2) << what << " row " << i + 1;
            EXPECT_LE(started[i], due + 25) << what << " row " << i + 1;
        }
        EXPECT_TRUE(manager().queries().getChaserFlag(5) && manager().queries().getChaserFlag(6)) << what;
        emit main->findChild<Scheduler *>()->Command2[1]->Click();
    }
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

} // namespace
