// A menu of the main window's menu bar opened during a crossfade running on the frame clock's own
// thread: the popup is built and shown with the engine lock let go, so a slow popup (a busy display
// server, a long menu) never stops the light.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "core/ui/Main.h"
#include "platform/FrameClock.h"
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <chrono>
#include <thread>

namespace
{

class MenuOpeningTest : public StartupRig
{
};

TEST_F(MenuOpeningTest, AMenuOpenedFromTheMenuBarLetsTheClockRun)
{
    start();
    manager().HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    QMenu *advanced = nullptr;
    for (QAction *top : main->menuBar()->actions())
        if (top->menu() && top->text().remove(QLatin1Char('&')) == QStringLiteral("Advanced"))
            advanced = top->menu();
    ASSERT_NE(advanced, nullptr);
    // The popup made slow: 120 ms, six frames, spent after the menu's own about-to-show handler.
    bool opened = false;
    QObject::connect(advanced, &QMenu::aboutToShow, advanced, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        opened = true;
    });
    main->show();
    const QPoint title = main->menuBar()->actionGeometry(advanced->menuAction()).center();
    // The clock gives a frame up when the lock stays held past its deadline (three quarters of a frame).
    const FrameClock &clock = manager().HiResTimer1();
    long long givenUpBefore = -1, givenUp = -1;
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        givenUpBefore = clock.framesGivenUp();
        // Posted, so that the event loop dispatches it as it would the operator's press.
        QCoreApplication::postEvent(main->menuBar(),
                                    new QMouseEvent(QEvent::MouseButtonPress, QPointF(title),
                                                    main->menuBar()->mapToGlobal(QPointF(title)), Qt::LeftButton,
                                                    Qt::LeftButton, Qt::NoModifier));
    });
    QTimer::singleShot(400, &loop, [&] {
        givenUp = clock.framesGivenUp() - givenUpBefore;
        advanced->close();
        loop.quit();
    });
    loop.exec();
    ASSERT_TRUE(opened) << "the press opened the menu";
    EXPECT_LE(givenUp, 1) << "frames given up while the popup was made";
}

} // namespace
