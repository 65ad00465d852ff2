// The user modes at start-up and the lock of the commands that delete, overwrite or start anew.
#include "StartupRig.h"
#include "core/UserModeLock.h"
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <map>

namespace
{

class UserModeLockTest : public StartupRig
{
protected:
    // One stand-in control for every command of the lock, registered as its window would.
    std::map<QString, QPushButton *> controls;
    // Kept out of controls because it does not follow the others: "User Only" locks them and
    // leaves this button enabled.
    QPushButton *programmingMode = nullptr;
    // One entry for each call of the fog callback, newest last; the flag is turned round, so true
    // means locked.
    std::vector<bool> fogLocked;
    QWidget holder;

    void registerStandIns()
    {
        UserModeLock &lock = UserModeLock::of(*console);
        for (const QString &name : UserModeLock::switchingOrder(true)) {
            // The fog controller is registered below with a callback instead of a button.
            if (name == UserModeLock::FogController)
                continue;
            controls[name] = new QPushButton(name, &holder);
            lock.registerControl(name, controls[name]);
        }
        programmingMode = new QPushButton(QStringLiteral("Programming"), &holder);
        lock.registerControl(UserModeLock::ProgrammingModeButton, programmingMode);
        lock.registerLockable(UserModeLock::FogController, &holder,
                              [this](bool enabled) { fogLocked.push_back(!enabled); });
    }

    void startIn(const QByteArray &mode)
    {
        writeRuzIni("[Status]\r\ncurrentMode=" + mode + "\r\n");
        build();
        registerStandIns();
        startup->Form_Load();
    }

    QAction *fileEntry(const QString &text) const
    {
        for (QAction *a : main->menuNamed(QStringLiteral("File"))->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    void expectLocked(bool locked)
    {
        for (const auto &[name, control] : controls)
            EXPECT_EQ(control->isEnabled(), !locked) << name.toStdString();
        for (const char *entry : {"New", "Load", "Save", "Save As...", "Backup and Restore"})
            EXPECT_EQ(fileEntry(QLatin1String(entry))->isEnabled(), !locked) << entry;
        EXPECT_EQ(main->menuNamed(QStringLiteral("Patch"))->menuAction()->isEnabled(), !locked);
        EXPECT_EQ(main->findChild<QWidget *>(QStringLiteral("cmdSaveChanges"))->isEnabled(), !locked);
        EXPECT_EQ(main->menuCommand(QStringLiteral("removefixture"))->isEnabled(), !locked);
        // Calling back() on an empty vector is undefined, so the test stops here if the callback
        // never ran.
        ASSERT_FALSE(fogLocked.empty());
        EXPECT_EQ(fogLocked.back(), locked);
    }
};

TEST_F(UserModeLockTest, UserOnlyLocksTheTableAndLeavesTheProgrammingButton)
{
    startIn("User Only");
    expectLocked(true);
    EXPECT_TRUE(programmingMode->isEnabled());
    // What is never locked stays reachable.
    EXPECT_TRUE(main->menuNamed(QStringLiteral("Help"))->menuAction()->isEnabled());
    EXPECT_TRUE(main->menuNamed(QStringLiteral("View"))->menuAction()->isEnabled());
}

TEST_F(UserModeLockTest, PlaybackOnlyAlsoDisablesTheProgrammingButton)
{
    startIn("Playback Only");
    expectLocked(true);
    EXPECT_FALSE(programmingMode->isEnabled());
}

TEST_F(UserModeLockTest, AnyOtherModeUnlocksEverything)
{
    for (const char *mode : {"Programmer/User", "Guest"}) {
        // Each pass needs a console of its own, so the rig is taken down before startIn builds
        // again. The old buttons stay children of holder; only the map forgets them.
        TearDown();
        controls.clear();
        fogLocked.clear();
        startIn(mode);
        expectLocked(false);
        EXPECT_TRUE(programmingMode->isEnabled());
    }
}

TEST_F(UserModeLockTest, ControlsRegisteredLaterTakeTheModeAndLockingTwiceChangesNothing)
{
    startIn("User Only");
    UserModeLock &lock = UserModeLock::of(*console);
    QPushButton late(QStringLiteral("Delete Page"));
    lock.registerControl(UserModeLock::PagesDeletePage, &late);
    // Registering is enough: no further switch is made between it and this check.
    EXPECT_FALSE(late.isEnabled());

    // False locks and true unlocks; this call repeats the lock that the start has already set.
    lock.disableSaveMenu(false);
    expectLocked(true);
    lock.disableSaveMenu(true);
    lock.disableSaveMenu(true);
    expectLocked(false);
    EXPECT_TRUE(late.isEnabled());
}

TEST(UserModeLockOrder, TheTopBarButtonsSwitchInTheirOwnOrder)
{
    const QStringList unlock = UserModeLock::switchingOrder(true);
    const QStringList lock = UserModeLock::switchingOrder(false);
    // Takes positions 1 to 6; the name at position 0 is not checked.
    EXPECT_EQ(unlock.mid(1, 6), (QStringList{UserModeLock::TopTools, UserModeLock::TopNew, UserModeLock::TopSave,
                                             UserModeLock::TopPatch, UserModeLock::TopLoad, UserModeLock::TopBackUp}));
    // Locking is not the unlocking order reversed: New comes before Tools here, while unlocking
    // begins these buttons with Tools.
    EXPECT_EQ(lock.mid(1, 2), (QStringList{UserModeLock::TopNew, UserModeLock::TopTools}));
    EXPECT_EQ(unlock.size(), 19);
    EXPECT_EQ(lock.last(), UserModeLock::FogController);
}

} // namespace
