// The late frames' log names what in the frame's second half ran long: the lock log can only name
// the catch-up, and a loaded machine's long catch-up is found by its part.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "common/LogCapture.h"
#include "engine/PlaybackTicks.h"
#include <QLoggingCategory>
#include <QTest>
#include <chrono>
#include <thread>

namespace
{

using FramePartsRealClock = StartupRig;

// A handler of the frame's news slowed once to three frames, during a crossfade on the clock's own
// thread: the second half it ran in is told with that part and its length.
TEST_F(FramePartsRealClock, ASecondHalfLongerThanAFrameIsToldWithItsLongestPart)
{
    start();
    manager().HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    const LogCapture late("calvero.engine.lateframes");
    QLoggingCategory::setFilterRules(QStringLiteral("calvero.engine.lateframes.info=true")); // off by default
    bool slowed = false;
    const QMetaObject::Connection slow = QObject::connect(&manager().ticks(), &PlaybackTicks::frameSent, [&slowed] {
        if (!std::exchange(slowed, true))
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
    });
    const auto told = [&late] {
        return late.warnings.filter(QStringLiteral("the second half of a frame took")).filter(QStringLiteral("the longest part frameSent: ")).size();
    };
    const bool named = QTest::qWaitFor([&] { return told() > 0; }, 5000);
    QObject::disconnect(slow);
    EXPECT_TRUE(slowed);
    EXPECT_TRUE(named) << late.warnings.join(QLatin1Char('|')).toStdString();
}

} // namespace
