// A new show from File › New is the show a start without one gives: both save the same bytes.
#include "StartupRig.h"
#include "core/ui/DialogConfirm.h"
#include <QAction>
#include <QMenu>

namespace
{

using NewShowTest = StartupRig;

QAction *fileEntry(Main &main, const QString &text)
{
    for (QAction *action : main.menuNamed(QStringLiteral("File"))->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(NewShowTest, FileNewSavesTheSameBytesAsAStartWithoutAShow)
{
    start(); // no ruz.ini: the show dialog is cancelled and the console runs on an empty show
    startup->continueAfterPause();
    ShowFileFlows &flows = *console->find<ShowFileFlows>();
    const QString afterStart = root + QStringLiteral("/Configurations/AfterStart.ACF");
    prompter.files.push_back(afterStart);
    ASSERT_TRUE(flows.saveConfiguration(false, true, false)) << prompter.lastMessage().toStdString();

    // Something that File › New must forget, then File › New confirmed in its dialog.
    show().channelPilotStep[5] = 9;
    QAction *fileNew = fileEntry(*main, QStringLiteral("New"));
    ASSERT_NE(fileNew, nullptr);
    fileNew->trigger();
    auto *confirm = main->findChild<DialogConfirm *>();
    ASSERT_NE(confirm, nullptr);
    const QString afterNew = root + QStringLiteral("/Configurations/AfterNew.ACF");
    prompter.files.push_back(afterNew);
    confirm->OKButton_Click();

    EXPECT_EQ(show().channelPilotStep[5], 1);
    const QByteArray started = readAll(afterStart);
    const QByteArray fresh = readAll(afterNew);
    ASSERT_FALSE(started.isEmpty());
    EXPECT_TRUE(started == fresh) << "sizes " << started.size() << " and " << fresh.size();
}

} // namespace
