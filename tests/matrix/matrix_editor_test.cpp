// The matrix editor's model: the matrices it lists and their sizes, frames written into the steps
// of the current playback and read back, the transport and record buttons, "CLEAR ALL", "Create
// Button", the grid's geometry and hit rule, and painting.
#include "MatrixEditorRig.h"

namespace
{
class MatrixEditorTest : public MatrixEditorRig
{
protected:
    MatrixEditor editor{show, MatrixCellGeometry::of(console), playbacks, desk};

    // Picks the matrix as the list does (caption and drawn name) and sizes the layout.
    void pick(const QString &name, int width, int height)
    {
        editor.matrixListCaption = name;
        editor.setMyMatrixName(name);
        ASSERT_FALSE(editor.resizeMatrix(width, height, QSizeF(330, 330)));
    }
    // An animation of n frames; frame k holds colour (k + 1) x 10 at pixel k.
    std::shared_ptr<ClsMatrix> frames(int n)
    {
        auto animation = std::make_shared<ClsMatrix>();
        for (int k = 0; k < n; ++k) {
            auto frame = std::make_shared<ClsColours>();
            frame->SetColor(k, (k + 1) * 10);
            animation->SetFrame(k, frame);
        }
        return animation;
    }
};
} // namespace

TEST_F(MatrixEditorTest, ListsEachMarkedMatrixOnceInFixtureOrder)
{
    for (const char *name : {"A", "A", "B", "A", "A"})
        addFixture(QString::fromLatin1(name), 1, 1);
    addFixture(QStringLiteral("C"), 1, 1, false);
    EXPECT_EQ(editor.fillMatrixList(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));

    const QStringList entries{QStringLiteral("P"), QStringLiteral("Q")};
    EXPECT_EQ(MatrixEditor::firstMatrixEntry(entries, QStringLiteral("Q")), QStringLiteral("Q"));
    EXPECT_EQ(MatrixEditor::firstMatrixEntry(entries, QStringLiteral("q")), QStringLiteral("P")); // exact match only
    EXPECT_EQ(MatrixEditor::firstMatrixEntry(entries, QStringLiteral("Nowhere")), QStringLiteral("P"));
    EXPECT_TRUE(MatrixEditor::firstMatrixEntry({}, QStringLiteral("P")).isEmpty());
}

TEST_F(MatrixEditorTest, SizeCountsUnmarkedFixturesWhichAreNeverWritten)
{
    addFixture(QStringLiteral("Wall"), 1, 1);
    const int at32 = addFixture(QStringLiteral("Wall"), 3, 2);
    const int unmarked = addFixture(QStringLiteral("Wall"), 4, 2, false);
    EXPECT_EQ(editor.findMatrixSize(QStringLiteral("Wall")), std::make_pair(4, 2));
    pick(QStringLiteral("Wall"), 4, 2);
    auto animation = std::make_shared<ClsMatrix>();
    auto frame = std::make_shared<ClsColours>();
    frame->SetColor(6, 0x0A0B0C); // (3 - 1) + (2 - 1) x 4
    animation->SetFrame(0, frame);
    editor.pictureAnimation = animation;
    editor.writeFramesToPlayback(false);
    EXPECT_EQ(playbacks.levels.at({startOf(at32), 1}), 0x0C);
    EXPECT_EQ(playbacks.levels.at({startOf(at32) + 1, 1}), 0x0B);
    EXPECT_EQ(playbacks.levels.at({startOf(at32) + 2, 1}), 0x0A);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(playbacks.levels.count({startOf(unmarked) + c, 1}), 0u);
}

