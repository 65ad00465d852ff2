// Every window and dialog the menus open, on a real X server without a window manager, at a small
// and a large screen: each lies wholly on the screen, and its default button (else each of its buttons)
// can be clicked where it stands. Each screen size runs in a server of its own (a child of this test
// under xvfb-run).
#include "StartupRig.h"
#include "XvfbChild.h"
#include "common/CrossfadeShow.h"
#include "core/ShowHooks.h"
#include "core/ui/Main.h"
#include "live/ui/frmTop.h"
#include "platform/EngineLock.h"
#include "platform/ui/QtPrompter.h"
#include <QCursor>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace {

constexpr const char *ChildVariable = "CALVERO_MENU_WINDOWS_CHILD";

// Commands that end the program, wipe the show or reach beyond this machine: not opened here.
bool leftAlone(const QString &path)
{
    if (path.endsWith(QStringLiteral(" › New")) || path.contains(QStringLiteral("New Show")))
        return true;
    for (const char *word : {"Exit", "Quit", "Shut", "Power", "Restart", "Update", "Web Site", "Feedback",
                             "Register", "Internet", "Email", "Delete", "Remove", "Clear", "Reset", "Release All",
                             "Black"})
        if (path.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

struct Command {
    QString path;
    QPointer<QAction> action;
};

void collect(QMenu *menu, const QString &path, std::vector<Command> &out)
{
    emit menu->aboutToShow(); // menus that fill themselves as they open
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString here = path + QStringLiteral(" › ") + a->text().remove(QLatin1Char('&'));
        if (a->menu())
            collect(a->menu(), here, out);
        else
            out.push_back({here, a});
    }
}

bool isWindowKind(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QPushButton *defaultButton(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisible())
            return b;
    return nullptr;
}

// True when a click at the button's middle lands on the button: on the screen, inside its window and
// not under another control.
bool clickable(QAbstractButton *button, const QRect &screen)
{
    for (QWidget *p = button->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(button);
            break;
        }
    QCoreApplication::processEvents();
    const QPoint middle = button->mapToGlobal(button->rect().center());
    if (!screen.contains(middle))
        return false;
    QWidget *hit = QApplication::widgetAt(middle);
    return hit == button || (hit && button->isAncestorOf(hit));
}

class MenuWindowsChild : public StartupRig
{
protected:
    std::set<const QWidget *> checked;

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
        startWithShippedData();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // Every question is turned down and every name box cancelled: the walk changes nothing.
        prompter.defaultAnswer = Prompter::Answer::Cancel;
    }

    void check(QWidget *w, const QString &path)
    {
        if (!checked.insert(w).second)
            return;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = w->frameGeometry();
        std::printf("%s: %s %d,%d %dx%d\n", qPrintable(path), qPrintable(w->objectName()), frame.x(), frame.y(),
                    frame.width(), frame.height());
        EXPECT_TRUE(screen.contains(frame)) << qPrintable(path) << ": " << qPrintable(w->objectName())
                                            << " reaches off the screen";
        if (QPushButton *b = defaultButton(w)) {
            EXPECT_TRUE(clickable(b, screen)) << qPrintable(path) << ": default button " << qPrintable(b->text())
                                              << " cannot be clicked";
            return;
        }
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (b->isVisibleTo(w) && !b->text().isEmpty()) {
                EXPECT_TRUE(clickable(b, screen))
                    << qPrintable(path) << ": " << qPrintable(w->objectName()) << " button " << qPrintable(b->text())
                    << " cannot be clicked";
            }
        }
    }

    void closeNewWindows(const std::set<QWidget *> &before, const QString &path)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (before.count(w) || !w->isVisible() || !isWindowKind(w))
                continue;
            check(w, path);
            w->close();
        }
    }
};

