/*
 * Checks how the lists behind multi and AutoPilot buttons are written, read back and refused.
 * Lists are built in memory from small entries, saved through the rig's presses or straight
 * through MultiSequenceFile, and then compared byte by byte or loaded again. The fixture opens
 * page P before each test, since a save names only a file and takes the folder from the page
 * shown. A list file is a plain row of 768-byte records without a header, so the byte offsets used
 * below count from the start of a record.
 */
#include "common/SaveTrouble.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/TriggersRig.h"
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Sets the name and page alone; the other fields keep what clsSequence starts with, so a test
// changes just the flags it is about.
std::shared_ptr<clsSequence> entry(const QString &name, const QString &page)
{
    auto e = std::make_shared<clsSequence>();
    e->theName = name;
    e->myPage = page;
    return e;
}

struct ListFileTest : ::testing::Test {
    TriggersRig rig;
    void SetUp() override
    {
        // The page gets a file and is opened before the test body runs, because path() and the
        // button saves both work in the folder of P.
        rig.file(QStringLiteral("P"), QStringLiteral("A.ASQ"));
        rig.open(QStringLiteral("P"));
    }
    QString path(const QString &file) const { return rig.pageFolder(QStringLiteral("P")) + QLatin1Char('/') + file; }
};
} // namespace

