// The demo sequences a new operator finds beside the demo show, in Sequences/Demo: a colour chase
// over the pars, a sweep of the two heads and a full warm stage. They are made by our own sequence
// writer from the tables below and the demo show's patch (functions looked up by fixture name, so a
// re-patched demo show gives matching sequences). The test checks every shipped file against what
// the writer makes now, then loads each one from "Load Sequence..." into a console started on the
// demo show and runs the frame clock by hand. To (re)write the files, run this test with
// CALVERO_WRITE_DEMO_SEQUENCES=1 set.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "engine/SequenceFile.h"
#include "engine/ui/frmPlayBackManager.h"
#include "platform/DataRoot.h"
#include "engine/PlaybackTempo.h"
#include <QFileInfo>
#include <algorithm>

namespace
{

const QString DemoFolder = QStringLiteral("Sequences/Demo/");
const QString RainbowFile = QStringLiteral("Rainbow Pars.ASQ");
const QString SweepFile = QStringLiteral("Spot Sweep.ASQ");
const QString FullStageFile = QStringLiteral("Full Stage.ASQ");

// Trigger texts of the flag record.
const QString AutoTrigger = QStringLiteral("1");
const QString PlayTrigger = QStringLiteral("0");

const QStringList pars = {QStringLiteral("Par 1"), QStringLiteral("Par 2"), QStringLiteral("Par 3"),
                          QStringLiteral("Par 4")};
const QStringList spots = {QStringLiteral("Spot 1"), QStringLiteral("Spot 2")};

struct Colour {
    const char *name;
    int red, green, blue;
};
// The rainbow rolls along the truss: par n shows the hue n - 1 places further on.
const Colour rainbow[] = {{"Red", 255, 0, 0},    {"Yellow", 255, 180, 0}, {"Green", 0, 255, 0},
                          {"Cyan", 0, 255, 255}, {"Blue", 0, 0, 255},     {"Magenta", 255, 0, 255}};
constexpr int RainbowSteps = int(std::size(rainbow));
const Colour &rainbowHue(int step, int par) // both 1-based
{
    return rainbow[(step - 1 + par - 1) % RainbowSteps];
}

struct Position {
    const char *name;
    int pan, tilt;
};
// Spot 1's corners of the sweep; Spot 2 mirrors its pan, so the beams cross in the middle.
const Position sweep[] = {{"Upstage left", 96, 80},
                          {"Upstage right", 160, 80},
                          {"Downstage right", 160, 144},
                          {"Downstage left", 96, 144}};
constexpr int SweepSteps = int(std::size(sweep));
int sweepPan(int step, int spot)
{
    const int pan = sweep[step - 1].pan;
    return spot == 1 ? pan : 256 - pan;
}

// Step times: each step holds for its follow time, then fades to the next.
struct Times {
    float fade, follow;
};
constexpr Times RainbowTimes{1.5f, 0.5f};
constexpr Times SweepTimes{2.0f, 1.0f};
constexpr Times FullStageTimes{2.0f, 0.0f};

// The heads' channels a look sets; the rest of the head is claimed at 0: colour white, gobo and
// prism off, fastest movement, no reset.
constexpr int Open = 255; // "open" 232 .. 255 of the shutter
constexpr int Full = 255;
constexpr int HalfFocus = 128;
constexpr int OrangeWheel = 75; // the colour wheel's orange slot, 70 .. 79
const Colour warmPar = {"Warm", 255, 130, 30};

// The channels of a fixture of the loaded show: from the channel that carries its name up to the
// next fixture's first channel or the first unpatched one.
std::vector<int> channelsOf(const ShowModel &show, const QString &fixture)
{
    std::vector<int> channels;
    for (int c = 1; c <= show.channelCount; ++c) {
        if (channels.empty()) {
            if (show.channelFixtureName[size_t(c)].trimmed() == fixture)
                channels.push_back(c);
            continue;
        }
        if (!show.channelFixtureName[size_t(c)].trimmed().isEmpty() ||
            show.channelFunction[size_t(c)] == QLatin1String("none"))
            break;
        channels.push_back(c);
    }
    return channels;
}

// The fixture's channel of that function, 0 when its profile has none.
int channelOf(const ShowModel &show, const QString &fixture, const QString &function)
{
    for (int c : channelsOf(show, fixture))
        if (show.channelFunction[size_t(c)].trimmed() == function)
            return c;
    return 0;
}

// One sequence over the loaded show, in the form a fresh save of the playback writes: stored step
// times and motion fade on, no crossfade from the present output, no preferred playback.
class DemoSequence
{
public:
    DemoSequence(const ShowModel &show, int steps, const QString &trigger)
        : m_show(show), m_file(SequenceFile::blank(steps, show.channelCount / SequenceFile::Slots))
    {
        m_file.useSequenceFadeTime = -1;
        m_file.useMotionfade = -1;
        for (SequenceFile::UniverseBlock &block : m_file.blocks)
            block.flag.triggerText = trigger;
    }

