#pragma once
// A console in a scratch data root with the show-file flows, for the show load and save tests.
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

template <class Base = ::testing::Test> class ShowFlowsRigOf : public Base
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    ShowFileFlows *flows = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Configurations"));
        // The ceiling texture must exist for the wall textures to be taken from a show.
        writeAll(dir.filePath(QStringLiteral("3dObjects/Wall Textures/brick.jpg")), "jpg");
        console = std::make_unique<Console>(dir.path(), &prompter);
        flows = new ShowFileFlows(*console);
    }

    ShowModel &model() { return console->showModel(); }
    QString root(const QString &relative) { return dir.filePath(relative); }
    QString config(const QString &name) { return root(QStringLiteral("Configurations/") + name); }
    QString startupShow()
    {
        return IniFile::read(root(QStringLiteral("ruz.ini")), QStringLiteral("StartupConfig"), QStringLiteral("File"));
    }
};

using ShowFlowsRig = ShowFlowsRigOf<>;
