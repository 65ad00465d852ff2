// The numeric keypad: typing with its buttons and the numeric keypad's keys, the value limit, and
// "Enter" for each kind of target.
#include "ProgrammingTestSupport.h"
#include "programming/ui/frmKeyPad.h"
#include "engine/PlaybackLoader.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the receiver of cross-fade times and keeps each call as a pair of group and
// seconds.
struct CrossFadeTimes : CrossFadeTimePort {
    std::vector<std::pair<int, float>> set;
    void updateCrossFadeTime(int group, float seconds) override { set.emplace_back(group, seconds); }
};

class KeyPadTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        // The base has to be set up first, since the links below dereference its manager and
        // programming.
        ProgrammingTest::SetUp();
        targets =
            std::make_unique<KeyPadTargets>(KeyPadTargets::Links{manager->registry(), manager->commands(),
                                                                 manager->queries(), show, prompter},
                                            *programming, hooks);
        // The keypad keeps working through *targets, so targets is created before it. As targets
        // is also declared first, the keypad is destroyed before what it refers to.
        keyPad = std::make_unique<frmKeyPad>(*targets);
        keyPad->show();
    }
    void aim(const char *name, int index, int playback = 0, int step = 0)
    {
        // The name picks the kind of target and the index the box, column or group within it.
        // Playback and step matter to the grid and stay 0 for the others.
        keyPad->setTarget({QString::fromLatin1(name), index, playback, step});
    }
    // Types with the on-screen buttons ("1" .. "9" are 0 .. 8, "0" is 9, "." is 10).
    void type(const QString &digits)
    {
        // Button indices are one below their digit, so '7' is button 6. '0' would come out as -1
        // and '.' has no digit value, which is why both are sorted out first.
        for (QChar d : digits)
            keyPad->cmdButton(d == QLatin1Char('.') ? 10 : d == QLatin1Char('0') ? 9 : d.digitValue() - 1)->click();
    }
    QString value() const { return keyPad->txtValue()->text(); }
    bool open() const { return keyPad->isVisible(); }
    // Playback 1 with four steps, standing on step 2 and current.
    Playback &current()
    {
        // The qualifier is needed: open() in this class asks whether the keypad is visible and
        // hides the base's open(int), which opens a playback.
        Playback &p = ProgrammingTest::open(1);
        p.loader().setMaxSequenceSteps(4);
        p.currentStep = 2;
        show.currentPlayback = 1;
        return p;
    }

    std::unique_ptr<KeyPadTargets> targets;
    std::unique_ptr<frmKeyPad> keyPad;
};

TEST_F(KeyPadTest, TypingPast1000StartsAgainAtZero)
{
    // The fourth key would make 2000, which is over the limit, and the display falls back to 0.
    // 1000 itself is still accepted, as the next part shows.
    const std::pair<const char *, const char *> typed[] = {{"2", "2"}, {"0", "20"}, {"0", "200"}, {"0", "0"}};
    for (const auto &[digit, shown] : typed) {
        type(QString::fromLatin1(digit));
        EXPECT_EQ(value(), QString::fromLatin1(shown));
    }
    keyPad->cmdClear()->click();
    type(QStringLiteral("1000"));
    EXPECT_EQ(value(), QStringLiteral("1000"));
    keyPad->cmdBackSpace()->click();
    EXPECT_EQ(value(), QStringLiteral("100"));
}

