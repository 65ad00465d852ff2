// The owner-drawn button, the faders and the fast timer the windows are built from: the events
// reach the window in order and synchronously, colours read back exactly as set, faders keep their
// value in range (also a reversed one) and tell a program change from an operator's move, and the
// timer never nests a tick.
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/HiTime.h"
#include "core/ui/VSlider.h"
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ButtonPlus, MouseEventsComeInOrderWithButtonShiftAndTwips)
{
    ButtonPlus button;
    button.resize(60, 30);
    button.show();
    QStringList seen;
    QObject::connect(&button, &ButtonPlus::MouseDown, [&](int b, int shift, double x, double y) {
        seen << QStringLiteral("down %1 %2 %3 %4").arg(b).arg(shift).arg(x).arg(y);
    });
    QObject::connect(&button, &ButtonPlus::MouseUp, [&](int b, int shift, double, double) {
        seen << QStringLiteral("up %1 %2").arg(b).arg(shift);
    });
    QObject::connect(&button, &ButtonPlus::Click, [&] { seen << QStringLiteral("click"); });

    QTest::mouseClick(&button, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
    // A right click reaches the handlers (the windows open menus on it) but is no Click.
    QTest::mouseClick(&button, Qt::RightButton, Qt::ControlModifier, QPoint(2, 2));
    EXPECT_EQ(seen, (QStringList{"down 1 1 150 60", "up 1 1", "click", "down 2 2 30 30", "up 2 2"}));
}

TEST(ButtonPlus, ColoursReadBackExactlyAndTheProgramHoldsThePressedLook)
{
    ButtonPlus button;
    EXPECT_EQ(button.faceColor(), ButtonPlus::DarkGrey);
    button.setFaceColor(ButtonPlus::Red);
    button.setBackColor(0x123456);
    EXPECT_EQ(button.faceColor(), 255);
    EXPECT_EQ(button.backColor(), 0x123456);
    button.setPressedLook(true);
    EXPECT_TRUE(button.pressedLook());
    EXPECT_FALSE(button.isDown()); // the mouse has nothing to do with it
    // A click leaves the latch to the window's handler.
    button.setLatched(true);
    button.click();
    EXPECT_TRUE(button.latched());
    button.resize(40, 20);
    button.grab(); // paints the held look without trouble
}

TEST(ButtonPlus, DropDownItemsAreClearedFilledAndPickedWithTheirValue)
{
    ButtonPlus button;
    button.addItem(QStringLiteral("Dimmer"), 7);
    button.addItem(QStringLiteral("Shutter"), 9);
    std::vector<ButtonPlus::Item> picked;
    QObject::connect(&button, &ButtonPlus::ItemClick, [&](const ButtonPlus::Item &i) { picked.push_back(i); });

    ASSERT_NE(button.itemMenu(), nullptr);
    button.itemMenu()->actions().at(1)->trigger();
    button.pickItem(5); // no such item
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].caption, QStringLiteral("Shutter"));
    EXPECT_EQ(picked[0].value, 9);

    button.clearItems();
    EXPECT_EQ(button.itemCount(), 0);
    EXPECT_EQ(button.itemMenu(), nullptr);
}

TEST(ButtonPlus, ALoadedElementTakesTheTemplatesPropertiesAndStartsHidden)
{
    QWidget window;
    ButtonPlus templ(&window);
    templ.setText(QStringLiteral("GO"));
    templ.setFaceColor(ButtonPlus::Red);
    templ.setForeColor(0x00FF00);
    templ.setToolTip(QStringLiteral("Play"));
    templ.setGeometry(5, 6, 70, 40);
    templ.addItem(QStringLiteral("a"), 1);
    window.show();

    std::unique_ptr<ButtonPlus> element(templ.loadElement(&window));
    EXPECT_FALSE(element->isVisible());
    EXPECT_EQ(element->text(), QStringLiteral("GO"));
    EXPECT_EQ(element->faceColor(), ButtonPlus::Red);
    EXPECT_EQ(element->foreColor(), 0x00FF00);
    EXPECT_EQ(element->toolTip(), QStringLiteral("Play"));
    EXPECT_EQ(element->geometry(), QRect(5, 6, 70, 40));
    EXPECT_EQ(element->itemCount(), 1);
}

