/*
 * Lets a test drive a ScheduleRun by hand and read back what it did. A test fills the rows with
 * setRows, moves the manual clock with tick, which also calls the run's timer routine, and then
 * compares the call texts that the targets and the media players noted. Time code takes another
 * way in: sendTimeCode puts raw bytes into the fake MIDI backend, from which the engine given to
 * the run receives them.
 */
#pragma once
// A schedule run on a console standing at a known time, with targets and media players that record
// what the rows do, and a MIDI engine on fake ports for time code.
#include "automation/ScheduleMediaPlayers.h"
#include "automation/ScheduleRun.h"
#include "automation/ScheduleRunTargets.h"
#include "common/TestFiles.h"
#include "core/Console.h"
#include "live/MIDIEngine.h"
#include "platform/ConsoleClock.h"
#include "platform/FakeMidiBackend.h"
#include "platform/Prompter.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Every call as a text ("stopchase 1 1", "current 5", "play 5 <path>"), in order.
class RecordingScheduleTargets : public ScheduleRunTargets
{
public:
    // Actions only; queries leave no entry, and texts passed to tell go to told instead.
    QStringList calls;
    int current = 1;
    int documents = 8;
    // The playbacks that run (getChaserFlag), by number.
    std::vector<int> running;
    QString folder;
    QStringList told;

    int currentPlayback() const override { return current; }
    void setCurrentPlayback(int playback) override
    {
        // Kept as well as noted, so that a later currentPlayback() answers with the new number.
        current = playback;
        calls << QStringLiteral("current %1").arg(playback);
    }
    int DocumentCount() const override { return documents; }
    bool getChaserFlag(int playback) const override
    {
        return std::find(running.begin(), running.end(), playback) != running.end();
    }
    void setPause(int playback) override { calls << QStringLiteral("pause %1").arg(playback); }
    void setTimerStatus(int playback) override { calls << QStringLiteral("timer %1").arg(playback); }
    void stopLoadedSequence(int playback) override { calls << QStringLiteral("stop %1").arg(playback); }
    void blackOutPlaybacks(int playback, bool state, bool all) override
    {
        calls << QStringLiteral("blackout %1 %2 %3").arg(playback).arg(int(state)).arg(int(all));
    }
    void playSequence(int playback, const QString &path) override
    {
        calls << QStringLiteral("play %1 %2").arg(playback).arg(path);
    }
    void stopchase(int button, bool fromChase) override
    {
        // Adds the playback that is current at the time of the call: with current at 5,
        // stopchase(1, true) gives "stopchase 1 1 on 5".
        calls << QStringLiteral("stopchase %1 %2 on %3").arg(button).arg(int(fromChase)).arg(current);
    }
    void offWithRightButton() override { calls << QStringLiteral("off right"); }
    void clearMultiCollection() override { calls << QStringLiteral("clear multi"); }
    void startMulti(const QString &path) override { calls << QStringLiteral("multi %1").arg(path); }
    void refreshPageOnly() override { calls << QStringLiteral("refresh page"); }
    QString sequencesFolder() const override { return folder; }
    void tell(const QString &text) override { told << text; }

    // Counts whole texts, so a call must be given with all its arguments.
    int count(const QString &call) const { return int(calls.count(call)); }
};

// Players 0 to 2, held in arrays without a range check. Nothing runs on its own: a test sets
// isEnded and at itself to make a file end or move on.
class FakeMediaPlayers : public ScheduleMediaPlayers
{
public:
    bool present = true;
    std::array<bool, 3> isPlaying{}, isEnded{};
    std::array<double, 3> at{};
    QStringList calls;

