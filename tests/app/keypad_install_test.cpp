// The numeric keypad as the running program opens it: from the main desk's time boxes and from a
// time cell of a playback window's step grid.
#include "StartupRig.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "programming/ui/frmKeyPad.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

class KeyPadInstallTest : public StartupRig
{
protected:
    frmKeyPad *keyPad() const { return main->findChild<frmKeyPad *>(); }
    void enter(const char *digits)
    {
        for (const char *d = digits; *d; ++d)
            QTest::keyClick(keyPad(), *d == '.' ? Qt::Key_Period : Qt::Key(Qt::Key_0 + (*d - '0')), Qt::KeypadModifier);
        QTest::keyClick(keyPad(), Qt::Key_Enter, Qt::KeypadModifier);
    }
};

TEST_F(KeyPadInstallTest, TimeBoxesAndGridCellsOpenTheKeypad)
{
    build();
    show().currentPlayback = 1;
    manager().clkAddPlaybackControl(1, false, false, false);
    Playback &p = *manager().findPlayback(1);
    p.setMaxSequenceSteps(3);
    p.currentStep = 1;

    QTest::mouseClick(main->playbackPanel().txtfadeTime(0), Qt::LeftButton);
    ASSERT_NE(keyPad(), nullptr);
    EXPECT_TRUE(keyPad()->isVisible());
    EXPECT_EQ(keyPad()->windowTitle(), QStringLiteral("Enter Time"));
    enter("2.25");
    EXPECT_FALSE(keyPad()->isVisible());
    EXPECT_EQ(main->playbackPanel().txtfadeTime(0)->text(), QStringLiteral("2.25"));
    EXPECT_EQ(main->playbackPanel().txtfadeTime(1)->text(), QStringLiteral("2.25"));
    EXPECT_FLOAT_EQ(p.stepFadeUp[1], 2.25f);

    manager().editing().openStepTimeKeyPad(p, 3, 7); // "Follow Time" of step 3
    EXPECT_TRUE(keyPad()->isVisible());
    EXPECT_EQ(keyPad()->txtValue()->text(), QString());
    enter("8");
    EXPECT_FLOAT_EQ(p.stepFollow[3], 8);
    EXPECT_FLOAT_EQ(p.stepFollow[1], 0);
}

} // namespace
