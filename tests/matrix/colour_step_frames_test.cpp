// The colour-step effect: whole-frame steps, colours walking along the pixels with the counter
// running on from frame to frame, the dotted overwrite, and the edge values that must still end.
#include "matrix/ColourStepFrames.h"
#include <gtest/gtest.h>

namespace
{
// X stands last in the longer lists and appears in none of the expected frames, so a last colour
// that slipped in would be noticed.
constexpr int32_t R = 0x0000FF, G = 0x00FF00, B = 0xFF0000, X = 0x123456;

// Copies the frames into plain vectors, so that a whole frame can be compared at once and a
// mismatch prints all its colours.
std::vector<std::vector<int32_t>> framesOf(const ColourStepFrames &made)
{
    std::vector<std::vector<int32_t>> frames;
    for (int32_t k = 0; k < made.animation->Count(); ++k) {
        std::vector<int32_t> colours;
        const ClsMatrix::Frame f = made.animation->GetFrame(k);
        for (int32_t j = 0; j < f->Count(); ++j)
            colours.push_back(f->GetColor(j));
        frames.push_back(colours);
    }
    return frames;
}

// The dot spacing is text because the builder parses it itself. The leading frames may be fewer
// than the frame count, which is checked separately.
struct Case {
    const char *name;
    std::vector<int32_t> colours;
    int step;
    const char *dots;
    int width, height;
    std::vector<std::vector<int32_t>> firstFrames; // the leading frames expected
    int frameCount;
};
} // namespace

TEST(ColourStepFrames, FramesByStepDotsAndEdgeValues)
{
    // A matrix of n pixels gives n + 1 frames of n + 1 colours: 1 x 3 gives 4 of 4. With step 2
    // the 2 x 2 frames read on as R, G G, B B, then R R, G G, B, so the count carries over from
    // frame to frame. Dots at spacing 2 then put B on places 0, 2 and 4, turning R G G B B into B
    // G B B B.
    const Case cases[] = {
        {"one colour per frame, 1 x 3", {R, G, X}, 1, "1", 1, 3, {{R, R, R, R}, {G, G, G, G}, {R, R, R, R}, {G, G, G, G}}, 4},
        {"one colour per frame, 2 x 2", {R, G, B, X}, 1, "1", 2, 2,
         {{R, R, R, R, R}, {G, G, G, G, G}, {B, B, B, B, B}, {R, R, R, R, R}, {G, G, G, G, G}}, 5},
        {"stepping along the pixels runs on", {R, G, B, X}, 2, "0", 2, 2, {{R, G, G, B, B}, {R, R, G, G, B}}, 5},
        {"every second pixel takes the last colour", {R, G, B, X}, 2, "2", 2, 2, {{B, G, B, B, B}}, 5},
        {"a single colour is every frame", {R}, 1, "1", 1, 3, {{R, R, R, R}, {R, R, R, R}, {R, R, R, R}, {R, R, R, R}}, 4},
        {"a spacing rounding to 0 works as 1", {R, G, X}, 1, "0.4", 1, 3, {{R, R, R, R}, {G, G, G, G}}, 4},
        {"a spacing of 0.4 on stepped pixels paints all", {R, G, B, X}, 2, "0.4", 2, 2, {{B, B, B, B, B}}, 5},
        {"a step of 0 works as 1", {R, G, X}, 0, "1", 1, 3, {{R, R, R, R}, {G, G, G, G}}, 4},
        {"a negative step works as 1", {R, G, X}, -3, "1", 1, 3, {{R, R, R, R}, {G, G, G, G}}, 4},
        {"text that is no number: no dots", {R, G, B, X}, 2, "abc", 2, 2, {{R, G, G, B, B}}, 5},
        {"more colours than twice the pixels", {R, G, B}, 1, "1", 1, 1, {}, 0},
        {"no matrix", {R, X}, 1, "1", 0, 0, {}, 0},
        {"a pixel count past 32767", {R, X}, 1, "1", 200, 200, {}, 0},
    };
    for (const Case &c : cases) {
        const ColourStepFrames made = buildColourStepFrames(c.colours, c.step, QString::fromLatin1(c.dots), c.width, c.height);
        // Even refused input returns an animation, one without frames; stopping here on null
        // protects the calls below.
        ASSERT_NE(made.animation, nullptr) << c.name;
        // The animation's own size stays 0 x 0; the number of pixels is returned beside it.
        EXPECT_EQ(made.animation->Width(), 0) << c.name;
        EXPECT_EQ(made.animation->Height(), 0) << c.name;
        const auto frames = framesOf(made);
        EXPECT_EQ(int(frames.size()), c.frameCount) << c.name;
        // Bounded by both lists, so too few frames fail the count above instead of reading past
        // the end.
        for (size_t k = 0; k < c.firstFrames.size() && k < frames.size(); ++k) {
            EXPECT_EQ(frames[k], c.firstFrames[k]) << c.name << ", frame " << k;
        }
        if (c.frameCount > 0) {
            EXPECT_EQ(made.pixelCount, c.width * c.height) << c.name;
        }
    }
}
