#pragma once
// The tick news of the playbacks, said on the user-interface thread by the frame's second half: the
// windows of later subsystems follow these (through PlaybackQueries::onTick) instead of the manager.
#include <QObject>

class PlaybackTicks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void frameSent();         // every tick, once the frame went out: live windows follow it
    void paletteRefreshDue(); // the palette window refreshes its values and positions
    void clockCheckDue();     // every 26th tick: the top bar clock and the daily button timers
    void fadeDoneCheckDue();  // every tick: a pending fade-done refresh of the buttons
    void backColorReset();    // every playback window takes the dark grey background
};
