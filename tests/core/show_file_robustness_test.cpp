// Damaged show files (.ACF): the demo show and built shows cut at every structural boundary and along
// the whole file, with single bytes and words changed at the counts, lengths and markers, and with
// counts set to huge and negative values. The reader must refuse with a reason or read a show that
// saves and reads back the same; the load command must leave the running show exactly as it was
// whenever it reports a failure. Seeded, so a failure repeats.
#include "SourcePaths.h"
#include "ShowFlowsRig.h"
#include "common/TestFiles.h"
#include "AcfBuilder.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/ShowFile.h"
#include "core/ShowFileFlows.h"
#include "core/ShowFileMapping.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>

namespace
{

QByteArray withI32(QByteArray bytes, qint64 at, int64_t value)
{
    if (at < 0 || at + 4 > bytes.size())
        return bytes;
    AcfBytes v;
    v.i32(value);
    bytes.replace(at, 4, v.bytes);
    return bytes;
}

QByteArray withI16(QByteArray bytes, qint64 at, int value)
{
    if (at < 0 || at + 2 > bytes.size())
        return bytes;
    AcfBytes v;
    v.i16(value);
    bytes.replace(at, 2, v.bytes);
    return bytes;
}

struct Sample {
    const char *name;
    QByteArray bytes;
};

std::vector<Sample> samples()
{
    return {{"Demo.ACF", readAll(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Configurations/Demo.ACF"))},
            {"built, one universe", buildAcf({1, 2, 0, true})},
            {"built, two universes and a fixture type above 25", buildAcf({2, 1, 1, true})},
            {"built, from before the trailer", buildAcf({1, 0, 0, false})}};
}

// Where the blocks of a sample lie, found by what they hold, so that the layout is not restated here.
struct Landmarks {
    qint64 trailer = -1;   // the trailer's first byte, when the file has one
    qint64 extension = -1; // the extension header
    qint64 objects = -1;   // the first 3D object record
    qint64 walls = -1;     // the wall textures record
    qint64 counts = -1;    // block 23: the fixture count, then the type count
};

Landmarks landmarks(const QByteArray &bytes)
{
    Landmarks m;
    const qint64 end = bytes.size() - ShowFile::TrailerSize;
    if (end >= 0 && bytes.mid(end + 28, 26) == ShowFile::TrailerMarker)
        m.trailer = end;
    m.extension = bytes.lastIndexOf(ShowFile::ExtensionMarker);
    m.objects = bytes.indexOf("Truss 1 ");
    m.walls = bytes.indexOf("brick.jpg ");
    // The builder fills block 22 with i * 7 - 100; block 23 follows its 768 numbers.
    AcfBytes reserved;
    for (int i = 0; i < 3; ++i)
        reserved.i32(i * 7 - 100);
    const qint64 block22 = bytes.indexOf(reserved.bytes);
    if (block22 >= 0)
        m.counts = block22 + 768 * 4;
    return m;
}

// Every length where a block begins or ends (and one byte either side), plus a stride over the file.
std::vector<qint64> cutLengths(const QByteArray &bytes, std::mt19937 &random)
{
    const qint64 size = bytes.size();
    const Landmarks m = landmarks(bytes);
    std::set<qint64> lengths = {0, 1, 2, 3, 4};
    const auto around = [&](qint64 at) {
        for (qint64 d = -2; d <= 2; ++d)
            if (at + d >= 0 && at + d < size)
                lengths.insert(at + d);
    };
    for (qint64 at : {qint64(ShowFile::TrailerSize), size, size - ShowFile::TrailerSize, qint64(1024),
                      m.trailer, m.extension, m.extension + ShowFile::ExtensionHeaderSize, m.walls,
                      m.walls + ShowFile::WallTexturesSize, m.counts, m.counts + 6})
        if (at >= 0)
            around(at);
    if (m.objects >= 0)
        for (qint64 at = m.objects; at <= m.walls; at += ShowFile::ThreeDObjectSize)
            around(at);
    if (m.extension >= 0)
        for (qint64 at = m.extension + ShowFile::ExtensionHeaderSize; at < size;
             at += ShowFile::ExtensionRecordSize / 7)
            around(at);
    for (int i = 0; i < 48; ++i)
        lengths.insert(size * i / 48);
    for (int i = 0; i < 24; ++i)
        lengths.insert(qint64(random() % uint32_t(size)));
    lengths.erase(size); // the whole file is no damage
    return {lengths.begin(), lengths.end()};
}

struct Damaged {
    std::string what;
    QByteArray bytes;
};

// Bytes and words changed where the reader takes counts, lengths and markers from, and anywhere.
std::vector<Damaged> mutations(const QByteArray &good, std::mt19937 &random, int count)
{
    const Landmarks m = landmarks(good);
    std::vector<qint64> spots = {1024, 1025, 0, 2};
    for (qint64 base : {m.trailer, m.extension, m.counts}) {
        for (qint64 d = 0; base >= 0 && d < 60; ++d)
            spots.push_back(base + d);
    }
    for (qint64 base : {m.objects, m.walls}) {
        for (qint64 d = -4; base >= 0 && d < 8; ++d)
            spots.push_back(base + d);
    }
    const uint16_t words[] = {0x0000, 0x0001, 0x00FF, 0x7FFF, 0x8000, 0xFFFF, 0x0200, 0xFFFE};
    std::vector<Damaged> out;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = good;
        const bool anywhere = random() % 3 == 0;
        qint64 at = anywhere ? qint64(random() % uint32_t(good.size() - 1)) : spots[random() % spots.size()];
        at = std::min<qint64>(at, good.size() - 2);
        std::string what;
        if (random() % 2) {
            bytes[at] = char(random());
            what = "byte at " + std::to_string(at);
        } else {
            const uint16_t w = random() % 2 ? words[random() % std::size(words)] : uint16_t(random());
            bytes = withI16(bytes, at, w);
            what = "word " + std::to_string(w) + " at " + std::to_string(at);
        }
        out.push_back({what, bytes});
    }
    return out;
}

// Counts the reader takes from the trailer, the extension header and block 23 and 24.
std::vector<Damaged> hugeCounts(const QByteArray &good)
{
    const Landmarks m = landmarks(good);
    const int64_t values[] = {std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int32_t>::min(),
                              -1,
                              0,
                              26,
                              0x8000,
                              0x10000,
                              512 * 63};
    std::vector<Damaged> out;
    const auto each = [&](const char *field, qint64 at, bool wide) {
        if (at < 0)
            return;
        for (int64_t v : values)
            out.push_back({std::string(field) + " = " + std::to_string(v),
                           wide ? withI32(good, at, v) : withI16(good, at, int(v))});
    };
    each("channel count", m.trailer, true);
    each("universes", m.trailer + 4, true);
    each("3D objects", m.trailer + 8, true);
    each("extension types", m.extension >= 0 ? m.extension + 50 : -1, true);
    each("fixture count", m.counts, false);
    each("fixture types in use", m.counts + 2, true);
    each("first text length", 1024, false);
    if (m.trailer >= 0) {
        for (int u : {2, 8, 63, 64})
            out.push_back({"channels and universes agree on " + std::to_string(u),
                           withI32(withI32(good, m.trailer, 512 * u), m.trailer + 4, u)});
    }
    return out;
}

// A refusal names its reason; a show that is read fits its own counts and (when resave is asked, as
// it costs two more passes) saves into a file that reads back to the same bytes.
void checkParse(const QByteArray &bytes, const std::string &what, bool resave = true)
{
    SCOPED_TRACE(what);
    ShowFileContents show;
    QString reason;
    if (!ShowFile::parse(bytes, show, &reason)) {
        EXPECT_FALSE(reason.isEmpty());
        return;
    }
    const int32_t n = show.channelCount;
    ASSERT_TRUE(n >= 512 && n % 512 == 0 && n / 512 <= ShowFile::MaxUniverses) << n;
    for (const auto *table : {&show.channelFades, &show.channelInvert, &show.channelStrobeRate})
        EXPECT_EQ(table->size(), size_t(n) + 1);
    for (const auto *table : {&show.channelFunction, &show.fixtureName, &show.fixtureMatrixName})
        EXPECT_EQ(table->size(), size_t(n) + 1);
    EXPECT_EQ(show.fixtureMatrixRow.size(), size_t(n) + 1);
    EXPECT_TRUE(show.fixtureCount >= 0 && show.fixtureCount <= n);
    EXPECT_GE(show.fixtureTypes.size(), size_t(ShowFileContents::FirstTypes));
    EXPECT_TRUE(show.fixtureProfileCount >= 0 &&
                size_t(show.fixtureProfileCount) <= show.fixtureTypes.size());
    EXPECT_LE(qint64(n) * 90, bytes.size()); // no table sized beyond what the file can hold
    EXPECT_LE(qint64(show.objects.size()) * ShowFile::ThreeDObjectSize, bytes.size());
    EXPECT_LE(qint64(show.fixtureTypes.size() - ShowFileContents::FirstTypes) * ShowFile::ExtensionRecordSize,
              bytes.size());
    if (!resave)
        return;
    const QByteArray saved = ShowFile::serialize(show);
    ShowFileContents again;
    ASSERT_TRUE(ShowFile::parse(saved, again, &reason)) << reason.toStdString();
    EXPECT_EQ(ShowFile::serialize(again), saved);
}

} // namespace

// One run per sample, so that each stays short.
class ShowFileRobustness : public ::testing::TestWithParam<int>
{
protected:
    static const Sample &sample()
    {
        static const std::vector<Sample> all = samples();
        return all[size_t(GetParam())];
    }
};

TEST_P(ShowFileRobustness, CutFilesAreRefusedOrReadWhole)
{
    std::mt19937 random(793 + GetParam());
    SCOPED_TRACE(sample().name);
    ASSERT_GT(sample().bytes.size(), ShowFile::TrailerSize);
    checkParse(sample().bytes, "whole file");
    for (qint64 n : cutLengths(sample().bytes, random))
        checkParse(sample().bytes.left(n), "cut at " + std::to_string(n));
}

TEST_P(ShowFileRobustness, ChangedBytesAndHugeCountsAreRefusedOrReadWhole)
{
    std::mt19937 random(1588 + GetParam());
    SCOPED_TRACE(sample().name);
    // The show with an extension is three times the others: fewer runs keep it as short.
    const int count = sample().bytes.size() > 500000 ? 40 : 75;
    int run = 0;
    for (const Damaged &d : mutations(sample().bytes, random, count))
        checkParse(d.bytes, d.what, run++ % 3 == 0);
    for (const Damaged &d : hugeCounts(sample().bytes))
        checkParse(d.bytes, d.what);
}

namespace
{

class ShowLoadRobustness : public ShowFlowsRigOf<::testing::TestWithParam<int>>
{
protected:
    // Everything of the running show that a show file holds, as the file it would save, plus the
    // names and the start-up entry a load touches.
    QByteArray liveShow()
    {
        ShowFileContents contents;
        QString reason;
        EXPECT_TRUE(
            ShowFileMapping::capture(model(), console->mainState(), flows->reserved(), contents, &reason))
            << reason.toStdString();
        return ShowFile::serialize(contents) + model().showFilePath.toUtf8() + '|' +
               model().showName.toUtf8() + '|' + readAll(dir.filePath(QStringLiteral("ruz.ini")));
    }

