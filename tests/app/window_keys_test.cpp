// The keyboard commands and the console's other windows: keys typed into a question (modal or not)
// answer it and run no command, and the fixture layout, which hands its keys on itself, runs each
// once.
#include "StartupRig.h"
#include "programming/ui/GrandBlackout.h"
#include <QDialog>
#include <QKeyEvent>

namespace
{

class WindowKeysTest : public StartupRig
{
protected:
    static void key(QWidget *target, Qt::Key k, QEvent::Type type)
    {
        QKeyEvent event(type, k, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    static void stroke(QWidget *target, Qt::Key k)
    {
        key(target, k, QEvent::KeyPress);
        key(target, k, QEvent::KeyRelease);
    }
};

TEST_F(WindowKeysTest, AQuestionKeepsItsKeysAndTheLayoutHandsThemOnOnce)
{
    startWithShippedData();
    for (const bool modal : {true, false}) {
        QDialog question(main.get());
        question.setModal(modal);
        key(&question, Qt::Key_Space, QEvent::KeyPress);
        EXPECT_FALSE(main->strobeKeyDown()) << (modal ? "modal" : "not modal");
        key(&question, Qt::Key_Space, QEvent::KeyRelease);
    }
    key(main.get(), Qt::Key_Space, QEvent::KeyPress);
    EXPECT_TRUE(main->strobeKeyDown());
    key(main.get(), Qt::Key_Space, QEvent::KeyRelease);
    EXPECT_FALSE(main->strobeKeyDown());

    auto *layout = main->findChild<QWidget *>(QStringLiteral("fixture"));
    ASSERT_NE(layout, nullptr);
    const GrandBlackout *blackout = console->find<GrandBlackout>();
    ASSERT_NE(blackout, nullptr);
    const bool before = blackout->returnGrandBlackoutState();
    stroke(layout, Qt::Key_Delete);
    EXPECT_NE(blackout->returnGrandBlackoutState(), before) << "Delete in the layout blacks out once";
    stroke(layout, Qt::Key_Delete);
    EXPECT_EQ(blackout->returnGrandBlackoutState(), before);
}

} // namespace
