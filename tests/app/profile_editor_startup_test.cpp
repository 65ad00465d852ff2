// The "Fixture Editor" on the running console, opened from the main window's Patch menu.
#include "StartupRig.h"
#include "profiles/ui/LightEditorHost.h"
#include "profiles/ui/Light_Editor.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTest>

namespace
{

class ProfileEditorStartupTest : public StartupRig
{
protected:
    Light_Editor *openNewProfile()
    {
        QMenu *patch = main->menuNamed(QStringLiteral("Patch"));
        for (QAction *action : patch->actions())
            if (action->text() == QLatin1String("Create New Fixture Profile"))
                action->trigger();
        return console->find<LightEditorHost>()->editorIfLoaded();
    }
};

// A custom channel name typed and confirmed with Enter stays on its channel, and the grid keeps
// that channel selected beside the range editor that edits it.
TEST_F(ProfileEditorStartupTest, EnterInTheCustomNameBoxKeepsTheChannelSelected)
{
    start();
    Light_Editor *editor = openNewProfile();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->txtFields0, QStringLiteral("3"));
    ASSERT_EQ(editor->LoadLightGrid->rowCount(), 3);

    const QRect cell = editor->LoadLightGrid->visualRect(editor->LoadLightGrid->model()->index(1, 1));
    QTest::mouseClick(editor->LoadLightGrid->viewport(), Qt::LeftButton, {}, cell.center());
    editor->Combo1->menu()->actions().at(0)->trigger(); // "Custom Channel Name"
    QTest::mouseClick(editor->txtChannelProperty, Qt::LeftButton);
    // The keys go to the editor, whichever window the start-up left active.
    QApplication::setActiveWindow(editor);
    editor->txtChannelProperty->setFocus();
    ASSERT_TRUE(editor->txtChannelProperty->hasFocus());
    QTest::keyClicks(editor->txtChannelProperty, QStringLiteral("laser mode"));
    QTest::keyClick(editor->txtChannelProperty, Qt::Key_Return);

    EXPECT_EQ(editor->LoadLightGrid->item(1, 1)->text(), QStringLiteral("laser mode"));
    EXPECT_TRUE(editor->LoadLightGrid->item(2, 1)->text().isEmpty());
    EXPECT_EQ(editor->LoadLightGrid->currentRow(), 1);
    editor->close();
}

} // namespace
