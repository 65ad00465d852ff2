/*
 * Lets a test drive the matrix editor and read back, as lines of text, what it asked of its
 * surroundings. A test adds fixtures to the show, builds an editor over the rig's members and
 * compares the recorded calls. Levels written to the playbacks can be read back from them, so code
 * that reads its earlier output works here too. Playbacks and desk keep separate lists, so the
 * order between a call to one and a call to the other is not recorded.
 */
#pragma once
// The matrix editor with fakes around it: a playback memory that records every call in order and
// keeps the levels written, a main desk that records what it was asked, and a show with RGB pixel
// fixtures (red, green, blue on their first three channels) added by the test.
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixEditorDesk.h"
#include "matrix/MatrixPlaybacks.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Holds one set of levels, commands and steps for all playbacks; the playback number appears only
// in the recorded lines. Playing, stopping, stepping and deleting are recorded but change no
// state, so a test sets running and currentStep itself.
class RecordingMatrixPlaybacks : public MatrixPlaybacks
{
public:
    std::vector<std::string> calls;
    std::map<std::pair<int, int>, int> levels; // (channel, step) -> level
    int steps = 0;
    bool running = false;

    void recieveChaserValueData(int channel, int step, int level, int playback) override
    {
        calls.push_back("level " + std::to_string(channel) + " " + std::to_string(step) + " " + std::to_string(level) +
                        " p" + std::to_string(playback));
        levels[{channel, step}] = level;
        // A level can raise the step count but not lower it: with 2 steps, writing to step 4 makes
        // it 4, and writing to step 1 afterwards leaves it at 4.
        steps = std::max(steps, step);
    }
    int sendChaserValueFromPlayback(int channel, int step, int) override
    {
        // Looked up with find, so reading a level that was never written gives 0 and adds no entry
        // to the map.
        const auto found = levels.find({channel, step});
        return found == levels.end() ? 0 : found->second;
    }
    int getMaxSteps(int) const override { return steps; }
    void setMaxStepsValue(int playback, int n) override
    {
        log("setMaxStepsValue", playback, n);
        // May lower the count, but levels already stored for higher steps stay in the map.
        steps = n;
    }
    void setCurrentStep(int playback, int step) override { log("setCurrentStep", playback, step); }
    void playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack) override
    {
        // The three flags are joined as digits: playback 3 with true, false, true gives "play p3
        // 101".
        calls.push_back("play p" + std::to_string(playback) + " " + std::to_string(fadeFrom) + std::to_string(autoMode) +
                        std::to_string(fromStack));
    }
    void stopLoadedSequence(int playback) override { log("stop", playback); }
    void StepFoward(int playback) override { log("StepFoward", playback); }
    void stepBackWards(int playback) override { log("stepBackWards", playback); }
    void deleteScene(int playback) override { log("deleteScene", playback); }
    void pressRecord(int playback, bool add) override
    {
        log("pressRecord", playback, add);
        // Each press adds a step, whatever add says.
        ++steps;
    }
    bool getChaserFlag(int) const override { return running; }
    void SendMefadeTimeFromMain(int playback, bool all) override { log("SendMefadeTimeFromMain", playback, all); }
    void stopAudioMatrix(int playback) override { log("stopAudioMatrix", playback); }
    int currentStep = 1;
    std::map<int, QString> commands; // step -> command text
    // Without steps the answer is 0, even though currentStep starts at 1.
    int returnCurrentStep(int) const override { return steps > 0 ? currentStep : 0; }
    void setSceneStringLong(int playback, const QString &command, int step) override
    {
        calls.push_back("setSceneStringLong p" + std::to_string(playback) + " " + command.toStdString() + " " +
                        std::to_string(step));
        commands[step] = command;
    }
    void updateDisplayData(int playback) override { log("updateDisplayData", playback); }

    // The level calls only, as "channel:level" in order.
    std::vector<std::string> levelCalls() const
    {
        // Lines are returned whole, channel, step, level and playback: "level 11 2 255 p3".
        std::vector<std::string> out;
        for (const std::string &c : calls)
            if (c.rfind("level ", 0) == 0)
                out.push_back(c);
        return out;
    }
    std::vector<std::string> otherCalls() const
    {
        std::vector<std::string> out;
        for (const std::string &c : calls)
            if (c.rfind("level ", 0) != 0)
                out.push_back(c);
        return out;
    }

