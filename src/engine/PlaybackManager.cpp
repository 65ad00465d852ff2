#include "engine/PlaybackManager.h"
#include "core/OptionsRules.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/libParsePath.h"
#include "engine/FrameOutputPort.h"
#include "engine/MatrixViewPort.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcEngine, "calvero.engine")
// Frames held up by the event loop (a handler on this thread): off by default, for measuring.
Q_LOGGING_CATEGORY(lcLateFrames, "calvero.engine.lateframes", QtWarningMsg)

// Playback, channel and step numbers travel as 16-bit whole numbers (channelOwner,
// currentPlayback, the sequence file). A number outside that range names nothing: cut down to
// 16 bits it would name another playback, channel or step.
bool fits16(int value)
{
    return fitsInt<int16_t>(value);
}

} // namespace

PlaybackManager::PlaybackManager(ShowModel &show, Prompter &prompter, HookRegistry &hooks, QObject *parent,
                                 ConsoleClock *time)
    : QObject(parent), m_show(show), m_prompter(prompter),
      m_ownTime(time ? nullptr : std::make_unique<ConsoleClock>()), m_time(time ? time : m_ownTime.get()),
      m_hooks(hooks), m_editing(hooks.slot<PlaybackEditing>())
{
    setObjectName(QStringLiteral("frmPlayBackManager"));
    m_playbacks.resize(1); // index 0 is never used
    m_clock.setTimerType(Qt::PreciseTimer);
    m_clock.setInterval(DesignInterval);
    connect(&m_clock, &QTimer::timeout, this, &PlaybackManager::frameClockTimeout);
    // A changed patch, fixture list or channel count makes the tick's tables stale: the show model's
    // news is the only way the frame index hears of it.
    const auto stale = [this] { m_frameIndex.patchChanged(); };
    connect(&m_show, &ShowModel::channelsResized, this, [this, stale] {
        stale();
        reDimAllPlaybackControls();
    });
    connect(&m_show, &ShowModel::fixturePatchChanged, this, stale);
    connect(&m_show, &ShowModel::fixtureAdded, this, stale);
    connect(&m_show, &ShowModel::fixtureRemoved, this, stale);
    connect(&m_show, &ShowModel::showReplaced, this, stale);
    m_priorityQueries = hooks.install<PlaybackPriorityQueries>(*this);
    // Levels set by hand reach the playbacks through the show's writer, which asks this manager
    // whether the current playback runs and tells it what it takes.
    m_liveEdits = &LiveEdits::of(m_show);
    m_liveEdits->attach(*this, hooks);
}

PlaybackManager::~PlaybackManager()
{
    if (m_liveEdits)
        m_liveEdits->detach(*this);
}

bool PlaybackManager::mouseDownOnFade() const
{
    return m_mainState && m_mainState->mouseDownOnFade;
}

Playback *PlaybackManager::playbackAt(int index) const
{
    if (index < 1 || index > DocumentCount())
        return nullptr;
    return m_playbacks[size_t(index)].get();
}

Playback *PlaybackManager::findPlayback(int number) const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->myPlaybackNumber == number)
            return m_playbacks[i].get();
    return nullptr;
}

void PlaybackManager::reportFailure(const QString &text)
{
    qCWarning(lcEngine).noquote() << text;
    emit failureReported(text);
    if (!m_inTick)
        m_prompter.message(text);
}

void PlaybackManager::recordEmptyFirstStep(Playback &playback)
{
    editing().recordEmptyFirstStep(playback);
}

// --- the master frame clock ---------------------------------------------------------------------------

void PlaybackManager::HiResTimer1_Timer()
{
    m_lastFrameMs = m_time->monotonicMs();
    m_lateMs = 0;
    runFrame(1);
}

void PlaybackManager::frameClockTimeout()
{
    runFrame(framePeriodsDue());
}

