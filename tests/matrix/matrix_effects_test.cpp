// The effect buttons' state: the scroll directions and their options and frame counts, the circle
// effect turning the gradient's places, and the choices kept per group.
#include "MatrixEditorRig.h"
#include "matrix/MatrixEffects.h"
#include <QTest>

namespace
{
class MatrixEffectsTest : public MatrixEditorRig
{
protected:
    std::unique_ptr<MatrixEditor> editor;
    std::unique_ptr<MatrixEffects> effects;
    void SetUp() override
    {
        MatrixEditorRig::SetUp();
        editor = std::make_unique<MatrixEditor>(show, MatrixCellGeometry::of(console), playbacks, desk);
        editor->loadDefaults(); // red 2, green 50, blue 98, the spare
        effects = std::make_unique<MatrixEffects>(*editor, prompter);
    }
};
using D = MatrixEffects::Direction;
} // namespace

TEST_F(MatrixEffectsTest, ADirectionSelectsItsOptionAndTwiceTheWidthOfFrames)
{
    editor->matrixLayout->setWidth(9);
    const std::pair<D, int> cases[] = {{D::Left, 0}, {D::Right, 1}, {D::Up, 2}, {D::Down, 3}, {D::UpLeft, 2},
                                       {D::UpRight, 2}, {D::DownLeft, 0}, {D::DownRight, 1}, {D::None, 4}};
    for (const auto &[d, option] : cases) {
        effects->txtNroFrames = QStringLiteral("5");
        effects->chooseDirection(d);
        EXPECT_EQ(effects->optOrientation, option) << int(d);
        EXPECT_EQ(effects->direction, d);
        EXPECT_EQ(effects->txtNroFrames, QStringLiteral("18")) << int(d);
    }
    // With no matrix picked the preview writes nothing.
    EXPECT_TRUE(playbacks.calls.empty());
    // A width whose double passes 32767 leaves the count as it was.
    editor->matrixLayout->setWidth(20000);
    effects->txtNroFrames = QStringLiteral("5");
    effects->chooseDirection(D::Left);
    EXPECT_EQ(effects->txtNroFrames, QStringLiteral("5"));
}

TEST_F(MatrixEffectsTest, TheCircleEffectTurnsThePlacesOneStopOnEachPress)
{
    // Five pointers: four stops and the spare.
    editor->gradientPointers.insert(editor->gradientPointers.end() - 1, {0x00FFFF, 75});
    ASSERT_EQ(editor->gradientPointers.size(), 6u);
    const int expected[] = {3, 2, 1, 0, 3, 2};
    for (int r : expected) {
        effects->cmdCircle_Click();
        EXPECT_EQ(editor->circleRotation, r);
        EXPECT_EQ(effects->txtNroFrames, QStringLiteral("4"));
    }
    EXPECT_EQ(editor->colourVariant, MatrixEditor::ColourVariant::Circle);
    // The stops themselves are as they were.
    EXPECT_EQ(editor->gradientPointers[1].colour, 0x0000FF);
    EXPECT_EQ(editor->gradientPointers[2].colour, 0x00FF00);
}

TEST_F(MatrixEffectsTest, WithRotationTwoTheFirstThreePlacesMoveOn)
{
    // Four pointers (three stops and the spare): rotation 2 moves places of entries 1, 2, 3 to 3, 1, 2,
    // paired with the colours after the first two changed places.
    editor->circleRotation = 3; // the next press gives 2
    effects->rotateCircleColours();
    ASSERT_EQ(editor->circleRotation, 2);
    const auto &r = effects->rotatedPointers;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].colour, 0x00FF00); // green, then red, then blue
    EXPECT_EQ(r[2].colour, 0x0000FF);
    EXPECT_EQ(r[3].colour, 0xFF0000);
    EXPECT_FLOAT_EQ(r[3].place, 50); // entry 1 (green at 50 after the exchange) went to 3
    EXPECT_FLOAT_EQ(r[1].place, 2);  // entry 2 (red at 2) went to 1
    EXPECT_FLOAT_EQ(r[2].place, 98); // entry 3 (blue at 98) went to 2
    EXPECT_FLOAT_EQ(r[4].place, -1); // the spare takes no part

    // With only one stop besides the spare nothing turns.
    editor->gradientPointers.resize(3);
    editor->circleRotation = 0;
    effects->rotateCircleColours();
    EXPECT_EQ(editor->circleRotation, 0);
}

