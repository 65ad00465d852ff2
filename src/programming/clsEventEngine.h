#pragma once
// The step-command executor: runs the command a step carries when a playback reaches it
// (readAndExecuteEventString) and the trigger events of the DMX-input window (callEvent). It keeps
// no state between calls: one object serves every playback, and the DMX-input window has its own.
//
// Neither call throws: what goes wrong is returned as a description (empty when the command ran),
// and the caller decides how to tell it.
#include "engine/StepCommandExecutor.h"
#include <QString>
#include <cstdint>

class EventEngineTargets;

class clsEventEngine : public StepCommandExecutor
{
public:
    // Types 0 .. 8 have actions of their own; every other number starts sound-to-matrix in that mode.
    enum Type { StopSequence, StartSequence, PauseSequence, LoadStartSequence, GoToStep, StartSchedule,
                LoadMedia, StartMedia, LoadAndStartMedia };
    static inline const QString TypeMismatch = QStringLiteral("Type mismatch");
    // Commands that start playbacks whose first step starts them again nest without end; past this
    // depth the command is refused with OutOfStackSpace (its playback then stops), and so is every
    // further command until the outermost one returns: each GO may run a step command more than
    // once, and the runaway is cut off as a whole rather than walked branch by branch.
    static constexpr int MostNestedCommands = 32;
    static inline const QString OutOfStackSpace = QStringLiteral("Out of stack space");

    explicit clsEventEngine(EventEngineTargets &targets) : m_targets(targets) {}

    QString readAndExecuteEventString(const QString &theString, int thePlayback,
                                      const QString &fromSequence) override;
    // eventName is trimmed; chaserToExecuteOn is a playback or fader number as text, theFilename a
    // sequence name or a DMX level as text.
    QString callEvent(const QString &eventName, const QString &chaserToExecuteOn, const QString &theFilename);
    QString buildEvent(const QString &) const { return {}; }

    // Kept, never read.
    QString activeEventString;
    int32_t currentStepStatus = 0;
    int32_t eventType = 0;

private:
    bool runType(int type, const QString &parameter1, int target, int thePlayback, const QString &fromSequence,
                 const QString &notes);
    void pressShortcutNamed(const QString &name);
    void stopShortcutNamed(const QString &name);
    void moveSubmaster(int fader, double level, bool bumpGo);

    EventEngineTargets &m_targets;
    int m_nested = 0;       // commands running now, one inside the other; 0 between calls
    bool m_runaway = false; // the nesting passed its limit; cleared when the outermost returns
};
