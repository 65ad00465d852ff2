/*
 * Checks the window that shows output levels and the dialog that edits an interface's timing. The
 * display tests put levels straight into the show model, then call the timer handler by hand,
 * since the level labels take up new values only on a tick. The dialog tests set the timing reply
 * of a fake device before the dialog is built, because the dialog reads it on opening; they then
 * work the boxes and compare the records written to the device with the state of the dialog and
 * the interface.
 */
#include "DmxTestSupport.h"
#include "core/ShowModel.h"
#include "engine/DmxOutLayout.h"
#include "engine/ui/frmDmxOutDisplay.h"
#include "engine/ui/frmDmxTiming.h"
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DmxOutLayout, HundredPairsFillEightRowsOfThirteen)
{
    const DmxOutLayout layout;
    // Seven rows of 13 hold 91 pairs, so the last 9 of the 100 need an eighth row.
    EXPECT_EQ(layout.rows(), 8);
    EXPECT_EQ(layout.windowHeight(), 3705);
    EXPECT_EQ(layout.place(1).valueLeft, 155);
    EXPECT_EQ(layout.place(1).channelLeft, 105);
    EXPECT_EQ(layout.place(1).channelTop, 105 + 145);
    EXPECT_EQ(layout.place(13).valueTop, 105);
    EXPECT_EQ(layout.place(14).valueLeft, 130);
    EXPECT_EQ(layout.place(14).channelLeft, 125);
    // Pair 14 opens the second row, 400 below the first: 105 + 400 = 505. Pair 100 is in the
    // eighth row, at 105 + 7 * 400 = 2905, with its channel number 145 lower at 3050.
    EXPECT_EQ(layout.place(14).valueTop, 505);
    EXPECT_EQ(layout.place(100).valueTop, 2905);
    EXPECT_EQ(layout.place(100).channelTop, 3050);
    // With 100 pairs in view, the last position that still fills the window is 512 - 100 = 412.
    EXPECT_EQ(DmxOutLayout::scrollMaximum(512), 412);
}

TEST(DmxOutDisplay, ShowsTheFrameAsThePlaybacksLeftIt)
{
    ShowModel show;
    for (int c = 1; c <= 512; ++c)
        show.channelValues[size_t(c)] = c % 256;
    // Channel 420 holds 420 % 256 = 164 and would read 91 if the display applied the inversion.
    show.channelInvert[420] = 1;
    frmDmxOutDisplay window(show);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("DMX Output"));
    EXPECT_EQ(window.vscrDmxChannels()->minimum(), 0);
    EXPECT_EQ(window.vscrDmxChannels()->maximum(), 412);
    EXPECT_FALSE(window.HiResTimer1().isActive()); // refreshed only while shown
    window.show();
    EXPECT_TRUE(window.HiResTimer1().isActive());
    EXPECT_EQ(window.lblChannelNumber(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(window.lblDMXValue(1)->text(), QStringLiteral("1"));

    // Pair n now stands for channel 412 + n: pair 1 for 413, pair 8 for 420 and pair 100 for 512.
    window.vscrDmxChannels()->setValue(412);
    EXPECT_EQ(window.lblChannelNumber(1)->text(), QStringLiteral("413"));
    EXPECT_EQ(window.lblChannelNumber(100)->text(), QStringLiteral("512"));
    EXPECT_EQ(window.lblDMXValue(1)->text(), QStringLiteral("413")); // the number until the next tick
    window.HiResTimer1_Timer();
    // 413 % 256 = 157, so the level can be told from the channel number that stood there before
    // the tick.
    EXPECT_EQ(window.lblDMXValue(1)->text(), QString::number(413 % 256));
    EXPECT_EQ(window.lblDMXValue(8)->text(), QString::number(420 % 256)); // before inversion

    // An unchanged level is not set again (a label set anew repaints).
    window.lblDMXValue(1)->setText(QStringLiteral("marked"));
    window.HiResTimer1_Timer();
    EXPECT_EQ(window.lblDMXValue(1)->text(), QStringLiteral("marked"));
    // A changed level does replace the marker, so the update is skipped for unchanged levels only.
    show.channelValues[413] = 7;
    window.HiResTimer1_Timer();
    EXPECT_EQ(window.lblDMXValue(1)->text(), QStringLiteral("7"));
    window.hide();
    EXPECT_FALSE(window.HiResTimer1().isActive());
}

class TimingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver.addDevice(deviceServing(1));
        dongle = openedDongle(driver, 0, 1);
    }
    FakeDmxUsbDriver::Device &device() { return driver.deviceAt(0); }
    // The timing records the device received.
    std::vector<QByteArray> records()
    {
        std::vector<QByteArray> result;
        // Length and first byte together pick the timing records out of everything else written to
        // the device.
        for (const QByteArray &w : device().writes)
            if (w.size() == 11 && w[0] == 0x09)
                result.push_back(w);
        return result;
    }
    // The values come in the order of the Box enumeration, which the expected lists must follow.
    std::vector<int> shown(const frmDmxTiming &dialog) const
    {
        std::vector<int> values;
        for (int b = 0; b < frmDmxTiming::BoxCount; ++b)
            values.push_back(dialog.txt(frmDmxTiming::Box(b))->value());
        return values;
    }

    FakeDmxUsbDriver driver;
    std::shared_ptr<clsCarrowDongle> dongle;
};