TEST_F(KeyPadTest, OnlyTheNumericKeypadsKeysType)
{
    aim("scroll", 0);
    QTest::keyClick(keyPad.get(), Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(keyPad.get(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(keyPad.get(), Qt::Key_5, Qt::KeypadModifier);
    // Without the keypad modifier the key is ignored, even when it goes straight to the text box.
    // Backspace below works without the modifier.
    QTest::keyClick(keyPad->txtValue(), Qt::Key_3); // the digits above the letters
    EXPECT_EQ(value(), QStringLiteral("7.5"));
    QTest::keyClick(keyPad.get(), Qt::Key_Backspace);
    EXPECT_EQ(value(), QStringLiteral("7."));
    QTest::keyClick(keyPad.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(open());
}

TEST_F(KeyPadTest, ValueThatIsNoNumberKeepsTheKeypadOpenExceptForScroll)
{
    for (const char *bad : {"3..5", "", "."}) {
        aim("txtfadeTime", 0);
        // The refused text stays in the box to be corrected, so it has to be cleared before the
        // next pass types its own. The second dot of "3..5" is let in while typing; the check
        // comes with Enter.
        keyPad->cmdClear()->click();
        type(QString::fromLatin1(bad));
        keyPad->cmdEnter()->click();
        EXPECT_TRUE(open()) << bad;
        EXPECT_EQ(value(), QString::fromLatin1(bad));
        ASSERT_FALSE(prompter.messages().isEmpty());
        EXPECT_EQ(prompter.messages().last(), KeyPadTargets::NotANumber);
    }
    EXPECT_EQ(desk[0], QStringLiteral("1.0")); // nothing written
    // The box still holds the "." refused in the last pass. For "scroll" the value is not checked
    // and Enter closes the keypad all the same.
    aim("scroll", 0);
    keyPad->cmdEnter()->click();
    EXPECT_FALSE(open());
}

TEST_F(KeyPadTest, FadeBoxesTakeTheRoundedValueAndTheCurrentStep)
{
    // Halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. Both inputs are exact
    // in binary, so no representation error decides the result.
    EXPECT_DOUBLE_EQ(KeyPadTargets::twoDecimals(0.125), 0.12);
    EXPECT_DOUBLE_EQ(KeyPadTargets::twoDecimals(0.375), 0.38);

    Playback &p = current();
    // Box 0 fills box 1 with the same time, so the step's fade down is written along with its fade
    // up. After a value has been taken, the keypad closes and its box is empty for the next use.
    aim("txtfadeTime", 0);
    type(QStringLiteral("1.75"));
    keyPad->cmdEnter()->click();
    EXPECT_FALSE(open());
    EXPECT_EQ(value(), QString());
    EXPECT_EQ(desk[0], QStringLiteral("1.75"));
    EXPECT_EQ(desk[1], QStringLiteral("1.75"));
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 1.75f);
    EXPECT_FLOAT_EQ(p.stepFadeDown[2], 1.75f);
    EXPECT_FLOAT_EQ(p.stepFadeUp[3], 0); // stopped: the current step only

    p.timerStatus = true; // running: every step
    aim("txtfadeTime", 3);
    // Enter closed the keypad after the first value, so it has to be opened again before more keys
    // are pressed.
    keyPad->show();
    type(QStringLiteral("0.125"));
    keyPad->cmdEnter()->click();
    EXPECT_EQ(desk[3], QStringLiteral("0.12"));
    EXPECT_EQ(desk[2], QStringLiteral("0")); // box 3 alone
    for (int s = 1; s <= 4; ++s)
        EXPECT_FLOAT_EQ(p.stepDelayDown[size_t(s)], 0.12f) << s;
    // Running widens the write to all steps, but not to other times: the fade up of step 3 keeps
    // the 0 it had.
    EXPECT_FLOAT_EQ(p.stepFadeUp[3], 0);
}

TEST_F(KeyPadTest, GridAndGroupTargets)
{
    Playback &p = current();
    aim("theGrid", 3, 1, 3); // "Fade Down" of step 3, the playback standing on step 2
    type(QStringLiteral("0.375"));
    keyPad->cmdEnter()->click();
    EXPECT_FLOAT_EQ(p.stepFadeDown[3], 0.38f);
    // The grid writes the stored copy of the time as well as the one in use. The step comes from
    // the target, 3, and the current step 2 is left alone.
    EXPECT_FLOAT_EQ(p.stepFadeDownStored[3], 0.38f);
    EXPECT_FLOAT_EQ(p.stepFadeDown[2], 0);

    CrossFadeTimes groups;
    // The registration is declared after groups, so it is destroyed before the object it was made
    // for.
    const HookRegistration registration = hooks.install<CrossFadeTimePort>(groups);
    aim("crossFade", 4);
    keyPad->show();
    type(QStringLiteral("2.5"));
    keyPad->cmdEnter()->click();
    EXPECT_EQ(groups.set, (std::vector<std::pair<int, float>>{{4, 2.5f}}));
}

} // namespace
