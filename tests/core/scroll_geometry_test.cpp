// Scrolling panes: measuring how far the controls reach, fitting the bars, moving the controls.
#include "core/ScrollGeometry.h"
#include "core/ui/FormControls.h"
#include "core/ui/clsScrolling.h"
#include "core/ui/hookModule.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ScrollGeometry;

// An edge past the maximum so far sets it to that edge plus 4000, and 25 comes off at the end.
// Bottoms 1000, 3000 and 4500 give 5000 at the first, which the others do not pass, so 4975; a
// bottom of 6000 does pass it and gives 9975. The order of the controls therefore matters: 4500
// first would end at 8475.
TEST(ScrollGeometry, MeasureAddsTheMarginOnlyWhenAMaximumIsRaised)
{
    struct Case {
        const char *name;
        // Each box is left, top, width, height and, where given, whether it is visible.
        std::vector<ControlBox> controls;
        int height;
        int width;
    };
    const std::vector<Case> cases = {
        {"only a horizontal bar", {{0, 5000, 3000, 500, true}}, 9475, 6975},
        {"nothing visible", {{0, 5000, 3000, 500, false}}, -25, -25},
        {"no controls", {}, -25, -25},
        {"bottoms 1000, 3000, 4500", {{0, 0, 100, 1000}, {0, 0, 100, 3000}, {0, 0, 100, 4500}}, 4975, 4075},
        {"a far control raises it again", {{0, 0, 100, 1000}, {0, 0, 100, 6000}}, 9975, 4075},
        {"an edge beyond 16 bits is passed over", {{0, 0, 100, 1000}, {0, 30000, 100, 1000}}, 4975, 4075},
    };
    for (const Case &c : cases) {
        const Extents e = measure(c.controls);
        EXPECT_EQ(e.contentHeight, c.height) << c.name;
        EXPECT_EQ(e.contentWidth, c.width) << c.name;
    }
}

TEST(ScrollGeometry, FitShowsAndSizesTheBars)
{
    FitInput in;
    in.outerWidth = in.clientWidth = 6000;
    in.outerHeight = in.clientHeight = 6000;
    in.vScrollWidth = 255;
    in.hScrollHeight = 255;
    in.extents = {9475, 6975};

    // Content of 9475 by 6975 in a window of 6000 leaves ranges as long as the overhang: 3475 down
    // and 975 across. The vertical bar's 255 comes off the horizontal bar's length (5745) but not
    // off its range.
    Fit f = fit(in);
    EXPECT_EQ(f.vScrollLeft, 5745);
    EXPECT_TRUE(f.vScrollVisible);
    ASSERT_TRUE(f.sized);
    EXPECT_TRUE(f.hScrollEnabled);
    EXPECT_EQ(f.hScrollWidth, 5745);
    ASSERT_TRUE(f.hRange);
    EXPECT_EQ(f.hRange->max, 975);
    EXPECT_EQ(f.hRange->smallChange, 150);
    EXPECT_EQ(f.hRange->largeChange, 5745);
    EXPECT_EQ(f.vScrollHeight, 6000 - 255 - 250);
    ASSERT_TRUE(f.vRange);
    EXPECT_EQ(f.vRange->max, 3475);

    // With the vertical bar disabled there is no range, and the 250 is added instead of taken off:
    // 5995 where it was 5495.
    in.vScrollEnabled = false;
    f = fit(in);
    EXPECT_EQ(f.vScrollHeight, 6000 - 255 + 250);
    EXPECT_FALSE(f.vRange);

    in.extents = {-25, -25};
    f = fit(in);
    EXPECT_FALSE(f.vScrollVisible);
    EXPECT_FALSE(f.hScrollEnabled);
    EXPECT_FALSE(f.hRange);

    in.clientHeight = 200; // no room for the horizontal bar: only the vertical bar is placed
    f = fit(in);
    EXPECT_FALSE(f.sized);
}

namespace {

// A palette-like window, 400 x 400 pixels (6000 twips at 15 per pixel), with its two bars.
struct ScrolledWindow {
    // Declared first because the widgets below take it as their parent; it also deletes them.
    QWidget window;
    QScrollBar *v = new QScrollBar(Qt::Vertical, &window);
    QScrollBar *h = new QScrollBar(Qt::Horizontal, &window);
    QLabel *label = new QLabel(QStringLiteral("moves"), &window);
    QLabel *fixed = new QLabel(QStringLiteral("stays"), &window);
    QPushButton *button = new QPushButton(QStringLiteral("never moves"), &window);
    QPushButton *shortcut = new QPushButton(QStringLiteral("shortcut"), &window);