int PlaybackManager::framePeriodsDue()
{
    const qint64 now = m_time->monotonicMs();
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

void PlaybackManager::runFrame(int periods)
{
    m_inTick = true;
    ++m_tickDepth;
    m_frameIndex.beginFrame();
    // 1. Every running playback ticks once; a hidden one is shown first. Windows opened during
    // the loop join on the next tick, also when a step command closed and reopened them all.
    const int count = DocumentCount();
    const unsigned generation = m_generation;
    for (int i = 1; i <= count && i <= DocumentCount() && generation == m_generation; ++i) {
        Playback &p = *m_playbacks[size_t(i)];
        if (!p.getTimerStatus())
            continue;
        if (!p.isVisible())
            p.show();
        p.tmrPlayBackEvent_Timer(periods);
    }
    m_frameIndex.playbacksTicked();
    // 2. The frame goes out, whether or not any output is active.
    m_hooks.frameOutput->sendFrameToInterfaces();
    emit frameSent();
    m_time->frames().tick(m_time->monotonicMs());
    // 3. The palette window follows the live values.
    emit paletteRefreshDue();
    // 4 to 6 are trapped together: a failure skips the rest of this tick, counter included.
    try {
        drawMatrixFixtures();
        if (++m_clockTickCounter > ClockCheckTicks) {
            emit clockCheckDue();
            m_clockTickCounter = 0;
        }
        emit fadeDoneCheckDue();
        m_matrixFailureReported = false;
    } catch (const std::exception &e) {
        // Never a box on the clock: said once per run of failures, in the log.
        if (!m_matrixFailureReported)
            qCWarning(lcEngine).noquote() << " Error Updating Matrix:" << e.what();
        m_matrixFailureReported = true;
    }
    m_frameIndex.endFrame();
    --m_tickDepth;
    m_inTick = m_tickDepth > 0;
    scheduleDisposal();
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
    scheduleDisposal();
    return failure;
}

void PlaybackManager::scheduleDisposal()
{
    if (m_retired.empty() || m_disposalQueued)
        return;
    m_disposalQueued = true;
    QMetaObject::invokeMethod(this, &PlaybackManager::disposeRetired, Qt::QueuedConnection);
}

void PlaybackManager::disposeRetired()
{
    m_disposalQueued = false;
    // Still inside a tick or a command (a modal box of a command runs the event loop): the end of
    // that tick or command asks again.
    if (m_tickDepth > 0 || m_commandDepth > 0)
        return;
    m_retired.clear();
}

void PlaybackManager::drawMatrixFixtures()
{
    MatrixViewPort &view = *m_hooks.matrixView;
    if (!view.isVisible())
        return;
    const Playback *current = findPlayback(m_show.currentPlayback);
    const int step = current ? current->returnMyCurrentStep() : 0;
    const std::vector<int32_t> &colours = m_show.channelMixedColour;
    for (const MatrixViewPort::Pixel &p : view.viewPixels()) {
        const int colour = p.colourText > 0 && size_t(p.colourText) < colours.size() ? colours[size_t(p.colourText)] : 0;
        view.drawMatrix(p.column0, p.row0, colour, step);
    }
}

void PlaybackManager::setFrameClockEnabled(bool on)
{
    if (!on) {
        if (m_clockPauses++ == 0) {
            m_clock.stop();
            m_time->frames().stop(); // what waits for a tick is shown by its own timer now
        }
        return;
    }
    if (m_clockPauses > 0 && --m_clockPauses == 0) {
        m_lastFrameMs = -1; // the time paused is no time missed
        m_clock.start();
    }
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
    m_clock.setInterval(refreshIntervalFor(stored, &unreadable));
    // One bad value costs only itself: logged, the design interval kept, the settings left alone.
    if (unreadable)
        qCWarning(lcEngine).noquote() << "ruz.ini [Main] \"DMX Refresh Rate\" is not a whole number:" << *stored
                                      << "- the frame clock keeps" << DesignInterval << "ms";
}

std::optional<int> PlaybackManager::intervalForRateEntry(const QString &entry)
{
    return OptionsRules::intervalForRateEntry(entry);
}

// --- opening playbacks --------------------------------------------------------------------------------

Playback *PlaybackManager::createPlayback(int number, bool shown)
{
    auto playback = std::make_unique<Playback>(*this, *this, m_show);
    Playback *p = playback.get();
    m_playbacks.push_back(std::move(playback));
    const int index = DocumentCount();
    p->setIndex(index);
    p->originalHeading = QStringLiteral("  Playback #: ") + QString::number(number);
    p->setMyPlayBackNumber(number);
    p->setVisible(shown); // a window is shown when it is created
    // A sequence loaded into the current playback, or its alias or state changed, renames the
    // desk's lock button: the current playback's number alone need not change for that.
    connect(p, &Playback::stateChanged, this, [this, p] {
        if (p->myPlaybackNumber == m_show.currentPlayback && currentNameOf(p->myPlaybackNumber) != m_nameShown)
            queueCurrentNameRefresh();
    });
    emit playbackAdded(index);
    return p;
}

PlaybackManager::CurrentName PlaybackManager::currentNameOf(int number) const
{
    return {number, getCurrentSequence(number), getPlaybackAlias(number), reportPlayBackPriority(number),
            reportBlackoutStatus(number), returnIfPlaybackIsBlind(number)};
}

// Once per pass of the event loop however many changes asked for it, and never inside a tick or a
// load: the name is read when the playback's change is complete.
void PlaybackManager::queueCurrentNameRefresh()
{
    if (m_nameRefreshQueued)
        return;
    m_nameRefreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_nameRefreshQueued = false;
            m_nameShown = currentNameOf(m_show.currentPlayback);
            m_hooks.mainDesk->showCurrentPlaybackName();
        },
        Qt::QueuedConnection);
}

