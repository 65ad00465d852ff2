// The fog controller control and the fog window: the faders, the labels' font size at a size, the
// lock, and the presses.
#include "StrobeRig.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/VSlider.h"
#include "live/FogControl.h"
#include "live/ui/fogController.h"
#include "live/ui/frmFogControl.h"
#include "platform/Twips.h"
#include <QFontMetrics>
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

// On a 1366 x 768 screen the control is smaller than its design and keeps its fonts: the faders'
// two-line names were cut at the top and the bottom. They shrink until they fit, and take their font
// again at a larger size.
TEST_F(FogWindowTest, TheFadersNamesFitTheirLabelsOnASmallScreen)
{
    const auto caption = [this](const char *text) {
        for (QLabel *l : fog.findChildren<QLabel *>())
            if (l->text() == QLatin1String(text))
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    QLabel *output = caption("Fog / Haze Output");
    ASSERT_TRUE(output);
    fog.changeWindowSize(3720, 3000); // a little smaller than its design: the fonts stay
    const QFont kept = output->font();
    fog.changeWindowSize(4870, 2185); // the window's control on a 1366 x 768 screen
    for (const char *text : {"Fog / Haze Output", "Fog/Haze Duration", "Timer Frequency", "FanSpeed"}) {
        const QLabel *l = caption(text);
        ASSERT_TRUE(l) << text;
        const QRect needed = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 100000),
                                                                  Qt::AlignCenter | Qt::TextWordWrap, l->text());
        EXPECT_LE(needed.height(), l->height()) << text << " is cut";
        EXPECT_LE(needed.width(), l->width()) << text << " is cut";
    }
    fog.changeWindowSize(3720, 3000);
    EXPECT_EQ(output->font(), kept);
}

} // namespace