    bool play(int player, const QString &file) override
    {
        // With present off a play fails and leaves no entry in calls, so a test can tell a refused
        // play from one that started.
        if (!present)
            return false;
        calls << QStringLiteral("play %1 %2").arg(player).arg(file);
        isPlaying[size_t(player)] = true;
        isEnded[size_t(player)] = false;
        // A new file starts from 0 and not ended; pause and stop, by contrast, leave the position
        // and the ended mark as they were.
        at[size_t(player)] = 0;
        return true;
    }
    void pause(int player) override
    {
        calls << QStringLiteral("pause %1").arg(player);
        isPlaying[size_t(player)] = false;
    }
    void resume(int player) override
    {
        calls << QStringLiteral("resume %1").arg(player);
        isPlaying[size_t(player)] = true;
    }
    void stop(int player) override
    {
        calls << QStringLiteral("stop %1").arg(player);
        isPlaying[size_t(player)] = false;
    }
    bool playing(int player) const override { return isPlaying[size_t(player)]; }
    bool ended(int player) const override { return isEnded[size_t(player)]; }
    double position(int player) const override { return at[size_t(player)]; }
    void setPosition(int player, double seconds) override
    {
        calls << QStringLiteral("position %1 %2").arg(player).arg(seconds);
        at[size_t(player)] = seconds;
    }
};

class ScheduleRunRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    RecordingScheduleTargets targets;
    FakeMediaPlayers players;
    FakeMidiBackend midi;
    std::unique_ptr<MIDIEngine> engine;
    std::unique_ptr<ScheduleRun> run;
    // Keeps the fake players installed in the console's hooks for as long as it is held.
    HookRegistration playersAnswer;

    // A Saturday evening.
    static QDateTime startTime() { return QDateTime(QDate(2026, 3, 7), QTime(21, 0, 0)); }

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        // The clock is set before the run is built, so the run never sees the real time.
        console->clock().useManualTime(startTime());
        targets.folder = dir.path() + QStringLiteral("/Sequences");
        playersAnswer = console->hooks().install<ScheduleMediaPlayers>(players);
        // The inputs are listed before the engine is built on this backend.
        midi.inputs = {QStringLiteral("Clock A 20:0"), QStringLiteral("Clock B 24:0")};
        engine = std::make_unique<MIDIEngine>(*console, midi);
        run = std::make_unique<ScheduleRun>(console->clock(), console->hooks(), targets, engine.get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the run uses the engine, the clock and the hooks, and the
        // registration is given up while the console with its hooks still exists.
        run.reset();
        engine.reset();
        playersAnswer = {};
        console.reset();
    }

    ConsoleClock &clock() { return console->clock(); }
    // Rows of (event type, event to execute, trigger, day, start, playback).
    struct Row {
        const char *type, *what, *trigger, *day, *start, *playback;
    };
    void setRows(std::initializer_list<Row> rows)
    {
        run->rows().rows.clear();
        for (const Row &r : rows) {
            ScheduleRow row;
            row[ScheduleColumn::EventType] = QString::fromUtf8(r.type);
            row[ScheduleColumn::EventToExecute] = QString::fromUtf8(r.what);
            row[ScheduleColumn::Trigger] = QString::fromUtf8(r.trigger);
            row[ScheduleColumn::Day] = QString::fromUtf8(r.day);
            row[ScheduleColumn::Start] = QString::fromUtf8(r.start);
            row[ScheduleColumn::Playback] = QString::fromUtf8(r.playback);
            run->rows().rows.push_back(row);
        }
        // The vector is edited directly above, so touch() follows once, when all rows are in
        // place.
        run->rows().touch();
    }
    // The timer routine runs once however far the clock moves: tick(5000) is one call five seconds
    // later, not a series of calls. tick() repeats it at the same time.
    void tick(qint64 ms = 0)
    {
        clock().advance(ms);
        run->Scheduletimer_Timer();
    }
    // Quarter frames of one whole time code, pieces 0 to 7, handed on as the engine does.
    void sendTimeCode(int h, int m, int s, int f)
    {
        // Pieces go out in pairs, frames first and hours last, the low four bits before the high
        // ones. Hour 21 is 0x15, so piece 6 sends 0x65 and piece 7 sends 0x71. The last piece
        // keeps one bit of the hour; its rate bits stay 0, which in MIDI time code means 24 frames
        // a second.
        const int values[] = {f, s, m, h};
        for (int piece = 0; piece < 8; ++piece) {
            const int value = values[piece / 2];
            const int nibble = piece % 2 == 0 ? value & 0x0F : (value >> 4) & (piece == 7 ? 0x01 : 0x0F);
            midi.inject({0xF1, uint8_t((piece << 4) | nibble)});
        }
        // Lets anything the engine has queued arrive before the test looks at the result.
        QCoreApplication::processEvents();
    }
};
