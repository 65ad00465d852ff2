// A menu of the main window's menu bar opened, a window's close question asked and a large window
// closed, during a crossfade running on the frame clock's own thread: the popup and the question box
// are built and shown, and the window torn down, with the engine lock let go, so a slow popup, box or
// teardown (a busy display server, a long menu) never stops the light.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "common/SlowParts.h"
#include "core/ui/Main.h"
#include "engine/ui/Dmxrecord.h"
#include "palette/ui/frmPalettes.h"
#include "stage/ui/frmPatchDetails.h"
#include <QTableWidget>
#include "live/ui/GrandMasterWindows.h"
#include "live/ui/MasterFader.h"
#include "automation/ui/Scheduler.h"
#include "patch/ui/PROPTYPE.h"
#include "core/ui/ButtonPlus.h"
#include "live/ui/frmTop.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QWindow>
#include <QBoxLayout>
#include "core/ui/WindowPlacement.h"
#include <QListWidget>
#include <QLineEdit>
#include <QSignalBlocker>
#include "automation/ui/SchedulerWindows.h"
#include "platform/EngineLock.h"
#include "platform/FrameClock.h"
#include "platform/ui/QtPrompter.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace
{

// A crossfade on the frame clock's own thread, and the frames the clock gives up while a slow part is
// done (it gives one up when the lock stays held past its deadline, three quarters of a frame).
class LockRig : public StartupRig
{
protected:
    void startCrossfading()
    {
        start();
        manager().HiResTimer1().setInterval(20);
        crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    }
    // From here the slow parts are counted afresh.
    static void markSlowParts() { slowParts::mark(); }
    // The frames given up whose wait for the lock overlapped a slow part noted since the mark.
    long long givenUpOverSlowParts() const { return slowParts::framesGivenUpOver(manager().HiResTimer1()); }
    // Runs the event loop for 400 ms: `act` 80 ms in (posting what the operator's action posts), `last`
    // before the loop ends. The frames given up over the slow parts from the act on.
    long long framesGivenUpAfter(const std::function<void()> &act, const std::function<void()> &last = {})
    {
        long long givenUp = -1;
        QEventLoop loop;
        QTimer::singleShot(80, &loop, [&] {
            markSlowParts();
            act();
        });
        QTimer::singleShot(400, &loop, [&] {
            givenUp = givenUpOverSlowParts();
            if (last)
                last();
            loop.quit();
        });
        loop.exec();
        return givenUp;
    }
};

class MenuOpeningRealClock : public LockRig
{
};

TEST_F(MenuOpeningRealClock, AMenuOpenedFromTheMenuBarLetsTheClockRun)
{
    startCrossfading();
    QMenu *advanced = nullptr;
    for (QAction *top : main->menuBar()->actions())
        if (top->menu() && top->text().remove(QLatin1Char('&')) == QStringLiteral("Advanced"))
            advanced = top->menu();
    ASSERT_NE(advanced, nullptr);
    // The popup made slow: 120 ms, six frames, spent after the menu's own about-to-show handler.
    bool opened = false;
    QObject::connect(advanced, &QMenu::aboutToShow, advanced, [&] {
        slowParts::run(120);
        opened = true;
    });
    main->show();
    const QPoint title = main->menuBar()->actionGeometry(advanced->menuAction()).center();
    const long long givenUp = framesGivenUpAfter(
        [&] {
            // Posted, so that the event loop dispatches it as it would the operator's press.
            QCoreApplication::postEvent(main->menuBar(),
                                        new QMouseEvent(QEvent::MouseButtonPress, QPointF(title),
                                                        main->menuBar()->mapToGlobal(QPointF(title)), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
        },
        [&] { advanced->close(); });
    ASSERT_TRUE(opened) << "the press opened the menu";
    EXPECT_LE(givenUp, 1) << "frames given up while the popup was made";
}

// The grand master's window asks before it closes, through the console's on-screen prompter: the box
// made slow (120 ms as it is laid out) costs the light no more than a frame, and the answer closes it.
class CloseQuestionRealClock : public LockRig
{
protected:
    void SetUp() override
    {
        qt = std::make_unique<QtPrompter>();
        onScreenPrompter = qt.get();
        LockRig::SetUp();
    }
    void TearDown() override
    {
        LockRig::TearDown();
        qt.reset();
    }
    std::unique_ptr<QtPrompter> qt;
};

// Sleeps once in the first resize of a message box: a box slow to lay itself out.
class SlowBox : public QObject
{
public:
    bool slept = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!slept && event->type() == QEvent::Resize && qobject_cast<QMessageBox *>(watched)) {
            slept = true;
            slowParts::run(120);
        }
        return false;
    }
};

TEST_F(CloseQuestionRealClock, AQuestionBoxSlowToLayOutLetsTheClockRun)
{
    {
        // The start-up's question for a show to open (there is none here) answered as closed.
        const Prompter::QuietScope quiet(*qt);
        startCrossfading();
    }
    GrandMasterWindows &windows = *console->findChild<GrandMasterWindows *>();
    MasterFader &fader = windows.showMasterFader();
    SlowBox slow;
    qApp->installEventFilter(&slow);
    long long givenUp = -1;
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        markSlowParts();
        // Posted, as the window manager's close reaches the loop.
        QMetaObject::invokeMethod(&fader, &QWidget::close, Qt::QueuedConnection);
    });
    // The question answered once it is up: Yes closes the window.
    std::function<void()> answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, &loop, answer);
            return;
        }
        givenUp = givenUpOverSlowParts();
        box->button(QMessageBox::Yes)->click();
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
    };
    QTimer::singleShot(120, &loop, answer);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&slow);
    ASSERT_TRUE(slow.slept) << "the close asked its question";
    EXPECT_LE(givenUp, 1) << "frames given up while the question box was made";
    EXPECT_EQ(windows.masterFader(), nullptr) << "Yes closed the window";
}