void PlaybackManager::markLive(Playback &p, int number, bool livePlayback, bool setHeading)
{
    if (livePlayback) {
        p.iAmLivePlayback = true;
        p.livePlaybackName = QStringLiteral("Use Presets to Create");
        if (setHeading)
            p.originalHeading = QStringLiteral("LIVE Playback:") + QString::number(number);
    } else {
        p.iAmLivePlayback = false;
    }
    emit p.stateChanged();
}

int PlaybackManager::freeNumberFrom(int index) const
{
    // Two playbacks must never share a number: ownership could not tell them apart.
    int number = index;
    while (findPlayback(number))
        ++number;
    return number;
}

void PlaybackManager::clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback)
{
    if (forceNumber < 0 || !fits16(forceNumber))
        return;
    // The window the operator asked for comes forward whole (the manager makes room for it).
    Playback *shown = nullptr;
    if (forceNumber == 0) {
        Playback *hidden = nullptr;
        for (int i = 1; i <= DocumentCount() && !hidden; ++i)
            if (!m_playbacks[size_t(i)]->isVisible())
                hidden = m_playbacks[size_t(i)].get();
        if (hidden) {
            if (makeVisible) {
                hidden->show();
                shown = hidden;
                m_show.currentPlayback = int16_t(hidden->myPlaybackNumber);
                m_editing->clearLoadedSequence(*hidden);
                markLive(*hidden, hidden->myPlaybackNumber, livePlayback, true);
            }
        } else if (!fromMain || DocumentCount() == 0) {
            const int number = freeNumberFrom(DocumentCount() + 1);
            Playback *p = createPlayback(number);
            if (makeVisible) {
                m_show.currentPlayback = int16_t(number);
                shown = p;
            }
            markLive(*p, number, livePlayback, true);
        }
    } else {
        bool found = false;
        forEvery(forceNumber, [&](Playback &p) {
            found = true;
            if (makeVisible) {
                p.show();
                shown = &p;
            }
            if (livePlayback) {
                p.iAmLivePlayback = true;
                p.livePlaybackName = QStringLiteral("Use Presets to Create");
            } else {
                p.iAmLivePlayback = false;
            }
        });
        if (!found) {
            Playback *p = createPlayback(forceNumber, makeVisible);
            if (makeVisible) {
                m_show.currentPlayback = int16_t(forceNumber);
                shown = p;
            }
            markLive(*p, forceNumber, livePlayback, true);
        }
    }
    if (Playback *last = playbackAt(DocumentCount()))
        m_hooks.submasters->loadAnotherFader(last->myPlaybackNumber, last->PlaybackAlias, QString::number(last->myPlaybackNumber));
    if (shown && shown->isVisible())
        emit shown->activateRequested();
}

