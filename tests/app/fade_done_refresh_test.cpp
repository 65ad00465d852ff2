// The refresh of the page after a press's fades end, in the running console: every running button's
// sequence is read again and each looks beside it for its events file, and each button's face for
// the show's key, MIDI and timer files. With 31 buttons of the demo show's page running, the refresh
// keeps every one of them on, lists the folders once, not once a button, and leaves the buttons'
// state file alone when no state changed; its time is printed for the record.
#include "StartupRig.h"
#include "pages/SequencePages.h"
#include "platform/FolderListingScope.h"
#include "engine/PlaybackHooks.h"
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace
{

class FadeDoneRefreshTest : public StartupRig
{
protected:
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    QString page() const { return root + QStringLiteral("/Sequences/Demo/Page 1"); }
};

TEST_F(FadeDoneRefreshTest, ThirtyOneRunningButtonsStayOnThroughTheRefresh)
{
    QString error;
    ASSERT_TRUE(DataRoot(root).ensure(DataRoot::shippedDataDir(), &error)) << error.toStdString();
    start();
    startup->continueAfterPause();
    QCoreApplication::processEvents();
    const QString sweep = page() + QStringLiteral("/Spot Sweep.ASQ");
    ASSERT_TRUE(QFileInfo::exists(sweep));
    for (int k = 1; k <= 28; ++k)
        ASSERT_TRUE(QFile::copy(sweep, page() + QStringLiteral("/Sweep %1.ASQ").arg(k, 2, 10, QLatin1Char('0'))));
    pages().cmdPages_Click(1);
    ASSERT_EQ(pages().currentPageButtonCount, 31);
    pages().pageReleaseMode = QStringLiteral("Stack"); // each press adds to what runs
    ButtonPressHooks &presses = console->hooks().get<ButtonPressHooks>();
    for (int i = 1; i <= 31; ++i)
        pages().ports().triggers().cmdSequence_MouseUp(i, 1, 0, 500, 300);
    for (int t = 0; t < 40; ++t)
        manager().HiResTimer1_Timer();
    presses.doneWithFade(true);
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(pages().button(i).tag, QStringLiteral("on")) << pages().button(i).name.toStdString();

    const QString status = root + QStringLiteral("/Sequences/Demo/shortcutsStatus.ini");
    const auto inode = [&status] {
        struct stat st {};
        return ::stat(QFile::encodeName(status).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t statusBefore = inode();
    ASSERT_NE(statusBefore, ino_t(0));
    const long long listed = FolderListingScope::listingsMade();
    presses.doneWithFade(true);
    EXPECT_LE(FolderListingScope::listingsMade() - listed, 2) << "the page's folder is listed once, not once a button";
    EXPECT_EQ(inode(), statusBefore) << "the buttons' states stood as the file has them: it was not written again";

    std::vector<qint64> times;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer timer;
        timer.start();
        presses.doneWithFade(true);
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("fade-done refresh, 31 running buttons: median %.2f ms, fastest %.2f ms\n", double(times[4]) / 1e6,
                double(times[0]) / 1e6);
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(pages().button(i).tag, QStringLiteral("on")) << pages().button(i).name.toStdString();
}

} // namespace