    ScrolledWindow()
    {
        window.resize(400, 400);
        v->setGeometry(380, 0, 17, 340);
        h->setGeometry(0, 340, 380, 20); // bottom at 360 px = 5400 twips
        label->setGeometry(10, 10, 50, 20);
        fixed->setGeometry(10, 40, 50, 20);
        FormControls::setTag(fixed, QStringLiteral("nomove"));
        button->setGeometry(10, 70, 50, 20);
        shortcut->setGeometry(10, 100, 50, 20);
        FormControls::setTag(shortcut, QStringLiteral("Shortcut"));
    }
};

} // namespace

TEST(ClsScrolling, MeasuresTheWindowAndShowsTheVerticalBar)
{
    ScrolledWindow w;
    w.v->hide(); // the horizontal bar is the lowest visible control
    clsScrolling scroller;
    scroller.initializeMe(&w.window, w.v, w.h, false, 0);
    EXPECT_EQ(scroller.contentHeight(), 5400 + 4000 - 25);
    EXPECT_EQ(scroller.contentWidth(), 380 * 15 + 4000 - 25);
    scroller.formResize(&w.window, w.v, w.h);
    // The window is never shown, so isVisible() would be false whatever the scroller did;
    // isHidden() tells the bar's own state.
    EXPECT_FALSE(w.v->isHidden());
    EXPECT_EQ(w.v->maximum(), 9375 - 6000);
    EXPECT_EQ(w.v->height(), 363); // 6000 - 300 - 250 = 5450 twips
}

TEST(ClsScrolling, ScrollingMovesOnlyTheMovableKindsAndComesBack)
{
    ScrolledWindow w;
    clsScrolling scroller;
    scroller.initializeMe(&w.window, w.v, w.h, false, 0);
    scroller.formResize(&w.window, w.v, w.h);

    // 600 twips are 40 pixels. formResize has to set the range first: a new QScrollBar ends at 99
    // and would cut the value to that.
    w.v->setValue(600);
    scroller.pScrollForm(&w.window, w.v, w.h);
    EXPECT_EQ(w.label->pos(), QPoint(10, 10 - 40));
    EXPECT_EQ(w.fixed->pos(), QPoint(10, 40));
    EXPECT_EQ(w.button->pos(), QPoint(10, 70));
    EXPECT_EQ(w.h->pos(), QPoint(0, 340));
    EXPECT_EQ(scroller.lastVValue(), 600);

    w.v->setValue(0);
    scroller.pScrollForm(&w.window, w.v, w.h);
    EXPECT_EQ(w.label->pos(), QPoint(10, 10));

    // Odd twip values round per position, so going back and forth never drifts.
    for (int value : {7, 22, 38, 1000, 8, 0}) {
        // Adding up rounded differences would fail here: the steps 7, 15, 16, 962, -992 and -8
        // round to 0, 1, 1, 64, -66 and -1 pixels, which sum to -1 and would leave the label a
        // pixel too low.
        w.v->setValue(value);
        scroller.pScrollForm(&w.window, w.v, w.h);
    }
    EXPECT_EQ(w.label->pos(), QPoint(10, 10));
}

TEST(ClsScrolling, SpecialScrollingMovesOnlyShortcuts)
{
    ScrolledWindow w;
    clsScrolling scroller;
    scroller.initializeMe(&w.window, w.v, w.h, false, 0);
    scroller.formResize(&w.window, w.v, w.h);
    // 300 twips are 20 pixels, so the shortcut goes from 100 to 80, while the label that plain
    // scrolling moves stays put.
    w.v->setValue(300);
    scroller.pScrollFormSpecial(&w.window, w.v, w.h);
    EXPECT_EQ(w.shortcut->pos(), QPoint(10, 80));
    EXPECT_EQ(w.label->pos(), QPoint(10, 10));
}

TEST(ClsScrolling, OneWindowKeepsTheColourHookUntilAnyScrollerEndsIt)
{
    ScrolledWindow first, second;
    hookModule colourHook; // the console's, kept by its window helpers
    {
        // Both scrollers are given the same hook, which is declared outside this block so that it
        // outlives them.
        clsScrolling a(&colourHook);
        clsScrolling b(&colourHook);
        a.initializeMe(&first.window, first.v, first.h, true, 0);
        b.initializeMe(&second.window, second.v, second.h, true, 0);
        EXPECT_TRUE(colourHook.isHooked());
        // The second scroller asked later, yet the hook stays with the window that took it first.
        EXPECT_EQ(colourHook.hookedWindow(), &first.window);
    } // destroying a scroller removes the hook
    EXPECT_FALSE(colourHook.isHooked());
}
