// Shows saved onto a full disk, into a read-only folder, over a folder and through a failing drive.
#include "AcfBuilder.h"
#include "common/SaveTrouble.h"
#include "core/ShowFile.h"
#include "core/ShowFileContents.h"
#include <gtest/gtest.h>

TEST(ShowSaveFailure, AShowThatCannotBeSavedKeepsTheOldFile)
{
    const QByteArray old = buildAcf({});
    ShowFileContents bigger;
    QString reason;
    ASSERT_TRUE(ShowFile::parse(buildAcf({2, 4, 1, true}), bigger, &reason)) << reason.toStdString();
    saveTrouble::checkEveryFailure({"show", QStringLiteral("Club.ACF"), old,
                                    [&](const QString &path, QString *why, const SafeFileWriter::Calls &calls) {
                                        return ShowFile::write(path, bigger, why, calls);
                                    }});
}