    // Takes every channel of the fixture, at 0 unless a step sets it.
    void claim(const QString &fixture)
    {
        const std::vector<int> channels = channelsOf(m_show, fixture);
        EXPECT_FALSE(channels.empty()) << fixture.toStdString();
        for (int c : channels)
            mark(c);
    }
    void set(int step, const QString &fixture, const QString &function, int level)
    {
        const int c = channelOf(m_show, fixture, function);
        ASSERT_GT(c, 0) << fixture.toStdString() << " has no " << function.toStdString();
        setChannel(step, c, level);
    }
    // For the fixtures whose profile has a dimmer: it goes to full.
    void dimmerUpIfAny(int step, const QString &fixture)
    {
        if (const int c = channelOf(m_show, fixture, QStringLiteral("dimmer")))
            setChannel(step, c, Full);
    }
    void step(int step, const char *scene, Times times)
    {
        for (SequenceFile::UniverseBlock &block : m_file.blocks)
            block.sceneNames[size_t(step - 1)] = QLatin1String(scene);
        SequenceFile::TimingRecord &t = m_file.timing[size_t(step - 1)];
        t.fadeUp = t.fadeDown = times.fade;
        t.follow = times.follow;
    }
    const SequenceFile &file() const { return m_file; }

private:
    void mark(int c)
    {
        m_file.blocks[size_t((c - 1) / SequenceFile::Slots)]
            .flag.marks[size_t((c - 1) % SequenceFile::Slots)] = 255;
    }
    void setChannel(int step, int c, int level)
    {
        mark(c);
        m_file.blocks[size_t((c - 1) / SequenceFile::Slots)].stepLevels(step)[(c - 1) % SequenceFile::Slots] =
            uint8_t(level);
    }

    const ShowModel &m_show;
    SequenceFile m_file;
};

void setColour(DemoSequence &sequence, int step, const QString &fixture, const Colour &colour)
{
    sequence.set(step, fixture, QStringLiteral("red"), colour.red);
    sequence.set(step, fixture, QStringLiteral("green"), colour.green);
    sequence.set(step, fixture, QStringLiteral("blue"), colour.blue);
}

void setHead(DemoSequence &sequence, int step, const QString &spot, int pan, int tilt, int colourWheel)
{
    sequence.claim(spot);
    sequence.set(step, spot, QStringLiteral("pan"), pan);
    sequence.set(step, spot, QStringLiteral("tilt"), tilt);
    sequence.set(step, spot, QStringLiteral("dimmer"), Full);
    sequence.set(step, spot, QStringLiteral("shutter"), Open);
    sequence.set(step, spot, QStringLiteral("color"), colourWheel);
    sequence.set(step, spot, QStringLiteral("focus"), HalfFocus);
}

SequenceFile rainbowPars(const ShowModel &show)
{
    DemoSequence sequence(show, RainbowSteps, AutoTrigger);
    for (int j = 1; j <= RainbowSteps; ++j) {
        sequence.step(j, rainbowHue(j, 1).name, RainbowTimes);
        for (int n = 1; n <= int(pars.size()); ++n) {
            setColour(sequence, j, pars[n - 1], rainbowHue(j, n));
            sequence.dimmerUpIfAny(j, pars[n - 1]);
        }
    }
    return sequence.file();
}

SequenceFile spotSweep(const ShowModel &show)
{
    DemoSequence sequence(show, SweepSteps, AutoTrigger);
    for (int j = 1; j <= SweepSteps; ++j) {
        sequence.step(j, sweep[j - 1].name, SweepTimes);
        for (int s = 1; s <= int(spots.size()); ++s)
            setHead(sequence, j, spots[s - 1], sweepPan(j, s), sweep[j - 1].tilt, 0);
    }
    return sequence.file();
}

// A look to stay on: Play Trigger, so it holds its one step instead of running it over and over.
// The fog machine is left alone: a demo must not fill the room.
SequenceFile fullStage(const ShowModel &show)
{
    DemoSequence sequence(show, 1, PlayTrigger);
    sequence.step(1, "Warm", FullStageTimes);
    for (const QString &par : pars) {
        setColour(sequence, 1, par, warmPar);
        sequence.dimmerUpIfAny(1, par);
    }
    for (const QString &spot : spots)
        setHead(sequence, 1, spot, 128, 128, OrangeWheel);
    sequence.set(1, QStringLiteral("Dimmer 1"), QStringLiteral("dimmer"), Full);
    return sequence.file();
}

QString shippedData(const QString &relative)
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/") + relative;
}