    void load(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("Configurations/") + name);
        writeAll(path, bytes);
        flows->loadTheConfiguration(false, path);
    }

    int taken = 0, refused = 0;

    // Loads each damaged file over the running show: a refused file changes nothing of it.
    void loadEach(const Sample &sample, const std::vector<Damaged> &damaged)
    {
        SCOPED_TRACE(sample.name);
        prompter.shown.clear();
        load(QStringLiteral("Good.ACF"), sample.bytes);
        ASSERT_TRUE(model().showLoadSucceeded) << prompter.lastMessage().toStdString();
        for (const Damaged &d : damaged) {
            SCOPED_TRACE(d.what);
            const QByteArray before = liveShow();
            prompter.shown.clear();
            load(QStringLiteral("Damaged.ACF"), d.bytes);
            if (model().showLoadSucceeded) {
                ++taken;
                EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
                continue;
            }
            ++refused;
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_TRUE(
                prompter.lastMessage().startsWith(QStringLiteral("Error loading Configuration File ")));
            EXPECT_EQ(liveShow(), before);
        }
    }
};

} // namespace

TEST_P(ShowLoadRobustness, RefusedFilesLeaveTheRunningShowAsItWas)
{
    std::mt19937 random(512 + GetParam());
    const Sample sample = samples()[size_t(GetParam())];
    std::vector<Damaged> damaged;
    const std::vector<qint64> cuts = cutLengths(sample.bytes, random);
    for (size_t i = 0; i < cuts.size(); i += 8)
        damaged.push_back({"cut at " + std::to_string(cuts[i]), sample.bytes.left(cuts[i])});
    for (const Damaged &d : hugeCounts(sample.bytes))
        if (random() % 5 == 0)
            damaged.push_back(d);
    for (const Damaged &d : mutations(sample.bytes, random, 10))
        damaged.push_back(d);
    loadEach(sample, damaged);
    // Both outcomes must have been met, or the damage chosen here tests nothing.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySample, ShowFileRobustness, ::testing::Range(0, 4));
INSTANTIATE_TEST_SUITE_P(EverySample, ShowLoadRobustness, ::testing::Range(0, 4));
