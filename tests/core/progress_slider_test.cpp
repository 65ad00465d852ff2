// The flat progress display of the playback windows and the main desk: a new value repaints the
// slider only when what it draws moved by a pixel, never the window beneath it, and the handle
// look stays a slider the operator presses and drags.
#include "core/ui/ProgressSlider.h"
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include "common/PaintCounter.h"
#include <gtest/gtest.h>

namespace {


// A slider in a window, shown and painted once.
struct Shown {
    QWidget window;
    ProgressSlider *slider;
    Shown(Qt::Orientation orientation, ProgressSlider::Look look)
        : slider(new ProgressSlider(orientation, look, &window))
    {
        auto *row = new QHBoxLayout(&window);
        row->addWidget(slider);
        slider->setRange(0, 1000);
        if (orientation == Qt::Horizontal)
            slider->setFixedSize(100, 10);
        else
            slider->setFixedSize(20, 100);
        window.show();
        QApplication::processEvents();
    }
};

TEST(ProgressSlider, RepaintsOnlyWhenTheDrawnPixelMovesAndNeverTheWindowBeneath)
{
    for (const auto &[orientation, look] :
         {std::pair{Qt::Horizontal, ProgressSlider::Look::FilledShare}, std::pair{Qt::Vertical, ProgressSlider::Look::Handle}}) {
        Shown shown(orientation, look);
        ProgressSlider &slider = *shown.slider;
        PaintCounter window(&shown.window), own(&slider);
        const auto paintsAfter = [&](int value) {
            own.count = 0;
            slider.setValue(value);
            QApplication::processEvents();
            return own.count;
        };
        EXPECT_EQ(paintsAfter(310), 1);
        const int drawn = slider.drawnPosition();
        EXPECT_EQ(paintsAfter(311), 0) << "a thousandth of 100 pixels moves nothing";
        EXPECT_EQ(slider.value(), 311); // the value itself is kept exactly
        EXPECT_EQ(slider.drawnPosition(), drawn);
        EXPECT_EQ(paintsAfter(600), 1);
        EXPECT_NE(slider.drawnPosition(), drawn);
        own.count = 0;
        slider.setMaximum(2000); // a new range moves the drawn value as well
        QApplication::processEvents();
        EXPECT_EQ(own.count, 1);
        EXPECT_EQ(window.count, 0);
    }
}

TEST(ProgressSlider, TheFilledShareFollowsTheValueAndIgnoresTheMouse)
{
    Shown shown(Qt::Horizontal, ProgressSlider::Look::FilledShare);
    ProgressSlider &bar = *shown.slider;
    bar.setRange(0, 4);
    const int expected[] = {0, 25, 50, 75, 100};
    for (int v = 0; v <= 4; ++v) {
        bar.setValue(v);
        EXPECT_EQ(bar.drawnPosition(), expected[v]);
    }
    bar.setValue(9); // past the range: full
    EXPECT_EQ(bar.drawnPosition(), 100);
    const QImage picture = bar.grab().toImage();
    EXPECT_EQ(picture.pixelColor(99, 5), bar.palette().color(QPalette::Highlight));
    bar.setValue(2);
    const QImage half = bar.grab().toImage();
    EXPECT_EQ(half.pixelColor(10, 5), bar.palette().color(QPalette::Highlight));
    EXPECT_EQ(half.pixelColor(90, 5), bar.palette().color(QPalette::Base));
    EXPECT_TRUE(bar.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ProgressSlider, TheHandleIsPressedAndDraggedWhereItIsDrawn)
{
    Shown shown(Qt::Vertical, ProgressSlider::Look::Handle);
    ProgressSlider &slider = *shown.slider;
    slider.setInvertedAppearance(true); // as the playback windows have it: the start at the top
    slider.setValue(0);
    QSignalSpy pressed(&slider, &QSlider::sliderPressed), moved(&slider, &QSlider::sliderMoved);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Vertical;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.upsideDown = false;
    const QRect handle =
        slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // The drawn handle is where the slider takes presses: it is painted in its own colour there, and
    // the position that decides its repaints is the style's own.
    for (const int value : {0, 377, 1000}) {
        option.sliderPosition = option.sliderValue = value;
        slider.setValue(value);
        EXPECT_EQ(slider.drawnPosition(),
                  slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).top());
    }
    slider.setValue(0);
    const QImage picture = slider.grab().toImage();
    EXPECT_NE(picture.pixelColor(handle.center()), slider.palette().color(QPalette::Window));

    QTest::mousePress(&slider, Qt::LeftButton, {}, handle.center());
    ASSERT_EQ(pressed.count(), 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(handle.center() + QPoint(0, 50)),
                     QPointF(slider.mapToGlobal(handle.center() + QPoint(0, 50))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, handle.center() + QPoint(0, 50));
    EXPECT_GE(moved.count(), 1);
    EXPECT_GT(slider.value(), 400); // half the height down: about half the range
    EXPECT_LT(slider.value(), 700);
}

} // namespace
