// Show names and save places that used to hurt: a colon inside a name or folder, a show called "."
// or "..", a name the stored texts cannot hold, and a show saved into a folder outside
// Configurations that the automatic saves then followed over another show.
#include "ShowFlowsRig.h"
#include "common/TestFiles.h"
#include "AcfBuilder.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class ShowNamesTest : public ShowFlowsRig
{
protected:
    void load(const QString &name)
    {
        writeAll(config(name), buildAcf({}));
        flows->loadTheConfiguration(false, config(name));
        ASSERT_TRUE(model().showLoadSucceeded);
    }
};

TEST_F(ShowNamesTest, SaveAsFromANameWithAColonCarriesTheShowFolders)
{
    load(QStringLiteral("Club: Friday.ACF"));
    writeAll(root(QStringLiteral("Sequences/Club: Friday/Intro.ASQ")), "seq");

    prompter.files.push_back(config(QStringLiteral("Lounge.ACF")));
    ASSERT_TRUE(flows->saveConfiguration(true, true, true));
    EXPECT_EQ(readAll(root(QStringLiteral("Sequences/Lounge/Intro.ASQ"))), QByteArray("seq"));
    EXPECT_TRUE(flows->showTitle(QStringLiteral("Club: Friday.ACF")).endsWith(QStringLiteral(": Club: Friday")));
}

// "..ACF" and "...ACF" are good file names whose shows would be "." and "..": their folders would be
// Sequences itself and the data root. A name the show file and ruz.ini cannot store would not come
// back at the next start. Such a save is refused and nothing moves.
TEST_F(ShowNamesTest, NamesThatCannotBeAShowAreRefused)
{
    load(QStringLiteral("Club.ACF"));
    writeAll(root(QStringLiteral("Sequences/Club/Intro.ASQ")), "seq");
    writeAll(root(QStringLiteral("Palettes/Club/Color/red.USF")), "preset");

    for (const QString &name : {QStringLiteral("..ACF"), QStringLiteral("...ACF"), QStringLiteral("\u041A\u043B\u0443\u0431.ACF")}) {
        prompter.shown.clear();
        prompter.files.push_back(config(name));
        EXPECT_FALSE(flows->saveConfiguration(true, true, true)) << name.toStdString();
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("error saving file "))) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(config(name))) << name.toStdString();
        EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
        EXPECT_EQ(model().showName, QStringLiteral("Club"));
        EXPECT_EQ(startupShow(), QStringLiteral("Club.ACF"));
    }
    EXPECT_FALSE(QFileInfo::exists(root(QStringLiteral("Intro.ASQ"))));
    EXPECT_FALSE(QFileInfo::exists(root(QStringLiteral("Sequences/Intro.ASQ"))));
    EXPECT_FALSE(QFileInfo::exists(root(QStringLiteral("Color/red.USF"))));
    EXPECT_FALSE(QFileInfo::exists(root(QStringLiteral("Palettes/Color/red.USF"))));
}

// A show file put elsewhere (a stick, a backup folder) is a copy: the console's own show keeps its
// name, so the next automatic save goes to its own file and not over a show that happens to share
// the copy's name.
TEST_F(ShowNamesTest, SavingOutsideConfigurationsWritesACopyOnly)
{
    load(QStringLiteral("Lounge.ACF"));
    const QByteArray lounge = readAll(config(QStringLiteral("Lounge.ACF")));
    writeAll(config(QStringLiteral("Club.ACF")), buildAcf({2, 0, 0, true}));
    flows->loadTheConfiguration(false, config(QStringLiteral("Club.ACF")));
    ASSERT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
    model().showChanged = true;

    const QString stick = root(QStringLiteral("stick/Lounge.ACF"));
    QDir().mkpath(root(QStringLiteral("stick")));
    prompter.files.push_back(stick);
    ASSERT_TRUE(flows->saveConfiguration(true, true, true));
    EXPECT_FALSE(readAll(stick).isEmpty());
    EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
    EXPECT_EQ(model().showName, QStringLiteral("Club"));
    EXPECT_EQ(startupShow(), QStringLiteral("Club.ACF"));
    EXPECT_TRUE(model().showChanged); // the console's own file is not up to date yet
    EXPECT_FALSE(QFileInfo::exists(root(QStringLiteral("Sequences/Lounge"))));

    ASSERT_TRUE(flows->saveConfiguration(false, false, false));
    EXPECT_EQ(readAll(config(QStringLiteral("Lounge.ACF"))), lounge);
    EXPECT_EQ(readAll(config(QStringLiteral("Club.ACF"))), readAll(stick));
    EXPECT_FALSE(model().showChanged);
}

} // namespace