TEST_F(MenuWindowsChild, EveryMenuWindowLiesOnTheScreenWithItsButtonsReachable)
{
    std::vector<Command> commands;
    for (QAction *top : main->menuBar()->actions())
        if (top->menu())
            collect(top->menu(), top->text().remove(QLatin1Char('&')), commands);
    ASSERT_GT(commands.size(), 20u);
    // The windows of the start-up are checked once too: in playback mode, where it ends, the main
    // window and the fixture list lie under the button pages by design, so the main window is
    // checked in programming mode (which hides the list).
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && isWindowKind(w) && w != main.get() && w->objectName() != QLatin1String("FixtureList"))
            check(w, QStringLiteral("start-up"));
    auto &modes = console->hooks().get<ShowTopBarHooks>();
    modes.cmdProgramingMode_Click();
    QTest::qWait(250);
    check(main.get(), QStringLiteral("programming mode"));
    modes.cmdPlaybackMode_Click();
    QTest::qWait(250);

    QString current;
    // A modal window blocks the command that opened it: it is looked at and closed from its own loop.
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        check(modal, current);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    modalWatch.start(150);
    for (const Command &c : commands) {
        if (!c.action || !c.action->isEnabled() || leftAlone(c.path))
            continue;
        current = c.path;
        std::set<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        c.action->trigger();
        QTest::qWait(250);
        closeNewWindows(before, c.path);
    }
}

// A question opens over the window that asked, inside the screen, clear of the main window's menu
// bar; raised by a click it opens at the pointer.
TEST_F(MenuWindowsChild, PromptsOpenOverTheWindowThatAsked)
{
    QtPrompter qt(main.get());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect menuBar(main->menuBar()->mapToGlobal(QPoint(0, 0)), main->menuBar()->size());
    for (const char *name : {"frmSequenceShortcuts", "frmPalettes", "frmPlayBackManager"}) {
        for (const bool pointerOn : {false, true}) {
            SCOPED_TRACE(std::string(name) + (pointerOn ? " pointer on it" : " pointer away"));
            // The palette shows in programming mode (start-up plays).
            if (std::string_view(name) == "frmPalettes" && !pointerOn) {
                console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
                QTest::qWait(200);
            }
            auto *asking = main->findChild<QWidget *>(QLatin1String(name));
            ASSERT_TRUE(asking && asking->isVisible());
            asking->activateWindow();
            QTest::qWait(100);
            const QRect frame = asking->frameGeometry();
            const QPoint pointer = frame.center() + QPoint(frame.width() / 5, 0);
            QCursor::setPos(pointerOn ? pointer : QPoint(screen.right(), screen.bottom()));
            QTest::qWait(50);
            QRect box;
            QTimer::singleShot(300, [&] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    box = modal->frameGeometry();
                    modal->close();
                }
            });
            qt.message(QStringLiteral("Auto Create Fixture Groups?"), Prompter::Buttons::YesNo, Prompter::Icon::Question, {});
            std::printf("%s: box %d,%d %dx%d over %d,%d %dx%d\n", name, box.x(), box.y(), box.width(), box.height(),
                        frame.x(), frame.y(), frame.width(), frame.height());
            ASSERT_FALSE(box.isEmpty());
            EXPECT_TRUE(screen.contains(box));
            EXPECT_FALSE(box.intersects(menuBar));
            if (pointerOn)
                EXPECT_LT((box.center() - pointer).manhattanLength(), box.width() + box.height());
            else
                EXPECT_TRUE(box.intersects(frame));
        }
    }
}

// Without a window manager a click does not make the clicked window the active one: a question
// raised by a click on the control palette (deleting a group on its Groups tab) opens over the
// palette, not over the main window that is still the active one.
TEST_F(MenuWindowsChild, APromptRaisedByAClickOpensOverTheClickedWindow)
{
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    QTest::qWait(200);
    QtPrompter qt(main.get());
    auto *palette = main->findChild<QWidget *>(QStringLiteral("frmPalettes"));
    ASSERT_TRUE(palette && palette->isVisible());
    main->activateWindow();
    QTest::qWait(100);
    const QRect frame = palette->frameGeometry();
    QCursor::setPos(frame.center());
    QTest::qWait(50);
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->rect().center());
    QRect box;
    QTimer::singleShot(300, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            box = modal->frameGeometry();
            modal->close();
        }
    });
    qt.message(QStringLiteral("Delete Group?"), Prompter::Buttons::YesNo, Prompter::Icon::Question, {});
    std::printf("box %d,%d %dx%d over palette %d,%d %dx%d\n", box.x(), box.y(), box.width(), box.height(), frame.x(),
                frame.y(), frame.width(), frame.height());
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(box.intersects(frame));
}