// The time-line scheduler closed (deleted on close): its teardown made slow by 120 ms costs the light
// no more than a frame.
class SlowToGo : public QObject
{
public:
    explicit SlowToGo(QObject *window) : QObject(window) {}
    ~SlowToGo() override { slowParts::run(120); }
};

TEST_F(MenuOpeningRealClock, TheSchedulerWindowClosedLetsTheClockRunWhileItGoes)
{
    startCrossfading();
    SchedulerWindows &windows = *console->findChild<SchedulerWindows *>();
    QPointer<Scheduler> window = &windows.schedulerclick();
    new SlowToGo(window);
    const long long givenUp =
        framesGivenUpAfter([&] { QMetaObject::invokeMethod(window.data(), &QWidget::close, Qt::QueuedConnection); });
    EXPECT_TRUE(window.isNull()) << "the window went";
    EXPECT_LE(givenUp, 1) << "frames given up while the window went";
}

// View › Channel Properties: the window's boxes (the sync partners are every channel of the show) are
// filled as window work, when it opens and each time it comes to the front. A fill made slow by
// 120 ms costs the light no more than a frame.
TEST_F(MenuOpeningRealClock, ChannelPropertiesFillsItsBoxesAsWindowWork)
{
    startCrossfading();
    auto *window = main->findChild<PROPTYPE *>();
    ASSERT_NE(window, nullptr);
    EngineLock &lock = *console->engineLock();
    std::vector<bool> heldWhileFilling;
    const auto filled = [&] {
        heldWhileFilling.push_back(lock.heldByUi());
        if (heldWhileFilling.size() == 1)
            slowParts::run(120);
    };
    QComboBox *partners = window->findChild<QComboBox *>();
    ASSERT_NE(partners, nullptr);
    QObject::connect(partners->model(), &QAbstractItemModel::rowsInserted, partners, filled);
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        QObject::connect(box, &QLineEdit::textChanged, box, filled);
    QAction *entry = nullptr;
    for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QStringLiteral("Channel Properties"))
            entry = a;
    ASSERT_NE(entry, nullptr);
    std::vector<long long> givenUp;
    std::vector<std::vector<bool>> held;
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        markSlowParts();
        QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection);
    });
    // Brought to the front again with its boxes out of date: filled again.
    QTimer::singleShot(400, &loop, [&] {
        givenUp.push_back(givenUpOverSlowParts());
        held.push_back(std::exchange(heldWhileFilling, {}));
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            const QSignalBlocker quiet(box);
            box->setText(QStringLiteral("stale"));
        }
        markSlowParts();
        QCoreApplication::postEvent(window, new QEvent(QEvent::WindowActivate));
    });
    QTimer::singleShot(800, &loop, [&] {
        givenUp.push_back(givenUpOverSlowParts());
        held.push_back(std::exchange(heldWhileFilling, {}));
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(held.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "opened" : "brought to the front");
        ASSERT_FALSE(held[k].empty()) << "the boxes were filled";
        EXPECT_EQ(std::count(held[k].begin(), held[k].end(), true), 0) << "of " << held[k].size() << " fills";
        EXPECT_LE(givenUp[k], 1) << "frames given up while the boxes were filled";
    }
    window->close();
}