TEST_F(MatrixEditorTest, FramesGoRedBlueGreenThenTheTimesTheStartAndTheStepCount)
{
    const int f = addFixture(QStringLiteral("Wall"), 1, 1);
    pick(QStringLiteral("Wall"), 1, 1);
    playbacks.steps = 9;
    auto animation = std::make_shared<ClsMatrix>();
    for (int k = 0; k < 4; ++k) {
        auto frame = std::make_shared<ClsColours>();
        if (k == 0)
            frame->SetColor(0, 4227327); // red 255, green 128, blue 64
        animation->SetFrame(k, k == 2 ? nullptr : frame);
    }
    editor.pictureAnimation = animation;
    desk.fadeSlider = 0;
    editor.speedValue = 1500;
    editor.writeFramesToPlayback(false);

    const int r = startOf(f), g = r + 1, b = r + 2;
    const std::vector<std::string> levels = playbacks.levelCalls();
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[0], "level " + std::to_string(r) + " 1 255 p3");
    EXPECT_EQ(levels[1], "level " + std::to_string(b) + " 1 64 p3");
    EXPECT_EQ(levels[2], "level " + std::to_string(g) + " 1 128 p3");
    // Frames never painted (and the missing frame 2) give black.
    EXPECT_EQ(levels[4], "level " + std::to_string(b) + " 2 0 p3");
    EXPECT_EQ(levels[7], "level " + std::to_string(b) + " 3 0 p3");
    EXPECT_EQ(playbacks.otherCalls(), (std::vector<std::string>{"SendMefadeTimeFromMain p3 1", "setCurrentStep p3 0",
                                                                "play p3 010", "setMaxStepsValue p3 4"}));
    EXPECT_EQ(desk.calls, std::vector<std::string>{"setFadeTimeSlider 1500"});
    EXPECT_EQ(editor.chaseFadeTimeText, QStringLiteral("1500"));
    EXPECT_EQ(playbacks.steps, 4);
}

TEST_F(MatrixEditorTest, ATypeWithoutARoleWritesNothingIntoTheFixtureBeforeIt)
{
    const int before = addFixture(QStringLiteral("Other"), 1, 1);
    const int greenOnly = addFixture(QStringLiteral("Wall"), 1, 1, true, 2);
    pick(QStringLiteral("Wall"), 1, 1);
    editor.pictureAnimation = frames(1);
    editor.pictureAnimation->GetFrame(0)->SetColor(0, 0x00FF00);
    editor.writeFramesToPlayback(false);
    const std::vector<std::string> levels = playbacks.levelCalls();
    ASSERT_EQ(levels.size(), 1u); // green only
    EXPECT_EQ(levels[0], "level " + std::to_string(startOf(greenOnly) + 1) + " 1 255 p3");
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(playbacks.levels.count({startOf(before) + c, 1}), 0u);
}

TEST_F(MatrixEditorTest, AGridEditShowsTheStepAgainOnlyOnAStoppedPlayback)
{
    addFixture(QStringLiteral("Wall"), 1, 1);
    pick(QStringLiteral("Wall"), 1, 1);
    editor.pictureAnimation = frames(2);
    editor.setShownStep(2);
    editor.writeFramesToPlayback(true);
    EXPECT_EQ(playbacks.otherCalls(), (std::vector<std::string>{"setCurrentStep p3 1", "StepFoward p3"}));
    playbacks.calls.clear();
    playbacks.running = true;
    editor.writeFramesToPlayback(true);
    EXPECT_TRUE(playbacks.otherCalls().empty());
    EXPECT_TRUE(desk.calls.empty());
}

TEST_F(MatrixEditorTest, FramesWrittenAndReadBackAreTheSame)
{
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            addFixture(QStringLiteral("Wall"), c, r);
    pick(QStringLiteral("Wall"), 3, 2);
    auto animation = std::make_shared<ClsMatrix>();
    for (int k = 0; k < 3; ++k) {
        auto frame = std::make_shared<ClsColours>();
        for (int p = 0; p < 6; ++p)
            frame->SetColor(p, (p * 40 + k * 7) % 256 + 256 * ((p * 13) % 256) + 65536 * ((k * 90 + p) % 256));
        animation->SetFrame(k, frame);
    }
    editor.pictureAnimation = animation;
    editor.writeFramesToPlayback(false);
    editor.transferFromPlayback();
    ASSERT_EQ(editor.pictureAnimation->Count(), 3);
    EXPECT_EQ(editor.textAnimation, editor.pictureAnimation);
    for (int k = 0; k < 3; ++k)
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(editor.pictureAnimation->GetFrame(k)->GetColor(p), animation->GetFrame(k)->GetColor(p)) << k << p;

    // "CLEAR ALL" lets go of the picture frames only, then the desk clears.
    const auto text = editor.textAnimation;
    editor.cmdCreateNew_Click();
    EXPECT_EQ(editor.pictureAnimation, nullptr);
    EXPECT_EQ(editor.textAnimation, text);
    EXPECT_EQ(desk.calls.back(), "clearAll");

    // A playback of no steps reads back as one empty animation in both.
    playbacks.steps = 0;
    editor.transferFromPlayback();
    ASSERT_NE(editor.pictureAnimation, nullptr);
    EXPECT_EQ(editor.pictureAnimation->Count(), 0);
    EXPECT_EQ(editor.textAnimation, editor.pictureAnimation);
}

