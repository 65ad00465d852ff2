// The OpenGL 3D view on a real X server (run under xvfb-run, label gl): a lit beam brightens the
// picture, a pick and a drag move a fixture and tell it, a prop loads and draws, and the space key
// switches the views.
#include "ThreeDsModel.h"
#include "common/GlScreen.h"
#include "visual/VisualiserScene.h"
#include "visual/ui/ThreeDView.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using glScreen::brightness;
using glScreen::onARealScreen;

// Exercises the OpenGL widget itself by comparing rendered frames and by sending it real mouse and
// key events. The fixture setup shows the window, loads a drawn disc as the first texture and
// hangs one fixture in the middle of the room at height 12, with its gobo, beam angle and camera
// set. Each test then changes light, place or props and grabs a new frame. Texture loading and
// drawing need the exposed window, so that wait comes before everything else.
class ThreeDViewTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Declared after the folder, so the view is destroyed first, while its files still exist.
    std::unique_ptr<ThreeDView> view;

    // A skip in here also keeps the test body from running, so the tests may use the view without
    // checking it for null.
    void SetUp() override
    {
        if (!onARealScreen())
            GTEST_SKIP() << "needs an X server with OpenGL (xvfb-run)";
        QImage disc(32, 32, QImage::Format_RGB32);
        disc.fill(Qt::black);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&disc);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 14, 14);
        }
        disc.save(dir.filePath(QStringLiteral("circle.bmp")), "BMP");
        view = std::make_unique<ThreeDView>();
        view->resize(480, 360);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_FALSE(view->failed());
        view->loadTexture(dir.filePath(QStringLiteral("circle.bmp")));
        float y = 12;
        int16_t f = 1;
        const QVector3D centre = view->roomCentre();
        view->addFixture(centre.x(), y, centre.z(), 0, 0, f, QStringLiteral("fixture1"), 540, 270, 1, 0.5f, 1, true, 1);
        view->setFixtureScale(1, 0.5f, 0.5f, 0.5f);
        // Gobo 1 is the disc, the first texture loaded above.
        view->setGobo(1, 1);
        view->setBeamAngle(1, 20);
        VisualiserScene::setCameraView(*view, 5, 25, 5);
    }
    // Pending events are handled first, so the grab reflects the latest changes.
    QImage frame()
    {
        QCoreApplication::processEvents();
        return view->grabFramebuffer();
    }
};

TEST_F(ThreeDViewTest, ALitBeamPointingDownIsBrighterThanTheEmptyRoom)
{
    const double dark = brightness(frame());
    view->setIntensity(1, 255);
    view->setColor(1, 0xFFFFFF);
    const double lit = brightness(frame());
    // The margin of five percent plus 1000 keeps small rendering differences from passing as a
    // beam.
    EXPECT_GT(lit, dark * 1.05 + 1000) << dark << " " << lit;
    // Intensity stays at 255, so the drop in brightness comes from the shutter alone.
    view->setShutter(1, 0); // closed: the beam goes
    EXPECT_LT(brightness(frame()), lit);
}

TEST_F(ThreeDViewTest, APickAndADragMoveTheFixtureAndTellIt)
{
    // The spy is attached before the press because the pick itself already sends the signal.
    QSignalSpy moved(view.get(), &ThreeDView::fixtureDragged);
    // The fixture's place is projected to a pixel, so the press hits it whatever the camera's
    // angle.
    const QPoint at = view->toScreen(QVector3D(view->getFixtureX(1), 12, view->getFixtureZ(1))).toPoint();
    const float before = view->getFixtureX(1);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, at);
    ASSERT_EQ(moved.size(), 1) << "the pick tells the fixture";
    // Argument 6 of the signal is the fixture's number; argument 0, read further down, is its x.
    EXPECT_EQ(moved.at(0).at(6).toInt(), 1);
    // Built by hand so that the move carries the left button as held down, which is what makes it
    // a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(at + QPoint(60, 0)), view->mapToGlobal(QPointF(at + QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.get(), &drag);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at + QPoint(60, 0));
    ASSERT_GE(moved.size(), 2);
    const float x = moved.last().at(0).toFloat();
    // The sign is left open, since how a move to the right maps to the room depends on the camera.
    EXPECT_GT(std::abs(x - before), 0.5f);
    EXPECT_FLOAT_EQ(view->getFixtureX(1), x);
    EXPECT_FLOAT_EQ(view->getFixtureY(1), 12.0f) << "dragged across its height";
}

TEST_F(ThreeDViewTest, APropLoadsAndIsDrawn)
{
    const double without = brightness(frame());
    const QString path = dir.filePath(QStringLiteral("crate.3ds"));
    ASSERT_TRUE(writeThreeDsBox(path));
    int16_t id = 1;
    EXPECT_EQ(view->addObject(0, 3, 0, 0, 20, 0, 60, 60, 60, 1, 0.8f, 0.2f, path, QStringLiteral("crate 1"), id, true),
              QStringLiteral("Success!"));
    // Only a difference is asked for, as a prop may darken the picture or brighten it.
    EXPECT_NE(brightness(frame()), without);
    int16_t missing = 2;
    // A failure is told through the returned text, which is anything other than the success text.
    EXPECT_NE(view->addObject(0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, dir.filePath(QStringLiteral("no.3ds")),
                              QStringLiteral("no 2"), missing, true),
              QStringLiteral("Success!"));
}

// A head turned at the right wall of a widened room: its light stops there, with no wall picture to
// hide what would go on past it. CALVERO_BEAM_SHOT=<file> keeps the picture.
TEST_F(ThreeDViewTest, ABeamStopsAtTheWallOfAWidenedRoom)
{
    // The room lies around the origin, so a width of 40 puts the side walls at -20 and 20.
    view->setRoomWidth(40);
    view->setFixtureX(1, 12);
    view->setFixtureY(1, 10);
    view->setFixtureZ(1, 0);
    view->setFixtureRotZ(1, 90); // the beam points across to the right wall at x = 20
    view->setIntensity(1, 255);
    view->setColor(1, 0xFFFFFF);
    VisualiserScene::setCameraView(*view, 10, 0, 0);
    const QImage lit = frame();
    if (const QByteArray shot = qgetenv("CALVERO_BEAM_SHOT"); !shot.isEmpty())
        lit.save(QString::fromLocal8Bit(shot));
    // Nothing else changes between the two frames, so their difference is the light of the beam.
    view->setIntensity(1, 0);
    const QImage dark = frame();
    // The light added around a point of the axis.
    const auto added = [&](float x) {
        // Slightly above the beam's height of 10, near its axis.
        const QPoint at = view->toScreen(QVector3D(x, 10.1f, 0)).toPoint();
        int sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                // Pixels outside the picture add nothing to the sum.
                if (lit.rect().contains(p))
                    sum += qGray(lit.pixel(p)) - qGray(dark.pixel(p));
            }
        return sum;
    };
    // The square has 25 pixels, so the sum must exceed 200, an average of more than 8 grey levels
    // per pixel. The two points past the wall at 20 must show no difference.
    EXPECT_GT(added(17), 25 * 8) << "lit inside the room";
    EXPECT_EQ(added(23), 0) << "nothing past the wall";
    EXPECT_EQ(added(28), 0) << "nothing past the wall";
}

TEST_F(ThreeDViewTest, SpaceSwitchesTheNormalAndTheVirtualView)
{
    EXPECT_FALSE(view->virtualView());
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_TRUE(view->virtualView());
    // A second press has to lead back, so the key is a toggle and not a one-way switch.
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_FALSE(view->virtualView());
}

} // namespace
