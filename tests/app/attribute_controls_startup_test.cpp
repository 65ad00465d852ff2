// The attribute controls in the running program, on the demo show: a wheel step, a colour pick, a
// drag on the pan and tilt pad and the Init button each move the light in the Art-Net output, and
// the pad's dots follow the output on the frame tick.
#include "SourcePaths.h"
#include "ColourChartPick.h"
#include "StartupRig.h"
#include "attributes/PadGeometry.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "attributes/ui/ColourPicker.h"
#include "attributes/ui/JoystickPad.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "engine/ArtNetOutput.h"
#include "pages/SequencePages.h"
#include "palette/PaletteLayout.h"
#include "palette/ui/AttributeWheelBox.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/frmPalettes.h"
#include "platform/DataRoot.h"
#include "platform/Twips.h"
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{

class AttributeControlsInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_NO_FATAL_FAILURE(startDemoWithArtNet());
        palette().show();
    }
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }
    FakeDatagramSocket &socket() const
    {
        return dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
    }
    // The level of a channel of universe 1 in the newest Art-Net frame, after one frame tick.
    int sent(int channel)
    {
        manager().HiResTimer1_Timer();
        const QByteArray &packet = socket().sent.back().datagram;
        return packet.size() >= 18 + channel ? uint8_t(packet[17 + channel]) : -1;
    }
    void select(std::initializer_list<int> fixtures)
    {
        FixtureSelection &selection = console->fixtureSelection();
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection.setSelected(f, false);
        for (int f : fixtures)
            selection.setSelected(f, true);
        emit selection.paletteRefreshRequested();
    }
};

