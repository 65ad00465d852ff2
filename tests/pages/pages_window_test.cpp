/*
 * Drives the real page window with clicks and mouse moves and checks its layout, its settings and
 * what it passes on. A test puts sequence files and ini values in the rig's folder, calls make and
 * then Form_Load, and shows the window where visibility or mouse input matters. SequencePages
 * keeps places in twips while the widgets use pixels, so many expected values are one converted to
 * the other at 15 twips a pixel. The last test needs no window: it checks the height calculation
 * by itself.
 */
#include "PagesRig.h"
#include "pages/PageFrameSettings.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The window on a 1600 × 1200-pixel screen (15 twips a pixel).
struct WindowRig : PagesRig {
    // Declared in the derived rig, so it is destroyed before the pages, state and prompter of
    // PagesRig, which it is built on.
    std::unique_ptr<frmSequenceShortcuts> window;
    void make()
    {
        // A second call replaces the window but keeps the pages and the folder with its ini files,
        // which is how a test plays a restart. The new window is built before the old one is
        // destroyed.
        window = std::make_unique<frmSequenceShortcuts>(*pages, state, prompter, dir.path());
        struct FixedPlace : PagesWindowPlace {
            std::optional<QSizeF> screenTwips() const override { return QSizeF(1600 * 15.0, 1200 * 15.0); }
            std::optional<double> topBarBottom() const override { return 1500.0; }
        };
        // A fixed place makes the expected sizes independent of the screen the tests run on. It
        // must be set before Form_Load, which lays the window out.
        window->setPlace(std::make_unique<FixedPlace>());
    }
    // Gives an empty string when the section was never written, which the locked mode test relies
    // on.
    QString ruz(const QString &section) const
    {
        return IniFile::read(dir.filePath(QStringLiteral("ruz.ini")), section, QStringLiteral("value"));
    }
};
} // namespace