// A console started on a data root seeded from data/, as a first start finds it: the demo show is open.
class DemoSequences : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error))
            << error.toStdString();
        start();
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        ASSERT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    }

    // "Playbacks" > "Load Sequence...", the file chosen in the dialog.
    Playback &loadFromMenu(const QString &file)
    {
        auto *window = main->findChild<frmPlayBackManager *>();
        EXPECT_NE(window, nullptr);
        const QString path = root + QLatin1Char('/') + DemoFolder + file;
        const size_t shownBefore = prompter.shown.size();
        prompter.files.push_back(path);
        window->mnuLoadSequence_Click();
        EXPECT_EQ(prompter.shown.size(), shownBefore + 1); // the dialog, and nothing else
        if (prompter.shown.size() > shownBefore) {
            EXPECT_EQ(prompter.shown[shownBefore].kind, QStringLiteral("open"));
            // The dialog opens in the show's own sequence folder.
            EXPECT_EQ(QDir(prompter.shown[shownBefore].detail), QDir(root + QStringLiteral("/Sequences/Demo")));
        }
        Playback *p = manager().registry().findPlayback(show().currentPlayback);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(p->theSequenceFilename, path);
        return *p;
    }

    void tick() { manager().HiResTimer1_Timer(); }
    // Ticks until the playback shows another step (at most limit ticks); the ticks it took.
    int ticksToNextStep(const Playback &p, int limit = 1000)
    {
        const int from = p.currentStep;
        int ticks = 0;
        while (p.currentStep == from && ticks < limit) {
            tick();
            ++ticks;
        }
        return ticks;
    }
    int value(const QString &fixture, const QString &function) const
    {
        const int c = channelOf(show(), fixture, function);
        EXPECT_GT(c, 0) << fixture.toStdString() << " " << function.toStdString();
        return c > 0 ? show().channelValues[size_t(c)] : -1;
    }
    // The patch's "Fade ..." options: the channels crossfade instead of snapping at the step.
    void letFade(const QStringList &fixtures, const QStringList &functions)
    {
        for (const QString &f : fixtures)
            for (const QString &function : functions)
                show().channelFades[size_t(channelOf(show(), f, function))] = true;
    }
    void expectParColours(int step)
    {
        for (int n = 1; n <= int(pars.size()); ++n) {
            SCOPED_TRACE(pars[n - 1].toStdString());
            const Colour &c = rainbowHue(step, n);
            EXPECT_EQ(value(pars[n - 1], QStringLiteral("red")), c.red);
            EXPECT_EQ(value(pars[n - 1], QStringLiteral("green")), c.green);
            EXPECT_EQ(value(pars[n - 1], QStringLiteral("blue")), c.blue);
        }
    }
    void expectSweepPosition(int step)
    {
        for (int s = 1; s <= int(spots.size()); ++s) {
            SCOPED_TRACE(spots[s - 1].toStdString());
            EXPECT_EQ(value(spots[s - 1], QStringLiteral("pan")), sweepPan(step, s));
            EXPECT_EQ(value(spots[s - 1], QStringLiteral("tilt")), sweep[step - 1].tilt);
            EXPECT_EQ(value(spots[s - 1], QStringLiteral("shutter")), Open);
            EXPECT_EQ(value(spots[s - 1], QStringLiteral("dimmer")), Full);
        }
    }
    std::vector<int> ownedChannels(const Playback &p) const
    {
        std::vector<int> owned;
        for (int c = 1; c <= show().channelCount; ++c)
            if (show().channelOwner[size_t(c)] == p.myPlaybackNumber)
                owned.push_back(c);
        return owned;
    }
    std::vector<int> channelsOfAll(const QStringList &fixtures) const
    {
        std::vector<int> all;
        for (const QString &f : fixtures)
            for (int c : channelsOf(show(), f))
                all.push_back(c);
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(DemoSequences, ShippedFilesAreWhatOurWriterMakes)
{
    const bool write = qEnvironmentVariableIsSet("CALVERO_WRITE_DEMO_SEQUENCES");
    const struct {
        QString file;
        SequenceFile sequence;
    } sequences[] = {{RainbowFile, rainbowPars(show())},
                     {SweepFile, spotSweep(show())},
                     {FullStageFile, fullStage(show())}};
    if (HasFailure())
        return;
    // The console looks for a show's sequences in Sequences/<show name>.
    ASSERT_EQ(DemoFolder, QStringLiteral("Sequences/%1/").arg(show().showName));
    for (const auto &s : sequences) {
        SCOPED_TRACE(s.file.toStdString());
        const QString shipped = shippedData(DemoFolder + s.file);
        const QByteArray bytes = s.sequence.toBytes();
        if (write) {
            QDir().mkpath(QFileInfo(shipped).path());
            QString error;
            ASSERT_TRUE(s.sequence.write(shipped, &error)) << error.toStdString();
        }
        EXPECT_TRUE(readAll(shipped) == bytes) << "run with CALVERO_WRITE_DEMO_SEQUENCES=1 to rewrite it";
        EXPECT_EQ(bytes.size(),
                  SequenceFile::recordCount(s.sequence.stepCount, 1) * SequenceFile::RecordSize);
        // Our reader takes back exactly what was written.
        SequenceFile read;
        QString error;
        ASSERT_TRUE(SequenceFile::read(shipped, read, &error)) << error.toStdString();
        EXPECT_EQ(read.toBytes(), bytes);
    }
    // The first start copies them into the operator's data root.
    for (const QString &file : {RainbowFile, SweepFile, FullStageFile})
        EXPECT_EQ(readAll(root + QLatin1Char('/') + DemoFolder + file),
                  readAll(shippedData(DemoFolder + file)));
}

TEST_F(DemoSequences, RainbowParsChasesTheHuesAlongTheTrussAndLoops)
{
    Playback &p = loadFromMenu(RainbowFile);
    EXPECT_EQ(p.stepCount, RainbowSteps);
    EXPECT_EQ(p.tempo().getTriggerType(), 1); // Auto Trigger: it runs by itself
    EXPECT_TRUE(p.useSequenceFadeTime);
    EXPECT_EQ(ownedChannels(p), channelsOfAll(pars)); // the pars have no dimmer: colour only

    tick();
    ASSERT_EQ(p.currentStep, 1);
    expectParColours(1);
    EXPECT_EQ(p.stepSceneName[1].trimmed(), QStringLiteral("Red"));
    // Each step holds for its follow time and fades for its fade time: 0.5 s + 1.5 s at 20 frames a second.
    for (int step : {2, 3, 4, 5, 6, 1}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ticksToNextStep(p), 40);
        ASSERT_EQ(p.currentStep, step);
        expectParColours(step);
    }
}

