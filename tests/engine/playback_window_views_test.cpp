// The playback window's views and the settings it keeps in ruz.ini, its activation colour, and the
// menu entries that end in the main window.
#include "EngineTestSupport.h"
#include "core/Console.h"
#include "core/ui/DialogConfirm.h"
#include "core/ui/Main.h"
#include "core/ui/ShowFileInstall.h"
#include "engine/ui/EngineInstall.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/ui/frmPlayBackManager.h"
#include "platform/IniFile.h"
#include "platform/Twips.h"
#include "engine/PlaybackLoader.h"
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>

namespace {

class WindowViewsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int i = 1; i <= 5; ++i)
            manager->commands().clkAddPlaybackControl(i, false, false, false);
        window = std::make_unique<frmPlayBackManager>(*manager, nullptr);
        window->windowLinks().ruzIni = path(QStringLiteral("ruz.ini"));
        window->resize(1200, 900);
        window->show();
    }
    void TearDown() override { window.reset(); }

    QAction *item(int index, const char *name) const
    {
        return window->playbackWindow(index)->findChild<QAction *>(QString::fromLatin1(name));
    }
    QString stored(const QString &key) const
    {
        return IniFile::read(path(QStringLiteral("ruz.ini")), QStringLiteral("PlayBack  3"), key, QStringLiteral("-"));
    }

    std::unique_ptr<frmPlayBackManager> window;
};

