#include "engine/PlaybackManager.h"
#include "core/OptionsRules.h"
#include "core/ClsFixture.h"
#include "core/DisplayThrottle.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QLoggingCategory>
#include <cstdint>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(lcEngine, "calvero.engine")
} // namespace

PlaybackManager::PlaybackManager(ShowModel &show, Prompter &prompter, HookRegistry &hooks, QObject *parent,
                                 ConsoleClock *time, EngineLock *engineLock)
    : QObject(parent), m_show(show), m_prompter(prompter),
      m_ownTime(time ? nullptr : std::make_unique<ConsoleClock>()), m_time(time ? time : m_ownTime.get()),
      m_deskStepDisplay([this] { showStepOnDesk(); }, *m_time), m_hooks(hooks), m_editing(hooks.slot<PlaybackEditing>()),
      m_registry(*this, *this, show, [this] { return m_driver.holdsNoPlayback() && m_commandDepth == 0; }),
      m_queries(m_registry, m_ticks, m_editing, *m_time),
      m_commands(m_registry, m_queries, show, *this, m_ticks, m_hooks, m_editing,
                 [this](bool on) { setFrameClockEnabled(on); }),
      m_liveTakes(m_queries, m_commands, show, m_hooks),
      m_driver({*this, m_registry, m_ticks, m_hooks, m_frameIndex, m_fadeErrorLog, show, *m_time}, engineLock, this)
{
    setObjectName(QStringLiteral("frmPlayBackManager"));
    m_driver.clock().setInterval(DesignInterval);
    // A changed patch, fixture list or channel count makes the tick's tables stale: the show model's
    // news is the only way the frame index hears of it.
    const auto stale = [this] { m_frameIndex.patchChanged(); };
    connect(&m_show, &ShowModel::channelsResized, this, [this, stale] {
        stale();
        m_registry.reDimAllPlaybackControls();
    });
    connect(&m_show, &ShowModel::fixturePatchChanged, this, stale);
    connect(&m_show, &ShowModel::fixtureAdded, this, stale);
    connect(&m_show, &ShowModel::fixtureRemoved, this, stale);
    connect(&m_show, &ShowModel::showReplaced, this, stale);
    m_priorityQueries = hooks.install<PlaybackPriorityQueries>(m_queries);
    // Levels set by hand reach the playbacks through the show's writer, which asks this manager
    // whether the current playback runs and tells it what it takes.
    m_liveEdits = &LiveEdits::of(m_show);
    m_liveEdits->attach(m_liveTakes, hooks);
}

PlaybackManager::~PlaybackManager()
{
    // The clock's thread stops first: its frames reach the writer and the live takes.
    m_driver.clock().shutdown();
    if (m_liveEdits)
        m_liveEdits->detach(m_liveTakes);
}

bool PlaybackManager::mouseDownOnFade() const
{
    return m_mainState && m_mainState->mouseDownOnFade;
}

void PlaybackManager::reportFailure(const QString &text)
{
    // Logging and the signal's listeners are the second half's.
    if (m_driver.keepForUiHalf(false, text))
        return;
    qCWarning(lcEngine).noquote() << text;
    emit failureReported(text);
    if (!m_driver.inTick())
        m_prompter.message(text);
}

void PlaybackManager::recordEmptyFirstStep(Playback &playback)
{
    editing().recordEmptyFirstStep(playback);
}

void PlaybackManager::logFadeError(const QString &line)
{
    if (!m_driver.keepForUiHalf(true, line))
        m_fadeErrorLog.append(line);
}

QString PlaybackManager::runStepCommand(const QString &command, int playbackNumber, const QString &sequenceFile)
{
    struct Depth {
        int &depth;
        explicit Depth(int &d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    QString failure;
    {
        const Depth running(m_commandDepth);
        failure = m_hooks.stepCommands->readAndExecuteEventString(command, playbackNumber, sequenceFile);
    }
    // The command may have loaded, stopped or taken anything.
    m_frameIndex.invalidate();
    m_registry.scheduleDisposal();
    return failure;
}

void PlaybackManager::paceStepOnDesk(bool reached)
{
    m_deskStepReached = m_deskStepReached || reached;
    m_deskStepDisplay.request();
}

// The desk shows the playback current now: one made current meanwhile shows its own step.
void PlaybackManager::showStepOnDesk()
{
    const bool reached = std::exchange(m_deskStepReached, false);
    if (Playback *p = m_registry.findPlayback(m_show.currentPlayback))
        p->showStepOnMain(reached);
}

int PlaybackManager::refreshIntervalFor(const std::optional<QString> &stored, bool *unreadable)
{
    if (unreadable)
        *unreadable = false;
    if (!stored)
        return DefaultRefreshRate;
    // Read as start-up reads its whole numbers (StartupSettings): halves to even, 16 bits.
    const auto value = NumberText::wholeNumberRounded<int16_t>(*stored);
    if (!value) {
        if (unreadable)
            *unreadable = true;
        return DesignInterval;
    }
    return *value >= 1 && *value <= 99 ? *value : DesignInterval;
}

void PlaybackManager::applyRefreshRateSetting(const QString &ruzIniPath)
{
    IniFile ini(ruzIniPath);
    ini.load();
    const QString section = QStringLiteral("Main");
    const QString key = QStringLiteral("DMX Refresh Rate");
    std::optional<QString> stored;
    if (ini.contains(section, key))
        stored = ini.value(section, key);
    bool unreadable = false;
    m_driver.clock().setInterval(refreshIntervalFor(stored, &unreadable));
    // One bad value costs only itself: logged, the design interval kept, the settings left alone.
    if (unreadable)
        qCWarning(lcEngine).noquote() << "ruz.ini [Main] \"DMX Refresh Rate\" is not a whole number:" << *stored
                                      << "- the frame clock keeps" << DesignInterval << "ms";
}

std::optional<int> PlaybackManager::intervalForRateEntry(const QString &entry)
{
    return OptionsRules::intervalForRateEntry(entry);
}


