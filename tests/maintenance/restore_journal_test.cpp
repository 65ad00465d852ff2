// The restore's journal as the start-up reads it: what a restore writes comes back the same, and a
// journal naming a path a restore never makes is refused whole (the start-up then changes nothing).
#include "maintenance/RestoreJournal.h"
#include "common/FolderTree.h"
#include "common/TestFiles.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QByteArray Head = "calvero restore journal 1\nshow Lounge\nstage Restore-aB3dE9\nphase swapping\n";

TEST(RestoreJournal, WhatItWritesItReadsBackTheSame)
{
    const QByteArray text = Head + "mkdir Images\naside Sequences/Lounge%20Bar Restore-aB3dE9/kept/0\n"
                                   "place Restore-aB3dE9/new/Sequences/Lounge%20Bar Sequences/Lounge%20Bar\n";
    QString error;
    const std::optional<RestoreJournal> journal = RestoreJournal::parse(QStringLiteral("/data"), text, &error);
    ASSERT_TRUE(journal) << error.toStdString();
    EXPECT_EQ(journal->bytes(), text);
    EXPECT_EQ(journal->stagePath(), QStringLiteral("/data/Restore-aB3dE9"));
}

TEST(RestoreJournal, AJournalNamingAPathNoRestoreMakesIsRefused)
{
    const char *steps[] = {
        "aside ../etc Restore-aB3dE9/kept/0",                       // out of the data folder
        "aside /etc Restore-aB3dE9/kept/0",                         // absolute
        "aside ruz.ini Elsewhere/kept/0",                           // kept outside the staging folder
        "place Sequences/Lounge Restore-aB3dE9/new/x",              // staged and live the wrong way round
        "place Restore-aB3dE9/new/../../x ruz.ini",                 // climbing out of the staging folder
        "mkdir Restore-aB3dE9/new/x",                               // inside the staging folder
        "place Restore-aB3dE9/new/Restore.journal Restore.journal", // the journal itself
        "aside a%0Ab Restore-aB3dE9/kept/0 extra",                  // a word too many
        "remove ruz.ini",                                           // no such step
    };
    for (const char *step : steps) {
        SCOPED_TRACE(step);
        QString error;
        EXPECT_FALSE(RestoreJournal::parse(QStringLiteral("/data"), Head + step + '\n', &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(RestoreJournal::parse(QStringLiteral("/data"), "calvero restore journal 1\nshow x\nstage ../x\nphase done\n", &error));
    EXPECT_FALSE(RestoreJournal::parse(QStringLiteral("/data"), "something else\n", &error));
}

TEST(RestoreJournal, AJournalThatCannotBeUsedLeavesEverythingAndSaysSo)
{
    QTemporaryDir data;
    writeAll(data.filePath(QStringLiteral("Restore.journal")), Head + "aside ../etc Restore-aB3dE9/kept/0\n");
    writeAll(data.filePath(QStringLiteral("Restore-aB3dE9/kept/0")), "kept");
    const auto before = folderTree(data.path());

    const QString told = RestoreJournal::repairAtStart(data.path());

    EXPECT_TRUE(told.contains(QStringLiteral("cannot be used"))) << told.toStdString();
    EXPECT_EQ(folderTree(data.path()), before);
}

} // namespace