TEST(PagesWindow, LoadShowsPage1BelowTheTopBarWithItsButtons)
{
    WindowRig rig;
    rig.touch(QStringLiteral("Page 1"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("Page 1"), QStringLiteral("b.ASQ"));
    rig.make();
    rig.window->Form_Load();
    rig.window->show();
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("Sequence Shortcuts"));
    // The top bar ends at 1500 twips, and 1500 / 15 = 100 pixels.
    EXPECT_EQ(rig.window->y(), 100);
    // 99.5 % of 1600 is 1592 whole pixels, or 23880 twips; rounding is done in pixels before going
    // back to twips.
    EXPECT_DOUBLE_EQ(rig.window->outerWidthTwips(), std::lround(0.995 * 1600) * 15.0);
    // Index 0 is the button that adds a page, so one page gives a count of two and the pages start
    // at index 1.
    ASSERT_EQ(rig.window->cmdPagesCount(), 2);
    EXPECT_EQ(rig.window->cmdPages(1)->text(), QStringLiteral("Page 1()"));
    EXPECT_EQ(rig.window->cmdPages(1)->themeColour(), SequencePages::CurrentPageColour);
    SequenceButtonFace *first = rig.window->cmdSequence(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Pixels: the default first place is 30 twips from the left and 585 from the top, and a face
    // is 1125 twips square.
    EXPECT_EQ(first->geometry(), QRect(2, 39, 75, 75));
    EXPECT_EQ(first->toolTip(), QStringLiteral("a"));
    // The page has two buttons, yet a third face exists; faces without a button are hidden, not
    // absent.
    EXPECT_FALSE(rig.window->cmdSequence(3)->isVisible());
    EXPECT_TRUE(rig.pages->windowVisible);
}

TEST(PagesWindow, HeightSwitchesBetweenNormalAndExpandedAndIsKept)
{
    WindowRig rig;
    rig.make();
    rig.window->Form_Load();
    // 62.5 % of the 18000 twip screen height is 11250, and the expanded 84 % is 15120.
    EXPECT_DOUBLE_EQ(rig.window->outerHeightTwips(), 11250);
    rig.window->cmdSizeUpDown->click();
    EXPECT_DOUBLE_EQ(rig.window->outerHeightTwips(), 15120);
    EXPECT_EQ(rig.ruz(QStringLiteral("expandShortcutWindow")), QStringLiteral("True"));

    rig.make(); // the next start
    rig.window->Form_Load();
    EXPECT_DOUBLE_EQ(rig.window->outerHeightTwips(), 15120);
    rig.window->cmdSizeUpDown->click();
    EXPECT_DOUBLE_EQ(rig.window->outerHeightTwips(), 11250);
    EXPECT_EQ(rig.ruz(QStringLiteral("expandShortcutWindow")), QStringLiteral("False"));
}

TEST(PagesWindow, HiddenBottomToolsStayHiddenUntilTheIconIsClicked)
{
    WindowRig rig;
    // Written before Form_Load, which reads the setting.
    IniFile::write(rig.dir.filePath(QStringLiteral("ruz.ini")), QStringLiteral("HideBottomTools"), QStringLiteral("value"),
                   QStringLiteral("True"));
    rig.make();
    rig.window->Form_Load();
    rig.window->show();
    // The size change makes the window lay itself out again; that must not bring the hidden tools
    // back.
    rig.window->resize(rig.window->width() + 10, rig.window->height());
    EXPECT_FALSE(rig.window->frmTapSync->isVisible());
    EXPECT_FALSE(rig.window->frmDmxPilot->isVisible());
    // With the tools hidden the icon sits at the left edge.
    EXPECT_EQ(rig.window->cmdShowHideBottom->x(), 0);
    rig.window->cmdShowHideBottom->click();
    EXPECT_TRUE(rig.window->frmTapSync->isVisible());
    EXPECT_TRUE(rig.window->frmDmxPilot->isVisible());
    EXPECT_EQ(rig.ruz(QStringLiteral("HideBottomTools")), QStringLiteral("False"));
}

TEST(PagesWindow, LockedUserModesLeaveTheIconsAlone)
{
    WindowRig rig;
    // The mode is set before the window is made, so it holds from loading onwards.
    rig.state.userMode = MainState::ModePlaybackOnly;
    rig.make();
    rig.window->Form_Load();
    rig.window->cmdSizeUpDown->click();
    rig.window->cmdShowHideBottom->click();
    EXPECT_DOUBLE_EQ(rig.window->outerHeightTwips(), 11250);
    // Empty, and not "False": the ignored click must not write the setting at all.
    EXPECT_TRUE(rig.ruz(QStringLiteral("HideBottomTools")).isEmpty());
}

TEST(PagesWindow, TapPanelSetsTheTempoScopeAndTogglesTheTriggerWindow)
{
    WindowRig rig;
    rig.make();
    rig.window->Form_Load();
    EXPECT_EQ(rig.pages->tempoScope(), QStringLiteral("Audio Only"));
    rig.window->optAll[0]->click();
    EXPECT_EQ(rig.pages->tempoScope(), QStringLiteral("Global"));
    rig.window->cmdSettings->click();
    // The trigger window is reached through the pages' ports, and the button's text and colour
    // have to follow whether it is shown.
    EXPECT_TRUE(rig.pages->ports().soundTrigger().isVisible());
    EXPECT_EQ(rig.window->cmdSettings->text(), QStringLiteral("Press to Hide"));
    EXPECT_EQ(rig.window->cmdSettings->themeColour(), 255);
    rig.window->cmdSettings->click();
    EXPECT_EQ(rig.window->cmdSettings->text(), QStringLiteral("Trigger Settings"));
    EXPECT_EQ(rig.window->cmdSettings->themeColour(), 16512);
}

TEST(PagesWindow, AClickOnAPageButtonShowsThatPageAndOnAButtonGoesToThePressDispatch)
{
    // Stands in for the press dispatch and keeps the button index and the y position it is given.
    struct Presses : ButtonTriggerPort {
        std::vector<std::pair<int, double>> downs;
        void cmdSequence_MouseDown(int index, int, int, double, double y) override { downs.emplace_back(index, y); }
    } presses;
    WindowRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("B"), QStringLiteral("b.ASQ"));
    // Declared after both presses and rig, so the registration ends while the port and the hooks
    // still exist.
    HookRegistration registration = rig.hooks.install<ButtonTriggerPort>(presses);
    rig.make();
    rig.window->Form_Load();
    rig.window->show();
    QTest::mouseClick(rig.window->cmdPages(2), Qt::LeftButton);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("B"));
    // The same face now serves page B: faces belong to positions, and changing page gives them
    // other buttons.
    EXPECT_EQ(rig.window->cmdSequence(1)->toolTip(), QStringLiteral("b"));
    QTest::mouseClick(rig.window->cmdSequence(1), Qt::LeftButton, {}, QPoint(10, 40));
    ASSERT_EQ(presses.downs.size(), 1u);
    EXPECT_EQ(presses.downs[0].first, 1);
    // The click was 40 pixels down the face, and the dispatch gets twips: 40 * 15 = 600.
    EXPECT_DOUBLE_EQ(presses.downs[0].second, 600);
}

