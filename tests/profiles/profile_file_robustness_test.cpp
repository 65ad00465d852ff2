// Damaged fixture profiles (.FIX): the shipped library and built profiles cut at every record
// boundary and along the whole file, with bytes and words changed at the channel count, the names and
// the version marker. The reader must refuse with a reason or give what the file really holds, and
// the editor's loaders must report and carry on. The name scrambler must undo itself on any bytes.
// Seeded, so a failure repeats.
#include "SourcePaths.h"
#include "common/Damage.h"
#include "ProfileTestKit.h"
#include "core/ProfileScrambler.h"
#include "profiles/FixtureProfileFile.h"
#include <QDirIterator>
#include <random>
#include <set>

namespace
{

constexpr int R = FixtureProfileRecord::Size;

struct Sample {
    QString name;
    QByteArray bytes;
};

std::vector<Sample> samples()
{
    std::vector<Sample> out;
    QDirIterator it(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Fixtures"), {QStringLiteral("*.FIX")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.push_back({QFileInfo(path).fileName(), readAll(path)});
    }
    std::sort(out.begin(), out.end(), [](const Sample &a, const Sample &b) { return a.name < b.name; });
    QStringList forty;
    for (int k = 1; k <= 40; ++k)
        forty << QStringLiteral("dimmer");
    out.push_back(
        {QStringLiteral("built, Version1"), plainProfileFile(3, {"red", "green", "blue"}, "Version1")});
    out.push_back(
        {QStringLiteral("built, more channels than a profile holds"), plainProfileFile(40, forty, "")});
    return out;
}

// Record boundaries and a byte either side, half a record (where the record count rounds), a stride.
std::vector<qint64> cutLengths(const QByteArray &bytes)
{
    const qint64 size = bytes.size();
    std::set<qint64> lengths = {0, 1, 2, 51, 52, R / 2 - 1, R / 2, R / 2 + 1};
    for (qint64 at = 0; at <= size; at += R)
        for (qint64 d : {qint64(-R / 2 - 1), qint64(-R / 2), qint64(-1), qint64(0), qint64(1), qint64(R / 2)})
            lengths.insert(at + d);
    return cutsInside(std::move(lengths), size, 211);
}

std::vector<Damaged> mutations(const QByteArray &good, std::mt19937 &random, int count)
{
    // The channel count, the name fields' edges, the metadata and version slots, the range values.
    static const int fields[] = {0,    49,   50,   51,   52,   76,   77,   106,  107, 167, 197, 226,
                                 1576, 1577, 1626, 1627, 1676, 1677, 1700, 1726, 137, 138, 200, 300};
    static const uint16_t words[] = {0x0000, 0x0001, 0x0025, 0x0026, 0x7FFF, 0x8000, 0xFFFF, 0x2020};
    std::vector<Damaged> out = recordMutations(good, R, fields, words, random, count, [&random](int records) {
        return random() % 3 == 0 ? records : 1 + int(random() % uint32_t(records));
    });
    for (int16_t n :
         {int16_t(-32768), int16_t(-1), int16_t(0), int16_t(36), int16_t(37), int16_t(38), int16_t(32767)})
        out.push_back({"channel count " + std::to_string(n), withI16(good, 50, n)});
    return out;
}

// The content keeps to what the file holds: no channel record that is not there, none beyond what a
// profile object takes, metadata only from a record that is present.
void checkRead(const QString &path, const QByteArray &bytes, const std::string &what)
{
    SCOPED_TRACE(what);
    writeAll(path, bytes);
    ProfileFailure failure;
    const auto content = FixtureProfileFile::read(path, &failure);
    if (!content) {
        EXPECT_FALSE(failure.description.isEmpty());
        return;
    }
    const qint64 size = bytes.size();
    const int stated = std::max<int>(content->channelCount, 0);
    const size_t got = content->channels.size();
    EXPECT_LE(got, size_t(std::min(stated, FixtureProfileFile::MaxReadChannels)));
    EXPECT_LT(qint64(got == 0 ? 0 : got - 1) * R, size);
    if (got < size_t(std::min(stated, FixtureProfileFile::MaxReadChannels))) {
        EXPECT_GE(qint64(got) * R, size); // fewer only when the file ended
    }
    if (content->hasMetadata) {
        EXPECT_LT(qint64(stated) * R, size);
    }
    for (const ProfileFileChannel &channel : content->channels) {
        EXPECT_LE(channel.name.size(), FixtureProfileRecord::ChannelNameSize);
        for (const QString &range : channel.rangeNames)
            EXPECT_LE(range.size(), FixtureProfileRecord::RangeNameSize);
    }
    EXPECT_LE(content->name.size(), FixtureProfileRecord::ProfileNameSize);
    EXPECT_LE(content->iconFile.size(), FixtureProfileRecord::IconFileSize);
}

} // namespace

