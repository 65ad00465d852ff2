// The visualiser's display options against the recording view: beam quality and its resend of every
// level, plain beams without gobos, fog and shadows.
#include "VisualRig.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Drives the display options through the scene and reads their effect from the view's recorded
// calls and the shared state. Loading comes first, because the options act on the fixtures in the
// scene. Taking the recorded calls empties the record, so each check sees just the calls of the
// option before it.
TEST(VisualiserOptions, BeamQualitySetsEveryFixtureAndResendsEveryLevel)
{
    VisualRig empty;
    empty.load();
    empty.state.gobosShown = false;
    // Without fixtures the result is false, yet gobos are switched back on and each last sent
    // level becomes 1000.
    EXPECT_FALSE(empty.scene.setBeamQuality(empty.view, VisualiserScene::BeamHigh)); // no check marks move
    EXPECT_TRUE(empty.state.gobosShown);
    EXPECT_TRUE(std::all_of(empty.state.lastSentLevel.begin(), empty.state.lastSentLevel.end(),
                            [](int32_t v) { return v == 1000; }));

    VisualRig rig;
    rig.addFixture(1, 1);
    rig.addFixture(1, 5);
    rig.load();
    rig.view.take();
    EXPECT_TRUE(rig.scene.setBeamQuality(rig.view, VisualiserScene::BeamMedium));
    EXPECT_EQ(rig.view.take(), (QStringList{"setBeamQuality 1 8", "setBeamQuality 2 8", "setGobo 1 1", "setGobo 2 1"}));
    rig.scene.hideGobos(rig.view);
    EXPECT_FALSE(rig.state.gobosShown);
    EXPECT_EQ(rig.view.take(), (QStringList{"setGobo 1 0", "setGobo 2 0"}));
}

TEST(VisualiserOptions, FogResetsOnlyTheDimmersAndShadowsRedraw)
{
    VisualRig rig;
    rig.addFixture(1, 1);
    rig.show.fixtureDimmerChannel[1] = 2;
    rig.load();
    std::fill(rig.state.lastSentLevel.begin(), rig.state.lastSentLevel.end(), 77);
    rig.scene.applyFogDensity(VisualiserScene::FogMedium);
    EXPECT_EQ(rig.state.fogDensity, 0.65f);
    // The fixture's dimmer is channel 2, so entry 2 drops to 0 while the others keep the 77 filled
    // in above.
    for (size_t ch = 1; ch < rig.state.lastSentLevel.size(); ++ch)
        EXPECT_EQ(rig.state.lastSentLevel[ch], ch == 2 ? 0 : 77) << ch;
    rig.view.take();
    rig.scene.setShadows(rig.view, true);
    EXPECT_EQ(rig.view.take(), (QStringList{"setShadows 1", "Refresh"}));
}

} // namespace