// A prompt is never under a window kept on top: the colour prompt of a new group, raised by a click
// at the button pages' right edge beside the fixture list, is kept on top itself or clear of them.
TEST_F(MenuWindowsChild, PromptsStandOverTheWindowsKeptOnTop)
{
    QtPrompter qt(main.get());
    auto *pages = main->findChild<QWidget *>(QStringLiteral("frmSequenceShortcuts"));
    auto *list = main->findChild<QWidget *>(QStringLiteral("FixtureList"));
    ASSERT_TRUE(pages && pages->isVisible() && list && list->isVisible());
    pages->activateWindow();
    QTest::qWait(100);
    const QRect frame = pages->frameGeometry();
    QCursor::setPos(QPoint(frame.right() - 10, list->frameGeometry().center().y()));
    QTest::qWait(50);
    QRect box;
    bool onTop = false;
    QTimer::singleShot(300, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            box = modal->frameGeometry();
            onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            modal->close();
        }
    });
    qt.chooseColour(QStringLiteral("Please Select Color For Group"), Qt::red);
    std::printf("colour prompt %d,%d %dx%d, fixture list %d,%d %dx%d\n", box.x(), box.y(), box.width(), box.height(),
                list->frameGeometry().x(), list->frameGeometry().y(), list->frameGeometry().width(),
                list->frameGeometry().height());
    ASSERT_FALSE(box.isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w->frameGeometry().intersects(box)) {
            EXPECT_TRUE(onTop) << w->objectName().toStdString() << " lies over the prompt";
        }
    }
}

// The open and save dialogs asked for by a window kept on top (here the fixture list, as from the
// effect tools or the matrix editor) belong to it and stand over it, inside the screen, at the size
// they gave themselves: never hidden behind the window that asked, nor cut down at 1366 x 768 to a
// strip below the title bars of the windows under them (the playback manager's, below the list). Asked for by an ordinary window (the main window's Save while a
// tool is kept on top) they belong to no window, which a window manager would stack with that
// window's family under the tool, and are kept on top themselves.
TEST_F(MenuWindowsChild, FileDialogsStandOverTheWindowKeptOnTopThatAsked)
{
    QtPrompter qt(main.get());
    auto *list = main->findChild<QWidget *>(QStringLiteral("FixtureList"));
    ASSERT_TRUE(list && list->isVisible() && list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const std::vector<std::pair<const char *, std::function<void()>>> dialogs{
        {"open", [&] { qt.openFileName(QStringLiteral("Load Shape"), QDir::tempPath(), QStringLiteral("*.shp")); }},
        {"save", [&] { qt.saveFileName(QStringLiteral("Save Shape"), QDir::tempPath(), QStringLiteral("*.shp"),
                                       QStringLiteral("Circle.shp")); }},
    };
    for (QWidget *asking : {list, static_cast<QWidget *>(main.get())}) {
        for (const auto &[kind, ask] : dialogs) {
            SCOPED_TRACE(std::string(kind) + " from " + asking->objectName().toStdString());
            asking->activateWindow();
            QTest::qWait(100);
            QRect box;
            QWidget *owner = nullptr;
            bool onTop = false;
            QSize ownSize;
            QTimer::singleShot(300, [&] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    box = modal->frameGeometry();
                    ownSize = modal->sizeHint().boundedTo(screen.size());
                    owner = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
                    onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    modal->close();
                }
            });
            ask();
            std::printf("%s dialog %d,%d %dx%d, its own %dx%d\n", kind, box.x(), box.y(), box.width(), box.height(),
                        ownSize.width(), ownSize.height());
            ASSERT_FALSE(box.isEmpty());
            // Its size hint can grow past the size it opened at once the file list has loaded (652
            // against 412 here): the dialog opens about 412 high, and the cut-down one was 250-270.
            EXPECT_GE(box.height(), std::min(ownSize.height(), 400)) << "cut down";
            EXPECT_EQ(owner, asking == list ? list : nullptr);
            EXPECT_TRUE(onTop);
            EXPECT_TRUE(screen.contains(box));
        }
    }
}