// Advanced › Dmx View › DMX Record: the recorder's offset list lays its rows out as it is shown, as
// window work. A layout made slow by 120 ms costs the light no more than a frame.
class SlowShow : public QObject
{
public:
    explicit SlowShow(EngineLock &lock) : m_lock(lock) {}
    std::vector<bool> held;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QListWidget *>(watched)) {
            held.push_back(m_lock.heldByUi());
            if (held.size() == 1)
                slowParts::run(120);
        }
        return false;
    }

private:
    EngineLock &m_lock;
};

TEST_F(MenuOpeningRealClock, TheRecordersListLaysItsRowsOutAsWindowWork)
{
    startCrossfading();
    QMenu *dmx = main->popupMenu(QStringLiteral("Dmx View"));
    ASSERT_NE(dmx, nullptr);
    QAction *entry = dmx->findChild<QAction *>(QStringLiteral("clkDmxRecord"));
    ASSERT_NE(entry, nullptr);
    SlowShow slow(*console->engineLock());
    qApp->installEventFilter(&slow);
    const long long givenUp =
        framesGivenUpAfter([&] { QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection); });
    qApp->removeEventFilter(&slow);
    ASSERT_FALSE(slow.held.empty()) << "the recorder opened with its list";
    EXPECT_FALSE(slow.held.front());
    EXPECT_LE(givenUp, 1) << "frames given up while the list laid its rows out";
}

// The top bar's Programming Mode: the layout window is shown, sized and activated, and each time it
// places every icon and walks their regions again. The placement is window work (the engine taken
// back only for what it reads of the playbacks and the frame), so a placement made slow by 120 ms
// costs the light no more than a frame.
TEST_F(MenuOpeningRealClock, TheModeSwitchPlacesTheLayoutsIconsAsWindowWork)
{
    startCrossfading();
    auto *bar = main->findChild<frmTop *>();
    auto *layout = console->find<FixtureLayout>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(layout, nullptr);
    EngineLock &lock = *console->engineLock();
    std::vector<bool> heldWhilePlacing;
    QObject::connect(layout, &FixtureLayout::placementChanged, bar, [&] {
        heldWhilePlacing.push_back(lock.heldByUi());
        if (heldWhilePlacing.size() == 1)
            slowParts::run(120);
    });
    const long long givenUp = framesGivenUpAfter(
        [&] { QMetaObject::invokeMethod(bar, [bar] { bar->cmdProgramingMode->click(); }, Qt::QueuedConnection); });
    EXPECT_TRUE(main->findChild<fixture *>()->isVisible()) << "programming mode showed the layout";
    ASSERT_FALSE(heldWhilePlacing.empty()) << "the layout placed its icons";
    EXPECT_EQ(std::count(heldWhilePlacing.begin(), heldWhilePlacing.end(), true), 0)
        << "of " << heldWhilePlacing.size() << " placements";
    EXPECT_LE(givenUp, 1) << "frames given up while the icons were placed";
}

// A window opened with no kept place is given one by the console's window placement as window work:
// the placement asks the window's layout for its least size, every child's (Channel Properties: a box
// of every channel of the show). A child slow by 100 ms to answer costs the light no more than a frame.
class SlowToMeasure : public QWidget
{
public:
    explicit SlowToMeasure(const EngineLock &lock) : m_lock(lock) {}
    mutable std::vector<bool> held;
    QSize minimumSizeHint() const override
    {
        held.push_back(m_lock.heldByUi());
        slowParts::run(100);
        return {10, 10};
    }

protected:
    // Its size changes as it is shown (a box filled afresh): the window's least size is asked again.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        updateGeometry();
    }

private:
    const EngineLock &m_lock;
};

