// The keyboard commands while the console asks something: the keys typed into the modal box answer
// the box and run no command, and the console's keys work again once it is gone.
#include "StartupRig.h"
#include <QDialog>
#include <QKeyEvent>

namespace
{

class ModalBoxKeysTest : public StartupRig
{
protected:
    static void space(QWidget *target, QEvent::Type type)
    {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
};

TEST_F(ModalBoxKeysTest, SpaceInAQuestionDoesNotStrobe)
{
    startWithShippedData();
    {
        QDialog question(main.get());
        question.setModal(true);
        space(&question, QEvent::KeyPress);
        EXPECT_FALSE(main->strobeKeyDown());
        space(&question, QEvent::KeyRelease);
    }
    space(main.get(), QEvent::KeyPress);
    EXPECT_TRUE(main->strobeKeyDown());
    space(main.get(), QEvent::KeyRelease);
    EXPECT_FALSE(main->strobeKeyDown());
}

} // namespace
