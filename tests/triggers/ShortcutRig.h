/*
 * Adds keyboard and MIDI shortcuts to the presses' rig, so a test can bind a key or note and then
 * fire it. The constructor puts button files and places on disk and opens a page; the bind helpers
 * then write the shortcut ini files in the show folder. Events go in through keyDown, keyUp and
 * note, and their effect is read from the playbacks, a button's tag or the recorded submaster
 * calls.
 */
#pragma once
// The key and MIDI triggers on the presses' rig: "Page 1" with the buttons Strobe and Wash, "Page 2"
// with Strobe, and "Chase"; the submaster controls a MIDI binding drives are recorded.
#include "platform/IniFile.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/SubmasterTargets.h"
#include "triggers/TriggersRig.h"
#include <QStringList>

struct RecordingSubmaster : SubmasterTargets {
    // Calls are kept as text in the order they came: setGroupSubMaster(2, 80) adds "sub 2 80".
    QStringList calls;
    void setGroupSubMaster(int group, int value) override { calls << QStringLiteral("sub %1 %2").arg(group).arg(value); }
    void setGrandMaster(int value) override { calls << QStringLiteral("gm %1").arg(value); }
    void cmdBlackOut_Click() override { calls << QStringLiteral("blackout"); }
    void cmdGo(int group) override { calls << QStringLiteral("go %1").arg(group); }
    void cmdNextSequence(int group) override { calls << QStringLiteral("fwd %1").arg(group); }
    void cmdPreviousSequence(int group) override { calls << QStringLiteral("bwd %1").arg(group); }
};

struct ShortcutRig : TriggersRig {
    RecordingSubmaster submaster;
    HookRegistration submasterRegistration = hooks.install<SubmasterTargets>(submaster);
    // Members are built in this order, so the submaster is registered in hooks before the triggers
    // receive hooks.
    ShortcutTriggers shortcuts{*pages, *presses, hooks};

    ShortcutRig()
    {
        for (const char *page : {"Page 1", "Page 2", "Chase"})
            file(QString::fromLatin1(page), QStringLiteral("Strobe.ASQ"));
        file(QStringLiteral("Page 1"), QStringLiteral("Wash.ASQ"));
        place(QStringLiteral("Page 1"), QStringLiteral("Strobe"), 100, 600);
        place(QStringLiteral("Page 1"), QStringLiteral("Wash"), 1300, 600);
        open(QStringLiteral("Page 1"));
    }
    QString keys() const { return showFolder() + QStringLiteral("/keyboardShortcuts.ini"); }
    QString midi() const { return showFolder() + QStringLiteral("/MIDIShortcuts.ini"); }
    QString keyEntry(const QString &section, const QString &key) const { return IniFile::read(keys(), section, key); }
    QString midiEntry(const QString &section, const QString &key) const { return IniFile::read(midi(), section, key); }
    bool hasKeyEntry(const QString &section, const QString &key) const
    {
        IniFile ini(keys());
        return ini.load() && ini.contains(section, key);
    }
    bool hasMidiEntry(const QString &section, const QString &key) const
    {
        IniFile ini(midi());
        return ini.load() && ini.contains(section, key);
    }
    // A key bound to a button on a page, as the dialog writes it.
    void bindKey(const QString &key, const QString &page, const QString &button, const QString &trigger = QStringLiteral("1"))
    {
        // A binding is stored in both directions. For F1 on Strobe of "Page 1", section F1 gets
        // Page 1=Strobe and TriggerStrobe=1, and section Strobe gets Page 1=F1.
        IniFile::write(keys(), key, page, button);
        IniFile::write(keys(), key, QStringLiteral("Trigger") + button, trigger);
        IniFile::write(keys(), button, page, key);
    }
    void bindMidi(const QString &noteText, const QString &page, const QString &target)
    {
        IniFile::write(midi(), noteText, page, target);
        // The channel is what follows the first comma: "60,2" gives "2".
        IniFile::write(midi(), noteText, QStringLiteral("Channel"), noteText.section(QLatin1Char(','), 1));
        IniFile::write(midi(), target, page, noteText);
    }
    // The button's state once every fade-out has ended (a stopped button stays "on" while it fades).
    QString settled(const QString &name)
    {
        // The fades end first, so fadingOut already answers false when doneWithFade runs.
        playbacks.endFades();
        presses->doneWithFade(true);
        return tag(name);
    }
    bool keyDown(int code, int shift = 0) { return shortcuts.keyboard().Form_KeyDown(code, shift); }
    bool keyUp(int code, int shift = 0) { return shortcuts.keyboard().Form_KeyUp(code, shift); }
    bool note(int note, int channel, int velocity) { return shortcuts.midi().recieveMidiNote(note, channel, velocity); }
};
