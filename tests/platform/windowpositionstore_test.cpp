#include "platform/WindowPositionStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WindowPositionStore, RoundTripAndHandEditedList)
{
    QTemporaryDir tmp;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.path());
    // A unique application name keeps this test apart from the settings cache of other runs.
    const QString app = QStringLiteral("CalveroTest") + QDir(tmp.path()).dirName();
    QDir().mkpath(tmp.filePath("Calvero"));
    QFile f(tmp.filePath("Calvero/" + app + ".conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Startup]\nfrmPalettes=1200,900,9600,7200\n");
    f.close();

    QSettingsWindowPositionStore store(app);
    EXPECT_EQ(store.value("Startup", "frmPalettes"), QStringLiteral("1200,900,9600,7200"));
    EXPECT_EQ(store.value("Startup", "Options"), QString());
    store.setValue("Startup", "Options", "100,200,3000,4000");
    EXPECT_EQ(QSettingsWindowPositionStore(app).value("Startup", "Options"), QStringLiteral("100,200,3000,4000"));
}
