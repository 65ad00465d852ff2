#include "live/StrobeEngine.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackHooks.h"
#include "live/StrobeChannels.h"
#include "live/StrobeChase.h"
#include <QStringView>
#include <algorithm>

StrobeEngine::StrobeEngine(StrobeChannels &channels, StrobeChase &chase, HookRegistry &hooks)
    : m_channels(channels), m_chase(chase), m_scheduler(hooks.slot<SchedulerHooks>())
{
}

void StrobeEngine::strobeFunction(int16_t kind, int16_t state)
{
    savePanTilt();
    const bool filterActive = m_channels.selectionFilterActive();
    if (kind == StrobeAllKind && state == On) {
        if (m_scheduler->myRecordMode())
            m_scheduler->recordEvent(QString(), QStringLiteral("Strobe All"));
        startFromSavedFrame();
        strobeAllOn(filterActive);
    } else if (kind == StrobeAllKind && state == Off) {
        if (m_scheduler->myRecordMode())
            m_scheduler->recordEvent(QString(), QStringLiteral("Strobe All Off"));
        if (m_blackedOut)
            restoreBlackedOutRig();
        else
            strobeAllOff();
    } else if (kind == ChaseKind && state == On) {
        startFromSavedFrame();
        m_chase.start();
    } else if (kind == ChaseKind && state == Off) {
        m_chase.stop();
        if (m_blackedOut)
            restoreBlackedOutRig();
    }
}

// While the rig is dark the saved frame holds its real levels: a second start keeps them, or the
// off would give back the dark frame.
void StrobeEngine::startFromSavedFrame()
{
    if (m_blackedOut)
        return;
    saveFrame();
    if (m_blackOutVariant)
        blackOutRig();
}

void StrobeEngine::savePanTilt()
{
    ShowModel &s = m_channels.show();
    const int32_t limit = m_channels.channelLimit();
    for (int32_t ch = 1; ch <= limit; ++ch) {
        const QStringView function = QStringView(s.channelFunction[size_t(ch)]).trimmed();
        if (function == QLatin1String("pan") || function == QLatin1String("tilt"))
            s.strobeSavedPanTilt[size_t(ch)] = s.channelValues[size_t(ch)];
    }
}

void StrobeEngine::saveFrame()
{
    ShowModel &s = m_channels.show();
    const int32_t limit = m_channels.channelLimit();
    std::copy_n(s.channelValues.begin() + 1, limit, s.strobeSavedValues.begin() + 1);
}

int32_t StrobeEngine::strobeLevel(int32_t ch) const
{
    const ShowModel &s = m_channels.show();
    if (s.channelStrobing[size_t(ch)] || s.channelStrobeRate[size_t(ch)])
        return m_channels.mappedRate(ch); // a channel with both roles is driven as a rate channel
    if (s.channelStrobeIntensity[size_t(ch)])
        return m_channels.intensity;
    return -1;
}

void StrobeEngine::strobeAllOn(bool filterActive)
{
    ShowModel &s = m_channels.show();
    LiveEdits::Run out = m_channels.edits().run();
    const int32_t limit = m_channels.channelLimit();
    for (int32_t ch = 1; ch <= limit; ++ch) {
        if (m_channels.isUnpatched(ch) || !m_channels.passesSelection(ch, filterActive))
            continue;
        const int32_t level = strobeLevel(ch);
        if (level < 0 || m_channels.isProtected(ch))
            continue;
        out.hold(ch, level);
        s.channelSpotlight[size_t(ch)] = 1;
    }
}

// Every strobe channel of the patch comes back from the saved frame, selected or not.
void StrobeEngine::strobeAllOff()
{
    const ShowModel &s = m_channels.show();
    LiveEdits::Run out = m_channels.edits().run();
    const int32_t limit = m_channels.channelLimit();
    for (int32_t ch = 1; ch <= limit; ++ch) {
        if (m_channels.isUnpatched(ch) || !m_channels.isStrobeChannel(ch) || m_channels.isProtected(ch))
            continue;
        out.set(ch, s.strobeSavedValues[size_t(ch)]);
        releaseHolds(out, ch);
    }
}

void StrobeEngine::updateLatchedChannels()
{
    const ShowModel &s = m_channels.show();
    LiveEdits::Run out = m_channels.edits().run();
    const int32_t limit = m_channels.channelLimit();
    const bool filterActive = m_channels.selectionFilterActive();
    for (int32_t ch = 1; ch <= limit; ++ch) {
        if (m_channels.isUnpatched(ch) || !m_channels.passesSelection(ch, filterActive) ||
            m_channels.isProtected(ch))
            continue;
        if (s.channelStrobing[size_t(ch)])
            out.set(ch, s.strobeRateLow[size_t(ch)]);
        else if (s.channelStrobeRate[size_t(ch)])
            out.set(ch, m_channels.mappedRate(ch));
        else if (s.channelStrobeIntensity[size_t(ch)])
            out.set(ch, m_channels.intensity);
    }
}

void StrobeEngine::forgetBlackOut()
{
    m_blackedOut = false;
    m_chase.restsDark = false;
}

bool StrobeEngine::darkensWithBlackOut(int32_t ch) const
{
    return !m_channels.isUnpatched(ch) && !m_channels.holdsPosition(ch) && !m_channels.isProtected(ch);
}

// Every patched channel goes to 0 but the heads' position, which keeps its level so the heads do
// not swing while dark. The dark channels are held against the playbacks; a SOLO hold stays as it
// is, so the restore leaves it held.
void StrobeEngine::blackOutRig()
{
    ShowModel &s = m_channels.show();
    LiveEdits::Run out = m_channels.edits().run();
    const int32_t limit = m_channels.channelLimit();
    for (int32_t ch = 1; ch <= limit; ++ch) {
        if (!darkensWithBlackOut(ch))
            continue;
        const bool soloHeld = s.channelSpotlight[size_t(ch)] && !s.channelEdited[size_t(ch)];
        if (soloHeld) {
            out.set(ch, 0);
        } else {
            out.hold(ch, 0);
            s.channelSpotlight[size_t(ch)] = 1;
        }
    }
    m_blackedOut = true;
    m_chase.restsDark = true;
}

// What the blackout took comes back from the frame saved at its start, and the playbacks get
// their channels again.
void StrobeEngine::restoreBlackedOutRig()
{
    const ShowModel &s = m_channels.show();
    LiveEdits::Run out = m_channels.edits().run();
    const int32_t limit = m_channels.channelLimit();
    for (int32_t ch = 1; ch <= limit; ++ch) {
        if (!darkensWithBlackOut(ch))
            continue;
        out.set(ch, s.strobeSavedValues[size_t(ch)]);
        releaseHolds(out, ch);
    }
    m_blackedOut = false;
    m_chase.restsDark = false;
}

// A channel that SOLO holds (spotlight without an edit) keeps its hold; every other is let go.
void StrobeEngine::releaseHolds(LiveEdits::Run &out, int32_t ch)
{
    ShowModel &s = m_channels.show();
    const bool held = s.channelSpotlight[size_t(ch)], edited = s.channelEdited[size_t(ch)];
    if (!held || edited) {
        s.channelSpotlight[size_t(ch)] = 0;
        out.letGo(ch);
    }
}