TEST_F(ListFileTest, AnAutoPilotOfFourEntriesAndItsFields)
{
    for (int i = 0; i < 4; ++i)
        rig.presses->autoPilotCollection.push_back(entry(QStringLiteral("Step %1").arg(i), QStringLiteral("P")));
    clsSequence &first = *rig.presses->autoPilotCollection[0];
    first.timeBool = true;
    first.theTime = 5;
    first.releaseActive = true;
    // The false leaves the type field at offset 712 at 0; the next test passes true and finds 99
    // there.
    ASSERT_TRUE(rig.presses->saveAutoDMXPilot(QStringLiteral("Tour.ATO"), false));
    const QByteArray bytes = readAll(path(QStringLiteral("Tour.ATO")));
    // Four entries of 768 bytes each, 4 * 768 = 3072, with nothing before or after them.
    ASSERT_EQ(bytes.size(), 3072);
    // A truth value takes two bytes, FF FF for true and 00 00 for false. Time (702) and release
    // (766) were set above, beat (700) was not.
    EXPECT_EQ(bytes.mid(702, 2), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(bytes.mid(700, 2), QByteArray(2, '\0'));
    // theTime is four bytes with the lowest first, so 5 is stored as 05 00 00 00.
    EXPECT_EQ(bytes.mid(708, 4), QByteArray("\x05\x00\x00\x00", 4));
    EXPECT_EQ(bytes.mid(766, 2), QByteArray("\xFF\xFF", 2));
    // Text is filled up with spaces (page: 552 to 679), reserved bytes with zeros. That is why the
    // names read back below are trimmed before they are compared.
    EXPECT_EQ(bytes.mid(552, 128), QByteArray("P") + QByteArray(127, ' '));
    EXPECT_EQ(bytes.mid(512, 40), QByteArray(40, '\0'));
    EXPECT_EQ(bytes.mid(716, 50), QByteArray(50, '\0'));
    EXPECT_EQ(bytes.mid(712, 4), QByteArray(4, '\0'));

    // Read back through the button: names, pages and flags as written.
    rig.open(QStringLiteral("P"));
    // index() finds a button by name on the open page, so the page had to be opened again once
    // Tour.ATO existed.
    rig.presses->loadAutoPilotFile(rig.index(QStringLiteral("Tour")));
    ASSERT_EQ(rig.presses->autoPilotCollection.size(), 4u);
    const clsSequence &back = *rig.presses->autoPilotCollection[0];
    EXPECT_EQ(back.theName.trimmed(), QStringLiteral("Step 0"));
    EXPECT_EQ(back.myPage.trimmed(), QStringLiteral("P"));
    EXPECT_TRUE(back.timeBool);
    EXPECT_EQ(back.theTime, 5);
    QStringList lines;
    rig.presses->refreshAutoPilotList(lines);
    EXPECT_EQ(lines.value(0), QStringLiteral("Step 0  Release: True"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Step 1  Release: False"));
}

TEST_F(ListFileTest, AMultiSavedFromAllPlaybacksCarriesType99AndLongNamesAreCut)
{
    // The name field holds 512 bytes (0 to 511). A name of 600 characters has to be cut there, or
    // it would run into the reserved bytes that start at 512.
    rig.pages->multiCollection = {entry(QStringLiteral("Mix 1"), QString()), entry(QString(600, QLatin1Char('n')), QString())};
    ASSERT_TRUE(rig.presses->saveMultiButton(QStringLiteral("Mix.MUL"), true));
    const QByteArray bytes = readAll(path(QStringLiteral("Mix.MUL")));
    ASSERT_EQ(bytes.size(), 2 * 768);
    // 99 is 63 in hex, lowest byte first. It comes from the true passed to the save, as entry()
    // sets no type.
    EXPECT_EQ(bytes.mid(712, 4), QByteArray("\x63\x00\x00\x00", 4));
    const MultiSequenceFile::List back = MultiSequenceFile::read(path(QStringLiteral("Mix.MUL")), true);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->mySequenceType, 99);
    EXPECT_EQ(back[1]->theName, QString(512, QLatin1Char('n')));
}

TEST_F(ListFileTest, ACancelledDialogWritesNothing)
{
    rig.pages->multiCollection = {entry(QStringLiteral("A"), QStringLiteral("P"))};
    // The empty file name below makes the save ask for one, and the queued nullopt answers as a
    // cancelled dialog.
    rig.prompter.files.push_back(std::nullopt);
    EXPECT_FALSE(rig.presses->saveMultiButton(QString(), false));
    EXPECT_EQ(QDir(rig.pageFolder(QStringLiteral("P"))).entryList({QStringLiteral("*.MUL")}, QDir::Files).size(), 0);
    EXPECT_TRUE(rig.prompter.messages().isEmpty());
}

TEST_F(ListFileTest, AFailedSaveLeavesTheOldFileWholeAndIsTold)
{
    const MultiSequenceFile::List list = {entry(QStringLiteral("A"), QStringLiteral("P"))};
    saveTrouble::checkEveryFailure({"multi", QStringLiteral("Mix.MUL"), MultiSequenceFile::record(*list[0], false),
                                    [&](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        // The calls must be passed on: write() can also be used
                                        // without them, and then the checker's failures would not
                                        // reach it.
                                        return MultiSequenceFile::write(path, list, false, reason, calls);
                                    }});
    // Through the button's save: the failure is told and the old file stays.
    rig.pages->multiCollection = list;
    ASSERT_TRUE(rig.presses->saveMultiButton(QStringLiteral("Mix.MUL"), false));
    const QByteArray before = readAll(path(QStringLiteral("Mix.MUL")));
    // A folder that already bears the target's name cannot be replaced by a file, so the save must
    // fail.
    QDir().mkpath(path(QStringLiteral("Mix2.MUL")));
    EXPECT_FALSE(rig.presses->saveMultiButton(QStringLiteral("Mix2.MUL"), false));
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error in Save Multi Button")));
    EXPECT_EQ(readAll(path(QStringLiteral("Mix.MUL"))), before);
}

TEST_F(ListFileTest, EmptyAndShortFilesAndNamesThatAreNoFileNames)
{
    writeAll(path(QStringLiteral("Empty.MUL")), QByteArray());
    EXPECT_TRUE(MultiSequenceFile::read(path(QStringLiteral("Empty.MUL")), true).empty());
    // 768 + 2 bytes: the whole record is read and the incomplete tail is dropped without refusing
    // the file.
    writeAll(path(QStringLiteral("Short.MUL")), MultiSequenceFile::record(*entry(QStringLiteral("A"), {}), false) + "xx");
    EXPECT_EQ(MultiSequenceFile::read(path(QStringLiteral("Short.MUL")), true).size(), 1u);
    EXPECT_TRUE(MultiSequenceFile::read(path(QStringLiteral("Missing.MUL")), true).empty());

    rig.pages->multiCollection = {entry(QStringLiteral("A"), QStringLiteral("P"))};
    // From the page folder this name would land one level up, in the show folder, where the next
    // line looks for it.
    EXPECT_FALSE(rig.presses->saveMultiButton(QStringLiteral("../Escape.MUL"), false));
    EXPECT_FALSE(QFileInfo::exists(rig.showFolder() + QStringLiteral("/Escape.MUL")));
}

// A record the writer could not have made: the file is refused whole, whichever record it is.
TEST_F(ListFileTest, AFileWithARecordTheWriterCouldNotHaveMadeIsRefusedWhole)
{
    const QByteArray good = MultiSequenceFile::record(*entry(QStringLiteral("A"), QStringLiteral("P")), true);
    struct Case {
        const char *what;
        int at;
        QByteArray bytes;
    };
    // Each case swaps as many bytes as it puts in, so the record keeps its length. Flags are
    // judged as a pair of bytes: 01 00, 02 00 and FF 7F are not zero, yet refused, because only 00
    // 00 and FF FF are written. Offset 560 is the ninth character of the page (560 - 552 = 8).
    const Case cases[] = {
        {"first reserved byte", 512, QByteArray(1, '\x01')}, {"last of the first reserved area", 551, QByteArray(1, 'x')},
        {"second reserved area", 680, QByteArray(1, '\x01')}, {"third reserved area", 716, QByteArray(1, '\x01')},
        {"last byte before the release flag", 765, QByteArray(1, '\x01')}, {"beat flag 1", 700, QByteArray("\x01\x00", 2)},
        {"time flag 2", 702, QByteArray("\x02\x00", 2)}, {"release flag 0x7FFF", 766, QByteArray("\xFF\x7F", 2)},
        {"nul in the name", 3, QByteArray(1, '\0')}, {"tab in the page", 560, QByteArray(1, '\t')},
    };
    QString error;
    for (const Case &c : cases)
        for (bool secondRecord : {false, true}) {
            QByteArray bad = good;
            bad.replace(c.at, c.bytes.size(), c.bytes);
            // With secondRecord the file is good + bad: the error names record 2 of 2, and the
            // sound first record is not handed out either. Alone, the bad one is record 1 of 1.
            writeAll(path(QStringLiteral("Bad.MUL")), secondRecord ? good + bad : bad);
            error.clear();
            EXPECT_TRUE(MultiSequenceFile::read(path(QStringLiteral("Bad.MUL")), true, &error).empty()) << c.what;
            EXPECT_EQ(error, QStringLiteral("record %1 of %2 is no list entry").arg(secondRecord ? 2 : 1).arg(secondRecord ? 2 : 1))
                << c.what;
        }
    // What the writer makes, with the truth values set and an accented name, is taken.
    auto full = entry(QStringLiteral("Caf\u00e9 Bleu"), QString());
    // The three flags become FF FF, and the accent lies outside ASCII: the text check must refuse
    // control characters without refusing such letters.
    full->beatBool = full->timeBool = full->releaseActive = true;
    writeAll(path(QStringLiteral("Good.MUL")), good + MultiSequenceFile::record(*full, true));
    error.clear();
    EXPECT_EQ(MultiSequenceFile::read(path(QStringLiteral("Good.MUL")), true, &error).size(), 2u);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// Pressed, a multi or AutoPilot button whose file is refused says so, names the file, starts and
// releases nothing, and the list loaded before stays.
TEST_F(ListFileTest, APressOnAButtonWhoseListIsRefusedChangesNothing)
{
    rig.pages->multiCollection = {entry(QStringLiteral("A"), QStringLiteral("P"))};
    ASSERT_TRUE(rig.presses->saveMultiButton(QStringLiteral("Good.MUL"), false));
    // Two whole records long, so the length gives no reason to refuse it. The formula yields the
    // same bytes on each run: byte 0 is 7, a control character in the name, and byte 512 is (512 *
    // 131 + 7) % 251 = 62, where a zero is due.
    QByteArray noise(2 * MultiSequenceFile::RecordLength, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    writeAll(path(QStringLiteral("Noise.MUL")), noise);
    rig.open(QStringLiteral("P"));
    // Good is loaded first so that there is a list and a name which the refused file could wrongly
    // replace.
    ASSERT_TRUE(rig.presses->loadMultiButton(rig.index(QStringLiteral("Good")), QString()));
    EXPECT_FALSE(rig.presses->loadMultiButton(rig.index(QStringLiteral("Noise")), QString()));
    EXPECT_EQ(rig.prompter.lastMessage(),
              QStringLiteral("\"Noise.MUL\" is not a multi button file (record 1 of 2 is no list entry): nothing was loaded from it."));
    ASSERT_EQ(rig.pages->multiCollection.size(), 1u);
    EXPECT_EQ(rig.presses->currentMultiName, QStringLiteral("Good"));
}
