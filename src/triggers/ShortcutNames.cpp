/*
 * Turns key codes and MIDI note and channel pairs into the text names used for bindings, and picks
 * those names apart again. The wing functions recognise the notes and controllers of the control
 * wing by number. WingShift carries the one piece of state: it must see each message in order,
 * because the shift note changes the channel given to later ones.
 */
#include "triggers/ShortcutNames.h"
#include "platform/Cp1252.h"
#include <QChar>

namespace ShortcutNames {

QString keyName(int keyCode)
{
    if (keyCode == 32)
        return SpaceBar;
    if (keyCode <= 0 || keyCode > 255)
        return {};
    const char byte = char(keyCode);
    const QString name = Cp1252::toUnicode(&byte, 1);
    const QChar c = name.at(0);
    if (c.category() == QChar::Other_Control || c == u'[' || c == u']' || c == u'=' || c == u';')
        return {};
    return name;
}

bool isKeyName(const QString &shortcut)
{
    return shortcut.size() == 1 || shortcut == SpaceBar;
}

QString midiName(int note, int channel)
{
    return QString::number(note) + QLatin1Char(',') + QString::number(channel);
}

QString midiField(const QString &midiName, int field)
{
    return midiName.section(QLatin1Char(','), field - 1, field - 1).trimmed();
}

QString wingKeyName(const QString &midiName)
{
    bool noteOk = false, channelOk = false;
    const int note = midiField(midiName, 1).toInt(&noteOk);
    const int channel = midiField(midiName, 2).toInt(&channelOk);
    if (!noteOk || !channelOk || midiName.count(QLatin1Char(',')) != 1)
        return {};
    // Faders sit five controllers apart: 48 gives 5 / 5 = 1 and 83 gives 40 / 5 = 8, while 50
    // leaves a remainder and has no name.
    if (channel == ControllerChannel && note >= 48 && note <= 83 && (note - 43) % 5 == 0)
        return QStringLiteral("F::%1").arg((note - 43) / 5);
    // Note 3 is "A::4" on channel 1 and 3 + 1 + 16 = "A::20" on channel 2.
    if ((channel == 1 || channel == 2) && note >= 0 && note <= 15)
        return QStringLiteral("A::%1").arg(note + 1 + (channel == 2 ? 16 : 0));
    return {};
}

bool isAssignableWingKey(int note, int channel)
{
    return (channel == 1 || channel == 2) && note >= 0 && note <= 15;
}

bool isWingFaderRange(int note, int channel)
{
    return channel == ControllerChannel && note > 47 && note < 84;
}

} // namespace ShortcutNames

int WingShift::normalise(int note, int channel, int velocity)
{
    // Updated before the channel is chosen, so the shift's own press on channel 1 is already named
    // on 2 and its release on 1.
    if (note == ShortcutNames::WingShiftNote)
        held = velocityOf(channel, velocity) > 0;
    if (held)
        return channel == 1 ? 2 : channel;
    return channel == ShortcutNames::ControllerChannel ? channel : 1;
}