TEST(ProfileFileRobustness, CutFilesAreRefusedOrReadAsFarAsTheyGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Damaged.FIX"));
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name.toStdString());
        ASSERT_GE(sample.bytes.size(), R);
        checkRead(path, sample.bytes, "whole file");
        for (qint64 n : cutLengths(sample.bytes))
            checkRead(path, sample.bytes.left(n), "cut at " + std::to_string(n));
    }
}

TEST(ProfileFileRobustness, ChangedBytesAndCountsAreRefusedOrReadAsTheyStand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Damaged.FIX"));
    std::mt19937 random(1727);
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name.toStdString());
        for (const Damaged &d : mutations(sample.bytes, random, 40))
            checkRead(path, d.bytes, d.what);
    }
}

TEST(ProfileFileRobustness, EditorLoadersReportDamagedFilesAndCarryOn)
{
    ProfileTestKit kit;
    const QString path = kit.path(QStringLiteral("Fixtures/Generic/Damaged.FIX"));
    std::mt19937 random(37);
    int run = 0;
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name.toStdString());
        std::vector<Damaged> damaged = mutations(sample.bytes, random, 8);
        const std::vector<qint64> cuts = cutLengths(sample.bytes);
        for (size_t i = 0; i < cuts.size(); i += 5)
            damaged.push_back({"cut at " + std::to_string(cuts[i]), sample.bytes.left(cuts[i])});
        for (const Damaged &d : damaged) {
            SCOPED_TRACE(d.what);
            writeAll(path, d.bytes);
            kit.prompter.shown.clear();
            kit.patch.opened.clear();
            if (run++ % 2) {
                kit.editor.commands().editfixture(path);
                if (!kit.prompter.shown.empty()) {
                    EXPECT_TRUE(kit.prompter.lastMessage().startsWith(QStringLiteral("editfixture:")));
                }
            } else {
                kit.editor.commands().loadFixtureSub(path);
                // The patch window opens only for a profile read whole.
                EXPECT_EQ(kit.patch.opened.empty(), !kit.prompter.shown.empty());
            }
            EXPECT_LE(kit.editor.LoadLightGrid.size(), size_t(FixtureProfileFile::MaxReadChannels));
        }
    }
}

TEST(ProfileFileRobustness, ScramblerUndoesItselfOnAnyBytes)
{
    std::mt19937 random(128);
    const QString version2 = FixtureProfileRecord::Version2;
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes(qsizetype(random() % 300), '\0');
        for (char &b : bytes)
            b = random() % 5 == 0 ? ' ' : char(random());
        const QByteArray scrambled = miscGlobalFunctions::scrambleProfileBytes(bytes, version2);
        ASSERT_EQ(scrambled.size(), bytes.size());
        for (qsizetype k = 0; k < bytes.size(); ++k)
            EXPECT_EQ(scrambled[k] == ' ', bytes[k] == ' ') << "byte " << k << " of run " << i;
        EXPECT_EQ(miscGlobalFunctions::scrambleProfileBytes(scrambled, version2), bytes) << "run " << i;
        EXPECT_EQ(miscGlobalFunctions::scrambleProfileBytes(bytes, QStringLiteral("Version1")), bytes);
        const QString text = Cp1252::toUnicode(bytes);
        EXPECT_EQ(miscGlobalFunctions::scrambleProfileText(
                      miscGlobalFunctions::scrambleProfileText(text, version2), version2),
                  text);
    }
}
