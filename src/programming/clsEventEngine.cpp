#include "programming/clsEventEngine.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "programming/EventEngineTargets.h"
#include "programming/StepCommandFields.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr int ShortcutButtons = 511;

// A fader value in percent, to one decimal, halves to the even neighbour.
double oneDecimal(double value)
{
    return roundHalfEven(value * 10.0) / 10.0;
}
} // namespace

QString clsEventEngine::readAndExecuteEventString(const QString &theString, int thePlayback,
                                                  const QString &fromSequence)
{
    // A command may start a playback whose step runs a command in turn, before this one returns.
    if (m_runaway || m_nested >= MostNestedCommands) {
        m_runaway = true;
        return OutOfStackSpace;
    }
    struct Nesting {
        clsEventEngine &engine;
        explicit Nesting(clsEventEngine &e) : engine(e) { ++engine.m_nested; }
        ~Nesting()
        {
            if (--engine.m_nested == 0)
                engine.m_runaway = false;
        }
    } nesting(*this);
    const StepCommandFields f = StepCommandFields::split(theString);
    // Parameter 2 names the playback or step; nothing above 0 means the executing playback.
    const double given = NumberText::leadingNumber(f.parameter2);
    const int target = given > 0 ? roundToIntClamped<int32_t>(given) : thePlayback;
    const QString notes = f.notes.isEmpty() ? QStringLiteral("0") : f.notes;
    // The type is compared as a number: a type that is no number is a fault in the sequence.
    const std::optional<double> type = NumberText::wholeNumber(f.type);
    if (!type)
        return TypeMismatch;
    const double value = *type;
    if (value >= double(StopSequence) && value <= double(LoadAndStartMedia) && value == std::floor(value)) {
        if (runType(int(value), f.parameter1, target, thePlayback, fromSequence, notes))
            m_targets.refreshPageOnly();
    } else {
        // Parameter 2 is the front colour here: 0 (or none) is black, never the executing
        // playback's number read as a colour.
        const int front = roundToIntClamped<int32_t>(std::max(given, 0.0));
        const int background = roundToIntClamped<int32_t>(NumberText::leadingNumber(notes));
        m_targets.startAudioMatrix(f.parameter1, front, background, roundToIntClamped<int32_t>(value), thePlayback);
    }
    return {};
}

// The action of types 0 .. 8; true when the button page is redrawn afterwards.
bool clsEventEngine::runType(int type, const QString &parameter1, int target, int thePlayback,
                             const QString &fromSequence, const QString &notes)
{
    switch (type) {
    case StopSequence:
        m_targets.stopLoadedSequence(target);
        return true;
    case StartSequence:
        m_targets.playLoadedSequence(target, true, true, false);
        return true;
    case PauseSequence:
        m_targets.setTimerStatus(target);
        return false;
    case LoadStartSequence:
        m_targets.clkAddPlaybackControl(target);
        m_targets.loadSequenceInDoc(target, parameter1);
        return true;
    case GoToStep:
        m_targets.fadeFromCurrent(m_targets.currentPlayback(), target);
        return false;
    case StartSchedule:
        m_targets.startSchedule(parameter1);
        return true;
    case LoadMedia:
    case StartMedia:
        return true;
    case LoadAndStartMedia:
        m_targets.showMedia(parameter1, fromSequence, roundToIntClamped<int32_t>(m_targets.getSliderValue(thePlayback)),
                            notes);
        return false;
    }
    return false;
}

QString clsEventEngine::callEvent(const QString &eventName, const QString &chaserToExecuteOn,
                                  const QString &theFilename)
{
    const QString name = eventName.trimmed();
    const int chaser = roundToIntClamped<int32_t>(NumberText::leadingNumber(chaserToExecuteOn));
    if (name == QLatin1String("Sequence Shortcut"))
        pressShortcutNamed(theFilename.trimmed());
    else if (name == QLatin1String("Stop Sequence Shortcut"))
        stopShortcutNamed(theFilename);
    else if (name == QLatin1String("Submaster"))
        moveSubmaster(chaser, NumberText::leadingNumber(theFilename), false);
    else if (name == QLatin1String("Sub & Go"))
        moveSubmaster(chaser, NumberText::leadingNumber(theFilename), true);
    // "Start Media File", "Stop Media File" and any other name: nothing to do.
    return {};
}

void clsEventEngine::pressShortcutNamed(const QString &name)
{
    for (int i = 1; i <= ShortcutButtons; ++i) {
        if (m_targets.shortcutToolTip(i) != name)
            continue;
        m_targets.setCurrentPlayback(1);
        m_targets.pressShortcut(i);
        return;
    }
}

void clsEventEngine::stopShortcutNamed(const QString &name)
{
    if (const int playback = m_targets.runningPlaybackOf(name))
        m_targets.stopLoadedSequence(playback);
}

void clsEventEngine::moveSubmaster(int fader, double level, bool bumpGo)
{
    if (fader < 1 || fader > m_targets.submasterFaderCount())
        return;
    if (bumpGo && level == 255) {
        m_targets.playLoadedSequence(fader, false, false, false);
        m_targets.setChaseMode(fader, 0, false);
    }
    // "Sub & Go" scales by 2.54, which passes the fader's top at full level: held at the top.
    const double value = bumpGo ? std::min(oneDecimal(level / 2.54), m_targets.submasterFaderMaximum(fader))
                                : oneDecimal(level / 2.55);
    m_targets.setSubmasterFader(fader, value);
}
