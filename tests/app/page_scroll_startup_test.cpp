// A button page stored on a larger screen, in the running console: a button whose stored place lies
// beyond the window keeps that place, and the page scrolls to it so that it can be pressed.
#include "PageButtonRig.h"
#include "pages/PageStore.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/IniFile.h"
#include <QScrollBar>
#include <QTest>

namespace
{

class PageScrollStartupTest : public PageButtonRig
{
};

TEST_F(PageScrollStartupTest, AButtonPlacedBeyondTheWindowIsReachedByScrolling)
{
    auto *window = main->findChild<frmSequenceShortcuts *>(QStringLiteral("frmSequenceShortcuts"));
    ASSERT_NE(window, nullptr);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->VScroll1->isVisible()) << "the demo page fits";

    // The first demo button, moved 3000 pixels right and down (as a 4K screen would keep it).
    SequencePages &model = pages();
    const QString page = model.currentPage;
    const QString name = model.button(1).name;
    ASSERT_FALSE(name.isEmpty());
    const QString ini = model.store().pageSettingFile(page);
    IniFile::write(ini, name, QStringLiteral("x"), QStringLiteral("45000"));
    IniFile::write(ini, name, QStringLiteral("y"), QStringLiteral("45000"));
    int tab = 0;
    for (int i = 1; i <= model.pageCount(); ++i)
        if (model.pageButtons()[size_t(i)].name == page)
            tab = i;
    ASSERT_GE(tab, 1);
    model.cmdPages_Click(tab);
    const int index = model.returnButtonIndexByName(name);
    ASSERT_GE(index, 1);
    ASSERT_DOUBLE_EQ(model.button(index).left, 45000);

    ASSERT_TRUE(window->VScroll1->isVisible());
    ASSERT_TRUE(window->HScroll1->isVisible());
    SequenceButtonFace *face = window->cmdSequence(index);
    EXPECT_FALSE(window->rect().contains(face->geometry()));
    window->VScroll1->setValue(window->VScroll1->maximum());
    window->HScroll1->setValue(window->HScroll1->maximum());
    EXPECT_TRUE(window->rect().contains(face->geometry()));
    EXPECT_LE(face->geometry().bottom(), window->HScroll1->y());

    // Pressed there, it plays: its button shows it on.
    ASSERT_NE(model.button(index).tag, QStringLiteral("on"));
    QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(5, 5));
    frames(60);
    model.ports().triggers().buttonTimer_Timer();
    EXPECT_EQ(model.button(index).tag, QStringLiteral("on"));
    EXPECT_DOUBLE_EQ(model.button(index).left, 45000) << "the stored place is kept";
}

} // namespace
