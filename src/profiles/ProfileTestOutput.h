#pragma once
// Trying a profile on a real fixture while it is built: switching on opens the shutter, raises the
// dimmer, centres pan and tilt and applies the profile's "init" ranges on the fixture's channels
// from the start channel on; then a 60 ms timer sweeps the selected channel (or the range the range
// editor shows) or holds a typed level. Switching off, closing the editor and moving the start
// channel put back to 0 every channel the test wrote since it was switched on: the sweep reaches
// rows past the profile's channel count, and a new profile counts none until it is saved.
//
// The levels go into the output frame (ShowModel::channelValues) through the show's one writer
// without taking ownership: a playback that owns the same channels writes over them on its next
// tick. The state
// of the test (testOutputOn, testLevel, testHigh, testLow, testValueTyped) lives in
// the editor's form (ProfileEditorForm), where the DMX test value box and the range editor set it too.
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <vector>

class LiveEdits;
class ProfileEditorForm;

class ProfileTestOutput : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 60;
    static constexpr uint32_t RunningColour = 65280; // green
    static constexpr uint32_t StoppedColour = 255;   // red
    // The sweep runs only for start channels below this; switching on and off still write.
    static constexpr int SweepStartLimit = 479;

    explicit ProfileTestOutput(ProfileEditorForm &editor);

    // The test button's colour (blue-green-red colour number).
    uint32_t cmdTestProfileColor = StoppedColour;

    void cmdTestProfile_Click();
    void tmrOutput_Timer();
    // Returns to 0 the fixture's channels at the present start channel (also when the test never
    // ran) and every channel the test wrote since it was switched on.
    void clearTestOutput();
    // The start channel box changed: what the test wrote at the old start goes back to 0.
    void startChannelChanged();
    // The window loads and unloads: the timer ticks as long as it is loaded.
    void windowLoaded();
    void windowUnloaded();
    QTimer &tmrOutput() { return m_timer; }

    // The start channel box's value (0 when it holds no number).
    int startChannel() const;
    // channelValues at channel takes level when channel lies within the output frame.
    void writeLevel(int channel, int level);

signals:
    // The tick wrote a new level into the DMX test value box.
    void levelShown();

private:
    void writeTestOutput();
    void writeOpeningLevels(int start, int channels);
    void writeInitRanges(int start, int channels);
    // ChannelsUsed of the profile, held to the channels a profile can carry.
    int profileChannels();
    void advanceLevel();

    ProfileEditorForm &m_editor;
    LiveEdits *m_edits = nullptr; // the show's writer, found at the first write
    QTimer m_timer;
    // Each output channel written since the test was last cleared, once; kept with room for the
    // profile's channels and a few starts, so a tick's write does not allocate.
    std::vector<int> m_written;
    int m_start = 0; // the start channel the test last wrote at
    std::array<QString, 256> m_levelTexts; // made once, so the tick shows a level without allocating
};