namespace
{

// A dot inside a typed name starts no extension of ours: "Club.v2" and "club.bak" become the shows
// "Club.v2.ACF" and "club.bak.ACF", which the load dialog offers, with folders of their own that get
// copies of Club's; Club keeps its own. Saved as typed, they were files no load dialog listed, sharing
// Club's folders under Club's show name.
TEST_F(ShowNamesTest, SaveAsUnderADottedNameMakesAShowOfItsOwn)
{
    load(QStringLiteral("Club.ACF"));
    writeAll(root(QStringLiteral("Sequences/Club/Intro.ASQ")), "seq");
    writeAll(root(QStringLiteral("Sequences/Club/Page 1/button.ini")), "page");
    writeAll(root(QStringLiteral("Palettes/Club/Color/red.USF")), "preset");

    for (const QString &name : {QStringLiteral("Club.v2"), QStringLiteral("club.bak")}) {
        SCOPED_TRACE(name.toStdString());
        prompter.shown.clear();
        prompter.files.push_back(config(name));
        ASSERT_TRUE(flows->saveConfiguration(true, true, true));
        EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
        EXPECT_FALSE(QFileInfo::exists(config(name)));
        EXPECT_TRUE(QFileInfo::exists(config(name + QStringLiteral(".ACF"))));
        EXPECT_EQ(model().showFilePath, name + QStringLiteral(".ACF"));
        EXPECT_EQ(model().showName, name);
        EXPECT_EQ(startupShow(), name + QStringLiteral(".ACF"));
        EXPECT_EQ(readAll(root(QStringLiteral("Sequences/") + name + QStringLiteral("/Page 1/button.ini"))),
                  QByteArray("page"));
        EXPECT_EQ(readAll(root(QStringLiteral("Palettes/") + name + QStringLiteral("/Color/red.USF"))),
                  QByteArray("preset"));
        EXPECT_EQ(readAll(root(QStringLiteral("Sequences/Club/Intro.ASQ"))), QByteArray("seq"));
        EXPECT_EQ(readAll(root(QStringLiteral("Sequences/Club/Page 1/button.ini"))), QByteArray("page"));
        EXPECT_EQ(readAll(root(QStringLiteral("Palettes/Club/Color/red.USF"))), QByteArray("preset"));
        // Back to Club for the next name.
        prompter.files.push_back(config(QStringLiteral("Club.ACF")));
        ASSERT_TRUE(flows->saveConfiguration(true, true, false));
    }
}

} // namespace

namespace
{

// The save dialog asks before replacing the file it names; "Lounge" (the ".ACF" added after it) or
// "lounge.acf" (found in another case) reach Lounge's file without that question.
TEST_F(ShowNamesTest, ANameThatReachesAnotherShowAsksBeforeReplacingIt)
{
    load(QStringLiteral("Lounge.ACF"));
    const QByteArray lounge = readAll(config(QStringLiteral("Lounge.ACF")));
    writeAll(root(QStringLiteral("Sequences/Lounge/Intro.ASQ")), "lounge's");
    writeAll(config(QStringLiteral("Club.ACF")), buildAcf({2, 0, 0, true}));
    flows->loadTheConfiguration(false, config(QStringLiteral("Club.ACF")));
    writeAll(root(QStringLiteral("Sequences/Club/Intro.ASQ")), "club's");

    for (const QString &typed : {QStringLiteral("Lounge"), QStringLiteral("lounge.acf")}) {
        prompter.shown.clear();
        prompter.files.push_back(config(typed));
        prompter.answers = {Prompter::Answer::No};
        EXPECT_FALSE(flows->saveConfiguration(true, true, true)) << typed.toStdString();
        EXPECT_EQ(prompter.lastMessage(), ShowFileFlows::ReplaceQuestion.arg(QStringLiteral("Lounge.ACF")));
        EXPECT_EQ(readAll(config(QStringLiteral("Lounge.ACF"))), lounge);
        EXPECT_EQ(readAll(root(QStringLiteral("Sequences/Lounge/Intro.ASQ"))), QByteArray("lounge's"));
        EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
    }

    prompter.files.push_back(config(QStringLiteral("Lounge")));
    prompter.answers = {Prompter::Answer::Yes};
    ASSERT_TRUE(flows->saveConfiguration(true, true, true));
    EXPECT_EQ(model().showFilePath, QStringLiteral("Lounge.ACF"));
    EXPECT_NE(readAll(config(QStringLiteral("Lounge.ACF"))), lounge);
}

} // namespace
