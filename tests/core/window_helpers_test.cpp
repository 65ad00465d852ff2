// The mouse-wheel hook, the guarded message pump and the stacking order of windows.
#include "core/ui/Formontop.h"
#include "core/ui/WheelHookFilter.h"
#include "core/ui/modMouseWheel.h"
#include "core/ui/newDoEvents.h"
#include "platform/Prompter.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class WheelWindow : public QWidget
{
    Q_OBJECT
public:
    struct Call {
        int keys, rotation, x, y;
    };
    std::vector<Call> calls;
    int ownWheelEvents = 0;

    Q_INVOKABLE void mouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
    {
        calls.push_back({MouseKeys, Rotation, Xpos, Ypos});
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++ownWheelEvents;
        event->accept();
    }
};

// One wheel notch at a desktop point, delivered to a widget as the platform would (spontaneous, so
// Qt hands it on to the parents when the widget ignores it).
void turnWheel(QWidget *target, QPoint global, int rotation, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    QWheelEvent e(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, rotation), buttons,
                  mods, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}

} // namespace

TEST(ModMouseWheel, KeyFlags)
{
    using namespace modMouseWheel;
    EXPECT_EQ(mouseKeysOf(Qt::NoButton, Qt::ControlModifier), 8);
    EXPECT_EQ(mouseKeysOf(Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier), 1 | 2 | 4);
    EXPECT_EQ(mouseKeysOf(Qt::MiddleButton, Qt::AltModifier), 16);
}

TEST(ModMouseWheel, WheelOverAHookedWindowReachesItsMouseWheelOnce)
{
    WheelHookFilter wheelHooks; // the console's, kept by its window helpers
    WheelWindow window;
    window.setGeometry(-800, 100, 400, 300); // on a monitor left of the primary one
    auto *label = new QLabel(QStringLiteral("under the pointer"), &window);
    label->setGeometry(10, 10, 100, 20);
    auto *slider = new QSlider(Qt::Horizontal, &window);
    slider->setGeometry(10, 50, 200, 20);
    modMouseWheel::WheelHook(wheelHooks, &window);

    // Over a label: the label ignores the wheel, Qt hands it on to the window itself.
    turnWheel(label, QPoint(-780, 115), -120, Qt::ControlModifier);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].keys, 8);
    EXPECT_EQ(window.calls[0].rotation, -120);
    EXPECT_EQ(window.calls[0].x, -780);
    EXPECT_EQ(window.calls[0].y, 115);
    EXPECT_EQ(window.ownWheelEvents, 1); // the window's own handling still sees it

    // Over a slider that takes the wheel itself: the hook hears it first, the slider still moves.
    const int before = slider->value();
    turnWheel(slider, QPoint(-700, 155), 120);
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[1].rotation, 120);
    EXPECT_NE(slider->value(), before);

    // A pointer outside the window's rectangle reaches only the window's own handling.
    turnWheel(&window, QPoint(0, 0), 120);
    EXPECT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.ownWheelEvents, 2);

    modMouseWheel::WheelUnHook(wheelHooks, &window);
    turnWheel(label, QPoint(-780, 115), -120);
    EXPECT_EQ(window.calls.size(), 2u);
    modMouseWheel::WheelUnHook(wheelHooks, &window); // again: nothing to undo, nothing happens
}

TEST(ModMouseWheel, HookErrorsAndDeviceArrival)
{
    WheelHookFilter wheelHooks;
    ScriptedPrompter prompter;
    QWidget plain;
    modMouseWheel::WheelHook(wheelHooks, &plain, &prompter);
    EXPECT_EQ(prompter.lastMessage(), "Error in WheelHook: Object doesn't support this property or method438");
    EXPECT_FALSE(modMouseWheel::isHooked(wheelHooks, &plain));

    QSignalSpy arrived(&wheelHooks, &WheelHookFilter::deviceArrived);
    wheelHooks.reportDeviceArrival(); // no window hooked: nobody listens for devices
    EXPECT_EQ(arrived.count(), 0);
    WheelWindow a, b;
    modMouseWheel::WheelHook(wheelHooks, &a);
    modMouseWheel::WheelHook(wheelHooks, &b);
    wheelHooks.reportDeviceArrival();
    EXPECT_EQ(arrived.count(), 1); // one reconnection however many windows are hooked
    modMouseWheel::WheelUnHook(wheelHooks, &a);
    modMouseWheel::WheelUnHook(wheelHooks, &b);
}

TEST(NewDoEvents, ACallFromInsideThePumpReturnsAtOnce)
{
    newDoEvents pump; // the guard on its own: no handler of the console runs the pump
    bool outerHandlerDone = false;
    bool sawOuterDone = false;
    bool innerRan = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(pump.insideDoEvents());
        QTimer::singleShot(0, [&] {
            innerRan = true;
            sawOuterDone = outerHandlerDone;
        });
        pump.doEventsIfNeeded(); // must not run the event just posted
        outerHandlerDone = true;
    });
    pump.doEventsIfNeeded();
    EXPECT_FALSE(pump.insideDoEvents());
    QCoreApplication::processEvents();
    ASSERT_TRUE(innerRan);
    EXPECT_TRUE(sawOuterDone);
}

TEST(Formontop, TopMostAndBackKeepPlaceAndSize)
{
    QWidget window;
    window.setGeometry(120, 80, 300, 200);
    window.show();
    const QRect before = window.geometry();
    Formontop::setFormOnTop(&window, Formontop::HWND_TOPMOST);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
    Formontop::setFormOnTop(&window, Formontop::HWND_NOTOPMOST);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
    Formontop::setFormOnTop(&window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Formontop::setFormOnTop(&window, false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QWidget hidden; // a window not shown yet stays hidden
    Formontop::setFormOnTop(&hidden, Formontop::HWND_TOPMOST);
    EXPECT_FALSE(hidden.isVisible());
}

#include "window_helpers_test.moc"