TEST_F(MatrixEditorTest, TheTextEffectAndTheColourStepsRecordTheTextFrames)
{
    addFixture(QStringLiteral("Wall"), 1, 1);
    pick(QStringLiteral("Wall"), 1, 1);
    editor.pictureAnimation = frames(2);
    editor.textAnimation = frames(5);
    const struct {
        MatrixEditor::EffectMode mode;
        MatrixEditor::ColourVariant variant;
        int steps;
    } cases[] = {{MatrixEditor::EffectMode::Image, MatrixEditor::ColourVariant::Gradient, 2},
                 {MatrixEditor::EffectMode::Text, MatrixEditor::ColourVariant::Gradient, 5},
                 {MatrixEditor::EffectMode::Color, MatrixEditor::ColourVariant::StepColor, 5},
                 {MatrixEditor::EffectMode::Color, MatrixEditor::ColourVariant::Circle, 2}};
    for (const auto &c : cases) {
        editor.effectMode = c.mode;
        editor.colourVariant = c.variant;
        editor.writeFramesToPlayback(false);
        EXPECT_EQ(playbacks.otherCalls().back(), "setMaxStepsValue p3 " + std::to_string(c.steps));
    }
}

TEST_F(MatrixEditorTest, TransportRecordAndCreateButton)
{
    const struct {
        void (MatrixEditor::*click)();
        const char *call;
    } cases[] = {{&MatrixEditor::cmdPlay_Click, "play p3 000"},       {&MatrixEditor::cmdStop_Click, "stop p3"},
                 {&MatrixEditor::cmdFwd_Click, "StepFoward p3"},      {&MatrixEditor::cmdBack_Click, "stepBackWards p3"},
                 {&MatrixEditor::cmdDelete_Click, "deleteScene p3"}};
    for (const auto &c : cases) {
        playbacks.calls.clear();
        (editor.*c.click)();
        EXPECT_EQ(playbacks.calls, std::vector<std::string>{c.call});
    }

    // Record and add with step 6 shown: step 7 appended, and the frames read back from the steps,
    // the new one included (both animations the same).
    playbacks.calls.clear();
    playbacks.steps = 6;
    editor.setShownStep(6);
    editor.pictureAnimation.reset();
    editor.cmdRecordAndAddScene_Click();
    ASSERT_NE(editor.pictureAnimation, nullptr);
    EXPECT_EQ(editor.pictureAnimation->Count(), 7);
    ASSERT_NE(editor.pictureAnimation->GetFrame(6), nullptr);
    EXPECT_EQ(editor.textAnimation, editor.pictureAnimation);
    EXPECT_TRUE(show.sequenceChanged);
    EXPECT_EQ(playbacks.calls, std::vector<std::string>{"pressRecord p3 1"});
    EXPECT_EQ(playbacks.steps, 7);

    // "Create Button" with no matrix picked: the times, the start and the step count, then the
    // dialog on the playback written into.
    playbacks.calls.clear();
    desk.calls.clear();
    editor.cmdCreatePreset_Click();
    EXPECT_TRUE(playbacks.levelCalls().empty());
    EXPECT_EQ(playbacks.otherCalls().back(), "setMaxStepsValue p3 7");
    EXPECT_EQ(desk.calls, (std::vector<std::string>{"setFadeTimeSlider 0", "useFadetime 0", "properties p3"}));

    // In sound mode the step command the sound preview wrote is what gets saved: nothing is written.
    playbacks.calls.clear();
    desk.calls.clear();
    editor.effectMode = MatrixEditor::EffectMode::Audio;
    editor.cmdCreatePreset_Click();
    EXPECT_TRUE(playbacks.calls.empty());
    EXPECT_EQ(desk.calls, (std::vector<std::string>{"useFadetime 0", "properties p3"}));
}