TEST(PagesWindow, TheBackgroundJpegComesBeforeTheBitmap)
{
    WindowRig rig;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(rig.dir.filePath(QStringLiteral("background.bmp"))));
    // With the bitmap alone in the folder it is the one chosen; once the JPEG is there too, the
    // answer changes although the bitmap remains.
    EXPECT_EQ(PageFrameSettings::backgroundFile(rig.dir.path()), rig.dir.filePath(QStringLiteral("background.bmp")));
    ASSERT_TRUE(picture.save(rig.dir.filePath(QStringLiteral("background.jpg"))));
    EXPECT_EQ(PageFrameSettings::backgroundFile(rig.dir.path()), rig.dir.filePath(QStringLiteral("background.jpg")));
    rig.make();
    // Making the window does not load the picture; Form_Load does, and sets this flag.
    EXPECT_FALSE(rig.window->backgroundOverride);
    rig.window->Form_Load();
    EXPECT_TRUE(rig.window->backgroundOverride);
}

TEST(PagesWindow, AGroupDraggedByItsCornerWithTheMouseCarriesItsButton)
{
    WindowRig rig;
    rig.touch(QStringLiteral("Page 1"), QStringLiteral("a.ASQ"));
    const QString ini = rig.pageFolder(QStringLiteral("Page 1")) + QStringLiteral("/pageSetting.ini");
    // Section "1" holds the group with that number, in twips. It spans 986 to 3386 across and 522
    // to 3522 down.
    for (auto [key, value] : {std::pair{"left", "986"}, {"top", "522"}, {"width", "2400"}, {"height", "3000"}})
        IniFile::write(ini, QStringLiteral("1"), QString::fromLatin1(key), QString::fromLatin1(value));
    // Section "a" is the button, with "x" as its top and "y" as its left. At 1125 twips square it
    // lies wholly inside the group, so the group should carry it.
    IniFile::write(ini, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("585"));
    IniFile::write(ini, QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("1185"));
    rig.make();
    rig.window->Form_Load();
    rig.window->show();
    ASSERT_TRUE(rig.window->shpGroup[1]->isVisible());
    // Pixel (70, 37) is (1050, 555) in twips, just inside the group's top left corner at (986,
    // 522).
    QTest::mousePress(rig.window.get(), Qt::LeftButton, {}, QPoint(70, 37));
    // The grab needs a move inside the corner zone with the button held; then the group follows.
    QTest::mouseMove(rig.window.get(), QPoint(71, 38));
    QTest::mouseMove(rig.window.get(), QPoint(200, 150));
    QTest::mouseRelease(rig.window.get(), Qt::LeftButton, {}, QPoint(200, 150));
    // The last move is 129 pixels, or 1935 twips, to the right, enough to take the group from 986
    // and the button from 1185 well past 2000. The loose limit leaves the exact resting place
    // open.
    EXPECT_GT(rig.pages->groups().rects[1].left, 2000);
    EXPECT_GT(rig.pages->button(1).left, 2000);
    // The face must have followed the stored place, not just the number in the pages.
    EXPECT_EQ(rig.window->cmdSequence(1)->x(), int(std::lround(rig.pages->button(1).left / 15)));
}