TEST_F(MatrixEffectsTest, SwingTogglesAndTheTextDirectionIsOneOfFour)
{
    EXPECT_FALSE(effects->swing);
    effects->cmdSwing_Click();
    EXPECT_TRUE(effects->swing);
    effects->cmdSwing_Click();
    EXPECT_FALSE(effects->swing);
    EXPECT_EQ(effects->textDirection, MatrixEffects::TextDirection::Left); // as designed
    effects->cUp_Click();
    EXPECT_EQ(effects->textDirection, MatrixEffects::TextDirection::Up);
}

TEST_F(MatrixEffectsTest, MoreFramesThanAPlaybackHoldsAreRefusedAndThePlaybackKept)
{
    // A matrix is picked: an accepted preview would write its frames into playback 3.
    addFixture(QStringLiteral("M"), 1, 1);
    editor->matrixListCaption = QStringLiteral("M");
    editor->setMyMatrixName(QStringLiteral("M"));
    editor->matrixLayout->setWidth(2);
    editor->matrixLayout->setHeight(2);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    effects->pictureSource = picture;
    const auto before = editor->pictureAnimation;
    struct Case {
        MatrixEditor::EffectMode mode;
        const char *mainFrames;
        bool zoomIn, zoomOut;
        const char *zoomFrames = "8";
    };
    // 32768 main frames; 32760 and two zooms of 8 (32776); a number past any integer; two zooms
    // of 16384 (32768) beside a negative main count, which makes no frames and takes none away.
    const Case refused[] = {{MatrixEditor::EffectMode::Image, "32768", false, false},
                            {MatrixEditor::EffectMode::Color, "32760", true, true},
                            {MatrixEditor::EffectMode::Image, "1e300", false, false},
                            {MatrixEditor::EffectMode::Image, "-16384", true, true, "16384"}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.mainFrames);
        prompter.shown.clear();
        editor->effectMode = c.mode;
        effects->txtNroFrames = QString::fromLatin1(c.mainFrames);
        effects->txtZoomFrame = QString::fromLatin1(c.zoomFrames);
        effects->zoomIn = c.zoomIn;
        effects->zoomOut = c.zoomOut;
        effects->cmdPreview_Click();
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, MatrixEffects::TooManyFrames);
        EXPECT_TRUE(playbacks.calls.empty());
        EXPECT_EQ(editor->pictureAnimation, before);
    }
    // A message that scrolls over more frames than that is refused the same way.
    prompter.shown.clear();
    editor->effectMode = MatrixEditor::EffectMode::Text;
    effects->txtMsg = QString(6000, QLatin1Char('W'));
    const auto textBefore = editor->textAnimation;
    effects->cmdPreview_Click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, MatrixEffects::TooManyFrames);
    EXPECT_TRUE(playbacks.calls.empty());
    EXPECT_EQ(editor->textAnimation, textBefore);
    effects->txtMsg = QStringLiteral("Hi");
    prompter.shown.clear();
    effects->cmdPreview_Click();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(playbacks.calls.empty());
    playbacks.calls.clear();

    // Within the limit the frames are made and written as before.
    prompter.shown.clear();
    editor->effectMode = MatrixEditor::EffectMode::Image;
    effects->txtNroFrames = QStringLiteral("3");
    effects->zoomIn = effects->zoomOut = false;
    effects->cmdPreview_Click();
    EXPECT_EQ(editor->pictureAnimation, before) << "the picture's frames are made beside";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !effects->makingFrames(); }, 5000));
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_TRUE(editor->pictureAnimation);
    EXPECT_EQ(editor->pictureAnimation->Count(), 3);
    EXPECT_EQ(playbacks.steps, 3);
}
