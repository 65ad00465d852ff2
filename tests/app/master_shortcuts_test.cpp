// View › MASTER Shortcuts › "View Sequence Folder (Drag & Drop)" on a desktop with no file manager
// (xdg-open finds no program for folders): the operator is told, with the folder to look in.
#include "StartupRig.h"
#include "triggers/ui/Shortcuts.h"
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace
{

class MasterShortcutsTest : public StartupRig
{
protected:
    void TearDown() override
    {
        qputenv("PATH", m_path);
        StartupRig::TearDown();
    }
    // An xdg-open that answers as it does where no program shows folders.
    void desktopWithoutFileManager()
    {
        const QString opener = m_bin.filePath(QStringLiteral("xdg-open"));
        writeAll(opener, "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
    }
    QAction *entry(QWidget &window, const char *name) const
    {
        for (QAction *a : window.findChildren<QAction *>())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }

    QByteArray m_path = qgetenv("PATH");
    QTemporaryDir m_bin;
};

TEST_F(MasterShortcutsTest, ViewSequenceFolderWithoutAFileManagerSaysSo)
{
    desktopWithoutFileManager();
    start();
    QAction *view = entry(*main, "clkViewShortcuts");
    ASSERT_NE(view, nullptr);
    view->trigger();
    auto *window = main->findChild<Shortcuts *>();
    ASSERT_NE(window, nullptr);
    prompter.shown.clear();
    QAction *folder = entry(*window, "clkDragDrop");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->iconText(), QStringLiteral("View Sequence Folder (Drag & Drop)")); // as the menu shows it
    folder->trigger();
    for (int waited = 0; waited < 5000 && prompter.shown.empty(); waited += 10)
        QTest::qWait(10); // the desktop's answer comes when xdg-open ends
    ASSERT_FALSE(prompter.shown.empty());
    const QString told = prompter.lastMessage();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The Sequence Folder could not be shown"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("no file manager"))) << told.toStdString();
    EXPECT_TRUE(told.contains(root + QStringLiteral("/Sequences"))) << told.toStdString();
}

} // namespace
