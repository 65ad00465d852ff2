// The folder opener starts the desktop's opener and never waits for it; what did not show the
// folder is told with the reason.
#include "platform/FolderOpener.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FolderOpener, TellsWhenNothingShowsTheFolder)
{
    QTemporaryDir folder;
    const struct {
        const char *program;
        bool fails;
        const char *reason; // a part of it
    } cases[] = {
        {"true", false, ""},                                      // shown
        {"false", true, "ended with code 1"},                     // the opener failed
        {"/nonexistent/xdg-open", true, "/nonexistent/xdg-open:"}, // no opener at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        FolderOpener opener(nullptr, QString::fromLatin1(c.program));
        QSignalSpy failed(&opener, &FolderOpener::failed);
        opener.open(folder.path());
        if (c.fails) {
            ASSERT_TRUE(failed.wait(5000));
            EXPECT_EQ(failed.at(0).at(0).toString(), folder.path());
            EXPECT_TRUE(failed.at(0).at(1).toString().contains(QLatin1String(c.reason)))
                << failed.at(0).at(1).toString().toStdString();
        } else {
            EXPECT_FALSE(failed.wait(1000));
        }
    }
}