TEST_F(TimingDialogTest, AnInterfaceOnStandardTimingOpensWithTheStandardValues)
{
    // The length is given because the reply contains zero bytes, at which a plain C string would
    // end. The leading 0xFF selects standard timing, so the remaining bytes do not show in the
    // boxes.
    device().timingReply = QByteArray("\xff\x00\x00\x10\x05\x05\x00\x09", 8);
    frmDmxTiming dialog(driver, 1, dongle);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DMX512 Timing "));
    EXPECT_TRUE(dialog.chkUseDefaults()->isChecked());
    EXPECT_EQ(shown(dialog), (std::vector<int>{0, 1204, 176, 20, 0}));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(uint8_t(records()[0][1]), 0xFF);
}

TEST_F(TimingDialogTest, CheckingTheStandardBoxSendsTheFlag)
{
    device().timingReply = QByteArray("\x00\x00\x00\x10\x05\x05\x00\x09", 8);
    frmDmxTiming dialog(driver, 1, dongle);
    EXPECT_FALSE(dialog.chkUseDefaults()->isChecked());
    // With the flag at 0 the stored bytes count: 0x10 is 16 steps of 2 above the minimum, so
    // break-to-break reads 1204 + 2 * 16 = 1236.
    EXPECT_EQ(shown(dialog), (std::vector<int>{0, 1236, 186, 30, 9}));
    EXPECT_TRUE(records().empty());

    QTest::mouseClick(dialog.chkUseDefaults(), Qt::LeftButton);
    ASSERT_GE(records().size(), 2u);
    // The click also moves the boxes back to the standard values. None of the records sent
    // meanwhile may carry a cleared flag, although stepping a box by hand clears it.
    for (const QByteArray &r : records())
        EXPECT_EQ(uint8_t(r[1]), 0xFF);
    EXPECT_TRUE(dialog.chkUseDefaults()->isChecked());
    EXPECT_EQ(shown(dialog), (std::vector<int>{0, 1204, 176, 20, 0}));
}

TEST_F(TimingDialogTest, FactorySettingsClearTheStandardBoxAndSendDelay20)
{
    device().timingReply = QByteArray("\xff\x00\x00\x00\x00\x00\x00\x00", 8);
    frmDmxTiming dialog(driver, 1, dongle);
    QTest::mouseClick(dialog.chkSetNewDefauts(), Qt::LeftButton);
    EXPECT_FALSE(dialog.chkUseDefaults()->isChecked());
    // Byte 1 is the cleared flag, and 0x14 is the delay of 20 that the interface object holds as
    // well.
    EXPECT_EQ(records().back(), QByteArray("\x09\x00\x00\x00\x00\x00\x00\x00\x14\x00\x20", 11));
    EXPECT_EQ(dongle->myInterByteDelay, 20);
}

TEST_F(TimingDialogTest, SteppingLeavesTheStandardTiming)
{
    device().timingReply = QByteArray("\xff\x00\x00\x00\x00\x00\x00\x00", 8);
    frmDmxTiming dialog(driver, 1, dongle);
    ASSERT_TRUE(dialog.chkUseDefaults()->isChecked());
    dialog.txt(frmDmxTiming::BreakTime)->stepUp();
    EXPECT_FALSE(dialog.chkUseDefaults()->isChecked());
    EXPECT_FALSE(dongle->doNotUseConfigData);
    EXPECT_EQ(uint8_t(records().back()[1]), 0x00);
    // The fake device has taken over the cleared flag, so its next timing reply would no longer
    // select standard timing.
    EXPECT_EQ(uint8_t(device().timingReply[0]), 0x00);
}

TEST_F(TimingDialogTest, BreakToBreakCannotGoBelowWhatTheInterfaceEncodes)
{
    frmDmxTiming dialog(driver, 1, dongle);
    QSpinBox *breakToBreak = dialog.txt(frmDmxTiming::BreakToBreak);
    EXPECT_EQ(breakToBreak->minimum(), 1204);
    breakToBreak->setValue(1206);
    EXPECT_EQ(dongle->myBreakToBreakTime, 1206);
    // The record holds the distance from the minimum in steps of 2, high byte first: (1206 - 1204)
    // / 2 = 1.
    EXPECT_EQ(records().back().mid(3, 2), QByteArray("\x00\x01", 2));
}

TEST(TimingDialogWithoutInterface, UsesAClosedInterfaceAndOpensIndexZero)
{
    FakeDmxUsbDriver driver;
    frmDmxTiming dialog(driver, 0, nullptr);
    // Given no interface, the dialog has to supply its own; the assertion guards the dereference
    // that follows.
    ASSERT_NE(dialog.myInterfaceCls, nullptr);
    EXPECT_EQ(dialog.myInterfaceCls->myPortNumber(), 0);
    EXPECT_FALSE(dialog.chkUseDefaults()->isChecked());
}

} // namespace

// Each level's text stands over the middle of its own channel number, not between two numbers.
TEST(DmxOutDisplay, EachLevelStandsOverItsChannelNumber)
{
    ShowModel show;
    show.channelValues[5] = 7;
    frmDmxOutDisplay window(show);
    window.show();
    window.HiResTimer1_Timer();
    // Pair 14 starts the second row, 57 is the fifth in the fifth row and 100 is the last of all,
    // so rows beyond the first are covered.
    for (int pair : {14, 57, 100}) {
        SCOPED_TRACE(pair);
        const QLabel *value = window.lblDMXValue(pair), *number = window.lblChannelNumber(pair);
        const QFontMetrics fm(value->font());
        // The middle of the drawn text is compared, not that of the label, because alignment can
        // shift the text within its label.
        const auto textMiddle = [&fm](const QLabel *label) {
            const QRect text = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                                   fm.boundingRect(label->text()).size(), label->geometry());
            return text.center().x();
        };
        EXPECT_NEAR(textMiddle(value), textMiddle(number), 4);
    }
}
