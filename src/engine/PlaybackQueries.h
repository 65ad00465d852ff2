#pragma once
// What other folders read of the playbacks, by playback number, and the tick news they follow. The
// playback manager answers it; a folder after the engine takes it from PlaybackQueries::of(console)
// instead of the whole manager. A number no playback carries answers the default.
#include "engine/PlaybackView.h"
#include "engine/clsLivePlayback.h"
#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class Console;
class QObject;

class PlaybackQueries
{
public:
    // The console's playback manager, nullptr before it is installed.
    static const PlaybackQueries *of(const Console &console);

    // The playbacks open, and a view of the one at list index 1 .. DocumentCount (empty outside).
    virtual int DocumentCount() const = 0;
    virtual PlaybackView playbackAt(int index) const = 0;
    // The first playback carrying the number, whose preset-event collection the presets keep.
    virtual PlaybackView getMyEventCollection(int theChaser) const = 0;

    // Running (a chase going), its steps, the step shown and the step a record goes to.
    virtual bool getChaserFlag(int theplayback) const = 0;
    virtual int getMaxSteps(int theDoc) const = 0;
    virtual int returnCurrentStep(int playBackNumber) const = 0;
    virtual int thecurrentStep(int theplayback) const = 0;
    virtual bool getRecordPlusLast(int theplayback) const = 0;
    // The main window's largest step count of all playbacks plus one (0 with none).
    virtual int largestStepCount() const = 0;
    virtual int getDimmerValue(int theplayback) const = 0;
    virtual QString getSceneStringLong(int theplayback, int stepNumber) const = 0;
    virtual std::vector<clsLivePlayback> returnLivePlaybacks() const = 0;
    // The console clock's steady millisecond count.
    virtual int64_t tickCount() const = 0;

    // The tick news: a slot called on each, in the context's thread, until the context goes.
    enum class Tick {
        FrameSent,         // every tick, once the frame went out
        PaletteRefreshDue, // the palette refreshes its values and positions
        ClockCheckDue,     // the slow checks: the top bar clock, the daily button timers
        FadeDoneCheckDue,  // a pending fade-done refresh of the buttons
        PlaybacksCleared,  // every playback closed
    };
    virtual QMetaObject::Connection onTick(Tick tick, const QObject *context, std::function<void()> slot) const = 0;

protected:
    ~PlaybackQueries() = default;
};