// The question before a new show, asked from the main window's File menu or the top bar's New, opens
// where it was asked: not below the main window and the button pages at the foot of the screen.
TEST_F(MenuWindowsChild, TheNewShowQuestionOpensWhereItWasAsked)
{
    auto *bar = main->findChild<frmTop *>();
    ASSERT_TRUE(bar && bar->isVisible());
    auto *topNew = bar->findChild<QWidget *>(QStringLiteral("cmdTop(2)"));
    QAction *menuNew = nullptr;
    for (QAction *a : main->menuNamed(QStringLiteral("File"))->actions())
        if (a->text() == QStringLiteral("New"))
            menuNew = a;
    ASSERT_TRUE(topNew && menuNew);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect menuBar(main->menuBar()->mapToGlobal(QPoint(0, 0)), main->menuBar()->size());
    struct Way {
        const char *name;
        QWidget *asking;
        QPoint pointer;
        std::function<void()> ask;
    };
    const std::vector<Way> ways{
        {"File menu", main.get(), menuBar.topLeft() + QPoint(20, menuBar.height() / 2), [&] { menuNew->trigger(); }},
        {"top bar", bar, topNew->mapToGlobal(topNew->rect().center()),
         [&] { QTest::mouseClick(topNew, Qt::LeftButton, {}, topNew->rect().center()); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        way.asking->activateWindow();
        QTest::qWait(100);
        QCursor::setPos(way.pointer);
        QTest::qWait(50);
        way.ask();
        QTest::qWait(300);
        auto *question = main->findChild<QWidget *>(QStringLiteral("DialogConfirm"));
        ASSERT_TRUE(question && question->isVisible());
        const QRect box = question->frameGeometry();
        std::printf("%s: question %d,%d %dx%d, asked at %d,%d\n", way.name, box.x(), box.y(), box.width(),
                    box.height(), way.pointer.x(), way.pointer.y());
        EXPECT_TRUE(screen.contains(box));
        EXPECT_FALSE(box.intersects(menuBar));
        EXPECT_LT((box.center() - way.pointer).manhattanLength(), box.width() + box.height());
        auto *cancel = question->findChild<QPushButton *>(QStringLiteral("CancelButton"));
        ASSERT_TRUE(cancel);
        cancel->click();
        QTest::qWait(100);
        EXPECT_FALSE(question->isVisible());
    }
}

// The pages window's height icon switches between its two heights, each on the screen, and the
// stored choice follows every click.
TEST_F(MenuWindowsChild, ThePagesHeightIconTogglesAndIsKept)
{
    auto *pages = main->findChild<QWidget *>(QStringLiteral("frmSequenceShortcuts"));
    ASSERT_TRUE(pages && pages->isVisible());
    auto *icon = pages->findChild<QAbstractButton *>(QStringLiteral("cmdSizeUpDown"));
    ASSERT_TRUE(icon);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto stored = [this] {
        return IniFile::read(ruzIni(), QStringLiteral("expandShortcutWindow"), QStringLiteral("value"));
    };
    const int normal = pages->frameGeometry().height();
    icon->click();
    QTest::qWait(300);
    const int expanded = pages->frameGeometry().height();
    EXPECT_EQ(stored(), QStringLiteral("True"));
    EXPECT_GT(expanded, normal);
    EXPECT_TRUE(screen.contains(pages->frameGeometry()));
    icon->click();
    QTest::qWait(300);
    EXPECT_EQ(stored(), QStringLiteral("False"));
    EXPECT_EQ(pages->frameGeometry().height(), normal);
    EXPECT_TRUE(screen.contains(pages->frameGeometry()));
}

// The top bar's Group Buttons with the colour and the name cancelled: the pages window paints while the prompts
// are up, the new group's fader and name stand wholly in sight above the window's bottom tools, and
// the fader and the grand master take clicks afterwards.
TEST_F(MenuWindowsChild, ANewGroupsFaderStandsInSightAndTakesClicks)
{
    auto *pages = main->findChild<QWidget *>(QStringLiteral("frmSequenceShortcuts"));
    auto *bar = main->findChild<frmTop *>();
    ASSERT_TRUE(pages && pages->isVisible() && bar);
    struct Painting : ScriptedPrompter::Watcher {
        QWidget *pages;
        std::vector<bool> seen;
        explicit Painting(QWidget *w) : pages(w) {}
        void whileShown(const ScriptedPrompter::Shown &) override { seen.push_back(pages->updatesEnabled()); }
    } painting(pages);
    const std::vector<bool> &paintingWhileAsked = painting.seen;
    prompter.watch(&painting);
    prompter.colours.push_back(std::nullopt);
    prompter.inputs.push_back(std::nullopt);
    bar->cmdCreateButtonGroup_Click();
    prompter.watch(nullptr);
    QTest::qWait(200);
    EXPECT_EQ(paintingWhileAsked, (std::vector<bool>{true, true}));
    EXPECT_TRUE(pages->updatesEnabled());

    auto *fader = pages->findChild<QSlider *>(QStringLiteral("sldrDimmer_1"));
    auto *name = pages->findChild<QWidget *>(QStringLiteral("lblMaster_1"));
    auto *tools = pages->findChild<QWidget *>(QStringLiteral("frmTapSync"));
    ASSERT_TRUE(fader && name && tools);
    ASSERT_TRUE(fader->isVisible());
    std::printf("pages %d,%d %dx%d fader %d,%d %dx%d name %d,%d %dx%d tools top %d\n", pages->x(), pages->y(),
                pages->width(), pages->height(), fader->x(), fader->y(), fader->width(), fader->height(), name->x(),
                name->y(), name->width(), name->height(), tools->y());
    EXPECT_TRUE(pages->rect().contains(fader->geometry()));
    EXPECT_TRUE(pages->rect().contains(name->geometry()));
    EXPECT_LE(name->geometry().bottom(), tools->y());
    // On the screen and under no other window (the main window and the maximised playback manager
    // lie under the pages in playback mode).
    const QRect onScreen(fader->mapToGlobal(QPoint(0, 0)), fader->size());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(onScreen));
    for (const QPoint &at : {onScreen.topLeft(), onScreen.topRight(), onScreen.bottomLeft(), onScreen.bottomRight(),
                             onScreen.center()}) {
        QWidget *hit = QApplication::widgetAt(at);
        EXPECT_TRUE(hit && hit->window() == pages)
            << (hit ? qPrintable(hit->window()->objectName()) : "nothing") << " covers the fader";
    }

    const int level = fader->value();
    QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(4, fader->height() / 2));
    EXPECT_LT(fader->value(), level);
    auto *grandMaster = pages->findChild<QSlider *>(QStringLiteral("sldrGrandMaster"));
    ASSERT_TRUE(grandMaster);
    const int master = grandMaster->value();
    QTest::mouseClick(grandMaster, Qt::LeftButton, {}, QPoint(4, grandMaster->height() / 2));
    EXPECT_LT(grandMaster->value(), master);
}

