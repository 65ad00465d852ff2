// The fog controller control and the fog window: the faders, the labels' font size at a size, the
// lock, and the presses.
#include "StrobeRig.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/VSlider.h"
#include "live/FogControl.h"
#include "live/ui/fogController.h"
#include "live/ui/frmFogControl.h"
#include "platform/Twips.h"
#include <QLabel>
#include <QTest>

namespace {

struct Fogs : FogOutput, FogTimerSwitch {
    int hits = 0, releases = 0;
    bool timer = false;
    void hitFog(int16_t, int16_t) override { ++hits; }
    void releaseFog() override { ++releases; }
    void setFogTimerEnabled(bool enabled) override { timer = enabled; }
    bool fogTimerEnabled() const override { return timer; }
};

class FogWindowTest : public StrobeRig
{
protected:
    Fogs fogs;
    FogControl control{console.clock(), console.dataRoot().ruzIni(), fogs, fogs};
    frmFogControl window{control, console.windowPositions()};
    fogController &fog = *window.fogController1();
};

TEST_F(FogWindowTest, FadersLabelsAndButtons)
{
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fog Control"));
    fog.sldrFreQuency()->scrollTo(210);
    EXPECT_EQ(control.myFrequency, 210);
    EXPECT_EQ(fog.lblFrequency()->text(), QStringLiteral("03.50"));
    fog.sldrFoggerDuration()->scrollTo(45);
    EXPECT_EQ(fog.lblFogDuration()->text(), QStringLiteral("00.75"));
    fog.sldrFogIntensity()->scrollTo(128);
    EXPECT_EQ(fog.lblFogOutput()->text(), QStringLiteral("128"));
    QTest::mousePress(fog.cmdFogIt(), Qt::LeftButton);
    EXPECT_EQ(fogs.hits, 1);
    EXPECT_EQ(fog.cmdFogIt()->faceColor(), FogControl::Red);
    QTest::mouseRelease(fog.cmdFogIt(), Qt::LeftButton);
    EXPECT_EQ(fogs.releases, 1);
    QTest::mouseClick(fog.cmdEnableFogTimer(), Qt::LeftButton);
    EXPECT_TRUE(fogs.timer);
    EXPECT_EQ(fog.cmdEnableFogTimer()->text(), FogControl::DisableCaption);
}

TEST_F(FogWindowTest, TheLabelsGrowWithTheControlAndLockingKeepsOutputAndFog)
{
    const int before = fog.lblFogOutput()->font().pointSize();
    fog.changeWindowSize(3720, 3000);
    EXPECT_EQ(fog.SetFontSize(), 0);
    EXPECT_EQ(fog.lblFogOutput()->font().pointSize(), before);
    fog.changeWindowSize(3720, 6660);
    EXPECT_EQ(fog.SetFontSize(), 16);
    EXPECT_EQ(fog.lblFogOutput()->font().pointSize(), 16);

    control.lockControl(true);
    EXPECT_TRUE(fog.sldrFogIntensity()->isEnabled());
    EXPECT_TRUE(fog.cmdFogIt()->isEnabled());
    EXPECT_TRUE(fog.cmdEnableFogTimer()->isEnabled());
    EXPECT_FALSE(fog.sldrFoggerDuration()->isEnabled());
    EXPECT_FALSE(fog.sldrFreQuency()->isEnabled());
    EXPECT_FALSE(fog.sldrFanSpeed()->isEnabled());
    control.lockControl(false);
    EXPECT_TRUE(fog.sldrFanSpeed()->isEnabled());
}

} // namespace