TEST_F(DemoSequences, TheChasesRunSideBySideAndCrossfadeWhereThePatchLetsThemFade)
{
    letFade(pars, {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")});
    letFade(spots, {QStringLiteral("pan"), QStringLiteral("tilt")});
    Playback &rainbowPlayback = loadFromMenu(RainbowFile);
    Playback &sweepPlayback = loadFromMenu(SweepFile);
    ASSERT_NE(rainbowPlayback.myPlaybackNumber, sweepPlayback.myPlaybackNumber);
    tick();
    ASSERT_EQ(rainbowPlayback.currentStep, 1);
    ASSERT_EQ(sweepPlayback.currentStep, 1);

    for (int t = 0; t < 10 + 15; ++t) // the rainbow's follow time, then half its fade
        tick();
    // Par 1 goes from red to yellow, Par 4 from cyan to blue: half way there.
    EXPECT_EQ(value(pars[0], QStringLiteral("red")), 255);
    EXPECT_NEAR(value(pars[0], QStringLiteral("green")), 90, 6);
    EXPECT_NEAR(value(pars[3], QStringLiteral("green")), 128, 9);
    EXPECT_EQ(value(pars[3], QStringLiteral("blue")), 255);
    EXPECT_EQ(ticksToNextStep(rainbowPlayback), 15);
    expectParColours(2);

    // 40 ticks in: the heads held their corner for 1 s and are half way to the next one, where
    // their beams cross.
    EXPECT_EQ(sweepPlayback.currentStep, 1);
    EXPECT_NEAR(value(spots[0], QStringLiteral("pan")), 128, 2);
    EXPECT_NEAR(value(spots[1], QStringLiteral("pan")), 128, 2);
    EXPECT_EQ(value(spots[0], QStringLiteral("tilt")), 80);
    EXPECT_EQ(ticksToNextStep(sweepPlayback), 20);
    expectSweepPosition(2);
}

TEST_F(DemoSequences, SpotSweepMovesBothHeadsRoundTheStageWithTheBeamOpen)
{
    Playback &p = loadFromMenu(SweepFile);
    EXPECT_EQ(p.stepCount, SweepSteps);
    EXPECT_EQ(p.tempo().getTriggerType(), 1);
    EXPECT_TRUE(p.useMotionfade);
    EXPECT_EQ(ownedChannels(p), channelsOfAll(spots));

    tick();
    ASSERT_EQ(p.currentStep, 1);
    expectSweepPosition(1);
    // 1 s on each corner, 2 s to the next.
    for (int step : {2, 3, 4, 1}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ticksToNextStep(p), 60);
        ASSERT_EQ(p.currentStep, step);
        expectSweepPosition(step);
    }
}

TEST_F(DemoSequences, FullStageHoldsOneWarmLookWithTheFogLeftAlone)
{
    Playback &p = loadFromMenu(FullStageFile);
    EXPECT_EQ(p.stepCount, 1);
    EXPECT_EQ(p.tempo().getTriggerType(), 3); // Play Trigger: the look stays

    tick();
    ASSERT_EQ(p.currentStep, 1);
    EXPECT_FALSE(p.getTimerStatus());
    for (int t = 0; t < 100; ++t)
        tick();
    EXPECT_EQ(p.currentStep, 1);
    for (const QString &par : pars) {
        SCOPED_TRACE(par.toStdString());
        EXPECT_EQ(value(par, QStringLiteral("red")), warmPar.red);
        EXPECT_EQ(value(par, QStringLiteral("green")), warmPar.green);
        EXPECT_EQ(value(par, QStringLiteral("blue")), warmPar.blue);
    }
    for (const QString &spot : spots) {
        SCOPED_TRACE(spot.toStdString());
        EXPECT_EQ(value(spot, QStringLiteral("dimmer")), Full);
        EXPECT_EQ(value(spot, QStringLiteral("shutter")), Open);
        EXPECT_EQ(value(spot, QStringLiteral("color")), OrangeWheel);
        EXPECT_EQ(value(spot, QStringLiteral("pan")), 128);
        EXPECT_EQ(value(spot, QStringLiteral("gobo")), 0);
    }
    EXPECT_EQ(value(QStringLiteral("Dimmer 1"), QStringLiteral("dimmer")), Full);
    const int fog = channelOf(show(), QStringLiteral("Fog 1"), QStringLiteral("fog"));
    ASSERT_GT(fog, 0);
    EXPECT_EQ(show().channelOwner[size_t(fog)], 0);
    EXPECT_EQ(show().channelValues[size_t(fog)], 0);
    EXPECT_EQ(ownedChannels(p), channelsOfAll({pars[0], pars[1], pars[2], pars[3], spots[0], spots[1],
                                               QStringLiteral("Dimmer 1")}));
}

} // namespace
