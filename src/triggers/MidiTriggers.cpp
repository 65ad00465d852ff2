#include "triggers/MidiTriggers.h"
#include "core/HookRegistry.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutBindings.h"
#include "triggers/SubmasterTargets.h"
#include <QDebug>
#include <cmath>

namespace {
bool isOn(const QString &tag)
{
    return tag == QLatin1String("on") || tag == QLatin1String("multi on") || tag == QLatin1String("auto on")
           || tag == QLatin1String("timeline on");
}

bool truthOf(const QString &text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.toDouble() != 0;
}

// 0 .. 127 to 0 .. 100 (no value lies half-way).
int percentOf(int value)
{
    return int(std::lround(value * 100.0 / 127.0));
}
} // namespace

bool MidiTriggers::recieveMidiNote(int note, int channel, int velocity, const QString &buttonName)
{
    velocity = WingShift::velocityOf(channel, velocity);
    channel = m_shift.normalise(note, channel, velocity);
    // The wing's fader keys arrive as notes on channel 1 with their fader's number: they act as
    // that fader pushed to the top.
    if (m_bindings.controlWing() && channel == 1
        && ShortcutNames::wingKeyName(ShortcutNames::midiName(note, ShortcutNames::ControllerChannel))
               .startsWith(QLatin1String("F::"))) {
        channel = ShortcutNames::ControllerChannel;
        velocity = velocity > 0 ? 127 : 0;
    }
    const QString noteText = ShortcutNames::midiName(note, channel);
    const Binding b = lookUp(noteText, channel, buttonName);
    bool numeric = false;
    if (b.channel.trimmed().toInt(&numeric) != channel || !numeric)
        return false;
    if (b.target.isEmpty())
        return !b.page.isEmpty() && m_bindings.openPage(b.page);
    const bool pressed = pressButton(b, note, velocity);
    setDimmer(b, note, velocity);
    return specialTarget(noteText, b.target, velocity) || pressed;
}

// One read of the file per message, so a binding saved a moment ago answers at once.
MidiTriggers::Binding MidiTriggers::lookUp(const QString &noteText, int channel, const QString &buttonName) const
{
    Binding b;
    if (!buttonName.isEmpty()) {
        b.target = buttonName;
        b.channel = QString::number(channel);
        return b;
    }
    IniFile ini(m_bindings.midiFile().path());
    if (!ini.load())
        return b;
    b.target = ini.value(noteText, m_pages.currentPage);
    b.page = ini.value(noteText, QStringLiteral("PageName"));
    b.channel = ini.value(noteText, QStringLiteral("Channel"));
    b.latch = ini.value(noteText, QStringLiteral("Trigger") + b.target, QStringLiteral("1")).trimmed();
    b.proportional = truthOf(ini.value(noteText, QStringLiteral("Proportional") + b.target, QStringLiteral("0")));
    return b;
}

bool MidiTriggers::wingKey(int note) const
{
    return m_bindings.controlWing() && note <= 15;
}

// Only the first button of the name is looked at.
bool MidiTriggers::pressButton(const Binding &b, int note, int velocity)
{
    int index = 0;
    for (int i = 1; i <= m_pages.currentPageButtonCount && i <= SequencePages::ButtonSlots && index == 0; ++i)
        if (m_pages.button(i).name == b.target)
            index = i;
    if (index == 0)
        return false;
    bool press = false;
    if (wingKey(note))
        press = b.latch == QLatin1String("0") || velocity > 1; // a latching key ignores its release
    else if (isOn(m_pages.button(index).tag))
        press = velocity == 0;
    else
        press = velocity > 1;
    if (!press) {
        m_presses.endHold();
        return false;
    }
    m_presses.cmdSequence_MouseUp(index, 1, 0, 0, PressY);
    return true;
}

void MidiTriggers::setDimmer(const Binding &b, int note, int velocity)
{
    if (wingKey(note))
        return;
    if (const int playback = m_pages.getButtonPlayback(b.target); playback > 0)
        m_pages.ports().playbacks().setDimmerValue(percentOf(velocity), playback, b.proportional);
}

bool MidiTriggers::specialTarget(const QString &noteText, const QString &target, int velocity)
{
    using namespace ShortcutNames;
    const QString kind = target.section(QLatin1Char(','), 0, 0).trimmed();
    const bool grouped = kind == Sub || kind == BumpP || kind == Go || kind == Fwd || kind == Bwd;
    if (!grouped && kind != GrandMaster && kind != BlackOut)
        return false;
    const int group = target.section(QLatin1Char(','), 1, 1).trimmed().toInt();
    if (grouped && (group < 1 || group > m_pages.groups().groupCount)) {
        qInfo().noquote() << "MIDI" << noteText << "names group" << group << "which the page shown does not have";
        return false;
    }
    SubmasterTargets &page = m_hooks.get<SubmasterTargets>();
    const int value = percentOf(velocity + 1) - 1;
    if (kind == Sub)
        page.setGroupSubMaster(group, value);
    else if (kind == GrandMaster)
        page.setGrandMaster(value);
    else if (!rises(noteText, velocity, kind != Fwd && kind != Bwd))
        return false;
    else if (kind == BumpP)
        page.setGroupSubMaster(group, value);
    else if (kind == BlackOut)
        page.cmdBlackOut_Click();
    else if (kind == Go)
        page.cmdGo(group);
    else if (kind == Fwd)
        page.cmdNextSequence(group);
    else
        page.cmdPreviousSequence(group);
    return true;
}

// A rise of more than 3 above the note's last low value acts. once: the target acts once per rise
// and the level then follows the value up, so only a fall of more than 3 arms it again; otherwise
// each further rise of more than 3 acts again.
bool MidiTriggers::rises(const QString &noteText, int velocity, bool once)
{
    Rise &r = m_rises[noteText];
    if (r.armed && velocity > r.level + 3) {
        r.level = velocity;
        r.armed = !once;
        return true;
    }
    if (velocity < r.level - 3) {
        r.level = velocity;
        r.armed = true;
    } else if (!r.armed && velocity > r.level) {
        r.level = velocity;
    }
    return false;
}
