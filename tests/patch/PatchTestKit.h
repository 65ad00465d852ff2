#pragma once
// Small shows for the patch tests: fixture types made from a list of function names, fixtures
// written into the per-channel tables the way the patch leaves them, and a console with the show
// files and the patch subsystem for whole patch runs.
#include "common/TestFiles.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "patch/PatchInputs.h"
#include "patch/PatchService.h"
#include "platform/Prompter.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline std::shared_ptr<ClsFixture> makeType(const QString &name, const QStringList &functions)
{
    auto type = std::make_shared<ClsFixture>();
    type->taken = true;
    type->Name = name;
    type->ChannelsUsed = int16_t(functions.size());
    for (int c = 1; c <= int(functions.size()); ++c)
        type->setChannel_prop(c, functions[c - 1]);
    return type;
}

// Fixture f of type slot k from channel start on, named name, as a patch writes it (the start
// channel and type index are left for the analysis to find).
inline void patchByHand(ShowModel &show, int f, int start, int k, const QString &name)
{
    const ClsFixture &type = *show.fixtureProfiles[size_t(k)];
    for (int c = 1; c <= type.ChannelsUsed; ++c) {
        show.channelFunction[size_t(start + c - 1)] = type.Channel_prop(c);
        show.channelProfileName[size_t(start + c - 1)] = type.Name.trimmed();
    }
    show.channelFixtureName[size_t(start)] = name;
    show.fixtureName[size_t(f)] = name;
    show.fixtureCount = int16_t(std::max<int>(show.fixtureCount, f));
    show.fixtureProfileCount = std::max(show.fixtureProfileCount, k);
}

// The inputs of a patch run of a type with these function names, as the profile editor holds it.
inline PatchInputs patchOf(const QString &typeName, const QStringList &functions, int count, int start,
                           int universe = 1)
{
    PatchInputs in;
    in.typeName = typeName;
    in.channelsText = QString::number(functions.size());
    for (int c = 1; c <= int(functions.size()); ++c)
        in.rows.push_back({QStringLiteral("Channel %1:").arg(c), functions[c - 1]});
    in.countText = QString::number(count);
    in.startText = QString::number(start);
    in.universe = universe;
    in.view = QStringLiteral("View 1");
    return in;
}

// A console on a scratch data root with the show files and the patch subsystem.
class PatchRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    ShowFileFlows *flows = nullptr;
    PatchService *service = nullptr;
    HookRegistration patchRegistration;

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        QDir().mkpath(dir.filePath(QStringLiteral("Configurations")));
        flows = new ShowFileFlows(*console);
        service = new PatchService(*console);
        patchRegistration = console->hooks().install<ShowPatchHooks>(*service);
        show().showFilePath = QStringLiteral("Patch Test.ACF");
        prompter.defaultAnswer = Prompter::Answer::No; // no groups unless a test wants them
    }
    void TearDown() override
    {
        patchRegistration.reset();
        console.reset();
    }
    ShowModel &show() const { return console->showModel(); }
    QString savedShow() const { return dir.filePath(QStringLiteral("Configurations/Patch Test.ACF")); }
    void universes(int n) { show().redimForMoreUniverses(n * ShowModel::UniverseSize); }
};
