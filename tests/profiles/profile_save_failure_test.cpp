// Fixture profiles saved onto a full disk, into a read-only folder, over a folder and through a
// failing drive: the editor's failure names the system's reason, the old profile stays.
#include "ProfileTestKit.h"
#include "common/SaveTrouble.h"
#include "profiles/FixtureProfileFile.h"
#include <gtest/gtest.h>

TEST(ProfileSaveFailure, AProfileThatCannotBeSavedKeepsTheOldFile)
{
    ClsFixture profile;
    ProfileSaveData data;
    data.profile = &profile;
    data.name = QStringLiteral("Par");
    data.channelCountText = QStringLiteral("2");
    data.channelNames = {QStringLiteral("dimmer"), QStringLiteral("strobe")};
    ProfileFailure failure;
    const auto old = FixtureProfileFile::build(data, &failure);
    ASSERT_TRUE(old);
    data.channelCountText = QStringLiteral("8");
    for (int i = 0; i < 6; ++i)
        data.channelNames << QStringLiteral("dimmer");
    saveTrouble::checkEveryFailure({"profile", QStringLiteral("Par.FIX"), *old,
                                    [&](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        ProfileFailure why;
                                        const bool saved = FixtureProfileFile::write(path, data, &why, calls);
                                        *reason = why.description;
                                        return saved;
                                    }});
    // A full disk keeps the number the editor has always given it.
    QTemporaryDir dir;
    EXPECT_FALSE(FixtureProfileFile::write(dir.filePath(QStringLiteral("Par.FIX")), data, &failure,
                                           saveTrouble::calls(nullptr, saveTrouble::writeUntilFull)));
    EXPECT_EQ(failure.number, 61);
}

// A picture that cannot be copied into Fixture Icons (here a folder holds its name) is told with the
// system's reason, and the profile keeps its icon.
TEST(ProfileSaveFailure, AnIconThatCannotBeCopiedIsToldAndNotTaken)
{
    ProfileTestKit kit;
    QDir(kit.path(QString())).mkpath(QStringLiteral("elsewhere"));
    QDir(kit.path(QString())).mkpath(QStringLiteral("images/Fixture Icons/mine.bmp"));
    saveTrouble::putOld(kit.path(QStringLiteral("elsewhere/mine.bmp")), "BM picture");
    kit.editor.currentProfile().iconpath = QStringLiteral("\\Fixture Icons\\before.bmp");
    kit.prompter.files.push_back(kit.path(QStringLiteral("elsewhere/mine.bmp")));
    kit.prompter.answers.push_back(Prompter::Answer::Yes);
    kit.editor.changeicon_Click();
    EXPECT_TRUE(kit.prompter.lastMessage().contains(QStringLiteral("Is a directory")))
        << kit.prompter.lastMessage().toStdString();
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\before.bmp"));
}
