// The schedule's tick over many rows of which none falls due allocates nothing per row: every
// allocation through operator new in this test program (containers, objects) is counted around it.
#include "common/CountingAllocator.h"
#include "ScheduleRunRig.h"
#include <cstdlib>
#include <new>


namespace
{

using ScheduleTickAllocation = ScheduleRunRig;

TEST_F(ScheduleTickAllocation, ATickOverAThousandRowsNoneDueAllocatesNothing)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    const long long mark = countedAllocations();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(countedAllocations() - mark, 1) << "the counter sees an allocation";

    const char *triggers[] = {"Relative Time", "System Time", "System Day/Time", "Media Time", "MIDI Time", "Manual", "Loop"};
    run->rows().rows.assign(1000, ScheduleRow{});
    for (int r = 0; r < 1000; ++r) {
        ScheduleRow &row = run->rows().rows[size_t(r)];
        row[ScheduleColumn::EventType] = QStringLiteral("Stop Playback");
        row[ScheduleColumn::Trigger] = QString::fromLatin1(triggers[r % 7]);
        row[ScheduleColumn::Day] = QStringLiteral("Monday");
        row[ScheduleColumn::Start] = QStringLiteral("23:00:00.00");
    }
    run->rows().touch();
    run->toggleMidiTimeCode(0);
    run->Command2_Click(0);
    tick(71);

    const long long before = countedAllocations();
    for (int i = 0; i < 50; ++i)
        tick(71);
    EXPECT_EQ(countedAllocations() - before, 0);
    EXPECT_TRUE(targets.calls.filter(QStringLiteral("stop ")).isEmpty());
}

} // namespace