// --- loading and starting sequences ----------------------------------------------------------------------

void PlaybackManager::captionLoaded(Playback &p, int number)
{
    QString caption = libParsePath::parsePath(p.theSequenceFilename, 4) + QStringLiteral("  (") +
                      QStringLiteral(" Playback") + QString::number(number) + QStringLiteral(")");
    if (number >= 1 && number <= ShowModel::LabelledPlaybacks)
        caption += QStringLiteral("'") + m_show.playbackLabels[size_t(number)] + QStringLiteral("'");
    p.setCaption(caption);
}

int PlaybackManager::loadSequenceInDoc(int &doc, const QString &sequenceName, bool doNotFadeCurrent, bool crossFade,
                                       int sentDimmerValue)
{
    if (doc == 0) {
        for (int i = 1; i <= DocumentCount() && doc == 0; ++i) {
            const Playback &p = *m_playbacks[size_t(i)];
            if (!p.getTimerStatus() && p.returnCurrentSequence(false).isEmpty())
                doc = p.myPlaybackNumber;
        }
        if (doc == 0) {
            const int before = DocumentCount();
            clkAddPlaybackControl(0, false, false, false);
            if (DocumentCount() > before) {
                doc = m_playbacks.back()->myPlaybackNumber;
            } else {
                // A hidden but busy playback was taken and nothing was made: add a visible one.
                const int number = freeNumberFrom(DocumentCount() + 1);
                clkAddPlaybackControl(number, false, true, false);
                int again = 0;
                doc = loadSequenceInDoc(again, sequenceName, doNotFadeCurrent, false, 0);
                return doc;
            }
        }
    }
    const int number = doc;
    forEvery(number, [&](Playback &p) {
        // With a crossfade asked for, -1 neither takes the file's fade-from-current flag (0) nor
        // forces it on (1): the playback keeps the fade-from-current setting it has.
        p.loadSeqenceIntoMemory(sequenceName, crossFade ? -1 : 0);
        captionLoaded(p, number);
        if (doNotFadeCurrent)
            return;
        setDimmerValue(sentDimmerValue, number, false);
        if (p.fadeFromCurrentScene && !p.overRideCrossFadeTimes) {
            p.fadeFromCurrent(1, true, 0);
        } else {
            p.fadeFromCurrent(1, false, 0);
            p.cmdGo_Click();
        }
    });
    return doc;
}

void PlaybackManager::playLoadedSequence(int playBackNumber, bool fadeFrom, bool autoMode, bool fromStack)
{
    if (Playback *p = findPlayback(playBackNumber)) {
        if (fromStack)
            p->loadSeqenceIntoMemory(p->theSequenceFilename, 0);
        else
            p->releaseMyLoneChannels();
        m_editing->setFadeTimesFromMainDesk(*p, false);
        p->cmdGo_Click();
        if (autoMode)
            p->setAutoTrigger(2, false);
        if (fadeFrom)
            p->fadeFromCurrent(p->getCurrentStep(), true, 0);
    } else {
        const int current = m_show.currentPlayback;
        if (current < 1)
            return;
        clkAddPlaybackControl(current, false, false, false);
        if (findPlayback(current))
            playLoadedSequence(current, false, autoMode, false);
        return;
    }
    if (!m_hooks.scheduler->scheduleRunning())
        m_hooks.buttonPages->refreshPageOnly();
}

