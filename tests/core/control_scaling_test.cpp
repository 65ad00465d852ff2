// Control scaling: the tagged controls follow the window's size, fonts only grow.
#include "core/ControlScaling.h"
#include "core/ui/FormControls.h"
#include "core/ui/clsSizeFormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// The product of design size and ratio is cut, not rounded: 10 at 1.25 is 12.5 and gives 12. A
// ratio below 1 gives 0, which stands for no new size.
TEST(ControlScaling, FontSizesOnlyGrow)
{
    struct Case {
        float design;
        double ratio;
        int size;
    };
    for (const Case &c : {Case{8, 2.0, 16}, Case{8, 0.5, 0}, Case{2, 1.49, 2}, Case{10, 1.25, 12}, Case{8.5f, 1.0, 8}})
        EXPECT_EQ(ControlScaling::fontSizeFor(c.design, c.ratio), c.size) << c.design << " at " << c.ratio;
    // The result here is 2, which is above zero but still too small to be applied.
    EXPECT_FALSE(ControlScaling::appliesFont(ControlScaling::fontSizeFor(2, 1.49)));
    // Without a design size the ratio itself is cut to a whole number before it multiplies 8, so
    // 1.99 gives 8 and not 15.
    EXPECT_EQ(ControlScaling::fontSizeFor(2.0), 16);
    EXPECT_EQ(ControlScaling::fontSizeFor(1.99), 8);
    EXPECT_EQ(ControlScaling::fontSizeFor(0.5), 0);
}

TEST(ControlScaling, ScaleAndCentre)
{
    // Left 150, top 300, width 1500, height 450 and font size 8. The first ratio scales left and
    // width, the second top and height.
    const controlPlacement p{0, QStringLiteral("x"), 150, 300, 1500, 450, 8};
    const ControlScaling::Box b = ControlScaling::scale(p, 1.5, 2.0, false, 0);
    EXPECT_EQ(b.left, 225);
    EXPECT_EQ(b.width, 2250);
    EXPECT_EQ(b.top, 600);
    EXPECT_EQ(b.height, 900);
    // With the flag set, the height passed in replaces the scaled 900.
    EXPECT_EQ(ControlScaling::scale(p, 1.5, 2.0, true, 315).height, 315);
    EXPECT_EQ(ControlScaling::centredOffset(28800, 6001), 11399); // halved toward 0
}

namespace {

// The window is declared first because the controls take it as their parent while they are
// constructed; it also deletes them.
struct SizedWindow {
    QWidget window;
    QLabel *label = new QLabel(QStringLiteral("Master"), &window);
    QComboBox *combo = new QComboBox(&window);
    QPushButton *untagged = new QPushButton(&window);

    SizedWindow()
    {
        window.resize(400, 300);
        label->setGeometry(10, 20, 100, 30);
        QFont f = label->font();
        // A fixed size, so that the expected 16 does not depend on the platform's default font.
        f.setPointSize(8);
        label->setFont(f);
        combo->setGeometry(10, 100, 100, 22);
        untagged->setGeometry(200, 200, 50, 20);
        FormControls::setTag(label, QStringLiteral("Size"));
        FormControls::setTag(combo, QStringLiteral("Size"));
    }
};

} // namespace

TEST(ClsSizeFormControls, GrowingAndShrinkingTheWindow)
{
    SizedWindow w;
    clsSizeFormControls sizer;
    sizer.ResizeControls(&w.window); // before GetLocation: nothing to scale by, nothing happens
    EXPECT_EQ(w.label->geometry(), QRect(10, 20, 100, 30));

    sizer.GetLocation(&w.window);
    // Two entries for three controls: the untagged button is not recorded.
    ASSERT_EQ(sizer.placements().size(), 2u);
    EXPECT_EQ(sizer.placements()[0].top, 300);
    EXPECT_EQ(sizer.designHeight(), 4500);

    w.window.resize(400, 600);
    sizer.ResizeControls(&w.window);
    EXPECT_EQ(w.label->geometry(), QRect(10, 40, 100, 60));
    EXPECT_EQ(w.label->font().pointSize(), 16);
    EXPECT_EQ(w.combo->geometry(), QRect(10, 200, 100, 22)); // a combo box keeps its height
    EXPECT_EQ(w.untagged->geometry(), QRect(200, 200, 50, 20));
    EXPECT_EQ(sizer.SetFontSize(), 16);

    // The ratio is taken against the recorded 300 pixels, not the 600 of the previous step, so it
    // is 0.5 and the label's top goes from 20 to 10.
    w.window.resize(400, 150);
    sizer.ResizeControls(&w.window);
    EXPECT_EQ(w.label->geometry(), QRect(10, 10, 100, 15));
    EXPECT_EQ(w.label->font().pointSize(), 16); // keeps the size it last had
    EXPECT_EQ(sizer.SetFontSize(), 0);
    // getXSize holds the height ratio, 150 / 300, and getYSize the width ratio, 400 / 400.
    EXPECT_DOUBLE_EQ(sizer.getXSize(), 0.5);
    EXPECT_DOUBLE_EQ(sizer.getYSize(), 1.0);
}
