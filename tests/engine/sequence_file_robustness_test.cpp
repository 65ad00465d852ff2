// Damaged sequence files (.ASQ): built and saved sequences cut at every length, with bytes and words
// changed at the counts, markers and texts, and with counts set to huge and negative values. The
// reader must refuse with a reason (its target untouched) or read a sequence that saves and reads back
// the same; a playback that refuses a file stays exactly as it was, and one that takes a damaged file
// runs it without fault. Seeded, so a failure repeats.
#include "common/Damage.h"
#include "EngineTestSupport.h"
#include "engine/SequenceFile.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackTempo.h"
#include <QFile>
#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace
{

constexpr int R = SequenceFile::RecordSize;

// Two universes, three steps, with levels, marks, scene names, times, links and commands.
QByteArray twoUniverses()
{
    AsqBytes f(12);
    for (int u = 0; u < 2; ++u) {
        for (int j = 1; j <= 3; ++j) {
            f.stepRecord(u * 4 + j, 3, 0.25f * float(j), j == 1 ? "Intro" : "", -1);
            f.i16(u * 4 + j, 570, -1);
            f.i32(u * 4 + j, 574, u == 0 ? 0 : 2);
            f.text(u * 4 + j, 578, 30, u == 0 ? "3" : "1");
            f.level(u * 4 + j, j, uint8_t(100 + j));
        }
        f.flagRecord(u * 4 + 4, 3, 1.5f, "2.5", -1, -1, 2, "1");
        for (int slot : {1, 2, 3, 512})
            f.level(u * 4 + 4, slot, 255);
    }
    f.timingRecord(9, 1.0f, 2.0f, 0.5f, 0.25f, 3.0f, 3, -1, "4,2,0,Intro");
    f.timingRecord(10, 0.5f, 0.75f, 0, 0, 0, 0, 0, "");
    f.timingRecord(11, 4.0f, 5.0f, 1.0f, 2.0f, 0.5f, 1, 0, "0,0,0,Stop");
    f.flagRecord(12, 3, 1.5f, "2.5", -1, -1, 2, "1");
    return f.bytes();
}

QByteArray oneStep()
{
    AsqBytes f(4);
    f.stepRecord(1, 1, 0.5f, "Only", 0);
    f.level(1, 3, 90);
    f.flagRecord(2, 1, 0, "0", 0, 0, 1, "0");
    f.level(2, 3, 255);
    f.timingRecord(3, 0.5f, 0.5f, 0, 0, 0, 0, 0, "");
    f.flagRecord(4, 1, 0, "0", 0, 0, 1, "0");
    return f.bytes();
}

// As the console saves them: five steps over one universe, and no steps at all.
QByteArray saved(int steps)
{
    SequenceFile file = SequenceFile::blank(steps, 1);
    for (int j = 1; j <= steps; ++j) {
        file.blocks[0].stepLevels(j)[j] = uint8_t(40 * j);
        file.timing[size_t(j - 1)].fadeUp = float(j);
        file.timing[size_t(j - 1)].nextStep = steps + 1 - j;
    }
    file.blocks[0].flag.marks[1] = 255;
    return file.toBytes();
}

struct Sample {
    const char *name;
    QByteArray bytes;
    int universes;
};

std::vector<Sample> samples()
{
    return {{"two universes", twoUniverses(), 2},
            {"one step", oneStep(), 1},
            {"saved, five steps", saved(5), 1},
            {"saved, no steps", saved(0), 1}};
}

// Record boundaries and a byte either side, the field offsets inside the last record, and a stride.
std::vector<qint64> cutLengths(const QByteArray &bytes)
{
    std::set<qint64> lengths = {0, 1, 2};
    const qint64 size = bytes.size();
    for (qint64 at = 0; at <= size; at += R)
        for (qint64 d = -1; d <= 1; ++d)
            lengths.insert(at + d);
    for (qint64 field : {516, 518, 568, 570, 574, 576, 578, 607})
        for (qint64 d = -1; d <= 1; ++d)
            lengths.insert(size - R + field + d);
    return cutsInside(std::move(lengths), size, 37);
}

// Bytes and words changed at the fields the reader and the playback take counts and markers from.
std::vector<Damaged> mutations(const QByteArray &good, std::mt19937 &random, int count)
{
    static const int fields[] = {0,   1,   511, 512, 514, 516, 517, 518, 567, 568, 570, 572, 574,
                                 576, 577, 578, 607, 24,  26,  28,  34,  36,  40,  47,  96,  100};
    static const uint16_t words[] = {0x0000, 0x0001, 0x7FFF, 0x8000, 0xFFFF, 0xFFFE, 0x7FC0, 0xFF80};
    return recordMutations(good, R, fields, words, random, count,
                           [&random](int records) { return 1 + int(random() % uint32_t(records)); });
}

// The step count of record 1, the universe count of the trailer and of every flag record, the links
// and the fade times, set to what no sequence holds.
std::vector<Damaged> hugeCounts(const QByteArray &good)
{
    const qint64 trailer = good.size() - R;
    std::vector<Damaged> out;
    for (int16_t steps : {int16_t(-1), int16_t(-32768), int16_t(32767), int16_t(0), int16_t(1000)})
        out.push_back({"steps " + std::to_string(steps), withI16(good, 516, steps)});
    for (int32_t u :
         {std::numeric_limits<int32_t>::min(), -1, 0, 2, 3, 0x10000, std::numeric_limits<int32_t>::max()}) {
        out.push_back({"universes " + std::to_string(u), withI32(good, trailer + 574, u)});
        for (qint64 flag = 0; flag < trailer; flag += R)
            if (good.mid(flag + 568, 2) == QByteArray(2, char(0xFF)))
                out.push_back({"flag universes " + std::to_string(u), withI32(good, flag + 574, u)});
    }
    // Numbers the playback takes from texts: the trigger and the fade-from-current down time.
    for (const QByteArray &text : {QByteArray("99999999999"), QByteArray("-99999999999"), QByteArray("1e308"),
                                   QByteArray("1e999"), QByteArray("2.5"), QByteArray("-0")}) {
        for (qint64 flag = 0; flag <= trailer; flag += R) {
            if (good.mid(flag + 568, 2) != QByteArray(2, char(0xFF)))
                continue;
            QByteArray trigger = good, fadeDown = good;
            trigger.replace(flag + 578, 30, text.leftJustified(30, ' '));
            fadeDown.replace(flag + 518, 50, text.leftJustified(50, ' '));
            out.push_back({"trigger text " + text.toStdString(), trigger});
            out.push_back({"fade down text " + text.toStdString(), fadeDown});
        }
    }
    const float floats[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            -1.0f,
                            1e30f,
                            -1e30f,
                            3e9f};
    for (qint64 rec = 0; rec < trailer; rec += R) {
        if (good.mid(rec + 36, 12) != SequenceFile::TimingMarker)
            continue;
        for (int32_t link :
             {std::numeric_limits<int32_t>::min(), -1, 0, 4, 1000, std::numeric_limits<int32_t>::max()})
            out.push_back({"link " + std::to_string(link), withI32(good, rec + 24, link)});
        for (float f : floats) {
            int32_t bits;
            std::memcpy(&bits, &f, 4);
            for (int field : {0, 4, 8, 12, 16})
                out.push_back({"time " + std::to_string(field) + " = " + std::to_string(f),
                               withI32(good, rec + field, bits)});
        }
    }
    for (float f : floats) {
        int32_t bits;
        std::memcpy(&bits, &f, 4);
        for (qint64 rec = 0; rec < trailer; rec += R)
            out.push_back({"single of record " + std::to_string(rec / R + 1) + " = " + std::to_string(f),
                           withI32(good, rec + 512, bits)});
    }
    return out;
}

// A refusal names its reason and leaves the target as it was; a sequence that is read fits its counts
// and saves into a file that reads back to the same bytes.
void checkRead(const QByteArray &bytes, const std::string &what)
{
    SCOPED_TRACE(what);
    SequenceFile file = SequenceFile::blank(2, 1);
    file.targetPlayback = QStringLiteral("untouched");
    const QByteArray before = file.toBytes();
    QString error;
    if (!SequenceFile::fromBytes(bytes, file, &error)) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(file.toBytes(), before);
        return;
    }
    const qint64 records = (bytes.size() + R - 1) / R;
    ASSERT_GE(file.stepCount, 0);
    ASSERT_GE(file.universeCount, 1);
    EXPECT_LE(SequenceFile::recordCount(file.stepCount, file.universeCount) - 1, records);
    ASSERT_EQ(file.blocks.size(), size_t(file.universeCount));
    for (const auto &block : file.blocks) {
        EXPECT_EQ(block.levels.size(), size_t(file.stepCount) * SequenceFile::Slots);
        EXPECT_EQ(block.extraValues.size(), size_t(file.stepCount));
        EXPECT_EQ(block.sceneNames.size(), size_t(file.stepCount));
    }
    EXPECT_EQ(file.timing.size(), size_t(file.stepCount));
    const QByteArray resaved = file.toBytes();
    SequenceFile again;
    ASSERT_TRUE(SequenceFile::fromBytes(resaved, again, &error)) << error.toStdString();
    EXPECT_EQ(again.toBytes(), resaved);
}

} // namespace

