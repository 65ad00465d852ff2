// A prop inserted through the insert dialog's rules into the OpenGL view and deleted again (run
// under xvfb-run, label gl): the picture changes with the prop and goes back without it.
#include "ThreeDsModel.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "visual/VisualiserObjects.h"
#include "visual/VisualiserScene.h"
#include "visual/VisualiserState.h"
#include "visual/ui/ThreeDView.h"
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Follows one prop through insert and delete on a real OpenGL widget, using framebuffer pictures
// as the evidence. The picture of the empty room is taken first, must differ once the prop is in,
// and must match again after the delete. The same steps are checked in the show's object list and
// in the view's own objects, so data and drawing have to agree. Without an xcb platform and OpenGL
// the test is skipped.
TEST(VisualiserObjectsGl, ARealPropIsInsertedDrawnAndDeleted)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !ThreeDView::openGLAvailable())
        GTEST_SKIP() << "needs an X server with OpenGL (xvfb-run)";
    QTemporaryDir dir;
    ShowModel show;
    MainState main;
    VisualiserState state;
    ScriptedPrompter prompter;
    VisualiserScene scene(show, main, state, dir.path());
    VisualiserObjects objects(main, show, state, prompter, dir.path());
    ThreeDView view;
    view.resize(480, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_FALSE(view.failed());
    const QImage empty = view.grabFramebuffer();

    const QString model = dir.filePath(QStringLiteral("3dObjects/crate.3ds"));
    QDir().mkpath(dir.filePath(QStringLiteral("3dObjects")));
    ASSERT_TRUE(writeThreeDsBox(model, 4, 4, 4));
    ASSERT_TRUE(objects.insertObject(view, model, {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")},
                                     0x0000FF00));
    ASSERT_EQ(main.objectList.size(), 1u);
    EXPECT_EQ(view.objects().count(1), 1u);
    EXPECT_NE(view.grabFramebuffer(), empty);

    // The first insert into an empty list got id 1. The answer is queued before the call because
    // the delete asks its question while it runs.
    state.selectedObjectId = 1;
    prompter.answers.push_back(Prompter::Answer::Yes);
    EXPECT_TRUE(objects.deleteSelectedObject(view, scene));
    EXPECT_TRUE(main.objectList.empty());
    EXPECT_TRUE(view.objects().empty());
    // An exact comparison, so the delete also has to leave camera, room and lighting as they were.
    EXPECT_EQ(view.grabFramebuffer(), empty);
}

} // namespace
