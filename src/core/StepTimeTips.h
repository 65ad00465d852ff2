#pragma once
// What each of a step's times does, for the tool tips of the main desk's six time boxes and of the
// step grid's time columns. The rules they explain are the playback's own: the times stored with a
// step belong to the change that leaves it for the next step; a fade of 0 lasts one second; GO runs
// the sequence on from step to step and round again unless a step waits for GO.
#include <QString>
#include <array>

namespace StepTimeTips {

// In the order of the main desk's time boxes: fade up, fade down, delay up, delay down, follow time,
// next step.
inline const std::array<QString, 6> &boxTips()
{
    // Broken into lines: a tool tip of plain text does not wrap.
    static const std::array<QString, 6> tips = {
        QStringLiteral("Fade Up: seconds the levels that rise take\n"
                       "in the change that leaves this step for the next.\n"
                       "0 fades in one second; for a cut type 0.05\n"
                       "(one frame at the default 20 frames a second)."),
        QStringLiteral("Fade Down: seconds the levels that fall take\n"
                       "in the change that leaves this step for the next.\n"
                       "0 fades in one second; for a cut type 0.05\n"
                       "(one frame at the default 20 frames a second)."),
        QStringLiteral("Delay Up: seconds the rising levels wait, once the change\n"
                       "that leaves this step has begun, before they start to fade."),
        QStringLiteral("Delay Down: seconds the falling levels wait, once the change\n"
                       "that leaves this step has begun, before they start to fade."),
        QStringLiteral("Follow Time: seconds this step holds before its change\n"
                       "to the next step begins. A running playback goes on by itself\n"
                       "unless the step waits for GO (the desk's Auto GO button black)."),
        QStringLiteral("Next Scene: the step this one changes to; 0 for the following one.\n"
                       "After the last step 0 goes back to step 1,\n"
                       "so GO runs the sequence as a loop."),
    };
    return tips;
}

} // namespace StepTimeTips
