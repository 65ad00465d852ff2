// The playback manager in the running console scrolls only while a shown playback window reaches
// outside it: a page button's window the operator moved half out of the manager takes its scroll bars
// with it when the button is released and the window hides.
#include "PageButtonRig.h"
#include "engine/Playback.h"
#include "engine/ui/frmPlayBackManager.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace
{

class ManagerScrollTest : public PageButtonRig
{
};

TEST_F(ManagerScrollTest, TheScrollBarsGoWithTheReleasedButtonsWindow)
{
    auto *windows = main->findChild<frmPlayBackManager *>();
    ASSERT_TRUE(windows && windows->isVisible());
    auto *area = qobject_cast<QMdiArea *>(windows->centralWidget());
    ASSERT_TRUE(area);
    const auto scrolls = [area] {
        QCoreApplication::processEvents();
        return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
    };
    const QString button = QStringLiteral("Rainbow Pars");
    press(button);
    frames(2);
    Playback *p = manager().registry().findPlayback(pages().getButtonPlayback(button));
    ASSERT_TRUE(p && p->isVisible());
    QMdiSubWindow *sub = nullptr;
    for (QMdiSubWindow *s : area->subWindowList())
        if (s->isVisible())
            sub = s;
    ASSERT_NE(sub, nullptr);
    sub->move(area->viewport()->width() - sub->width() / 2, 0); // half out on the right
    ASSERT_TRUE(scrolls());

    press(button); // released: it fades out, stops and hides
    frames(100);
    ASSERT_FALSE(p->isVisible());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(scrolls());
}

} // namespace
