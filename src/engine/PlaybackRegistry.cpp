#include "engine/PlaybackRegistry.h"
#include "engine/Playback.h"

PlaybackRegistry::PlaybackRegistry(PlaybackManager &manager, PlaybackHost &host, ShowModel &show,
                                   std::function<bool()> mayFree, QObject *parent)
    : QObject(parent), m_manager(manager), m_host(host), m_show(show), m_mayFree(std::move(mayFree))
{
    m_playbacks.resize(1); // index 0 is never used
}

PlaybackRegistry::~PlaybackRegistry() = default;

bool PlaybackRegistry::numberIs(size_t index, int number) const
{
    return m_playbacks[index]->myPlaybackNumber == number;
}

Playback *PlaybackRegistry::playbackAt(int index) const
{
    EngineLock::assertHeld("PlaybackRegistry::playbackAt");
    if (index < 1 || index > DocumentCount())
        return nullptr;
    return m_playbacks[size_t(index)].get();
}

Playback *PlaybackRegistry::findPlayback(int number) const
{
    EngineLock::assertHeld("PlaybackRegistry::findPlayback");
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->myPlaybackNumber == number)
            return m_playbacks[i].get();
    return nullptr;
}

void PlaybackRegistry::scheduleDisposal()
{
    if (m_retired.empty() || m_disposalQueued)
        return;
    m_disposalQueued = true;
    QMetaObject::invokeMethod(this, &PlaybackRegistry::disposeRetired, Qt::QueuedConnection);
}

void PlaybackRegistry::disposeRetired()
{
    m_disposalQueued = false;
    // Still inside a tick or a command (a modal box of a command runs the event loop), or a closed
    // playback still waits for its command: the end of that tick, command or wait asks again.
    if (!m_mayFree())
        return;
    m_retired.clear();
}

Playback *PlaybackRegistry::createPlayback(int number, bool shown)
{
    EngineLock::assertHeld("PlaybackRegistry::createPlayback");
    auto playback = std::make_unique<Playback>(m_manager, m_host, m_show);
    Playback *p = playback.get();
    m_playbacks.push_back(std::move(playback));
    const int index = DocumentCount();
    p->setIndex(index);
    p->originalHeading = QStringLiteral("  Playback #: ") + QString::number(number);
    p->setMyPlayBackNumber(number);
    p->setVisible(shown); // a window is shown when it is created
    emit playbackAdded(index);
    return p;
}

int PlaybackRegistry::freeNumberFrom(int index) const
{
    // Two playbacks must never share a number: ownership could not tell them apart.
    int number = index;
    while (findPlayback(number))
        ++number;
    return number;
}

void PlaybackRegistry::reDimAllPlaybackControls()
{
    EngineLock::assertHeld("PlaybackRegistry::reDimAllPlaybackControls");
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_playbacks[i]->retire();
    // The windows go first (they watch the playbacks), then the playbacks. A closed playback may be
    // the one whose step command closed them all: it is freed later, never under its own feet.
    emit playbacksCleared();
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        m_retired.push_back(std::move(m_playbacks[i]));
    m_playbacks.resize(1);
    ++m_generation;
    scheduleDisposal();
}
