/*
 * Builds a whole console in a temporary folder for each test and offers helpers to fill its show,
 * select fixtures, set a playback's steps and read levels back. SetUp installs the parts and looks
 * up the objects under test, so a derived SetUp has to call it first. After that the order is
 * types, then fixtures on those types, then a selection. The helpers write straight into the one
 * show model that the installed objects work on.
 */
#pragma once
// A console with the playbacks, their programming half and the movement shapes installed as the
// program installs them, and a show built by hand: a moving head type (dimmer, pan, tilt, gobo), a
// colour type without pan or tilt, fixtures patched onto them, a selection. Playback 1 is current.
#include "common/TestFiles.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/EngineInstall.h"
#include "platform/Prompter.h"
#include "patch/FixtureListRows.h"
#include "programming/ui/ProgrammingInstall.h"
#include "shapes/ChaseFx.h"
#include "shapes/MovementTransforms.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeDialogModel.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ShapeLibrary.h"
#include "shapes/StepShift.h"
#include "shapes/ui/ShapesInstall.h"
#include "shapes/ui/dialogFileShapes.h"
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class ShapeRig : public ::testing::Test
{
protected:
    // The fixture list's rows, as the stage answers them in the program.
    struct ListRows : FixtureListRows {
        std::set<int> rows;
        bool isRowSelected(int row) const override { return rows.count(row) > 0; }
    };

    // Declared ahead of the console, so the folder and the prompter, whose address the console is
    // given, are destroyed after it.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    // The raw pointers from here on are looked up in SetUp and not owned by the rig; they are of
    // no use once TearDown has reset the window and the console.
    PlaybackManager *manager = nullptr;
    ShapeGeneratorModel *generator = nullptr;
    ShapeDialogModel *dialog = nullptr;
    ShapeCommands *commands = nullptr;
    ShapeFileCommands *files = nullptr;
    ShapeLibrary *library = nullptr;
    dialogFileShapes *browser = nullptr;
    StepShift *shift = nullptr;
    MovementTransforms *transforms = nullptr;
    ChaseFx *fx = nullptr;
    ListRows listRows;
    HookRegistration listRegistration;
    int headType = 0, colourType = 0;

    // A failed ASSERT_TRUE leaves only this function: a derived SetUp that called it runs on, and
    // may then meet a null pointer.
    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        main = std::make_unique<Main>(*console);
        installEngine(*console, *main);
        installProgramming(*console, *main);
        // Virtual dispatch reaches the derived rig here because gtest calls SetUp after
        // construction is complete.
        installBeforeShapes();
        installShapes(*console, *main);
        manager = console->find<PlaybackManager>();
        generator = console->find<ShapeGeneratorModel>();
        dialog = console->find<ShapeDialogModel>();
        commands = console->find<ShapeCommands>();
        files = console->find<ShapeFileCommands>();
        library = console->find<ShapeLibrary>();
        browser = main->findChild<dialogFileShapes *>();
        shift = console->find<StepShift>();
        transforms = console->find<MovementTransforms>();
        fx = console->find<ChaseFx>();
        ASSERT_TRUE(manager && generator && dialog && commands && files && library && browser && shift && transforms && fx);
        listRegistration = console->hooks().install<FixtureListRows>(listRows);
        manager->commands().clkAddPlaybackControl(1, false, false, false);
        manager->commands().clkAddPlaybackControl(2, false, false, false);
        show().currentPlayback = 1;
        headType = addType({"dimmer", "pan", "tilt", "gobo"});
        colourType = addType({"dimmer", "red", "green", "blue"});
    }
    // What a rig needs installed before the shapes (the palette, whose tabs the shapes fill).
    virtual void installBeforeShapes() {}
    void TearDown() override
    {
        // Teardown runs against the build order: the registration goes while the console it was
        // made with still exists, then the window, which was built on a reference to the console,
        // then the console.
        listRegistration = {};
        main.reset();
        console.reset();
    }

    ShowModel &show() const { return console->showModel(); }
    FixtureSelection &selection() const { return console->fixtureSelection(); }
    Playback &playback(int n = 1) const { return *manager->registry().findPlayback(n); }

    int addType(const QStringList &functions)
    {
        // Slots count from 1 and the first empty one is taken, so a slot whose profile was reset
        // is filled again. The search has no upper bound and relies on a free slot being there.
        int slot = 1;
        while (show().fixtureProfiles[size_t(slot)])
            ++slot;
        auto type = std::make_shared<ClsFixture>();
        type->taken = true;
        type->Name = QStringLiteral("Type %1").arg(slot);
        type->ChannelsUsed = int16_t(functions.size());
        for (int j = 1; j <= functions.size(); ++j)
            type->setChannel_prop(j, functions[j - 1]);
        show().fixtureProfiles[size_t(slot)] = type;
        // Refilling a gap must not lower the count: with types in slots 1 to 3 and slot 2
        // refilled, it stays 3.
        show().fixtureProfileCount = std::max(show().fixtureProfileCount, slot);
        return slot;
    }

    // A fixture of that type from `start`; pan and tilt found as the patch finds them. Its number.
    int addFixture(int slot, int start)
    {
        ShowModel &s = show();
        const int f = ++s.fixtureCount;
        const ClsFixture &type = *s.fixtureProfiles[size_t(slot)];
        s.fixtureProfileIndex[size_t(f)] = int16_t(slot);
        s.fixtureStartChannel[size_t(f)] = int16_t(start);
        // Zero stands for no such channel, which is what a type without pan or tilt keeps.
        s.fixturePanChannel[size_t(f)] = 0;
        s.fixtureTiltChannel[size_t(f)] = 0;
        for (int j = 1; j <= type.ChannelsUsed; ++j) {
            // Profile channels count from 1, so the first lands on the start channel itself: a
            // head from 5 has pan (j = 2) on 6 and tilt (j = 3) on 7. Overlapping fixtures are not
            // detected; the later one takes over the channel entries.
            const size_t c = size_t(start + j - 1);
            s.channelFunction[c] = type.Channel_prop(j);
            s.channelFixture[c] = int16_t(f);
            if (type.Channel_prop(j) == QLatin1String("pan"))
                s.fixturePanChannel[size_t(f)] = int16_t(c);
            if (type.Channel_prop(j) == QLatin1String("tilt"))
                s.fixtureTiltChannel[size_t(f)] = int16_t(c);
        }
        selection().resizeIcons(s.fixtureCount, s.fixtureCount); // the others keep their selection
        return f;
    }
    // A moving head from start: dimmer start, pan start + 1, tilt start + 2, gobo start + 3.
    int addHead(int start) { return addFixture(headType, start); }
    // Adds to the selection; fixtures already selected stay so.
    void select(std::initializer_list<int> fixtures)
    {
        for (int f : fixtures)
            selection().setSelected(f, true);
    }
    void selectOnly(std::initializer_list<int> fixtures)
    {
        // The fixture list's rows are left as they were; selectInList sets both.
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection().setSelected(f, false);
        select(fixtures);
    }

    // Selected in the layout and in the fixture list alike.
    void selectInList(std::initializer_list<int> fixtures)
    {
        selectOnly(fixtures);
        listRows.rows.clear();
        // Fixtures count from 1 and list rows from 0, so fixture 1 is row 0.
        for (int f : fixtures)
            listRows.rows.insert(f - 1);
    }

    Playback &withSteps(int steps, int n = 1)
    {
        // The playback has to exist already, since playback() dereferences the lookup without a
        // check; SetUp adds numbers 1 and 2.
        manager->commands().setMaxStepsValue(n, steps);
        return playback(n);
    }
    int at(int channel, int step, int n = 1) const { return manager->commands().sendChaserValueFromPlayback(channel, step, n); }
    int steps(int n = 1) const { return manager->queries().getMaxSteps(n); }
    // Sets the value alone; the channel's owner is not touched.
    void setLive(int channel, int level) { show().channelValues[size_t(channel)] = level; }

    QString shapesFolder() const { return dir.filePath(QStringLiteral("Shapes")); }
    // A shape file in Shapes/ from its pairs and trailer; its path.
    QString writeShape(const QString &name, const std::vector<std::pair<int, int>> &pairs, int offset = 0,
                       int shiftStep = 0)
    {
        QDir().mkpath(shapesFolder());
        const QString path = shapesFolder() + QLatin1Char('/') + name;
        writeAll(path, shapeBytes(pairs, offset, shiftStep));
        return path;
    }
    // The file's bytes from its layout table.
    static QByteArray shapeBytes(const std::vector<std::pair<int, int>> &pairs, int offset = 0, int shiftStep = 0,
                                 std::optional<int> count = {})
    {
        // Layout: a 16-bit count, a 16-bit pan and tilt for each pair, one offset byte and a
        // 16-bit shift step. Two pairs give 2 + 8 + 1 + 2 = 13 bytes.
        QByteArray b;
        const auto i16 = [&b](int v) {
            char le[2];
            // The byte order is fixed as little endian, so the bytes are the same on any host.
            qToLittleEndian<int16_t>(int16_t(v), le);
            b.append(le, 2);
        };
        // A given count replaces the real number of pairs, which lets a test build a file whose
        // header disagrees with its contents.
        i16(count.value_or(int(pairs.size())));
        for (const auto &[pan, tilt] : pairs) {
            i16(pan);
            i16(tilt);
        }
        // Only the low byte of the offset is kept: 300 would be stored as 44.
        b.append(char(offset));
        i16(shiftStep);
        return b;
    }
};