TEST_F(MenuOpeningRealClock, AWindowWithNoKeptPlaceIsPlacedAsWindowWork)
{
    startCrossfading();
    QWidget window;
    auto *slow = new SlowToMeasure(*console->engineLock());
    (new QVBoxLayout(&window))->addWidget(slow);
    window.move(7, 7); // the stopgap corner a window with no kept place is put at
    WindowPlacement::markNoKeptPlace(&window, window.pos());
    // Shown as a menu command shows its window: as window work.
    const long long givenUp = framesGivenUpAfter([&] {
        QMetaObject::invokeMethod(&window, EngineLock::asWindowWork([&window] { window.show(); }), Qt::QueuedConnection);
    });
    EXPECT_TRUE(window.isVisible());
    ASSERT_FALSE(slow->held.empty()) << "the placement measured the window";
    EXPECT_EQ(std::count(slow->held.begin(), slow->held.end(), true), 0) << "of " << slow->held.size() << " measures";
    EXPECT_LE(givenUp, 1) << "frames given up while the window was placed";
}

} // namespace

namespace
{
// Notes whether the engine was held each time a window of class W was built or laid out (a child
// added to it or to a control of it, it or a control of it moved or sized; or the steps given), and
// slows the first by 120 ms.
template <class W> class SlowBuilding : public QObject
{
public:
    explicit SlowBuilding(const EngineLock &lock,
                          std::vector<QEvent::Type> steps = {QEvent::ChildAdded, QEvent::Move, QEvent::Resize})
        : m_lock(lock), m_steps(std::move(steps))
    {
    }
    std::vector<bool> held;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (std::find(m_steps.begin(), m_steps.end(), event->type()) != m_steps.end() && watched->isWidgetType() &&
            qobject_cast<W *>(static_cast<QWidget *>(watched)->window())) {
            held.push_back(m_lock.heldByUi());
            if (held.size() == 1)
                slowParts::run(120);
        }
        return false;
    }

private:
    const EngineLock &m_lock;
    std::vector<QEvent::Type> m_steps;
};

// The windows that held the engine under load open as window work: the menu entry builds and fills
// them with the lock let go, and what they read of the engine they take in short parts. (The Control
// Palette is built and loaded at start-up; its menu entry shows and places it, as the placement test
// above covers.) A building
// slowed by 120 ms costs the light no more than a frame.
class WindowFillRealClock : public LockRig
{
protected:
    template <class W, class... Steps> void opensAsWindowWork(QAction *entry, Steps... steps)
    {
        ASSERT_NE(entry, nullptr);
        SlowBuilding<W> slow(*console->engineLock(), steps...);
        qApp->installEventFilter(&slow);
        const long long givenUp =
            framesGivenUpAfter([&] { QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection); });
        qApp->removeEventFilter(&slow);
        W *window = main->findChild<W *>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        ASSERT_FALSE(slow.held.empty()) << "the window built its controls";
        EXPECT_EQ(std::count(slow.held.begin(), slow.held.end(), true), 0) << "of " << slow.held.size() << " controls";
        EXPECT_LE(givenUp, 1) << "frames given up while the window was built and filled";
        window->close();
    }
};

TEST_F(WindowFillRealClock, DmxRecordIsBuiltAsWindowWork)
{
    startCrossfading();
    QMenu *dmx = main->popupMenu(QStringLiteral("Dmx View"));
    ASSERT_NE(dmx, nullptr);
    opensAsWindowWork<Dmxrecord>(dmx->findChild<QAction *>(QStringLiteral("clkDmxRecord")));
}

// The Control Palette is built and loaded at start-up: its menu entry shows it (the window shown to
// its parent, its controls laid out and painted) as window work; only the show and activation
// handlers of its controls take the engine, each for itself.
TEST_F(WindowFillRealClock, TheControlPaletteIsShownAsWindowWork)
{
    startCrossfading();
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    palette->hide();
    QAction *entry = nullptr;
    for (QAction *action : main->menuNamed(QStringLiteral("View"))->actions())
        if (action->text() == QStringLiteral("Control Palette"))
            entry = action;
    opensAsWindowWork<frmPalettes>(entry, std::vector<QEvent::Type>{QEvent::ShowToParent, QEvent::LayoutRequest,
                                                                    QEvent::Move, QEvent::Resize});
}

// The patch list fills its table (a row per fixture) as window work.
TEST_F(WindowFillRealClock, ThePatchListFillsItsTableAsWindowWork)
{
    startCrossfading();
    auto *list = main->findChild<frmPatchDetails *>();
    ASSERT_NE(list, nullptr);
    auto *grid = list->findChild<QTableWidget *>();
    ASSERT_NE(grid, nullptr);
    EngineLock &lock = *console->engineLock();
    std::vector<bool> held;
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, grid, [&] {
        held.push_back(lock.heldByUi());
        if (held.size() == 1)
            slowParts::run(120);
    });
    QMenu *dmx = main->popupMenu(QStringLiteral("Dmx View"));
    ASSERT_NE(dmx, nullptr);
    QAction *entry = dmx->findChild<QAction *>(QStringLiteral("clkPatchList"));
    ASSERT_NE(entry, nullptr);
    const long long givenUp =
        framesGivenUpAfter([&] { QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection); });
    EXPECT_TRUE(list->isVisible());
    ASSERT_FALSE(held.empty()) << "the table was filled";
    EXPECT_EQ(std::count(held.begin(), held.end(), true), 0);
    EXPECT_LE(givenUp, 1) << "frames given up while the table was filled";
    list->close();
}

