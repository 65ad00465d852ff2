// The 3D visualiser's window through the real start-up on an X server with OpenGL (xvfb-run, label
// gl): View › "3D Visualizer" draws the demo rig and leaves the space key to the view; without
// OpenGL the window says so while the scene and its levels go on. CALVERO_VISUALISER_SHOT=<file>
// keeps the picture.
#include "StartupRig.h"
#include "common/GlScreen.h"
#include "visual/ui/ThreeDView.h"
#include "visual/ui/VisualiserHost.h"
#include "visual/ui/quillonVisualizerForm.h"
#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using glScreen::brightness;
using glScreen::onARealScreen;

class VisualiserWindowTest : public StartupRig
{
protected:
    void SetUp() override
    {
        if (!onARealScreen())
            GTEST_SKIP() << "needs an X server with OpenGL (xvfb-run)";
        StartupRig::SetUp();
    }
    quillonVisualizerForm *open()
    {
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == QStringLiteral("3D Visualizer"))
                a->trigger();
        return console->find<VisualiserHost>()->form();
    }
};

TEST_F(VisualiserWindowTest, TheStartUpsWindowDrawsTheDemoRigAndTakesTheSpaceKey)
{
    startWithShippedData();
    quillonVisualizerForm *form = open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->threeDView(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ThreeDView &view = *form->threeDView();
    for (int32_t c = 1; c <= 64; ++c)
        show().channelValues[size_t(c)] = 255;
    form->HiResTimer1_Timer();
    form->isoSideClick_Click();
    QCoreApplication::processEvents();
    const QImage picture = view.grabFramebuffer();
    if (const QByteArray shot = qgetenv("CALVERO_VISUALISER_SHOT"); !shot.isEmpty())
        picture.save(QString::fromLocal8Bit(shot));
    EXPECT_GT(brightness(picture), 0);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_TRUE(view.virtualView()) << "the key router leaves the space key to the view";
}

TEST_F(VisualiserWindowTest, WithoutOpenGLTheWindowSaysSoAndTheLevelsGoOn)
{
    qputenv("CALVERO_NO_OPENGL", "1");
    startWithShippedData();
    quillonVisualizerForm *form = open();
    qunsetenv("CALVERO_NO_OPENGL");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->threeDView(), nullptr);
    ASSERT_NE(form->message(), nullptr);
    EXPECT_TRUE(form->message()->isVisible());
    EXPECT_FALSE(console->find<VisualiserHost>()->state().sceneFixtures.empty()) << "the scene is built all the same";
    form->HiResTimer1_Timer();
    EXPECT_TRUE(form->HiResTimer1().isActive());
}

} // namespace