TEST_F(MatrixEditorTest, LoadDefaults)
{
    editor.loadDefaults();
    EXPECT_EQ(editor.effectMode, MatrixEditor::EffectMode::Image);
    ASSERT_EQ(editor.gradientPointers.size(), 5u);
    const std::pair<int, float> stops[] = {{255, 2.f}, {65280, 50.f}, {0xFF0000, 98.f}, {0, -1.f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(editor.gradientPointers[size_t(i + 1)].colour, stops[i].first);
        EXPECT_EQ(editor.gradientPointers[size_t(i + 1)].place, stops[i].second);
    }
    EXPECT_EQ(editor.intSelPointer, 1);
    EXPECT_EQ(editor.intSnapCount, 20);
    EXPECT_EQ(editor.matrixPaintColour, 0xFFFFFF);
    EXPECT_EQ(editor.matrixLayout->Width(), 10);
    EXPECT_EQ(editor.sizeEndPercent, 100);
    EXPECT_EQ(MatrixCellGeometry::of(console).matrixPixelGap, 2.f);
}

TEST_F(MatrixEditorTest, GridGeometryAndItsErrors)
{
    MatrixCellGeometry &g = MatrixCellGeometry::of(console);
    ASSERT_FALSE(editor.resizeMatrix(8, 4, QSizeF(330, 200)));
    EXPECT_FLOAT_EQ(g.matrixCellWidth, 39.25f);
    EXPECT_FLOAT_EQ(2 * (g.matrixCellWidth + g.matrixPixelGap), 2 * 41.25f);
    EXPECT_FLOAT_EQ(g.matrixCellHeight, 48.f);
    EXPECT_EQ(editor.upDownOffsetMax, 32);

    ASSERT_FALSE(editor.resizeMatrix(10, 10, QSizeF(371, 371)));
    EXPECT_FLOAT_EQ(g.matrixCellWidth, 35.1f);
    ASSERT_FALSE(editor.resizeMatrix(1, 1, QSizeF(371, 371)));
    EXPECT_FLOAT_EQ(g.matrixCellWidth, 369.f);

    // A width of 0: the layout, the grid, the spinner and the cell height are set before the
    // division fails.
    EXPECT_EQ(editor.resizeMatrix(0, 5, QSizeF(371, 371)), MatrixEditor::DivisionByZero);
    EXPECT_FLOAT_EQ(g.matrixCellHeight, 72.2f);
    EXPECT_FLOAT_EQ(g.matrixCellWidth, 369.f);
    EXPECT_EQ(editor.matrixLayout->Width(), 0);
    EXPECT_EQ(editor.gridWidth, 0);
    EXPECT_EQ(editor.upDownOffsetMax, 0);
    // A product beyond 16 bits is refused, never wrapped; so is a size beyond 16 bits.
    EXPECT_EQ(editor.resizeMatrix(200, 200, QSizeF(371, 371)), MatrixEditor::Overflow);
    EXPECT_EQ(editor.upDownOffsetMax, 0);
    EXPECT_EQ(editor.resizeMatrix(40000, 1, QSizeF(371, 371)), MatrixEditor::Overflow);
}

TEST_F(MatrixEditorTest, HitRule)
{
    ASSERT_FALSE(editor.resizeMatrix(10, 10, QSizeF(371, 371))); // pitch 37.1 both ways
    const struct {
        double x, y;
        int dy;
        int pixel;
    } cases[] = {{14.4, 0, 15, 0},  {14.4, 0, 10, 0},   {15 + 37, 0, 15, 1},  {15 + 36, 0, 15, 0},
                 {15, 22, 15, 10},  {15, 22, 10, 0},    {15 + 3 * 37, 37 * 2 - 15, 15, 23}};
    for (const auto &c : cases)
        EXPECT_EQ(editor.hitPixel(c.x, c.y, c.dy), c.pixel) << c.x << " " << c.y << " " << c.dy;
}

TEST_F(MatrixEditorTest, PaintingChangesTheFrameOfTheStepShown)
{
    addFixture(QStringLiteral("Wall"), 1, 1);
    const int second = addFixture(QStringLiteral("Wall"), 2, 1);
    pick(QStringLiteral("Wall"), 3, 3); // pitch 110 in a 330 picture
    // Three steps written from three frames: the paint starts from what the steps hold.
    editor.pictureAnimation = frames(3);
    editor.writeFramesToPlayback(true);
    playbacks.calls.clear();
    editor.matrixPaintColour = 0x123456;
    const auto frame = [&](int k) { return editor.pictureAnimation->GetFrame(k); };

    // Step 1 shown: the move paints frame 0 (never a frame left on the grid before).
    editor.currentFrame = frame(1);
    editor.setShownStep(1);
    EXPECT_TRUE(editor.paintMove(15 + 110, 0, true, false)); // pixel 1
    EXPECT_EQ(frame(0)->GetColor(1), 0x123456);
    EXPECT_EQ(frame(1)->GetColor(1), 20); // the frame on the grid before stays as it was
    EXPECT_FALSE(editor.paintMove(15 + 110, 0, true, false)); // already that colour
    EXPECT_TRUE(editor.paintMove(15 + 110, 0, false, true));
    EXPECT_EQ(frame(0)->GetColor(1), 0);
    EXPECT_FALSE(editor.paintMove(15 + 110, 0, false, false));

    // The release paints and writes every frame; a stopped playback is set back onto the step.
    EXPECT_TRUE(editor.paintRelease(15, 0, true, false));
    EXPECT_EQ(frame(0)->GetColor(0), 0x123456);
    EXPECT_EQ(playbacks.levels.at({1, 1}), 0x56);
    EXPECT_EQ(playbacks.levels.at({2, 1}), 0x34);
    EXPECT_EQ(playbacks.levels.at({3, 1}), 0x12);
    EXPECT_EQ(playbacks.levels.at({startOf(second), 1}), 0); // the right button's black
    EXPECT_EQ(playbacks.levels.at({startOf(second), 2}), 20);
    EXPECT_EQ(playbacks.otherCalls(), (std::vector<std::string>{"setCurrentStep p3 0", "StepFoward p3"}));

    // Outside the grid, beyond the frames or with no steps at all, nothing is painted or written.
    playbacks.calls.clear();
    EXPECT_FALSE(editor.paintMove(15 + 110, 330, true, false));
    editor.setShownStep(9);
    EXPECT_FALSE(editor.paintRelease(15, 0, true, false));
    playbacks.steps = 0;
    editor.setShownStep(1);
    EXPECT_FALSE(editor.paintRelease(15, 0, true, false));
    EXPECT_TRUE(playbacks.otherCalls().empty());
    EXPECT_TRUE(playbacks.levelCalls().empty());
}

// Another window changed the steps after the editor read them: a paint changes the painted pixel of
// the painted step and leaves the other window's levels, and its step count, as they are.
TEST_F(MatrixEditorTest, APaintStartsFromTheStepsAsOtherWindowsLeftThem)
{
    addFixture(QStringLiteral("Wall"), 1, 1);
    const int second = addFixture(QStringLiteral("Wall"), 2, 1);
    pick(QStringLiteral("Wall"), 3, 3);
    editor.pictureAnimation = frames(3);
    editor.writeFramesToPlayback(true);
    editor.transferFromPlayback();
    // Elsewhere: step 3 deleted, a level of step 2 changed.
    playbacks.steps = 2;
    playbacks.levels[{startOf(second), 2}] = 99;

    editor.setShownStep(1);
    editor.matrixPaintColour = 0x0000FF;
    EXPECT_TRUE(editor.paintRelease(15, 0, true, false));
    EXPECT_EQ(playbacks.steps, 2);
    EXPECT_EQ(playbacks.levels.at({1, 1}), 0xFF);
    EXPECT_EQ(playbacks.levels.at({startOf(second), 2}), 99);
    EXPECT_EQ(editor.pictureAnimation->Count(), 2);
}

TEST_F(MatrixEditorTest, TheDrawnPixelsFollowTheMatrixAndThePatch)
{
    const int a = addFixture(QStringLiteral("Wall"), 2, 1);
    addFixture(QStringLiteral("Floor"), 1, 1);
    addFixture(QStringLiteral("Wall"), 1, 1, false);
    editor.setMyMatrixName(QStringLiteral("Wall"));
    ASSERT_EQ(editor.viewPixels().viewPixels().size(), 1u);
    const MatrixViewPort::Pixel p = editor.viewPixels().viewPixels()[0];
    EXPECT_EQ(p.column0, 1);
    EXPECT_EQ(p.row0, 0);
    EXPECT_EQ(p.colourText, startOf(a) + 1); // one above the red channel

    // A renumbering moves the pixel; a fixture added to the matrix joins it.
    ASSERT_TRUE(show.setFixtureMatrixPlace(a, 3, 2));
    EXPECT_EQ(editor.viewPixels().viewPixels()[0].column0, 2);
    EXPECT_EQ(editor.viewPixels().viewPixels()[0].row0, 1);
    addFixture(QStringLiteral("Wall"), 1, 2);
    EXPECT_EQ(editor.viewPixels().viewPixels().size(), 2u);
    // Without a red role there is no colour to draw.
    addFixture(QStringLiteral("Wall"), 2, 2, true, 2);
    ASSERT_EQ(editor.viewPixels().viewPixels().size(), 3u);
    EXPECT_EQ(editor.viewPixels().viewPixels()[2].colourText, 0);

    editor.setMyMatrixName(QStringLiteral("Floor"));
    EXPECT_EQ(editor.viewPixels().viewPixels().size(), 1u);
}
