// The top bar's BackUp button and File › "Backup and Restore" in the running program: one "Backup and
// Restore" window however often they are pressed, brought to the front by each press; it and the
// drive window it leads to close without a choice made, as a console without a window manager
// (no title bar) needs.
#include "StartupRig.h"
#include "live/ui/frmTop.h"
#include "maintenance/ui/frmBackupRestore.h"
#include "maintenance/ui/frmDriveDir.h"
#include "core/ui/ButtonPlus.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace
{

// Counts the stacking changes a window is told of (a raise is one).
class RaiseCounter : public QObject
{
public:
    int raises = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        raises += event->type() == QEvent::ZOrderChange;
        return false;
    }
};

class BackupWindowStartupTest : public StartupRig
{
protected:
    QList<frmBackupRestore *> choosers() const { return main->findChildren<frmBackupRestore *>(); }
    frmDriveDir *driveWindow() const { return main->findChild<frmDriveDir *>(); }
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window's own close control: there, shown, and closing it when clicked.
    static void closeByItsBox(QWidget *window)
    {
        const QPointer<QWidget> held(window);
        auto *box = window->findChild<QAbstractButton *>(QStringLiteral("cmdCloseBox"));
        ASSERT_TRUE(box) << window->objectName().toStdString() << " has no close control";
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(window->rect().contains(box->geometry()));
        box->click();
        settle();
        EXPECT_TRUE(!held || !held->isVisible()) << "still open";
    }
    void pressBackUp() { main->findChild<frmTop *>()->cmdTop[7]->click(); }
    void chooseFromMenu()
    {
        for (QAction *action : main->menuNamed(QStringLiteral("File"))->actions())
            if (action->text() == QLatin1String("Backup and Restore"))
                action->trigger();
    }
};

TEST_F(BackupWindowStartupTest, EachPressRaisesTheOneBackupAndRestoreWindow)
{
    prepareClubShow();
    start();
    pressBackUp();
    ASSERT_EQ(choosers().size(), 1);
    frmBackupRestore *chooser = choosers().front();
    EXPECT_TRUE(chooser->isVisible());
    RaiseCounter counter;
    chooser->installEventFilter(&counter);

    pressBackUp();
    chooseFromMenu();
    QCoreApplication::processEvents();

    EXPECT_EQ(choosers().size(), 1);
    EXPECT_EQ(choosers().front(), chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(counter.raises, 2) << "each press brings it to the front";
    chooser->removeEventFilter(&counter);

    // Once closed (a choice made), the next press opens it again.
    chooser->cmdBackup->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(choosers().isEmpty() || !choosers().front()->isVisible());
    pressBackUp();
    ASSERT_EQ(choosers().size(), 1);
    EXPECT_TRUE(choosers().front()->isVisible());
}

TEST_F(BackupWindowStartupTest, TheChooserAndTheDriveWindowCloseWithNoChoiceMade)
{
    prepareClubShow();
    start();
    pressBackUp();
    ASSERT_EQ(choosers().size(), 1);
    closeByItsBox(choosers().front());

    // The drive window, which on a computer with no drive only says to plug one in.
    pressBackUp();
    ASSERT_EQ(choosers().size(), 1);
    choosers().front()->cmdBackup->click();
    settle();
    ASSERT_TRUE(driveWindow() && driveWindow()->isVisible());
    closeByItsBox(driveWindow());
}

} // namespace