// A sub-menu opened from the keyboard (Right on View's "Fixture Layout Window", as an operator walks the
// menus by their arrows): the popup is sized, built and shown as window work, as a press on the bar
// opens one. Its opening made slow by 120 ms costs the light no more than a frame.
TEST_F(MenuOpeningRealClock, ASubMenuOpenedByTheKeyboardLetsTheClockRun)
{
    startCrossfading();
    QMenu *view = main->menuNamed(QStringLiteral("View"));
    QAction *entry = nullptr;
    for (QAction *action : view->actions())
        if (action->menu() && action->text() == QStringLiteral("Fixture Layout Window"))
            entry = action;
    ASSERT_NE(entry, nullptr);
    main->show();
    view->popup(main->mapToGlobal(QPoint(10, 10)));
    // The entry made current (which opens its sub-menu at once, as a hover would), the sub-menu closed
    // again: the key opens it.
    view->setActiveAction(entry);
    entry->menu()->hide();
    ASSERT_EQ(view->activeAction(), entry);
    ASSERT_NE(view->windowHandle(), nullptr);
    bool opened = false;
    QObject::connect(entry->menu(), &QMenu::aboutToShow, entry->menu(), [&] {
        slowParts::run(120);
        opened = true;
    });
    const long long givenUp = framesGivenUpAfter(
        [&] {
            // Posted to the popup's window, as the window system's key reaches the loop.
            QCoreApplication::postEvent(view->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        },
        [&] {
            entry->menu()->close();
            view->close();
        });
    ASSERT_TRUE(opened) << "Right opened the sub-menu";
    EXPECT_LE(givenUp, 1) << "frames given up while the sub-menu was made";
}

// A file dialog of the console (the layout's Background, through the on-screen prompter) lists its
// folder: what the file list's reading thread found comes back to the model and is sorted and laid
// out as window work. That answer made slow by 120 ms costs the light no more than a frame.
class SlowListing : public QObject
{
public:
    int slept = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (slept < 2 && event->type() == QEvent::MetaCall && qobject_cast<QFileSystemModel *>(watched)) {
            ++slept;
            slowParts::run(120);
        }
        return false;
    }
};

TEST_F(CloseQuestionRealClock, AFileDialogListingItsFolderLetsTheClockRun)
{
    {
        const Prompter::QuietScope quiet(*qt);
        startCrossfading();
    }
    auto *layout = main->findChild<fixture *>();
    ASSERT_NE(layout, nullptr);
    QAction *background = layout->findChild<QAction *>(QStringLiteral("background"));
    ASSERT_NE(background, nullptr);
    const QString images = layout->layout().settings().imagesFolder();
    ASSERT_TRUE(QDir().mkpath(images));
    for (const char *name : {"stage.bmp", "plan.jpg", "truss.bmp"})
        writeAll(images + QLatin1Char('/') + QLatin1String(name), QByteArray("x"));
    SlowListing slow;
    qApp->installEventFilter(&slow);
    long long givenUp = -1;
    bool shown = false;
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        markSlowParts();
        QMetaObject::invokeMethod(background, &QAction::trigger, Qt::QueuedConnection);
    });
    // Cancelled once it listed the folder.
    std::function<void()> cancel = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || slow.slept < 1) {
            QTimer::singleShot(20, &loop, cancel);
            return;
        }
        shown = true;
        QTimer::singleShot(200, dialog, [&, dialog] {
            givenUp = givenUpOverSlowParts();
            dialog->reject();
            QTimer::singleShot(60, &loop, &QEventLoop::quit);
        });
    };
    QTimer::singleShot(120, &loop, cancel);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&slow);
    ASSERT_TRUE(shown) << "the dialog opened and listed its folder";
    EXPECT_LE(givenUp, 1) << "frames given up while the dialog listed the folder";
}
} // namespace
