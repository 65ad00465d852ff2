#pragma once
// A console in a scratch data root with the MIDI engine on fake ports, and dispatch targets that
// record what each was offered and answer as the test says.
#include "core/Console.h"
#include "core/MidiLamps.h"
#include "live/MIDIEngine.h"
#include "live/MidiDispatchTargets.h"
#include "platform/DataRoot.h"
#include "platform/FakeMidiBackend.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

struct RecordingTargets : MidiDispatchTargets {
    QStringList asked; // "palette 1 40 127" ... in the order asked (channel and note as each takes them)
    bool wing = false, palette = false, pages = false, submasters = false, main = false, topBar = false;
    QStringList goes;

    QString text(const char *who, int a, int b, int c)
    {
        return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(who)).arg(a).arg(b).arg(c);
    }
    void recieveMidi(int n, int c, int v) override { asked << text("learn", n, c, v); }
    bool recieveMidiForWing(int n, int c, int v) override { return asked << text("wing", n, c, v), wing; }
    bool paletteReceiveMidiNote(int c, int n, int v) override { return asked << text("palette", c, n, v), palette; }
    bool pagesReceiveMidiNote(int n, int c, int v) override { return asked << text("pages", n, c, v), pages; }
    bool submastersReceiveMidiNote(int n, int c, int v) override { return asked << text("submasters", n, c, v), submasters; }
    bool mainReceiveMidiNote(int n, int c, int v) override { return asked << text("main", n, c, v), main; }
    bool topBarReceiveMidiNote(int c, int n, int v) override { return asked << text("top", c, n, v), topBar; }
    void recieveMidiGO(int n, int c, int v) override { goes << text("go", n, c, v); }
    QStringList who() const
    {
        QStringList names;
        for (const QString &a : asked)
            names << a.section(QLatin1Char(' '), 0, 0);
        return names;
    }
};

struct MidiRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    FakeMidiBackend ports;
    RecordingTargets targets;
    MIDIEngine engine{console, ports};
    QStringList reports;

    MidiRig()
    {
        engine.setTargets(&targets);
        QObject::connect(&engine, &MIDIEngine::report, [this](const QString &text) { reports << text; });
    }
    QString ruzIni() const { return console.dataRoot().ruzIni(); }
    QString storedDevice() const { return IniFile::read(ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey); }
    // The wing as it shows on the sequencer: an input and an output port of its client.
    void plugWing()
    {
        ports.inputs = {QStringLiteral("Midi Through:Midi Through Port-0 14:0"),
                        QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
        ports.outputs = ports.inputs;
    }
    // Delivers a message as the device sends it and lets the user-interface thread handle it.
    void receive(std::vector<uint8_t> bytes, double delta = 0)
    {
        ports.inject(std::move(bytes), delta);
        QCoreApplication::sendPostedEvents(&engine);
    }
};
