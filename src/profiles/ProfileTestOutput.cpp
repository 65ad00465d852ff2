#include "profiles/ProfileTestOutput.h"
#include "core/ClsFixture.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "profiles/ProfileEditorForm.h"
#include <algorithm>

namespace {

constexpr int SweptRangeLimit = 36; // "init" ranges after this one are not applied

// The start of the first range of slot named exactly one of names; 255 when there is none or it
// starts at 0, so an unnamed shutter or dimmer still opens fully.
int openingLevel(const ClsFixture &profile, int slot, std::initializer_list<QLatin1String> names)
{
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r) {
        const QString name = profile.properties(r, slot);
        if (std::any_of(names.begin(), names.end(), [&](QLatin1String n) { return name == n; })) {
            const int start = profile.from(r, slot);
            return start < 1 ? 255 : start;
        }
    }
    return 255;
}

} // namespace

ProfileTestOutput::ProfileTestOutput(ProfileEditorForm &editor) : m_editor(editor)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ProfileTestOutput::tmrOutput_Timer);
    for (int level = 0; level < int(m_levelTexts.size()); ++level)
        m_levelTexts[size_t(level)] = QString::number(level);
    m_written.reserve(4 * ClsFixture::MaxChannels);
}

void ProfileTestOutput::windowLoaded()
{
    cmdTestProfileColor = StoppedColour;
    m_timer.start();
}

void ProfileTestOutput::windowUnloaded()
{
    m_timer.stop();
    clearTestOutput();
    m_editor.testOutputOn = false;
    m_editor.txtEnterDmxValueVisible = false;
    cmdTestProfileColor = StoppedColour;
}

int ProfileTestOutput::startChannel() const
{
    return roundToIntClamped<int16_t>(NumberText::leadingNumber(m_editor.txtStartChannel));
}

void ProfileTestOutput::writeLevel(int channel, int level)
{
    if (!m_edits)
        m_edits = &LiveEdits::of(m_editor.show());
    // Straight into the output frame: no ownership, nothing marked, no playback told.
    m_edits->set(channel, level, LiveEdit::levelOnly());
    if (level != 0 && std::find(m_written.begin(), m_written.end(), channel) == m_written.end())
        m_written.push_back(channel);
}

int ProfileTestOutput::profileChannels()
{
    // A profile's ranges sit one slot after the channel, so it carries one channel less than slots.
    return std::clamp<int>(m_editor.currentProfile().ChannelsUsed, 0, ClsFixture::MaxChannels - 1);
}

void ProfileTestOutput::cmdTestProfile_Click()
{
    ProfileEditorForm &e = m_editor;
    if (!e.testOutputOn) {
        e.testOutputOn = true;
        e.testChannel = 0; // nothing is swept until a channel row is clicked
        e.txtEnterDmxValueVisible = true;
        writeTestOutput();
        cmdTestProfileColor = RunningColour;
    } else {
        e.testOutputOn = false;
        clearTestOutput();
        cmdTestProfileColor = StoppedColour;
        e.txtEnterDmxValueVisible = false;
    }
    emit e.changed();
}

void ProfileTestOutput::writeTestOutput()
{
    const int start = startChannel();
    m_start = start;
    const int channels = profileChannels();
    writeOpeningLevels(start, channels);
    writeInitRanges(start, channels);
}

void ProfileTestOutput::writeOpeningLevels(int start, int channels)
{
    const ClsFixture &profile = m_editor.currentProfile();
    for (int k = 1; k <= channels; ++k) {
        const QString function = profile.Channel_prop(k);
        const int channel = start + k - 1;
        if (function == QLatin1String("shutter"))
            writeLevel(channel, openingLevel(profile, k + 1, {QLatin1String("open"), QLatin1String("open shutter")}));
        else if (function == QLatin1String("dimmer"))
            writeLevel(channel, openingLevel(profile, k + 1, {QLatin1String("full on")}));
        else if (function == QLatin1String("pan") || function == QLatin1String("tilt"))
            writeLevel(channel, 128);
    }
}

void ProfileTestOutput::writeInitRanges(int start, int channels)
{
    const ClsFixture &profile = m_editor.currentProfile();
    for (int k = 1; k <= channels; ++k) {
        for (int r = 1; r <= SweptRangeLimit; ++r) {
            const QString name = profile.properties(r, k + 1).toLower();
            if (name == QLatin1String("init") || name == QLatin1String("allon"))
                writeLevel(start + k - 1, profile.from(r, k + 1));
        }
    }
}

void ProfileTestOutput::clearTestOutput()
{
    const int start = startChannel();
    const int channels = profileChannels();
    for (int k = 1; k <= channels; ++k)
        writeLevel(start + k - 1, 0);
    for (int channel : m_written)
        writeLevel(channel, 0);
    m_written.clear();
}

void ProfileTestOutput::startChannelChanged()
{
    // A key that left the number as it was (a digit refused, Tab) moves nothing.
    const int start = startChannel();
    if (start == m_start)
        return;
    m_start = start;
    for (int channel : m_written)
        writeLevel(channel, 0);
    m_written.clear();
}

void ProfileTestOutput::advanceLevel()
{
    ProfileEditorForm &e = m_editor;
    // An upper bound of 0 is no bound: the full range is swept (a typed 0 starts the sweep again).
    if (e.testHigh > 0) {
        e.testLevel = e.testLevel < e.testHigh ? uint8_t(e.testLevel + 1) : e.testLow;
    } else {
        e.testHigh = 255;
        e.testLow = 0;
        e.testLevel = e.testLevel < 255 ? uint8_t(e.testLevel + 1) : 0;
    }
}

void ProfileTestOutput::tmrOutput_Timer()
{
    ProfileEditorForm &e = m_editor;
    const int start = startChannel();
    if (start <= 0 || start >= SweepStartLimit || !e.testOutputOn)
        return;
    advanceLevel();
    // The last grid row (slot 33) is not swept.
    if (e.testChannel < 2 || e.testChannel > 32)
        return;
    const int channel = start + e.testChannel - 2;
    writeLevel(channel, e.testLevel);
    const ShowModel &show = e.show();
    if (e.testValueTyped || channel > show.channelCount || channel >= int(show.channelValues.size()))
        return;
    const int shown = std::clamp(show.channelValues[size_t(channel)], 0, 255);
    if (e.txtEnterDmxValue != m_levelTexts[size_t(shown)]) {
        e.txtEnterDmxValue = m_levelTexts[size_t(shown)];
        emit levelShown();
    }
}