TEST_F(AttributeControlsInProgram, TheWheelsPickerPadAndInitMoveTheLightInTheOutput)
{
    HookRegistry &hooks = console->hooks();
    EXPECT_NE(dynamic_cast<AttributeWheelRow *>(&hooks.get<PaletteAttributeWheels>()), nullptr);
    EXPECT_NE(dynamic_cast<ColourPicker *>(&hooks.get<PaletteColourPicker>()), nullptr);
    auto *pad = dynamic_cast<PanTiltPad *>(&hooks.get<PalettePanTiltPad>());
    ASSERT_NE(pad, nullptr);

    // Par 1 and Par 2 (red at 1 and 4): one step up on the red wheel.
    select({1, 2});
    palette().openTab(frmPalettes::cmdColor);
    auto &red = *qobject_cast<AttributeWheelBox *>(palette().wheelRow().oneWheel(0));
    ASSERT_EQ(red.valueText(), QStringLiteral("0"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 30), red.mapToGlobal(QPointF(20, 30)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&red, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 25), red.mapToGlobal(QPointF(20, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&red, &move);
    EXPECT_EQ(sent(1), 1);
    EXPECT_EQ(sent(4), 1);

    // A pick on the RGB chart's blue swatch.
    pickRgbSwatch(*palette().findChild<ColourPicker *>(), 8);
    EXPECT_EQ(sent(1), 0);
    EXPECT_EQ(sent(3), 255);
    EXPECT_EQ(sent(6), 255);

    // Spot 1 and Spot 2 (pan, panfine, tilt, tiltfine from 13 and 27) on the pad.
    select({5, 6});
    emit palette().tabBar().tab(frmPalettes::cmdMisc1)->Click();
    JoystickPad &joystick = *pad->frmJoystick();
    ASSERT_TRUE(joystick.isVisible());
    ASSERT_EQ(pad->positions().dots().size(), 2u);
    const double travel = joystick.widthTwips() - PadGeometry::DotSize;
    pad->frmJoystick_MouseDown(1, 0, travel * (1 - 100.25 / 256), travel * (1 - 200.25 / 256));
    pad->frmJoystick_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(sent(13), 100);
    EXPECT_EQ(sent(14), 64);
    EXPECT_EQ(sent(15), 200);
    EXPECT_EQ(sent(29), 200);
    EXPECT_EQ(pad->positions().dots()[0].left, (joystick.widthTwips() - 300) / 256 * 156) << "the tick moved it";

    // Init opens the heads' shutters and brings their dimmers up.
    emit static_cast<ButtonPlus *>(palette().button(PaletteLayout::Init))->Click();
    EXPECT_EQ(sent(18), 255) << "dimmer";
    EXPECT_GT(sent(19), 0) << "shutter open";
    EXPECT_EQ(sent(13), 100) << "owned pan stays where the pad put it";
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

} // namespace

// The pointer moved over an attribute wheel and the mouse wheel turned there steps that wheel: the
// move, which the wheel lets on to the window, must not hand the mouse wheel back to the window.
TEST_F(AttributeControlsInProgram, TheMouseWheelTurnedOverAnAttributeWheelStepsIt)
{
    select({1});
    palette().openTab(frmPalettes::cmdColor);
    QWidget *red = palette().wheelRow().oneWheel(0);
    ASSERT_NE(red, nullptr);
    ASSERT_EQ(show().channelValues[1], 0);
    const QPointF inside(5, 5);
    QMouseEvent move(QEvent::MouseMove, inside, red->mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(red, &move);
    QWheelEvent up(inside, red->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(red, &up);
    EXPECT_EQ(show().channelValues[1], 1) << "red of Par 1 one level up";
    EXPECT_EQ(sent(1), 1);

    // Over the bare window the mouse wheel is the window's again: the wheel stays.
    const QPointF bare(palette().width() - 5, palette().height() / 2);
    QMouseEvent away(QEvent::MouseMove, bare, palette().mapToGlobal(bare), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&palette(), &away);
    QApplication::sendEvent(red, &up);
    EXPECT_EQ(show().channelValues[1], 1);
}

// A turn of the mouse wheel that an attribute wheel took is the wheel's alone: the page under it does
// not scroll as well, while the next turn over the bare page does. (The page stands taller than the
// window, as where the placement put the palette smaller than its own size; a turn the pointer's
// control leaves goes on to the scroll area's view, so the turns are sent there.)
TEST_F(AttributeControlsInProgram, ATurnTakenByAnAttributeWheelDoesNotScrollThePage)
{
    select({1});
    palette().openTab(frmPalettes::cmdColor);
    QWidget &page = *palette().page();
    page.resize(page.width(), page.height() + 300);
    QScrollBar &bar = *palette().pageArea()->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the page does not scroll";
    bar.setValue(bar.maximum());
    QWidget *view = palette().pageArea()->viewport();
    QWidget *red = palette().wheelRow().oneWheel(0);
    ASSERT_TRUE(view->rect().contains(red->mapTo(view, QPoint(5, 5))));
    const auto turnUp = [view](QWidget *over, const QPoint &at) {
        QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &move);
        const QPoint inView = view->mapFromGlobal(over->mapToGlobal(at));
        QWheelEvent up(inView, view->mapToGlobal(inView), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &up);
    };
    turnUp(red, QPoint(5, 5));
    EXPECT_EQ(show().channelValues[1], 1) << "the wheel took the turn: red of Par 1 one level up";
    EXPECT_EQ(bar.value(), bar.maximum()) << "the page scrolled under the turned wheel";

    QPoint bare(-1, -1);
    for (int y = 5; y < view->height() && bare.x() < 0; y += 5)
        for (int x = 5; x < view->width() && bare.x() < 0; x += 5)
            if (!page.childAt(page.mapFrom(view, QPoint(x, y))))
                bare = page.mapFrom(view, QPoint(x, y));
    ASSERT_GE(bare.x(), 0) << "no bare page in sight";
    turnUp(&page, bare);
    EXPECT_LT(bar.value(), bar.maximum()) << "the bare page did not scroll";
    EXPECT_EQ(show().channelValues[1], 1);
}
