// The matrix editor's effects in the running program: "Color Step" makes its frames from the
// gradient bar and leaves exactly those frames as the current playback's steps, played in auto
// mode with the speed slider's fade time; with no matrix picked it makes frames and writes nothing.
#include "MatrixEditorStartupRig.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEditor.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "core/ui/HSlider.h"
#include "programming/ui/MainDeskPanel.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

namespace
{
class MatrixEffectsStartup : public MatrixEditorStartup
{
protected:
    frmCalveroMatrix &openEditor()
    {
        main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
        return *editor();
    }
    MatrixEffectControls &effects() { return *editor()->effectsPanel->findChild<MatrixEffectControls *>(); }
};
} // namespace

TEST_F(MatrixEffectsStartup, ColourStepsBecomeThePlaybacksStepsOnlyWithAMatrixPicked)
{
    patchWall();
    frmCalveroMatrix &window = openEditor();
    const int pb = show().currentPlayback;
    const int stepsBefore = manager().getMaxSteps(pb);
    EXPECT_EQ(effects().cmdStepColor->faceColor(), MatrixEffectControls::ColourIdle);

    // No matrix picked: the frames are made, the playback is left alone.
    effects().cmdStepColor->click();
    EXPECT_EQ(effects().cmdStepColor->faceColor(), MatrixEffectControls::Active);
    ASSERT_NE(window.model().textAnimation, nullptr);
    EXPECT_EQ(window.model().textAnimation->Count(), 101); // the 10 x 10 grid of the design
    EXPECT_EQ(manager().getMaxSteps(pb), stepsBefore);

    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    ASSERT_EQ(window.model().myMatrixName, QStringLiteral("Wall"));
    window.HSsldVelocity->setValue(30);
    effects().cmdStepColor->click();

    // 3 x 3 pixels: ten whole-matrix frames walking red, green, blue along the bar's stops.
    EXPECT_EQ(window.model().textAnimation->Count(), 10);
    EXPECT_EQ(manager().getMaxSteps(pb), 10);
    EXPECT_TRUE(manager().getChaserFlag(pb));
    EXPECT_EQ(main->findChild<MainDeskPanel *>()->sldrFadetime()->value(), 30);
    const int first = show().fixtureStartChannel[9], last = show().fixtureStartChannel[17];
    const int expected[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}};
    for (int step = 1; step <= 4; ++step)
        for (int role = 0; role < 3; ++role) {
            EXPECT_EQ(manager().sendChaserValueFromPlayback(first + role, step, pb), expected[step - 1][role]) << step;
            EXPECT_EQ(manager().sendChaserValueFromPlayback(last + role, step, pb), expected[step - 1][role]) << step;
        }

    // A new offset runs the effect again: with no dots, colours now walk along the pixels.
    effects().txtOffset2->setText(QStringLiteral("0"));
    effects().upDownOffset->setValue(2);
    EXPECT_EQ(manager().getMaxSteps(pb), 10);
    int second = 0; // the fixture of pixel 1: column 2, row 1
    for (int f = 9; f <= 17; ++f)
        if (show().fixtureMatrixColumn[f] == 2 && show().fixtureMatrixRow[f] == 1)
            second = show().fixtureStartChannel[f];
    ASSERT_GT(second, 0);
    EXPECT_EQ(manager().sendChaserValueFromPlayback(first, 1, pb), 255);      // pixel 0 red
    EXPECT_EQ(manager().sendChaserValueFromPlayback(second + 1, 1, pb), 255); // pixel 1 green
    EXPECT_EQ(manager().sendChaserValueFromPlayback(second, 1, pb), 0);
}
