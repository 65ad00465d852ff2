/*
 * Finds or makes a show's single writer and binds it to the playbacks, which the inline steps of a
 * set then reach through the calls below.
 */
#include "engine/LiveEdits.h"
#include "core/AutoRecordCommand.h"

LiveEdits &LiveEdits::of(ShowModel &show)
{
    if (auto *edits = show.findChild<LiveEdits *>(QString(), Qt::FindDirectChildrenOnly))
        return *edits;
    // Not leaked: the constructor makes the show its QObject parent, which deletes it.
    return *new LiveEdits(show);
}

LiveEdits::LiveEdits(ShowModel &show) : QObject(&show), m_show(show)
{
    setObjectName(QStringLiteral("LiveEdits"));
}

LiveEdits::~LiveEdits() = default;

void LiveEdits::attach(Playbacks &playbacks, HookRegistry &hooks)
{
    m_playbacks = &playbacks;
    m_autoRecord = hooks.slot<AutoRecordCommand>();
}

void LiveEdits::detach(const Playbacks &playbacks)
{
    // If another manager has attached since, a late detach from the old one must not unbind it.
    if (m_playbacks != &playbacks)
        return;
    m_playbacks = nullptr;
    m_autoRecord = {};
}

bool LiveEdits::mayTake(int channel)
{
    // The range test comes first, so a channel outside the show never switches the current
    // playback.
    return tables().holds(channel) && m_show.checkPriorities(channel);
}

void LiveEdits::tell(int channel)
{
    if (m_playbacks)
        m_playbacks->takeLiveLevel(m_show.currentPlayback, channel);
}

bool LiveEdits::currentRuns(bool evenLive) const
{
    // Unbound counts as not running, so the IfRunning marks leave channelEdited unchanged.
    if (!m_playbacks || !m_playbacks->playbackRuns(m_show.currentPlayback))
        return false;
    return evenLive || !m_playbacks->paletteInLiveMode();
}

void LiveEdits::endGesture()
{
    EngineLock::assertHeld("LiveEdits::endGesture");
    if (m_autoRecord.bound())
        m_autoRecord->autoRecord();
}