void PlaybackManager::StepFoward(int playBackNumber)
{
    if (playBackNumber < 1)
        return;
    if (!findPlayback(playBackNumber))
        clkAddPlaybackControl(playBackNumber, true, false, false);
    if (Playback *p = findPlayback(playBackNumber))
        p->cmdFoward_Click();
}

void PlaybackManager::stepBackWards(int playBackNumber)
{
    if (playBackNumber < 1)
        return;
    if (!findPlayback(playBackNumber))
        clkAddPlaybackControl(playBackNumber, true, false, false);
    if (Playback *p = findPlayback(playBackNumber))
        p->cmdBack_Click();
}

void PlaybackManager::pressRecord(int playBackNumber, bool add)
{
    if (m_show.currentPlayback == 0)
        m_show.currentPlayback = 1;
    if (playBackNumber < 1)
        return;
    if (!findPlayback(playBackNumber))
        clkAddPlaybackControl(playBackNumber, true, true, false);
    if (Playback *p = findPlayback(playBackNumber)) {
        m_editing->recordScene(*p, add);
        p->addUndo();
    }
}

bool PlaybackManager::recieveChaserValueData(int channel, int stepNumber, int theValue, int chasernumber)
{
    if (DocumentCount() == 0)
        clkAddPlaybackControl(m_show.currentPlayback, false, false, false);
    if (!fits16(channel) || !fits16(stepNumber) || !fits16(chasernumber))
        return false;
    if (Playback *p = findPlayback(chasernumber); p && channel > 0)
        p->updateChaserValue(channel, stepNumber, theValue, chasernumber);
    return false;
}

int PlaybackManager::sendChaserValueFromPlayback(int channel, int stepNumber, int chasernumber)
{
    if (DocumentCount() == 0)
        clkAddPlaybackControl(m_show.currentPlayback, false, false, false);
    if (!fits16(channel) || !fits16(stepNumber) || !fits16(chasernumber))
        return 0;
    const Playback *p = findPlayback(chasernumber);
    return p ? p->sendChaserValue(channel, stepNumber, chasernumber) : 0;
}

int PlaybackManager::getChaserValueTotal(int channel, int chasernumber, int startStep)
{
    if (DocumentCount() == 0)
        clkAddPlaybackControl(m_show.currentPlayback, false, false, false);
    if (!fits16(channel) || !fits16(chasernumber))
        return 0;
    const Playback *p = findPlayback(chasernumber);
    return p ? p->getChaserValueTotal(channel, chasernumber, startStep) : 0;
}

void PlaybackManager::reDimAllPlaybackControls()
{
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

int PlaybackManager::largestStepCount() const
{
    // Asked by playback number 1 .. DocumentCount, one more than each count: an empty playback
    // counts as 1, and a playback numbered above the window count is not looked at.
    int largest = 0;
    for (int n = 1; n <= DocumentCount(); ++n)
        largest = std::max(largest, getMaxSteps(n) + 1);
    return largest;
}

QMetaObject::Connection PlaybackManager::onTick(Tick tick, const QObject *context, std::function<void()> slot) const
{
    switch (tick) {
    case Tick::FrameSent:
        return connect(this, &PlaybackManager::frameSent, context, std::move(slot));
    case Tick::PaletteRefreshDue:
        return connect(this, &PlaybackManager::paletteRefreshDue, context, std::move(slot));
    case Tick::ClockCheckDue:
        return connect(this, &PlaybackManager::clockCheckDue, context, std::move(slot));
    case Tick::FadeDoneCheckDue:
        return connect(this, &PlaybackManager::fadeDoneCheckDue, context, std::move(slot));
    case Tick::PlaybacksCleared:
        return connect(this, &PlaybackManager::playbacksCleared, context, std::move(slot));
    }
    return {};
}

PlaybackQueries *PlaybackQueries::of(const Console &console)
{
    return console.find<PlaybackManager>();
}

PlaybackCommands *PlaybackCommands::of(const Console &console)
{
    return console.find<PlaybackManager>();
}