TEST(SequenceFileRobustness, CutAtEveryLengthIsRefusedOrReadWhole)
{
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name);
        checkRead(sample.bytes, "whole file");
        for (qint64 n = 0; n < sample.bytes.size(); ++n)
            checkRead(sample.bytes.left(n), "cut at " + std::to_string(n));
    }
}

TEST(SequenceFileRobustness, ChangedBytesAndHugeCountsAreRefusedOrReadWhole)
{
    std::mt19937 random(608);
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name);
        for (const Damaged &d : mutations(sample.bytes, random, 200))
            checkRead(d.bytes, d.what);
        for (const Damaged &d : hugeCounts(sample.bytes))
            checkRead(d.bytes, d.what);
    }
}

namespace
{

class SequenceLoadRobustness : public EngineTest
{
protected:
    // What a load may change of the playback and the show, compared as a whole.
    struct State {
        int stepCount, stepCapacity, universes, trigger, currentPlayback;
        QString file;
        std::vector<int32_t> levels, links;
        std::vector<float> fadeUp;
        std::vector<QString> commands, scenes;
        std::vector<int16_t> owners;
        std::vector<uint8_t> mine;
        bool operator==(const State &) const = default;
    };
    State state(const Playback &p) const
    {
        return {p.stepCount,          p.stepCapacity,        p.sequenceUniverses, p.tempo().getTriggerType(),
                show.currentPlayback, p.theSequenceFilename, p.stepLevels,        p.stepNextStep,
                p.stepFadeUp,         p.stepCommandText,     p.stepSceneName,     show.channelOwner.values(),
                p.myChannels};
    }

