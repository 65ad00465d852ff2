#include "engine/PlaybackFrameDriver.h"
#include "core/DisplayThrottle.h"
#include "core/ShowModel.h"
#include "engine/FadeErrorLog.h"
#include "engine/FrameOutputPort.h"
#include "engine/MatrixViewPort.h"
#include "engine/Playback.h"
#include "engine/PlaybackFrameIndex.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/PlaybackRegistry.h"
#include "engine/PlaybackTicks.h"
#include "platform/ConsoleClock.h"
#include "platform/FrameBeat.h"
#include <QLoggingCategory>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcEngine, "calvero.engine")
// Frames held up by the event loop (a handler on this thread): off by default, for measuring.
Q_LOGGING_CATEGORY(lcLateFrames, "calvero.engine.lateframes", QtWarningMsg)

int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The second half's parts, timed while the late frames' log is on: a half that ran longer than a
// frame is told with its longest part, where the lock log can name only the catch-up. Wall time, the
// let-go window work inside a part counted too: on a loaded machine it says which part to look at.
class HalfParts
{
public:
    explicit HalfParts(bool timed) : m_timed(timed)
    {
        if (m_timed)
            m_beganNs = m_partBeganNs = monotonicNs();
    }
    void done(const char *part)
    {
        if (!m_timed)
            return;
        const int64_t now = monotonicNs();
        if (now - m_partBeganNs > m_longestNs) {
            m_longestNs = now - m_partBeganNs;
            m_longest = part;
        }
        m_partBeganNs = now;
    }
    void tell(int frameMs)
    {
        if (!m_timed || !m_longest)
            return;
        const int64_t now = monotonicNs();
        static int64_t toldNs = 0; // at most one line a second (the user-interface thread's only)
        if (now - m_beganNs <= int64_t(frameMs) * 1'000'000 || (toldNs != 0 && now - toldNs < 1'000'000'000))
            return;
        toldNs = now;
        const auto ms = [](int64_t ns) { return double(ns / 100'000) / 10; };
        qCInfo(lcLateFrames).nospace() << "the second half of a frame took " << ms(now - m_beganNs)
                                       << " ms, the longest part " << m_longest << ": " << ms(m_longestNs) << " ms";
    }

private:
    bool m_timed;
    int64_t m_beganNs = 0, m_partBeganNs = 0, m_longestNs = 0;
    const char *m_longest = nullptr;
};
} // namespace

PlaybackFrameDriver::PlaybackFrameDriver(const Parts &parts, EngineLock *engineLock, QObject *clockParent)
    : m_host(parts.host), m_registry(parts.registry), m_ticks(parts.ticks), m_hooks(parts.hooks),
      m_frameIndex(parts.frameIndex), m_fadeErrorLog(parts.fadeErrorLog), m_show(parts.show), m_time(parts.time),
      m_engineLock(engineLock), m_clock(*this, engineLock, clockParent)
{
    // Room in the waiting ring for every playback, made on the user-interface thread with it. The
    // clock is the connection's context: it goes with the driver.
    QObject::connect(&m_registry, &PlaybackRegistry::playbackAdded, &m_clock, [this] { sizeWaitingRing(); });
    sizeWaitingRing();
    if (m_engineLock)
        m_engineLock->addCatchUp(*this);
}

PlaybackFrameDriver::~PlaybackFrameDriver()
{
    // The clock's thread stops first: its frames reach the writer and the lock.
    m_clock.shutdown();
    if (m_engineLock)
        m_engineLock->removeCatchUp(*this);
}

bool PlaybackFrameDriver::keepForUiHalf(bool fadeError, const QString &text)
{
    if (!m_inClockHalf)
        return false;
    if (m_toldCount < m_toldFailures.size())
        m_toldFailures[m_toldCount++] = {fadeError, text};
    else
        ++m_failuresDropped;
    return true;
}

void PlaybackFrameDriver::waitForUserInterface(Playback &playback)
{
    if (m_waitingCount >= m_waiting.size()) { // cannot be: the ring holds every playback
        qCWarning(lcEngine) << "playback" << playback.myPlaybackNumber << "reached a step command with no room to wait";
        return;
    }
    m_waiting[(m_waitingHead + m_waitingCount++) % m_waiting.size()] = &playback;
}

Playback *PlaybackFrameDriver::nextWaiting()
{
    if (m_waitingCount == 0)
        return nullptr;
    Playback *p = m_waiting[m_waitingHead];
    m_waitingHead = (m_waitingHead + 1) % m_waiting.size();
    --m_waitingCount;
    return p;
}

// Room for every playback, the closed ones still kept included, and then some: made on the
// user-interface thread whenever a playback is, so that the clock's first half never grows it.
void PlaybackFrameDriver::sizeWaitingRing()
{
    const size_t wanted = 2 * m_registry.heldCount() + 16;
    if (m_waiting.size() >= wanted)
        return;
    std::vector<Playback *> ring(wanted * 2, nullptr);
    for (size_t i = 0; i < m_waitingCount; ++i)
        ring[i] = m_waiting[(m_waitingHead + i) % m_waiting.size()];
    m_waiting.swap(ring);
    m_waitingHead = 0;
}

// --- the master frame clock ---------------------------------------------------------------------------

void PlaybackFrameDriver::runFrame()
{
    m_lastFrameMs = m_time.monotonicMs();
    m_lateMs = 0;
    clockHalf(1);
    uiHalf();
}

void PlaybackFrameDriver::frameClockTimeout()
{
    clockHalf(framePeriodsDue());
    uiHalf();
}

bool PlaybackFrameDriver::clockTick()
{
    EngineLock::assertHeld("PlaybackFrameDriver::clockTick");
    clockHalf(framePeriodsDue());
    return uiWorkDue();
}

// Whether the user-interface thread is woken for the second half now. What waits for it (a step
// command, a fade-out's end, a failure) goes at once; what the windows show (a changed frame, news of
// a playback, a display waiting for a tick) at a window's asked step or at most once per display frame;
// the slow checks of the tick signals every ClockCheckTicks frames, with the next showing when one
// comes within a progress frame; and with nothing of these the thread sleeps on.
bool PlaybackFrameDriver::uiWorkDue()
{
    if (m_waitingCount > 0 || m_toldCount > 0 || m_failuresDropped > 0)
        return true;
    FrameBeat &frames = m_time.frames();
    // What only windows show, and reached no screen the last time, waits while nothing showed since
    // (moving values, after a step's texts showed, while no moving values did).
    const qint64 now = m_time.monotonicMs();
    uint8_t unseen = 0;
    if (m_engineLock)
        unseen = m_engineLock->shownCount() == m_shownAtHalf ? m_kindsUnseen : unseenThoughShown(now);
    const bool showing = (m_kindsPending & ~unseen) != 0 || (frames.anyWaiting() && !(unseen && m_waitersUnseen));
    const int checkFrames = m_clockTickCounter + m_framesUnshown;
    const qint64 interval = std::max(m_clock.interval(), 1);
    if (checkFrames > ClockCheckTicks && (!showing || (checkFrames - ClockCheckTicks) * interval >= DisplayThrottle::ProgressIntervalMs))
        return true;
    // The step a live window asked for follows the levels at its own pace, shown or not.
    if (m_shownLevelsPending && frames.takeWakeDue(now)) {
        m_lastUiWakeMs = now;
        return true;
    }
    if (!showing)
        return false;
    // Every display frame while a window shown at that pace has changes to show, else at the pace
    // of the progress and the step texts: a wake-up that shows nothing still costs the thread's
    // event loop a turn. Half an interval early still counts: the frames jitter.
    const int pace = frames.displayPaceKept(now) ? DisplayThrottle::IntervalMs : DisplayThrottle::ProgressIntervalMs;
    if (m_lastUiWakeMs >= 0 && now - m_lastUiWakeMs < pace - interval / 2)
        return false;
    m_lastUiWakeMs = now;
    return true;
}

bool PlaybackFrameDriver::frameDiffers() const
{
    const std::vector<int32_t> &now = m_show.channelValues.values(), &before = m_show.previousChannelValues.values();
    return now.size() != before.size() || std::memcmp(now.data(), before.data(), now.size() * sizeof(int32_t)) != 0;
}

// Whether the frame moved a level other than pan or tilt: the layout's icons show dimmers, colours,
// gobos and shutters, never where a head points, so a circle of moving heads gives its steps nothing
// to show. Looked at only while a step is asked for, from the first channel that moved.
bool PlaybackFrameDriver::shownLevelsDiffer()
{
    const std::vector<int32_t> &now = m_show.channelValues.values(), &before = m_show.previousChannelValues.values();
    if (now.size() != before.size())
        return true;
    const int32_t *a = now.data(), *b = before.data();
    const size_t n = now.size();
    const auto first = std::mismatch(a, a + n, b);
    if (first.first == a + n)
        return false;
    const size_t classified = size_t(m_show.channelCount) + 1;
    const uint8_t *movement = m_frameIndex.panOrTilt();
    for (size_t c = size_t(first.first - a); c < n; ++c)
        if (a[c] != b[c] && (c >= classified || !movement[c]))
            return true;
    return false;
}

void PlaybackFrameDriver::timerTick()
{
    frameClockTimeout();
}

void PlaybackFrameDriver::catchUpAfterClock()
{
    uiHalf();
}

int PlaybackFrameDriver::framePeriodsDue()
{
    const qint64 now = m_time.monotonicMs();
    const qint64 interval = std::max(m_clock.interval(), 1);
    if (m_lastFrameMs < 0) {
        m_lastFrameMs = now;
        m_lateMs = 0;
        return 1;
    }
    // An early frame is credited against a late one, but never by more than a period.
    m_lateMs = std::clamp(m_lateMs + (now - m_lastFrameMs) - interval, -interval, MaxCatchUpMs);
    m_lastFrameMs = now;
    if (m_lateMs < interval)
        return 1;
    const qint64 missed = m_lateMs / interval;
    m_lateMs -= missed * interval;
    qCInfo(lcLateFrames) << "frame" << missed * interval << "ms late";
    return int(1 + missed);
}

// The first half: on the clock's thread (or the calling one), touching only engine state and the
// outputs. What it changes for the windows and the later subsystems it notes for the second half.
void PlaybackFrameDriver::clockHalf(int periods)
{
    m_inClockHalf = true;
    m_inTick = true;
    ++m_tickDepth;
    m_frameIndex.beginFrame();
    // 1. Every running playback ticks once; a hidden one is shown first. Windows opened during
    // the loop join on the next tick.
    const std::vector<std::unique_ptr<Playback>> &playbacks = m_registry.playbacks();
    const int count = m_registry.DocumentCount();
    for (int i = 1; i <= count; ++i) {
        Playback &p = *playbacks[size_t(i)];
        if (!p.getTimerStatus())
            continue;
        if (!p.isVisible())
            p.show();
        p.tmrPlayBackEvent_Timer(periods);
    }
    m_frameIndex.playbacksTicked();
    // What the windows show changed: the frame (compared before the output keeps it as the last one
    // sent) or a playback's news.
    if (!m_levelsPending)
        m_levelsPending = frameDiffers();
    if (m_levelsPending)
        m_kindsPending |= Moving;
    if (!m_shownLevelsPending && m_levelsPending && m_time.frames().wakeAsked())
        m_shownLevelsPending = shownLevelsDiffer();
    for (int i = 1; i <= count && m_kindsPending != AllKinds; ++i)
        m_kindsPending |= kindsOf(playbacks[size_t(i)]->notedNews());
    // 2. The frame goes out, whether or not any output is active.
    m_hooks.frameOutput.onClockThread()->sendFrameToInterfaces();
    m_frameIndex.endFrame();
    ++m_framesUnshown;
    --m_tickDepth;
    m_inTick = m_tickDepth > 0;
    m_inClockHalf = false;
}

// The second half: on the user-interface thread, holding the engine lock, before any other handler;
// one for all the first halves since the last one.
void PlaybackFrameDriver::uiHalf()
{
    EngineLock::assertHeld("PlaybackFrameDriver::uiHalf");
    const int frames = std::exchange(m_framesUnshown, 0);
    noteWhatShowed();
    m_kindsLastShown = std::exchange(m_kindsPending, uint8_t(0));
    m_levelsPending = false;
    m_shownLevelsPending = false;
    m_inTick = true;
    ++m_tickDepth;
    HalfParts parts(m_engineLock && lcLateFrames().isInfoEnabled());
    reportToldFailures();
    // 1. What the playbacks waited for, in the order they reached it, each showing first what led
    // to it (a command may stop, reload or close them all: the closed ones are skipped).
    while (Playback *p = nextWaiting()) {
        if (p->isRetired())
            continue;
        if (const uint16_t news = p->takeNews())
            p->showFrameNews(news);
        p->runWaitingAction();
    }
    parts.done("the step commands and fade-out ends");
    // 2. What the windows show of every playback.
    showPlaybackNews();
    parts.done("the playbacks' news");
    if (frames > 0) {
        // 3. The live windows follow the frame that went out.
        m_hooks.frameOutput->frameShown();
        parts.done("the live output windows");
        emit m_ticks.frameSent();
        parts.done("frameSent");
        m_time.frames().tick(m_time.monotonicMs());
        parts.done("the displays waiting for the tick");
        // 4. The palette window follows the live values.
        emit m_ticks.paletteRefreshDue();
        parts.done("paletteRefreshDue");
        // 5 to 7 are trapped together: a failure skips the rest of this tick, counter included.
        try {
            drawMatrixFixtures();
            parts.done("the matrix view");
            m_clockTickCounter += frames;
            if (m_clockTickCounter > ClockCheckTicks) {
                emit m_ticks.clockCheckDue();
                m_clockTickCounter = 0;
                parts.done("clockCheckDue");
            }
            emit m_ticks.fadeDoneCheckDue();
            parts.done("fadeDoneCheckDue");
            m_matrixFailureReported = false;
        } catch (const std::exception &e) {
            // Never a box on the clock: said once per run of failures, in the log.
            if (!m_matrixFailureReported)
                qCWarning(lcEngine).noquote() << " Error Updating Matrix:" << e.what();
            m_matrixFailureReported = true;
        }
    }
    --m_tickDepth;
    m_inTick = m_tickDepth > 0;
    m_registry.scheduleDisposal();
    parts.tell(std::max(m_clock.interval(), 1));
    if (m_engineLock && lcLateFrames().isInfoEnabled())
        logWaits();
}

uint8_t PlaybackFrameDriver::kindsOf(uint16_t news)
{
    uint8_t kinds = 0;
    if (news & Playback::NewsForTheLight)
        kinds |= ForTheLight;
    if (news & Playback::NewsMoving)
        kinds |= Moving;
    if (news & ~(Playback::NewsForTheLight | Playback::NewsMoving))
        kinds |= ForWindows;
    return kinds;
}

// What stays unseen though something reached the screen since the last second half. After a half
// that showed a step's texts, moving values that reached nobody before stay so unless moving values
// showed since (a slider repainted, a window was shown again) or a live window follows the levels
// at the display pace: a running chase shows each step's texts while its progress lies covered or
// out of sight, and the texts' showing says nothing of the progress shown with them.
uint8_t PlaybackFrameDriver::unseenThoughShown(qint64 nowMs) const
{
    const bool afterTexts = (m_kindsLastShown & ForWindows) != 0;
    if (!afterTexts || !(m_kindsUnseen & Moving) || m_engineLock->movingShownCount() != m_movingShownAtHalf ||
        m_time.frames().displayPaceKept(nowMs))
        return 0;
    return Moving;
}

// Whether the last second half's showings reached the screen. With nothing shown since (every window
// that shows them covered, as the application tells, or hidden) the kinds of what it showed only to
// windows were seen by nobody: they wait for the slow checks until the windows show anything again,
// and a window uncovered meanwhile shows at once (uiWorkDue sees the count move).
void PlaybackFrameDriver::noteWhatShowed()
{
    if (!m_engineLock)
        return;
    const uint32_t shown = m_engineLock->shownCount();
    const uint8_t windowsOnly = m_kindsLastShown & (ForWindows | Moving);
    if (shown != m_shownAtHalf) {
        m_kindsUnseen = unseenThoughShown(m_time.monotonicMs());
        m_waitersUnseen = m_waitersUnseen && m_kindsUnseen;
    } else if (windowsOnly) {
        m_kindsUnseen |= windowsOnly;
        m_waitersUnseen = true; // what a display put off to the next tick would reach nobody either
    }
    m_shownAtHalf = shown;
    m_movingShownAtHalf = m_engineLock->movingShownCount();
    const qint64 interval = std::max(m_clock.interval(), 1);
    m_time.frames().spaceTicks(m_waitersUnseen ? 2 * (ClockCheckTicks + 1) * interval : 0);
}

void PlaybackFrameDriver::logWaits()
{
    const qint64 now = m_time.monotonicMs();
    if (m_waitsLoggedMs < 0)
        m_waitsLoggedMs = now;
    if (now - m_waitsLoggedMs < WaitsLogMs)
        return;
    EngineLock::Waits &clock = m_engineLock->clockWaits();
    EngineLock::Waits &ui = m_engineLock->uiWaits();
    qCInfo(lcLateFrames).nospace() << "engine lock, last " << (now - m_waitsLoggedMs) / 1000 << " s: the clock waited "
                                   << clock.total() << " times, p50 " << clock.percentileUs(0.5) << " us, p99 "
                                   << clock.percentileUs(0.99) << " us, longest " << clock.longestNs.load() / 1000
                                   << " us; the user-interface thread " << ui.total() << " times, p50 "
                                   << ui.percentileUs(0.5) << " us, p99 " << ui.percentileUs(0.99) << " us, longest "
                                   << ui.longestNs.load() / 1000 << " us; frames given up to a held lock since the start "
                                   << m_clock.framesGivenUp();
    clock.clear();
    ui.clear();
    m_waitsLoggedMs = now;
}

void PlaybackFrameDriver::showPlaybackNews()
{
    // A window told may close them all (a command on a button): the count is read on every turn.
    const unsigned generation = m_registry.generation();
    for (int i = 1; i <= m_registry.DocumentCount() && generation == m_registry.generation(); ++i) {
        Playback &p = *m_registry.playbacks()[size_t(i)];
        if (const uint16_t news = p.takeNews())
            p.showFrameNews(news);
    }
}

void PlaybackFrameDriver::reportToldFailures()
{
    const size_t count = std::exchange(m_toldCount, 0);
    for (size_t i = 0; i < count; ++i) {
        ToldFailure told = std::move(m_toldFailures[i]);
        if (told.fadeError)
            m_fadeErrorLog.append(told.text);
        else
            m_host.reportFailure(told.text);
    }
    if (const int dropped = std::exchange(m_failuresDropped, 0))
        qCWarning(lcEngine) << dropped << "more failures of the frame clock were not logged";
}

void PlaybackFrameDriver::drawMatrixFixtures()
{
    MatrixViewPort &view = *m_hooks.matrixView;
    if (!view.isVisible())
        return;
    const Playback *current = m_registry.findPlayback(m_show.currentPlayback);
    const int step = current ? current->returnMyCurrentStep() : 0;
    const std::vector<int32_t> &colours = m_show.channelMixedColour.values();
    for (const MatrixViewPort::Pixel &p : view.viewPixels()) {
        const int colour = p.colourText > 0 && size_t(p.colourText) < colours.size() ? colours[size_t(p.colourText)] : 0;
        view.drawMatrix(p.column0, p.row0, colour, step);
    }
}

void PlaybackFrameDriver::setFrameClockEnabled(bool on)
{
    if (!on) {
        if (m_clockPauses++ == 0) {
            m_clock.stop();
            m_time.frames().stop(); // what waits for a tick is shown by its own timer now
        }
        return;
    }
    if (m_clockPauses > 0 && --m_clockPauses == 0) {
        m_lastFrameMs = -1; // the time paused is no time missed
        m_clock.start();
    }
}
