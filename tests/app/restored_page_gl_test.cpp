// A start after a night whose buttons ran on two pages, on a real X server (1920 x 1080 under a window
// manager, 1366 x 768 without one): once the start-up restore has ended, the page on show has its
// buttons drawn on the screen, the running one with its on face, without a click on its tab. Runs in
// a server of its own (a child of this test).
#include "StartupRig.h"
#include "XvfbChild.h"
#include "common/ScreenShare.h"
#include "pages/SequencePages.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutTriggers.h"
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr const char *ChildVariable = "CALVERO_RESTORED_PAGE_CHILD";

class RestoredPageChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
        // The restore is started by the pages window's own hold timer and goes an event at a time.
        realTimers = true;
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        for (const auto &[page, look] : {std::pair("Page 1", "A"), std::pair("Page 1", "B"), std::pair("Page 2", "C"),
                                         std::pair("Page 2", "D")}) {
            const QString folder = root + QStringLiteral("/Sequences/Club/") + QLatin1String(page) + QLatin1Char('/');
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_NO_FATAL_FAILURE(writeBlankLook(folder, QLatin1String(look)));
        }
        writeAll(root + QStringLiteral("/Sequences/Club/shortcutsStatus.ini"),
                 "[A]\r\nPage 1=on\r\n[C]\r\nPage 2=on\r\n[D]\r\nPage 2=on\r\n");
        build();
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }

    // Runs the event loop from the start until the restore has ended, then on until the windows (and
    // a window manager's frames) have settled: false when the restore did not end.
    bool startAndRestore()
    {
        startup->Form_Load();
        ButtonPresses &presses = console->find<ShortcutTriggers>()->presses();
        QEventLoop loop;
        QTimer check;
        check.callOnTimeout([&] {
            if (presses.firstLoad)
                loop.quit();
        });
        check.start(10);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit); // a guard only
        loop.exec();
        QTest::qWait(qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED") ? 500 : 3000);
        return presses.firstLoad;
    }
};

TEST_F(RestoredPageChild, TheShownPageIsDrawnWithTheRunningButtonOn)
{
    ASSERT_TRUE(startAndRestore());
    auto *window = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(window && window->isVisible());
    ASSERT_EQ(pages().currentPage, QStringLiteral("Page 1"));
    ASSERT_EQ(pages().currentPageButtonCount, 2);
    for (int i = 1; i <= 2; ++i) {
        const PageButtonState &b = pages().button(i);
        SCOPED_TRACE(b.name.toStdString());
        EXPECT_EQ(b.picture.kind, b.name == QLatin1String("A") ? ButtonPicture::On : ButtonPicture::Off);
        QWidget *face = window->cmdSequence(i);
        ASSERT_TRUE(face && face->isVisible());
        // What the window draws there is what the screen shows: not the bare page of before the restore.
        const QRect inWindow(face->mapTo(window, QPoint(0, 0)), face->size());
        const QRect onScreen(window->mapToGlobal(inWindow.topLeft()), inWindow.size());
        EXPECT_EQ(QApplication::widgetAt(onScreen.center()), face) << "the button lies under another window";
        EXPECT_LT(screenShare::staleShare(window->grab(inWindow).toImage(), onScreen), 0.05) << "not drawn";
    }
}

// The parent: a server of each size, under a window manager at 1920 x 1080 as the fault was seen.
TEST(RestoredPage, DrawnAfterTheRestore)
{
    runThisProgramAtSizes(ChildVariable, {"1366x768"}, "RestoredPageChild.*", 120000, "[  PASSED  ] 1 test");
    runFramedChild(ChildVariable, "1920x1080", QStringLiteral("RestoredPageChild.*"), "[  PASSED  ] 1 test");
}

} // namespace