private:
    // A negative value means there is none and is left out, so stop gives "stop p3". A bool
    // arrives as 0 or 1 and is written.
    void log(const char *what, int playback, int value = -1)
    {
        std::string line = what;
        line += " p";
        line += std::to_string(playback);
        if (value >= 0) {
            line += ' ';
            line += std::to_string(value);
        }
        calls.push_back(line);
    }
};

class RecordingMatrixDesk : public MatrixEditorDesk
{
public:
    std::vector<std::string> calls;
    int fadeSlider = 700;
    void setFadeTimeSlider(int value) override
    {
        calls.push_back("setFadeTimeSlider " + std::to_string(value));
        // Kept so that both getters report the new value afterwards; until then they give 700.
        fadeSlider = value;
    }
    QString fadeTimeText() const override { return QString::number(fadeSlider); }
    int fadeTimeSliderValue() const override { return fadeSlider; }
    void setUseFadetime(bool ticked) override { calls.push_back("useFadetime " + std::to_string(ticked)); }
    void clearAll() override { calls.push_back("clearAll"); }
    void showSequenceProperties(int playback) override { calls.push_back("properties p" + std::to_string(playback)); }
    void editMatrix(const QString &name) override { calls.push_back("editMatrix " + name.toStdString()); }
};

class MatrixEditorRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    // Refers into the console's own model, so console must be declared first.
    ShowModel &show = console.showModel();
    RecordingMatrixPlaybacks playbacks;
    RecordingMatrixDesk desk;

    void SetUp() override
    {
        auto rgb = std::make_shared<ClsFixture>();
        rgb->ChannelsUsed = 3;
        rgb->setChannel_prop(1, QStringLiteral("red"));
        rgb->setChannel_prop(2, QStringLiteral("green"));
        rgb->setChannel_prop(3, QStringLiteral("blue"));
        show.fixtureProfiles[1] = rgb;
        // The counterpart to the RGB profile: it has no red or blue, and its green is on channel
        // 2.
        auto dimmerOnly = std::make_shared<ClsFixture>();
        dimmerOnly->ChannelsUsed = 2;
        dimmerOnly->setChannel_prop(1, QStringLiteral("dimmer"));
        dimmerOnly->setChannel_prop(2, QStringLiteral("green"));
        show.fixtureProfiles[2] = dimmerOnly;
        show.currentPlayback = 3;
    }

    // A fixture of the type at the next free channels (10 channels a fixture: start 1, 11, 21 …).
    int addFixture(const QString &matrix, int column, int row, bool marked = true, int type = 1)
    {
        // Counted up before use, so the first fixture is number 1 and index 0 stays unused.
        const int f = ++show.fixtureCount;
        show.fixtureProfileIndex[size_t(f)] = int16_t(type);
        show.fixtureStartChannel[size_t(f)] = int16_t(10 * (f - 1) + 1);
        show.fixtureMatrixName[size_t(f)] = matrix;
        show.fixtureMatrixFlag[size_t(f)] = marked ? QStringLiteral("YesMatrix") : QString();
        show.fixtureMatrixColumn[size_t(f)] = column;
        show.fixtureMatrixRow[size_t(f)] = row;
        // Emitted last, because directly connected slots run at once and must find every field
        // filled in.
        emit show.fixtureAdded(f);
        return f;
    }
    // Must stay the same formula as in addFixture. Fixture 3 starts at 21, so with type 1 its red,
    // green and blue are on channels 21, 22 and 23.
    static int startOf(int f) { return 10 * (f - 1) + 1; }
};
