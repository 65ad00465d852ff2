#include "engine/LiveEdits.h"
#include "core/AutoRecordCommand.h"
#include "core/ShowModel.h"
#include <algorithm>

using LiveEdit::Ask;
using LiveEdit::Mark;

LiveEdits &LiveEdits::of(ShowModel &show)
{
    if (auto *edits = show.findChild<LiveEdits *>(QString(), Qt::FindDirectChildrenOnly))
        return *edits;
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
    if (m_playbacks != &playbacks)
        return;
    m_playbacks = nullptr;
    m_autoRecord = {};
}

bool LiveEdits::inShow(int channel) const
{
    return channel >= 1 && channel <= m_show.channelCount && size_t(channel) < m_show.channelValues.size() &&
           size_t(channel) < m_show.channelOwner.size() && size_t(channel) < m_show.channelEdited.size();
}

bool LiveEdits::set(int channel, int level, const LiveEdit::How &how)
{
    return apply(channel, &level, how);
}

bool LiveEdits::touch(int channel, const LiveEdit::How &how)
{
    return apply(channel, nullptr, how);
}

bool LiveEdits::mayTake(int channel)
{
    return inShow(channel) && m_show.checkPriorities(channel);
}

bool LiveEdits::ask(int channel, Ask ask)
{
    switch (ask) {
    case Ask::Priority:
        return m_show.checkPriorities(channel);
    case Ask::FollowOwner: {
        const int16_t owner = m_show.channelOwner[size_t(channel)];
        if (owner == 0)
            m_show.channelOwner[size_t(channel)] = m_show.currentPlayback;
        else
            m_show.currentPlayback = owner;
        return true;
    }
    case Ask::Nobody:
        return true;
    }
    return false;
}

bool LiveEdits::marks(Mark mark) const
{
    if (mark != Mark::IfRunning && mark != Mark::IfRunningEvenLive)
        return mark == Mark::Set;
    if (!m_playbacks || !m_playbacks->playbackRuns(m_show.currentPlayback))
        return false;
    return mark == Mark::IfRunningEvenLive || !m_playbacks->paletteInLiveMode();
}

void LiveEdits::writeLevel(int channel, int level)
{
    m_show.channelValues[size_t(channel)] = std::clamp(level, 0, 255);
}

// Ask, owner, level, tell, mark: the playback reads the owner and the level from the output, so
// both are in place before it is told.
bool LiveEdits::apply(int channel, const int *level, const LiveEdit::How &how)
{
    if (!inShow(channel) || !ask(channel, how.ask))
        return false;
    if (how.owner != LiveEdit::KeptOwner)
        m_show.channelOwner[size_t(channel)] =
            int16_t(how.owner == LiveEdit::CurrentPlayback ? m_show.currentPlayback : how.owner);
    const bool ownLevel = how.playbackLevel != LiveEdit::SameLevel && how.tell;
    if (level)
        writeLevel(channel, ownLevel ? how.playbackLevel : *level);
    if (how.tell && m_playbacks)
        m_playbacks->takeLiveLevel(m_show.currentPlayback, channel);
    if (level && ownLevel)
        writeLevel(channel, *level);
    if (how.mark == Mark::Cleared)
        m_show.channelEdited[size_t(channel)] = 0;
    else if (marks(how.mark))
        m_show.channelEdited[size_t(channel)] = 1;
    return true;
}

void LiveEdits::endGesture()
{
    if (m_autoRecord.bound())
        m_autoRecord->autoRecord();
}
