// Sequences, the trigger rewrite of a sequence and the interface universes kept in ruz.ini, saved
// onto a full disk, into a read-only folder, over a folder and through a failing drive.
#include "common/SaveTrouble.h"
#include "engine/DongleUniverseStore.h"
#include "engine/SequenceFile.h"
#include <gtest/gtest.h>

TEST(SaveFailure, SequencesAndTheirTriggerRewriteKeepTheOldFile)
{
    const QByteArray old = SequenceFile::blank(3, 1).toBytes();
    saveTrouble::checkEveryFailure({"sequence", QStringLiteral("Chase.ASQ"), old,
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return SequenceFile::blank(40, 2).write(path, reason, calls);
                                    }});
    saveTrouble::checkEveryFailure({"trigger rewrite", QStringLiteral("Chase.ASQ"), old,
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return SequenceFile::rewriteTriggerText(path, QStringLiteral("true"), reason, calls);
                                    }});
}

TEST(SaveFailure, TheUniverseKeptForAnInterfaceKeepsTheOldRuzIni)
{
    const QByteArray old = "; " + QByteArray(200, '-') + "\r\n[USB DMX Universes]\r\nFT01=0001\r\n";
    saveTrouble::checkEveryFailure({"interface universe", QStringLiteral("ruz.ini"), old,
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return DongleUniverseStore(path).write(QStringLiteral("FT02"), "0002", reason, calls);
                                    }});
}