    int taken = 0, refused = 0;

    // Loads each damaged file over the sample through the manager's load: a refused file changes
    // nothing; a taken one is played for a while, and refreshed from its file.
    void loadEach(const Sample &sample, const std::vector<Damaged> &damaged)
    {
        SCOPED_TRACE(sample.name);
        show.redimForMoreUniverses(512 * sample.universes);
        manager->registry().reDimAllPlaybackControls();
        patch(1, 512 * sample.universes);
        Playback &p = open(1);
        const QString good = path(QStringLiteral("Good.ASQ"));
        {
            QFile f(good);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(sample.bytes);
        }
        const QString bad = path(QStringLiteral("Damaged.ASQ"));
        for (const Damaged &d : damaged) {
            SCOPED_TRACE(d.what);
            prompter.shown.clear();
            p.loader().loadSeqenceIntoMemory(good, 0);
            ASSERT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
            {
                QFile f(bad);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(d.bytes);
            }
            const State before = state(p);
            int doc = 1;
            manager->commands().loadSequenceInDoc(doc, bad, true, false, 0);
            if (!prompter.shown.empty() &&
                prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized "))) {
                EXPECT_EQ(prompter.shown.size(), 1u);
                EXPECT_TRUE(state(p) == before) << prompter.lastMessage().toStdString();
                ++refused;
                continue;
            }
            ++taken;
            // Whatever bits stood in the file, the run gets times it can count.
            for (const auto *times :
                 {&p.stepFadeUp, &p.stepFadeDown, &p.stepDelayUp, &p.stepDelayDown, &p.stepFollow})
                for (float t : *times)
                    ASSERT_TRUE(std::isfinite(t) && std::fabs(t) <= 1e6f) << t;
            EXPECT_TRUE(std::isfinite(p.fadeFromCurrentFadeUpTime) &&
                        std::isfinite(p.fadeFromCurrentFadeDownTime));
            p.cmdGo_Click();
            for (int tick = 0; tick < 30; ++tick)
                p.tmrPlayBackEvent_Timer();
            p.ownership().oldrefreshPlaybackChannels();
            EXPECT_GE(p.stepCapacity, p.stepCount);
            EXPECT_LE(p.currentStep, p.stepCapacity);
            p.cmdClear_Click();
        }
    }
};

} // namespace

