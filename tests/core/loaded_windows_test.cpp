// Which windows are open, found by their exact names.
#include "core/ui/LoadedWindows.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

TEST(LoadedWindowsTest, AWindowIsFoundByItsExactName)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmStrobe"));
    EXPECT_TRUE(LoadedWindows::checkIfForIsLoaded(QStringLiteral("frmStrobe")));
    EXPECT_FALSE(LoadedWindows::checkIfForIsLoaded(QStringLiteral("frmstrobe")));
    EXPECT_FALSE(LoadedWindows::checkIfForIsLoaded(QStringLiteral("frmFogControl")));
}

} // namespace
