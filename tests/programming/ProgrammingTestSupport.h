/*
 * Gives tests a working playback engine and programming layer whose surroundings are scripted.
 * SetUp builds the playback manager, then the event collection, then the programming object on top
 * of both, all sharing one show, prompter and hook registry. The engine reaches the desk, the
 * pages and the programming through that registry. Tests set the public members of the fakes
 * before acting and read the recorded ones afterwards, usually after calling open for a playback
 * and own for its channels.
 */
#pragma once
// A show, a playback manager and the programming half registered on it, with the data root in a
// temporary folder. The main desk's fade boxes answer from desk[]; the pages from a fake.
#include "common/TestFiles.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "platform/Prompter.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/PresetEventFile.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

// The current page, button count and page files are answers a test fills in; placed collects the
// names given new buttons, in call order.
struct FakePages : SequencePagesPort {
    QString page;
    int buttons = 0;
    QStringList placed;
    QString currentPage() const override { return page; }
    int buttonCountOnCurrentPage() const override { return buttons; }
    void saveNewButtonPosition(const QString &name) override { placed << name; }
    QStringList pageFiles; // below Sequences
    QStringList pageSequenceFiles() const override { return pageFiles; }
};

// The main desk's fade boxes, answered from (and written into) the test's desk[]; the progress
// bars' values as they were set, bar by bar.
struct DeskBoxes : MainDeskHooks {
    // Not owned. It must point at the test's desk before a hook is called, and box must be 0 to 5,
    // the range of that array.
    QString *boxes = nullptr;
    QString mainDeskTimeText(int box) override { return boxes[box]; }
    void setMainDeskTimeText(int box, const QString &text) override { boxes[box] = text; }
    std::vector<std::pair<int, int>> bars;
    void setMainProgressValue(int bar, int value) override { bars.emplace_back(bar, value); }
};

class ProgrammingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        show.showName = QStringLiteral("Club");
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks);
        // Set before the install, so the desk hooks have an array to answer from as soon as the
        // registry knows them.
        deskBoxes.boxes = desk;
        deskRegistration = hooks.install<MainDeskHooks>(deskBoxes);
        events = std::make_unique<MainEventCollection>(show, prompter);
        programming = std::make_unique<PlaybackProgramming>(
            PlaybackProgramming::Faces{manager->queries(), manager->commands(), *manager,
                                       manager->consoleClock(), show, prompter},
            *events, dir.path(), hooks);
        pagesRegistration = hooks.install<SequencePagesPort>(pages);
        editingRegistration = hooks.install<PlaybackEditing>(*programming);
        programming->setRecycleBin(&bin);
    }
    // Withdraws the editing hook while the programming object behind it is still alive.
    void TearDown() override { editingRegistration.reset(); }

    // Adds the playback to the manager and returns the registered object. The result is
    // dereferenced directly, so the number must be one the manager accepts.
    Playback &open(int number)
    {
        manager->commands().clkAddPlaybackControl(number, false, false, false);
        return *manager->registry().findPlayback(number);
    }

    // The playback owns the channels and they are lit at these levels.
    void own(int playback, std::initializer_list<std::pair<int, int>> levels)
    {
        for (const auto &[channel, level] : levels) {
            show.channelFunction[size_t(channel)] = QStringLiteral("dimmer");
            show.channelOwner[size_t(channel)] = int16_t(playback);
            show.channelValues[size_t(channel)] = level;
        }
    }

    QString pageFolder() const { return programming->folders().pageFolder(); }
    QString sequence(const QString &name) const { return QDir(pageFolder()).filePath(name + QStringLiteral(".ASQ")); }

    QTemporaryDir dir;
    ShowModel show;
    ScriptedPrompter prompter;
    FakePages pages;
    DeskBoxes deskBoxes;
    HookRegistry hooks;
    // Members are destroyed in reverse order, so registrations must stay below the registry and
    // the fakes they refer to; editingRegistration likewise stays below programming.
    HookRegistration deskRegistration, pagesRegistration;
    std::unique_ptr<PlaybackManager> manager;
    std::unique_ptr<MainEventCollection> events;
    std::unique_ptr<PlaybackProgramming> programming;
    HookRegistration editingRegistration;
    QStringList trashed;
    // Really deletes the file, so a test can check both that it is gone and that its path was
    // recorded. Bin keeps a reference to the list, which is why trashed is declared before it.
    struct Bin : RecycleBin {
        QStringList &trashed;
        explicit Bin(QStringList &t) : trashed(t) {}
        bool sendToRecycleBin(const QString &path, QString *) override
        {
            trashed << path;
            QFile::remove(path);
            return true;
        }
    } bin{trashed};
    QString desk[6] = {QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("0"),
                       QStringLiteral("0"),   QStringLiteral("0"),   QStringLiteral("0")};
};
