#pragma once
// Moving a patched fixture to another start channel of its universe, and resetting one channel to
// unpatched: the patch window's drag and drop and Shift-press on its channel boxes. A move takes the
// fixture's per-channel settings along, works out the fixture analysis again, moves the levels stored
// in every sequence file of the show with it (SequenceRepatch), lets the running buttons take their
// channels again and saves the show.
#include "platform/SafeFileWriter.h"
#include <QString>

class PatchService;

class FixtureMove
{
public:
    static inline const QString OccupiedMessage = QStringLiteral(
        "Cannot Move fixture, The target channel(s) are occupied. Please Find an available channel. You can still "
        "move this fixture to another universe.");
    // A start too near the universe's end: the channels are not taken, they do not exist there.
    static inline const QString PastEndMessage = QStringLiteral(
        "Cannot Move fixture, The fixture would run past channel 512 of this universe. Please Find an earlier start "
        "channel. You can still move this fixture to another universe.");
    static inline const QString ResetQuestion =
        QStringLiteral(" Are you sure you want to reset this channel to nothing, This function is not reversable "
                       "and should only be done by an expert");
    static inline const QString MoveError = QStringLiteral("Error Moving Fixture Start Channel:");

    explicit FixtureMove(PatchService &service, const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls())
        : m_service(service), m_calls(calls)
    {
    }

    // The fixture whose first channel is the absolute channel, 0 when none starts there.
    int fixtureStartingAt(int channel) const;
    // Moves the fixture so that it starts at the absolute channel newStart of universe (1-based).
    // Refused, changing nothing, with the "past the end" message when the fixture would reach past its
    // universe, else with the "occupied" message when a target channel is patched (the fixture's own
    // included). False when refused.
    bool moveFixture(int fixture, int newStart, int universe);
    // The Shift-press: after a Yes, the absolute channel is unpatched (its names and function only).
    // True when it was reset.
    bool resetChannel(int channel);
    // Sequences/<show> of the current show; empty when the show's name cannot name a folder there.
    QString showSequenceFolder() const;

private:
    void moveChannels(int oldStart, int newStart, int count);
    void moveStoredSequences(int oldStart, int newStart, int count, int universe);

    PatchService &m_service;
    const SafeFileWriter::Calls &m_calls;
};
