#pragma once
// The step shifts: the same pattern on several fixtures becomes a wave that runs across them. Each
// selected fixture (or each group of `Fixture Offset` fixtures) gets the steps of the pattern turned
// round by its own offset, and the offset grows by `Step Shift` from group to group:
//  - newShiftShape: one channel function, every fixture given the pattern of the last selected
//    fixture that has it;
//  - shiftPanTiltSteps: each moving fixture's own pan path, tilt path or both.
// Both work inside the generator's step range (stepStart .. stepEnd, the end held to the step count).
//
// The two amounts are read before anything is written: a box that does not hold a number shifts
// nothing and says why. The offset is kept within -E .. E (E the range's end), wrapping by E, so a
// large negative shift reads the pattern round the end of the range instead of past its buffer; for
// the offsets the walk gives without wrapping the results are the same.
//
// `newShiftShape` (one channel function) and `shiftPanTiltSteps` (each fixture's own path): the
// buffer and index rules and the offset walk, kept inside the buffer.
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class Console;
class PlaybackCommandRouter;
class PlaybackQueries;
class Prompter;
class ShapeGeneratorModel;
class ShowModel;

class StepShift : public QObject
{
    Q_OBJECT
public:
    struct Amounts {
        double shift = 1;     // S, the steps added to the offset from one group to the next
        double groupSize = 1; // G, the fixtures that share one offset
    };
    // The two boxes as numbers, or nothing with the reason.
    static std::optional<Amounts> readAmounts(const QString &shiftTxt, const QString &offsetTxt, QString &reason);

    StepShift(Console &console, ShapeGeneratorModel &generator, QObject *parent = nullptr);

    // False when nothing was shifted because a box held no number (the operator was told).
    bool newShiftShape(const QString &channelName, const QString &shiftTxt, const QString &offsetTxt);
    bool shiftPanTiltSteps(bool pan, bool tilt, bool both, const QString &shiftTxt, const QString &offsetTxt);
    // The walk of newShiftShape over steps start .. end of a pattern of stepCount steps, with amounts
    // already read (the colour chases shift every colour function over the steps they wrote).
    void shiftFunction(const QString &channelName, const Amounts &amounts, int stepCount, int start, int end);

    // --- the rules --------------------------------------------------------------------------------
    // The pattern (levels of steps 1 .. n, held at 0 .. n - 1) laid out from position 1 again every
    // rangeLength positions, later copies over earlier ones: positions 0 .. 2n.
    static std::vector<int> layBuffer(const std::vector<int> &levels, int rangeLength);
    // The buffer position that step j of a range ending at E takes with offset o (o within -E .. E).
    static int indexFor(int offset, int step, int end);

    // The offset walk: o from 1, g counting the fixtures of the present group.
    class Walk
    {
    public:
        Walk(const Amounts &amounts, int end) : m_amounts(amounts), m_end(end) {}
        int offset() const { return m_offset; }
        // Before a group member is written: back to 1 above E, wrapped by E below -E.
        void check();
        // After a counted fixture: the next offset once the group is full.
        void counted();

    private:
        Amounts m_amounts;
        int m_end;
        int m_offset = 1;
        int m_member = 1;
    };

private:
    struct Range {
        int start = 1, end = 0;
        bool empty() const { return end < start; }
    };
    Range range(int stepCount) const;
    std::vector<int> levelsOf(int channel, int steps) const;
    int firstChannelOf(int fixture, const QString &function) const;

    ShowModel &m_show;
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    Prompter &m_prompter;
    ShapeGeneratorModel &m_generator;
};