// The light goes on while each window of the View and Advanced menus and the settings opens and closes,
// a crossfade running on the frame clock's own thread: every window is built, shown, restyled and
// closed with the engine lock let go, so the clock never waits long for it. (A debug build on a busy
// machine: the bound is generous; scripts/lock-probe measures the release console from outside.)
TEST_F(MenuWindowsChild, TheLightGoesOnWhileTheMenusWindowsOpenAndClose)
{
    EngineLock &lock = *console->engineLock();
    manager().HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    std::vector<Command> commands;
    for (QAction *top : main->menuBar()->actions()) {
        const QString title = top->text().remove(QLatin1Char('&'));
        if (top->menu() && (title == QStringLiteral("View") || title == QStringLiteral("Advanced")))
            collect(top->menu(), title, commands);
        if (top->menu() && title == QStringLiteral("File"))
            for (QAction *a : top->menu()->actions())
                if (a->text() == QStringLiteral("Settings "))
                    commands.push_back({QStringLiteral("File › Settings"), a});
    }
    ASSERT_GT(commands.size(), 15u);
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    modalWatch.start(400);
    constexpr int64_t BoundUs = 100'000;
    for (const Command &c : commands) {
        if (!c.action || !c.action->isEnabled() || leftAlone(c.path))
            continue;
        std::set<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        int64_t longestUs = -1;
        QEventLoop loop;
        // A frame first, so that the wait this test's own code made the clock wait is counted before.
        QTimer::singleShot(80, &loop, [&] {
            lock.clockWaits().clear();
            c.action->trigger();
        });
        QTimer::singleShot(700, &loop, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!before.count(w) && w->isVisible() && isWindowKind(w))
                    w->close();
        });
        QTimer::singleShot(1000, &loop, [&] {
            longestUs = lock.clockWaits().longestNs.load() / 1000;
            loop.quit();
        });
        loop.exec();
        std::printf("%s: the clock waited at most %lld us\n", qPrintable(c.path), static_cast<long long>(longestUs));
        EXPECT_LT(longestUs, BoundUs) << qPrintable(c.path);
    }
}

// The parent: one child server per screen size.
TEST(MenuWindows, OnTheScreenAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "MenuWindowsChild.*", 600000,
                          "[  PASSED  ] 9 tests");
}

} // namespace
