/*
 * Turns a playback's steps into the text of a grid, one row per step, with fixed headers and
 * column widths beside it. The rows are built afresh from the playback on each call and nothing is
 * written back, so a caller has to ask again after an edit. Headers, widths and row cells are
 * matched by column index alone, so a column must move in all three together.
 */
#include "engine/PlaybackStepGrid.h"
#include "core/Rounding.h"
#include "engine/Playback.h"
#include <cmath>

const PlaybackStepGrid::Row &PlaybackStepGrid::headers()
{
    static const Row h = {QStringLiteral("Step"),        QStringLiteral("SceneName"),  QStringLiteral("Fade Up"),
                          QStringLiteral("Fade Down"),   QStringLiteral("Delay Up"),   QStringLiteral("Delay Down"),
                          QStringLiteral("Next Scene"),  QStringLiteral("Follow Time"), QStringLiteral("Command")};
    return h;
}

const std::array<int, PlaybackStepGrid::Columns> &PlaybackStepGrid::widthsTwips()
{
    static const std::array<int, Columns> w = {400, 1200, 650, 825, 700, 875, 850, 850, 950};
    return w;
}

QString PlaybackStepGrid::describeStepCommand(const QString &commandText)
{
    // Indexed by command type, as the step command editor lists them. Type 9 is "None": a step
    // whose command was cleared shows nothing, and the sound-to-light types follow from 10.
    static const char *const names[] = {"Stop Sequence",     "Start Sequence",   "Pause Sequence",
                                        "Load/Start Sequence", "Goto Step",      "Start Schedule",
                                        "Load Media",        "Start Media",      "Start & Load Media",
                                        "",                  "Multi Color EQ",   "Normal EQ",
                                        "Upside Down EQ",    "Random Frequency", "Color Frequency",
                                        "Color Flash",       "Random Color Flash", "Level Meter"};
    // Only the text before the first comma picks the name, so "4,12" gives "Goto Step". The match
    // is textual: "04" finds nothing and yields an empty cell.
    const QString field = commandText.section(QLatin1Char(','), 0, 0).trimmed();
    for (int i = 0; i < int(std::size(names)); ++i)
        if (field == QString::number(i))
            return QString::fromLatin1(names[i]);
    return {};
}

QString PlaybackStepGrid::timeText(float seconds)
{
    // The sign is taken after rounding, so a tiny negative such as -0.001 shows no minus.
    const double hundredths = roundHalfEven(double(seconds) * 100.0);
    const bool negative = hundredths < 0;
    const qint64 whole = qint64(std::fabs(hundredths));
    QString text = QStringLiteral("%1.%2").arg(whole / 100, 2, 10, QLatin1Char('0')).arg(whole % 100, 2, 10, QLatin1Char('0'));
    // At most one zero goes: 2.5 becomes "02.50", then "02.5", and 0 stays "00.0".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return negative ? QStringLiteral("-") + text : text;
}

std::vector<PlaybackStepGrid::Row> PlaybackStepGrid::rows(const Playback &p)
{
    std::vector<Row> rows;
    // The step arrays are read by step number, so the count is capped at the capacity.
    const int steps = std::min(p.stepCount, p.stepCapacity);
    rows.reserve(size_t(std::max(steps, 0)));
    // A main-desk playback running on the fade-time slider shows the times the run uses.
    const bool stored = !p.onMainDesk || p.useSequenceFadeTime;
    for (int d = 1; d <= steps; ++d) {
        const size_t j = size_t(d);
        Row row;
        row[0] = QString::number(d);
        const QString name = p.stepSceneName[j].trimmed();
        // A blank name leaves just the number; otherwise step 3 reads "[3] Intro". The name is
        // inserted last, so a "%1" inside it stays literal.
        row[1] = name.isEmpty() ? QString::number(d) : QStringLiteral("[%1] %2").arg(d).arg(p.stepSceneName[j]);
        row[2] = timeText(stored ? p.stepFadeUpStored[j] : p.stepFadeUp[j]);
        row[3] = timeText(stored ? p.stepFadeDownStored[j] : p.stepFadeDown[j]);
        row[4] = stored ? timeText(p.stepDelayUp[j]) : QStringLiteral("0");
        row[5] = stored ? timeText(p.stepDelayDown[j]) : QStringLiteral("0");
        row[6] = QString::number(p.stepNextStep[j]);
        row[7] = stored ? timeText(p.stepFollow[j]) : QStringLiteral("0");
        row[8] = describeStepCommand(p.stepCommandText[j]);
        rows.push_back(row);
    }
    return rows;
}
