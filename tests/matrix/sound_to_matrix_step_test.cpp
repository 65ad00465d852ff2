// The matrix editor's audio mode: the display-mode drop-down and the preview that writes the sound
// command into the step the current playback shows, and what it refuses to write.
#include "MatrixEditorRig.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEffects.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixSwatch.h"
#include "matrix/ui/SoundToMatrixPanel.h"
#include "matrix/ui/frmCalveroMatrix.h"

namespace
{
class SoundToMatrixStepTest : public MatrixEditorRig
{
protected:
    std::unique_ptr<frmCalveroMatrix> window;
    SoundToMatrixPanel *panel = nullptr;

    void SetUp() override
    {
        MatrixEditorRig::SetUp();
        console.clock().useManualTime(QDateTime(QDate(2026, 3, 4), QTime(20, 0)));
        window = std::make_unique<frmCalveroMatrix>(console, playbacks, desk);
        window->resize(1000, 640);
        window->show();
        panel = window->soundToMatrix;
        window->model().myMatrixName = QStringLiteral("Bar");
        window->pctFrontColor->setBackColor(65280);
        window->pctBackColor->setBackColor(255);
        playbacks.calls.clear();
    }
    // Picks the drop-down's entry with this text.
    void pick(const QString &text)
    {
        ButtonPlus &menu = *panel->cmdPickSoundToMatrix;
        for (int i = 0; i < menu.itemCount(); ++i)
            if (menu.item(i).caption == text)
                menu.pickItem(i);
    }
};
} // namespace

TEST_F(SoundToMatrixStepTest, TheDropDownListsTheEightModesAndShowsOnlyInAudioMode)
{
    ButtonPlus &menu = *panel->cmdPickSoundToMatrix;
    EXPECT_EQ(menu.text(), QStringLiteral("Pick Audio Mode"));
    QStringList entries;
    for (int i = 0; i < menu.itemCount(); ++i)
        entries << menu.item(i).caption;
    EXPECT_EQ(entries, QStringList({"Multi Color EQ", "Normal EQ", "Upside Down EQ", "Random Frequency",
                                    "Color Frequency", "Color Flash", "random Color Flash", "Level Meter"}));
    EXPECT_EQ(panel->cmdPreviewSoundToMatrix->text(), QStringLiteral("Preview Audio Matrix"));
    EXPECT_FALSE(panel->isVisible());
    MatrixEffects &effects = window->findChild<MatrixEffectControls *>()->effects();
    effects.chooseMode(MatrixEditor::EffectMode::Audio);
    EXPECT_TRUE(panel->isVisible());
    effects.chooseMode(MatrixEditor::EffectMode::Text);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(SoundToMatrixStepTest, ThePreviewWritesTheCommandIntoTheShownStepAndPlays)
{
    playbacks.steps = 6;
    playbacks.currentStep = 4;
    pick(QStringLiteral("Level Meter"));
    EXPECT_EQ(panel->cmdPickSoundToMatrix->text(), QStringLiteral("Level Meter"));
    // Picking stops the effect running on the current playback at once.
    EXPECT_EQ(playbacks.calls, std::vector<std::string>{"stopAudioMatrix p3"});
    playbacks.calls.clear();
    panel->cmdPreviewSoundToMatrix_Click();
    EXPECT_EQ(playbacks.commands, (std::map<int, QString>{{4, QStringLiteral("16,Bar,65280,255")}}));
    EXPECT_EQ(playbacks.calls, (std::vector<std::string>{"setSceneStringLong p3 16,Bar,65280,255 4",
                                                         "updateDisplayData p3", "SendMefadeTimeFromMain p3 0",
                                                         "play p3 000"}));
    // "random Color Flash" is mode 15.
    pick(QStringLiteral("random Color Flash"));
    panel->cmdPreviewSoundToMatrix_Click();
    EXPECT_EQ(playbacks.commands[4], QStringLiteral("15,Bar,65280,255"));
}

TEST_F(SoundToMatrixStepTest, APlaybackWithoutStepsRecordsStepOneFirst)
{
    pick(QStringLiteral("Normal EQ"));
    window->pctFrontColor->setBackColor(255);
    window->pctBackColor->setBackColor(0);
    playbacks.calls.clear();
    panel->cmdPreviewSoundToMatrix_Click();
    ASSERT_GE(playbacks.calls.size(), 2u);
    EXPECT_EQ(playbacks.calls[0], "pressRecord p3 1");
    EXPECT_EQ(playbacks.calls[1], "setSceneStringLong p3 10,Bar,255,0 1");
}

// Before a mode is picked the caption names no mode (its number would be another kind of step
// command), and a comma in the matrix name would split the command's fields: nothing is written.
TEST_F(SoundToMatrixStepTest, NothingIsWrittenWithoutAModeOrWithACommaInTheName)
{
    playbacks.steps = 2;
    EXPECT_FALSE(panel->cmdPreviewSoundToMatrix->isEnabled());
    panel->cmdPreviewSoundToMatrix_Click();
    window->effectSwatch_Choose(window->pctBackColor); // a new colour previews again, once a mode is picked
    EXPECT_TRUE(playbacks.commands.empty());
    EXPECT_TRUE(prompter.messages().isEmpty());

    pick(QStringLiteral("Color Flash"));
    EXPECT_TRUE(panel->cmdPreviewSoundToMatrix->isEnabled());
    window->model().myMatrixName = QStringLiteral("Bar,2");
    playbacks.calls.clear();
    panel->cmdPreviewSoundToMatrix_Click();
    EXPECT_TRUE(playbacks.commands.empty());
    EXPECT_TRUE(playbacks.calls.empty());
    EXPECT_EQ(prompter.lastMessage(), SoundToMatrixStep::CommaInName);

    window->model().myMatrixName = QStringLiteral("Bar");
    prompter.colours.push_back(QColor(0, 0, 255));
    window->effectSwatch_Choose(window->pctFrontColor);
    EXPECT_EQ(playbacks.commands[1], QStringLiteral("14,Bar,16711680,255"));
}
