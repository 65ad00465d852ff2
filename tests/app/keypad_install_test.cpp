// The numeric keypad as the running program opens it: from the main desk's time boxes and from a
// time cell of a playback window's step grid.
#include "StartupRig.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "programming/ui/frmKeyPad.h"
#include "engine/PlaybackLoader.h"
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    Playback &p = *manager().registry().findPlayback(1);
    p.loader().setMaxSequenceSteps(3);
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

// From a cell of a low row, or of the right-hand columns, the keypad opens at the pointer as far as
// the screen lets it: whole on the screen.
TEST_F(KeyPadInstallTest, AKeypadOpenedFromALowCellStaysOnTheScreen)
{
    build();
    show().currentPlayback = 1;
    manager().commands().clkAddPlaybackControl(1, false, false, false);
    Playback &p = *manager().registry().findPlayback(1);
    p.loader().setMaxSequenceSteps(40);
    const QRect area = main->screen()->availableGeometry();
    for (const QPoint pointer : {QPoint(area.left() + 40, area.bottom() - 4), QPoint(area.right() - 2, area.bottom() - 2),
                                 QPoint(area.right() - 3, area.top() + 60)}) {
        QCursor::setPos(pointer);
        ASSERT_EQ(QCursor::pos(), pointer);
        manager().editing().openStepTimeKeyPad(p, 40, 7);
        ASSERT_TRUE(keyPad()->isVisible());
        const QRect pad = keyPad()->frameGeometry();
        EXPECT_TRUE(area.contains(pad)) << pad.x() << "," << pad.y() << " " << pad.width() << "x" << pad.height();
        EXPECT_LE((pad.topLeft() - pointer).manhattanLength(), pad.width() + pad.height()) << "still by the pointer";
        keyPad()->hide();
    }
    // Where there is room the keypad's corner is at the pointer.
    const QPoint middle = area.center() - QPoint(100, 100);
    QCursor::setPos(middle);
    manager().editing().openStepTimeKeyPad(p, 2, 7);
    EXPECT_EQ(keyPad()->frameGeometry().topLeft(), middle);
}

} // namespace
