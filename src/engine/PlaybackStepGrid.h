#pragma once
// What the playback window's step grid shows: one row of nine texts per step.
#include <QString>
#include <array>
#include <vector>

class Playback;

class PlaybackStepGrid
{
public:
    static constexpr int Columns = 9;
    using Row = std::array<QString, Columns>;

    static const Row &headers();
    static const std::array<int, Columns> &widthsTwips();
    // Rows for steps 1 .. stepCount.
    static std::vector<Row> rows(const Playback &playback);
    // The command type of a step command (its first comma-separated field), in words.
    static QString describeStepCommand(const QString &commandText);
    // A time in seconds as the grid shows it ("00.0#": 1.5 -> "01.5", 2.25 -> "02.25").
    static QString timeText(float seconds);
};