TEST(Fader, ValueStaysInRangeAndChangeFollowsEveryChangeScrollOnlyTheOperators)
{
    VSlider fader;
    fader.setRange(0, 100);
    QSignalSpy change(&fader, &Fader::Change), scroll(&fader, &Fader::Scroll);

    fader.setValue(40);
    fader.setValue(40); // unchanged: no event
    fader.setValue(300);
    EXPECT_EQ(fader.value(), 100);
    fader.setMaximum(50); // the value follows a shrinking range
    EXPECT_EQ(fader.value(), 50);
    EXPECT_EQ(change.count(), 3);
    EXPECT_EQ(scroll.count(), 0);

    fader.scrollTo(20);
    EXPECT_EQ(change.count(), 4);
    ASSERT_EQ(scroll.count(), 1);
    EXPECT_EQ(scroll.at(0).at(0).toInt(), 20);
}

TEST(Fader, AReversedRangeRunsFromTheMinimumEndAndKeysMoveTowardTheMaximum)
{
    // The strobe chase speed: 50 (slow) at the bottom, 5 at the top.
    VSlider fader;
    fader.resize(30, 114); // a 100-pixel track
    fader.setRange(50, 5);
    fader.setValue(50);
    EXPECT_EQ(fader.value(), 50);
    EXPECT_EQ(fader.valueAt(QPoint(15, 113)), 50);
    EXPECT_EQ(fader.valueAt(QPoint(15, 0)), 5);
    fader.setValue(0);
    EXPECT_EQ(fader.value(), 5);

    QTest::keyClick(&fader, Qt::Key_Down);
    EXPECT_EQ(fader.value(), 6);
    QTest::keyClick(&fader, Qt::Key_Home);
    EXPECT_EQ(fader.value(), 50);
}

TEST(Fader, PressAndDragScrollAndReportTheMouse)
{
    HSlider fader;
    fader.resize(114, 30);
    fader.setRange(0, 100);
    fader.show();
    QSignalSpy scroll(&fader, &Fader::Scroll), down(&fader, &Fader::MouseDown), up(&fader, &Fader::MouseUp);

    QTest::mousePress(&fader, Qt::LeftButton, {}, QPoint(57, 15));
    EXPECT_EQ(fader.value(), 50);
    QTest::mouseMove(&fader, QPoint(107, 15));
    QTest::mouseRelease(&fader, Qt::LeftButton, {}, QPoint(107, 15));
    EXPECT_EQ(fader.value(), 100);
    EXPECT_EQ(scroll.count(), 2);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 1);
    // The look is the window's to set: a press leaves it alone.
    EXPECT_EQ(fader.style(), Fader::NormalStyle);
}

TEST(Fader, ALoadedElementTakesRangeValueAndColour)
{
    VSlider templ;
    templ.setRange(0, 255);
    templ.setValue(128);
    templ.setBackColor(16576);
    std::unique_ptr<VSlider> element(templ.loadElement(nullptr));
    EXPECT_EQ(element->maximum(), 255);
    EXPECT_EQ(element->value(), 128);
    EXPECT_EQ(element->backColor(), 16576);
    EXPECT_EQ(element->orientation(), Qt::Vertical);
}

TEST(HiTime, TicksOnlyWhenEnabledAndNeverNests)
{
    HiTime timer;
    timer.setInterval(0);
    EXPECT_EQ(timer.interval(), 1);
    int ticks = 0;
    QObject::connect(&timer, &HiTime::Timer, [&] {
        ++ticks;
        timer.fire(); // a handler that lets events through must not start a second tick inside
    });
    timer.fire();
    EXPECT_EQ(ticks, 0);
    timer.setEnabled(true);
    timer.fire();
    timer.fire();
    EXPECT_EQ(ticks, 2);
    timer.setEnabled(false);
}

} // namespace