TEST_F(WindowViewsTest, EachViewTakesItsSizeStaysShownAndIsKeptInTheWindowsSection)
{
    manager->commands().showPlayback(3);
    QMdiSubWindow *sub = window->subWindow(3);
    sub->move(20, 80);
    const char *items[] = {"clkDefaultView", "clkDisplaySequence", "clkCompactView", "clkMicroViewMode"};
    const struct {
        const char *item;
        int width, height;
        const char *mode;
    } views[] = {{"clkMicroViewMode", 3950, 1250, "Micro"},
                 {"clkCompactView", 3950, 2685, "Compact"},
                 {"clkDisplaySequence", 11600, 5500, "ViewAll"},
                 {"clkDefaultView", 3950, 5500, "both"}};
    for (const auto &v : views) {
        SCOPED_TRACE(v.mode);
        item(3, v.item)->trigger();
        EXPECT_EQ(sub->size(), QSize(Twips::toPixels(v.width), Twips::toPixels(v.height)));
        EXPECT_TRUE(sub->isVisible());
        for (const char *other : items)
            EXPECT_EQ(item(3, other)->isChecked(), QLatin1String(other) == QLatin1String(v.item)) << other;
        EXPECT_EQ(stored(QStringLiteral("Mode")), QString::fromLatin1(v.mode));
    }
    // "X" holds the top and "Y" the left, each with the blank of a number that is not negative.
    QFile file(path(QStringLiteral("ruz.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[PlayBack  3]\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("X= 1200\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("Y= 300\r\n")) << text.constData();
    EXPECT_EQ(stored(QStringLiteral("test")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Visible")), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("ShowShortcuts")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("Name")), QString());
    IniFile ini(path(QStringLiteral("ruz.ini")));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.keys(QStringLiteral("PlayBack  3")),
              (QStringList{QStringLiteral("test"), QStringLiteral("Mode"), QStringLiteral("X"), QStringLiteral("Y"),
                           QStringLiteral("Visible"), QStringLiteral("ShowShortcuts"), QStringLiteral("Name")}));
    EXPECT_FALSE(ini.containsSection(QStringLiteral("PlayBack  4")));
}

// The step list gives its room to the shortcut panel while the panel is shown.
TEST_F(WindowViewsTest, ShortcutPanelWidensEveryViewAndTakesTheStepListsPlace)
{
    manager->commands().showPlayback(3);
    frmPlayBackControl &w = *window->playbackWindow(3);
    item(3, "clkShowShortcuts")->trigger();
    EXPECT_TRUE(manager->registry().findPlayback(3)->showPlaybackShortcuts);
    EXPECT_TRUE(item(3, "clkShowShortcuts")->isChecked());
    EXPECT_EQ(window->subWindow(3)->width(), Twips::toPixels(11600));
    EXPECT_TRUE(w.msfgSequenceDetail()->isVisibleTo(&w));
    EXPECT_TRUE(w.frmShorstcuts()->isVisibleTo(&w));
    EXPECT_EQ(stored(QStringLiteral("ShowShortcuts")), QStringLiteral("True"));

    w.setViewMode(2);
    EXPECT_EQ(window->subWindow(3)->width(), Twips::toPixels(11600));
    EXPECT_FALSE(w.msfgSequenceDetail()->isVisibleTo(&w));
    EXPECT_TRUE(w.frmShorstcuts()->isVisibleTo(&w));
    EXPECT_FALSE(item(3, "clkDisplaySequence")->isChecked());

    // The step-list item takes its place back: the panel goes, the grid returns.
    item(3, "clkShowShortcuts")->trigger();
    EXPECT_FALSE(manager->registry().findPlayback(3)->showPlaybackShortcuts);
    EXPECT_TRUE(w.msfgSequenceDetail()->isVisibleTo(&w));
    EXPECT_FALSE(w.frmShorstcuts()->isVisibleTo(&w));
    EXPECT_TRUE(item(3, "clkDisplaySequence")->isChecked());
}

TEST_F(WindowViewsTest, ActivatingAWindowMakesItsPlaybackCurrentAndColoursOnlyIt)
{
    show.currentPlayback = 1;
    manager->commands().showPlayback(2);
    window->playbackWindow(5)->Form_Activate();
    EXPECT_EQ(show.currentPlayback, 5);
    EXPECT_TRUE(window->playbackWindow(5)->styleSheet().contains(QStringLiteral("rgb(192, 64, 0)")));
    window->playbackWindow(2)->Form_Activate();
    EXPECT_EQ(show.currentPlayback, 2);
    EXPECT_TRUE(window->playbackWindow(5)->styleSheet().contains(QStringLiteral("rgb(64, 64, 64)")));
    EXPECT_TRUE(window->playbackWindow(2)->styleSheet().contains(QStringLiteral("rgb(192, 64, 0)")));
}

TEST_F(WindowViewsTest, ShownTheWindowIsRememberedAsVisibleUntilItIsHidden)
{
    Playback &p = *manager->registry().findPlayback(4);
    EXPECT_FALSE(p.wasIVisible);
    manager->commands().showPlayback(4);
    EXPECT_TRUE(p.wasIVisible);
    item(4, "clkClosePlaybackControl")->trigger();
    EXPECT_FALSE(window->subWindow(4)->isVisible());
    EXPECT_FALSE(p.wasIVisible);
}

// In the running console the window's "Clear Current Sequence/ Start New Sequence" asks the main
// window's question about this playback.
TEST(PlaybackWindowInstall, StartNewSequenceAsksAboutThisPlayback)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    Main main(console);
    installShowFiles(console, main);
    installEngine(console, main);
    auto *managerWindow = main.findChild<frmPlayBackManager *>();
    ASSERT_NE(managerWindow, nullptr);
    EXPECT_FALSE(managerWindow->windowLinks().ruzIni.isEmpty());
    QAction *entry = managerWindow->playbackWindow(3)->findChild<QAction *>(QStringLiteral("clkStartnewSequence"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Clear Current Sequence/ Start New Sequence"));
    entry->trigger();
    auto *dialog = main.findChild<DialogConfirm *>(QStringLiteral("DialogConfirm"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Playback 3"));
    EXPECT_EQ(dialog->Dialoglabel()->text(), DialogConfirmActions::ClearSequenceQuestion);
    console.find<PlaybackManager>()->HiResTimer1().stop();
}

} // namespace

namespace {
// A playback window larger than the manager around it: the manager scrolls to it, and its step grid
// ends inside the window with a scroll bar for the steps it cannot show.
TEST_F(WindowViewsTest, ASmallManagerScrollsAndTheGridScrollsItsSteps)
{
    manager->registry().findPlayback(3)->loader().setMaxSequenceSteps(40);
    manager->commands().showPlayback(3);
    window->resize(482, 355);
    QMdiSubWindow *sub = window->subWindow(3);
    sub->setGeometry(0, 0, 484, 380);
    QCoreApplication::processEvents();
    frmPlayBackControl *control = window->playbackWindow(3);
    control->displaySequenceData();
    QCoreApplication::processEvents();
    QTableWidget *grid = control->msfgSequenceDetail();
    ASSERT_TRUE(grid->isVisible());
    const QRect gridInWindow(grid->mapTo(control, QPoint(0, 0)), grid->size());
    EXPECT_LE(gridInWindow.bottom(), control->height()) << "the grid runs past the playback window";
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    auto *area = window->findChild<QMdiArea *>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());
}
} // namespace

// A hidden playback's window is built when the playback is first shown or its window is asked for;
// one made later while hidden waits too, and a later reset of the colours reaches it once built.
TEST_F(WindowViewsTest, AHiddenPlaybackGetsItsWindowWhenShownOrAskedFor)
{
    auto built = [this] { return window->findChildren<frmPlayBackControl *>().size(); };
    EXPECT_EQ(built(), 0) << "five hidden playbacks, no window built yet";
    manager->commands().showPlayback(2);
    EXPECT_EQ(built(), 1);
    EXPECT_TRUE(window->subWindow(2)->isVisible());
    window->playbackWindow(2)->Form_Activate();

    manager->commands().clkAddPlaybackControl(6, false, false, false);
    EXPECT_EQ(built(), 1);
    frmPlayBackControl *asked = window->playbackWindow(4);
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(window->subWindow(4)->isVisible());
    EXPECT_TRUE(asked->styleSheet().contains(QStringLiteral("rgb(64, 64, 64)")));
    manager->commands().showPlayback(6);
    EXPECT_TRUE(window->subWindow(6)->isVisible());
    EXPECT_EQ(built(), 3);
}

namespace {
// The manager's area scrolls only while a shown playback window reaches outside it: the scroll bars
// go once the last such window hides or is moved back inside, and come back with it shown again where
// it stood (a running page button's window, shown by the clock).
TEST_F(WindowViewsTest, TheManagerScrollsOnlyWhileAShownWindowReachesOutside)
{
    auto *area = window->findChild<QMdiArea *>();
    ASSERT_TRUE(area);
    const auto scrolls = [area] {
        QCoreApplication::processEvents();
        return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
    };
    manager->commands().showPlayback(2);
    manager->commands().showPlayback(3);
    QMdiSubWindow *inside = window->subWindow(2), *sub = window->subWindow(3);
    inside->setGeometry(0, 0, 300, 200);
    sub->resize(300, 200);
    const QSize room = area->viewport()->size();
    sub->move(room.width() - 100, room.height() - 100);
    EXPECT_TRUE(scrolls()) << "a window beyond the edge";

    manager->commands().hidePlayback(3);
    EXPECT_FALSE(scrolls()) << "its window hidden";
    manager->registry().findPlayback(3)->show();
    EXPECT_TRUE(scrolls()) << "shown again where it stood";
    sub->move(10, 10);
    EXPECT_FALSE(scrolls()) << "moved back inside";
    sub->move(room.width() - 100, 10);
    ASSERT_TRUE(scrolls());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    inside->close(); // the window system's close hides the playback
    sub->close();
    EXPECT_FALSE(manager->registry().findPlayback(3)->isVisible());
    EXPECT_FALSE(scrolls()) << "every window hidden";
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
}
} // namespace