TEST_F(SequenceLoadRobustness, RefusedFilesLeaveThePlaybackAsItWasAndTakenOnesRun)
{
    std::mt19937 random(512);
    for (const Sample &sample : samples()) {
        std::vector<Damaged> damaged;
        const std::vector<qint64> cuts = cutLengths(sample.bytes);
        for (size_t i = 0; i < cuts.size(); i += 3)
            damaged.push_back({"cut at " + std::to_string(cuts[i]), sample.bytes.left(cuts[i])});
        for (const Damaged &d : hugeCounts(sample.bytes))
            damaged.push_back(d);
        for (const Damaged &d : mutations(sample.bytes, random, 40))
            damaged.push_back(d);
        loadEach(sample, damaged);
        // Both outcomes must have been met, or the damage chosen here tests nothing.
        EXPECT_GT(taken, 0) << sample.name;
        EXPECT_GT(refused, 0) << sample.name;
        taken = refused = 0;
    }
}

TEST_F(SequenceLoadRobustness, TriggerRewriteOfADamagedFileChangesOnlyTheTriggerOrNothing)
{
    std::mt19937 random(30);
    const QString file = path(QStringLiteral("Rewrite.ASQ"));
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name);
        std::vector<Damaged> damaged = mutations(sample.bytes, random, 60);
        for (qint64 n : cutLengths(sample.bytes))
            damaged.push_back({"cut at " + std::to_string(n), sample.bytes.left(n)});
        for (const Damaged &d : damaged) {
            SCOPED_TRACE(d.what);
            {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(d.bytes);
            }
            QString error;
            const bool ok = SequenceFile::rewriteTriggerText(file, QStringLiteral("2"), &error);
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray after = f.readAll();
            ASSERT_EQ(after.size(), d.bytes.size());
            qsizetype changed = 0;
            for (qsizetype i = 0; i < after.size(); ++i)
                changed += after[i] != d.bytes[i];
            if (!ok) {
                EXPECT_FALSE(error.isEmpty());
                EXPECT_EQ(changed, 0);
            } else {
                EXPECT_LE(changed, SequenceFile::TriggerTextLength);
            }
        }
    }
}

TEST_F(SequenceLoadRobustness, RefreshFromAFileDamagedSinceItWasLoadedKeepsThePlaybackSound)
{
    // A long sequence playing at step 20 whose file is then replaced by damaged and shorter ones.
    patch(1, 512);
    Playback &p = open(1);
    const QString file = path(QStringLiteral("Live.ASQ"));
    const auto put = [&](const QByteArray &bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    std::mt19937 random(20);
    std::vector<Damaged> damaged;
    for (const Sample &sample : samples()) {
        for (const Damaged &d : mutations(sample.bytes, random, 6))
            damaged.push_back(d);
        for (qint64 n :
             {qint64(0), qint64(R), qint64(sample.bytes.size() - R), qint64(sample.bytes.size() - 1)})
            damaged.push_back({"cut at " + std::to_string(n), sample.bytes.left(n)});
        damaged.push_back({sample.name, sample.bytes});
    }
    for (const Damaged &d : damaged) {
        SCOPED_TRACE(d.what);
        put(saved(30));
        prompter.shown.clear();
        p.loader().loadSeqenceIntoMemory(file, 0);
        ASSERT_EQ(p.stepCount, 30);
        p.setCurrentStep(20);
        put(d.bytes);
        p.ownership().oldrefreshPlaybackChannels();
        EXPECT_GE(p.stepCapacity, p.stepCount);
        p.cmdGo_Click();
        for (int tick = 0; tick < 30; ++tick)
            p.tmrPlayBackEvent_Timer();
        p.cmdFoward_Click();
        p.cmdBack_Click();
        p.loader().saveUseSequenceFadetime();
        p.cmdClear_Click();
    }
}

TEST(SequenceFileRobustness, TriggerTextsOfAnyNumberSelectATriggerOrNone)
{
    const struct {
        const char *text;
        int type;
    } cases[] = {{"1", 1},      {" 0 ", 0},   {"2", 2}, {"True", 1},         {"false", 0},
                 {"2.5", 2},    {"1.5", 2},   {"", 0},  {"99999999999", -1}, {"-99999999999", -1},
                 {"1e308", -1}, {"1e999", 0}, {"7", 7}};
    for (const auto &c : cases)
        EXPECT_EQ(SequenceFile::triggerTypeFromText(QString::fromLatin1(c.text)), c.type) << c.text;
}