// A page stored on a larger screen: its buttons keep their stored places and the page scrolls to
// them, so that each can be seen whole and pressed; a page that fits shows no scroll bars.
TEST(PagesWindow, ButtonsBeyondTheWindowAreReachedByScrollingThePage)
{
    struct Presses : ButtonTriggerPort {
        std::vector<int> downs;
        void cmdSequence_MouseDown(int index, int, int, double, double) override { downs.push_back(index); }
    } presses;
    WindowRig rig;
    rig.touch(QStringLiteral("Page 1"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("Page 1"), QStringLiteral("far.ASQ"));
    rig.touch(QStringLiteral("Page 2"), QStringLiteral("b.ASQ"));
    const QString ini = rig.pageFolder(QStringLiteral("Page 1")) + QStringLiteral("/pageSetting.ini");
    // "x" holds the top, "y" the left: 2000 and 2400 pixels, beyond a 1600 x 1200 screen.
    IniFile::write(ini, QStringLiteral("far"), QStringLiteral("x"), QStringLiteral("30000"));
    IniFile::write(ini, QStringLiteral("far"), QStringLiteral("y"), QStringLiteral("36000"));
    HookRegistration registration = rig.hooks.install<ButtonTriggerPort>(presses);
    rig.make();
    rig.window->Form_Load();
    rig.window->show();
    frmSequenceShortcuts &w = *rig.window;
    // Looked up by name so that the test does not depend on the order of the buttons. Indexes
    // start at 1, so the check below stops the test if the name was not found.
    const int far = rig.pages->returnButtonIndexByName(QStringLiteral("far"));
    ASSERT_GE(far, 1);
    ASSERT_TRUE(w.VScroll1->isVisible());
    ASSERT_TRUE(w.HScroll1->isVisible());

    // Taken before scrolling, to compare with the place afterwards.
    const QRect grandMaster = w.sldrGrandMaster->geometry();
    // Both bars go to their ends, since "far" is the button furthest down and to the right.
    w.VScroll1->setValue(w.VScroll1->maximum());
    w.HScroll1->setValue(w.HScroll1->maximum());
    EXPECT_EQ(w.sldrGrandMaster->geometry(), grandMaster) << "the bottom tools stay where they are";
    const QRect face = w.cmdSequence(far)->geometry();
    // The four limits together say the face is clear of the page buttons above and of both scroll
    // bars, and that the vertical bar ends before the bottom tools.
    EXPECT_GE(face.top(), w.frmPages->geometry().bottom());
    EXPECT_LE(face.bottom(), w.HScroll1->y());
    EXPECT_LE(face.right(), w.VScroll1->x());
    EXPECT_LE(w.VScroll1->geometry().bottom(), w.frmTapSync->y()) << "over the bottom tools";
    // Scrolling moves the faces alone. If it changed the stored places, a later save could write
    // the scrolled position as the button's own.
    EXPECT_DOUBLE_EQ(rig.pages->button(far).top, 30000) << "the stored place is kept";
    EXPECT_DOUBLE_EQ(rig.pages->button(far).left, 36000);
    // The face must take the press where it now appears and still report its own index.
    QTest::mouseClick(w.cmdSequence(far), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(presses.downs, std::vector<int>{far});
    // The page mouse and the New Button Area count in the page's places, not the window's.
    EXPECT_DOUBLE_EQ(rig.pages->newButtonArea.left(), (w.lblNewButton->x() + w.pageScroll().x()) * 15.0);

    // A page whose buttons fit: no bars, nothing scrolled.
    QTest::mouseClick(w.cmdPages(2), Qt::LeftButton);
    EXPECT_FALSE(w.VScroll1->isVisible());
    EXPECT_FALSE(w.HScroll1->isVisible());
    EXPECT_EQ(w.pageScroll(), QPoint());
    EXPECT_EQ(w.cmdSequence(1)->geometry(), QRect(2, 39, 75, 75));
}

// The two heights on screens whose room below the main window cannot hold the expanded one: the
// expanded window fills the room; the normal one is 62.5 % of the screen where the room holds more,
// else it keeps its share of the room.
TEST(PageFrameHeights, TheTwoHeightsStayApartInASmallRoom)
{
    // Unlimited, this screen gives 0.625 * 11520 = 7200 and 0.84 * 11520 = 9676.8.
    const double screen = 11520; // 768 pixels
    // Room 0 sets no limit, and 11000 is more than both heights need. At 9000 just the expanded
    // height is cut. At 3375 both shrink, the normal one to about 2511. At 7200 the room equals
    // the normal height without exceeding it, so the normal one drops to about 5357; left at 7200
    // it would match the expanded one and the size button would change nothing.
    const struct {
        double room, normal, expanded;
    } cases[] = {{0, 7200, 9676.8}, {11000, 7200, 9676.8}, {3375, 3375 * 0.625 / 0.84, 3375}, {9000, 7200, 9000},
                   {7200, 7200 * 0.625 / 0.84, 7200}};
    for (const auto &c : cases) {
        // Names the room in a failure message, since the cases share the same two checks.
        SCOPED_TRACE(c.room);
        EXPECT_NEAR(PageFrameSettings::fittedHeight(false, screen, c.room), c.normal, 0.01);
        EXPECT_NEAR(PageFrameSettings::fittedHeight(true, screen, c.room), c.expanded, 0.01);
    }
}
