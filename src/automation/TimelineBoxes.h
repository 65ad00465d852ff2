#pragma once
// A schedule file as the timeline shows it: one box per row, placed by its start time on a track
// whose unit is a hundredth of a second, every box 20 seconds wide, labelled with what the row
// executes. Read through the one reader of schedule records; nothing is ever written.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct TimelineBox {
    static constexpr int Width = 2000;
    int32_t left = 0;
    QString text; // the row's "Event To Execute "
};

namespace TimelineBoxes {

// The track position of a start time: hours, minutes, seconds (with their hundredths) and a fourth
// field, split at ":", each read as the number it starts with (0 for none) and added up in
// hundredths of a second, rounded after each addition. An empty start is 0. Nothing when the
// position is beyond the track's whole numbers.
std::optional<int32_t> position(const QString &startTime);

// The boxes of the rows of the file. A file that cannot be read gives no box; a row whose start
// cannot be placed ends the reading, and the boxes made before it stay.
std::vector<TimelineBox> load(const QString &path);

} // namespace TimelineBoxes
