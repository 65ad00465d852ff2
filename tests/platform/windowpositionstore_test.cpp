/*
 * Checks that a hand-written settings file is read back verbatim, a missing key gives an empty
 * string, and a stored value reaches a second store on the same path.
 */
#include "platform/WindowPositionStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WindowPositionStore, RoundTripAndHandEditedList)
{
    QTemporaryDir tmp;
    const QString app = tmp.filePath(QString::fromLatin1(QSettingsWindowPositionStore::FileName));
    QFile f(app);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Startup]\nfrmPalettes=1200,900,9600,7200\n");
    // Closing flushes the text to disk before the store reads it.
    f.close();

    QSettingsWindowPositionStore store(app);
    EXPECT_EQ(store.value("Startup", "frmPalettes"), QStringLiteral("1200,900,9600,7200"));
    EXPECT_EQ(store.value("Startup", "Options"), QString());
    store.setValue("Startup", "Options", "100,200,3000,4000");
    EXPECT_EQ(QSettingsWindowPositionStore(app).value("Startup", "Options"), QStringLiteral("100,200,3000,4000"));
}
