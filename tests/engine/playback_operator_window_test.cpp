// The playback window's operator controls: the fade-time slider with its tempo label, the BPM
// button, the step-name box over the grid and the scroll bar of the shortcut buttons.
#include "RunTestSupport.h"
#include "core/ui/FormControls.h"
#include "engine/ui/frmPlayBackControl.h"
#include "platform/ScreenTwips.h"
#include <QLabel>
#include <QLineEdit>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <cmath>

namespace {

class OperatorWindowTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), now);
        channel(1, "dimmer");
    }
    int64_t now = 5000;
};

TEST_F(OperatorWindowTest, FadeSliderAndBpmButtonDriveThePlayback)
{
    Playback &p = sequence(1, {{0}, {100}});
    p.currentStep = 1;
    frmPlayBackControl window(p);
    EXPECT_EQ(window.vsliderFadeTime()->value(), 1000);
    window.vsliderFadeTime()->setValue(2500);
    EXPECT_FLOAT_EQ(p.stepFadeUp[1], 1.5f);
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 1.0f); // stopped: only the current step
    EXPECT_EQ(window.lblBPM()->text(), QStringLiteral(" 40"));

    for (int i = 0; i < 3; ++i) {
        manager->consoleClock().advance(250);
        QTest::mouseClick(window.cmbBeatSync(), Qt::LeftButton);
    }
    EXPECT_EQ(p.fadeTimeSliderValue, 417); // 100000 / 240
    EXPECT_EQ(window.vsliderFadeTime()->value(), 417);
    // The tap that finds the slider already there shows the tempo as the BPM button gives it.
    EXPECT_EQ(window.lblBPM()->text(), QStringLiteral("240"));
}

TEST_F(OperatorWindowTest, EnterInTheNameBoxNamesTheClickedRowsStep)
{
    Playback &p = sequence(1, {{0}, {10}, {20}});
    p.stepSceneName[3] = QStringLiteral("Old");
    p.currentStep = 1;
    frmPlayBackControl window(p);
    QTableWidget *grid = window.msfgSequenceDetail();
    QLineEdit *box = window.txtSceneName();
    EXPECT_FALSE(box->isVisibleTo(&window));

    const QRect cell = grid->visualItemRect(grid->item(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(box->isVisibleTo(&window));
    EXPECT_EQ(box->text(), QStringLiteral("Old")); // the bare name, not "[3] Old"

    box->clear();
    QTest::keyClicks(box, QStringLiteral("Intro"));
    EXPECT_TRUE(box->isVisibleTo(&window)); // keys other than Enter change nothing
    EXPECT_EQ(p.stepSceneName[3], QStringLiteral("Old"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisibleTo(&window));
    EXPECT_EQ(p.stepSceneName[3], QStringLiteral("Intro"));
    EXPECT_EQ(p.stepSceneName[1], QString()); // not the current step
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("[3] Intro"));

    // A click on another column puts the box away.
    window.msfgSequenceDetail_Click(0, 1);
    ASSERT_TRUE(box->isVisibleTo(&window));
    window.msfgSequenceDetail_Click(0, 2);
    EXPECT_FALSE(box->isVisibleTo(&window));
}

TEST_F(OperatorWindowTest, ScrollBarMovesOnlyTheShortcutButtons)
{
    Playback &p = open(1);
    frmPlayBackControl window(p);
    window.resize(600, 500);
    QFrame *frame = window.frmShorstcuts();
    auto button = [frame](int y, bool shortcut) {
        auto *b = new QPushButton(QStringLiteral("seq"), frame);
        b->setGeometry(10, y, 80, 20);
        if (shortcut)
            FormControls::setTag(b, QStringLiteral("Shortcut"));
        return b;
    };
    QPushButton *first = button(10, true);
    QPushButton *last = button(200, true);
    QPushButton *plain = button(10, false);
    window.fitShortcutScroll();
    QScrollBar *bar = window.VScroll1();
    ASSERT_GE(bar->maximum(), 300);
    QWidget *go = window.findChild<QPushButton *>(QStringLiteral("cmdGo"));
    const QPoint goAt = go->pos();

    const int moved = int(std::lround(300 / Twips::perPixelY(window.screen())));
    bar->setValue(300);
    EXPECT_EQ(first->y(), 10 - moved);
    EXPECT_EQ(last->y(), 200 - moved);
    EXPECT_EQ(plain->y(), 10);
    EXPECT_EQ(go->pos(), goAt);
    EXPECT_FALSE(window.HScroll1()->isVisibleTo(&window));
    bar->setValue(0);
    EXPECT_EQ(first->y(), 10);
    EXPECT_EQ(last->y(), 200);
}

} // namespace
