// The texts a playback hands the main desk of its step: each reads as the desk has always shown it,
// and a step that shows the same is handed the very text of the step before (nothing built), while
// a change builds it again.
#include "engine/DeskStepTexts.h"
#include "engine/PlaybackStepGrid.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{

TEST(DeskStepTexts, EachTextIsBuiltOnlyWhenWhatItShowsChanged)
{
    DeskStepTexts texts;
    struct Case {
        const char *what;
        std::function<const QString &()> text;
        QString expected;
        std::function<const QString &()> changed;
        QString expectedAfter;
    };
    const Case cases[] = {
        {"label", [&]() -> const QString & { return texts.stepLabel(3, 12); }, QStringLiteral("3:12"),
         [&]() -> const QString & { return texts.stepLabel(4, 12); }, QStringLiteral("4:12")},
        {"no step", [&]() -> const QString & { return texts.stepLabel(-1, 0); }, QStringLiteral("0"),
         [&]() -> const QString & { return texts.stepLabel(1, 1); }, QStringLiteral("1:1")},
        {"time", [&]() -> const QString & { return texts.time(0, 2.5f); }, QStringLiteral("2.5"),
         [&]() -> const QString & { return texts.time(0, 0.33f); }, QStringLiteral("0.33")},
        {"NaN time", [&]() -> const QString & { return texts.time(1, std::nanf("")); }, QStringLiteral("nan"),
         [&]() -> const QString & { return texts.time(1, 0.0f); }, QStringLiteral("0")},
        {"next", [&]() -> const QString & { return texts.nextStep(0); }, QStringLiteral("0"),
         [&]() -> const QString & { return texts.nextStep(7); }, QStringLiteral("7")},
        {"command",
         [&]() -> const QString & {
             return texts.command(QString(), &PlaybackStepGrid::describeStepCommand);
         },
         QStringLiteral("Command"),
         [&]() -> const QString & {
             return texts.command(QStringLiteral("4,2"), &PlaybackStepGrid::describeStepCommand);
         },
         QStringLiteral("Goto Step")},
        {"scene", [&]() -> const QString & { return texts.scene(QStringLiteral("  Intro "), 2); },
         QStringLiteral("Intro"), [&]() -> const QString & { return texts.scene(QString(), 3); },
         QStringLiteral("Scene 3")},
        {"tempo", [&]() -> const QString & { return texts.tempo(QStringLiteral("120")); },
         QStringLiteral("120 BPM"), [&]() -> const QString & { return texts.tempo(QStringLiteral("121")); },
         QStringLiteral("121 BPM")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = c.text();
        EXPECT_EQ(first, c.expected);
        // The next step shows the same: the very same text (its characters where they were), not one
        // built again.
        EXPECT_EQ(c.text().constData(), first.constData());
        const QString after = c.changed();
        EXPECT_EQ(after, c.expectedAfter);
        EXPECT_NE(after.constData(), first.constData());
        EXPECT_EQ(c.changed().constData(), after.constData());
    }
}

} // namespace
