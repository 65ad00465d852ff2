// The console's clock in manual time: it stands still until moved, and both of its faces move
// together.
#include "platform/ConsoleClock.h"
#include <gtest/gtest.h>

TEST(ConsoleClock, ManualTimeMovesOnlyWhenAdvanced)
{
    ConsoleClock clock;
    const QDateTime start(QDate(2026, 12, 12), QTime(23, 59, 58));
    clock.useManualTime(start, 5000);
    EXPECT_EQ(clock.monotonicMs(), 5000);
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(clock.secondsSinceMidnight(), 86398);

    clock.advance(2500); // past midnight: the seconds start again, the steady count does not
    EXPECT_EQ(clock.monotonicMs(), 7500);
    EXPECT_EQ(clock.now(), start.addMSecs(2500));
    EXPECT_EQ(clock.secondsSinceMidnight(), 0);

    clock.setNowForTest(start); // the operator sets the system time back: spans are not affected
    EXPECT_EQ(clock.monotonicMs(), 7500);
    EXPECT_EQ(clock.now(), start);
}

TEST(ConsoleClock, RealTimeNeverGoesBack)
{
    ConsoleClock clock;
    const qint64 a = clock.monotonicMs();
    EXPECT_GE(clock.monotonicMs(), a);
    EXPECT_FALSE(clock.manual());
}
