#include "ProfileTestKit.h"
#include <QFileInfo>
#include <QImage>

// A profile name with a dot in it is no extension: the file must still end in ".FIX", or neither
// the loaders nor the layout's profile search ever see it.
TEST(ProfileSaving, DottedProfileNameIsSavedWithTheExtension)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("LED Bar 2.0"), {QStringLiteral("dimmer")});
    kit.save(QStringLiteral("Fixtures/Generic/LED Bar 2.0"));
    kit.save(QStringLiteral("Fixtures/Generic/Spot.fix"));
    const QStringList files = QDir(kit.path(QStringLiteral("Fixtures/Generic"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("LED Bar 2.0.FIX"), QStringLiteral("Spot.fix")}));
}

// The profile stores only "\Fixture Icons\<name>": a picture chosen elsewhere is copied there, and
// a different picture of that name is replaced only when the operator agrees.
TEST(ProfileSaving, IconChosenElsewhereIsCopiedIntoFixtureIcons)
{
    ProfileTestKit kit;
    QDir(kit.path(QString())).mkpath(QStringLiteral("elsewhere/other"));
    const auto picture = [&](const QString &relative, Qt::GlobalColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(kit.path(relative), "BMP"));
        return readAll(kit.path(relative));
    };
    const QByteArray red = picture(QStringLiteral("elsewhere/mine.bmp"), Qt::red);
    const QString kept = kit.path(QStringLiteral("images/Fixture Icons/mine.bmp"));

    kit.prompter.files.push_back(kit.path(QStringLiteral("elsewhere/mine.bmp")));
    kit.editor.changeicon_Click();
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\mine.bmp"));
    EXPECT_EQ(readAll(kept), red);
    EXPECT_TRUE(kit.prompter.messages().isEmpty());

    // Another picture of the same name: No keeps the icon and the file as they were.
    const QByteArray blue = picture(QStringLiteral("elsewhere/other/mine.bmp"), Qt::blue);
    kit.editor.currentProfile().iconpath = QStringLiteral("\\Fixture Icons\\before.bmp");
    kit.prompter.files.push_back(kit.path(QStringLiteral("elsewhere/other/mine.bmp")));
    kit.prompter.answers.push_back(Prompter::Answer::No);
    kit.editor.changeicon_Click();
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\before.bmp"));
    EXPECT_EQ(readAll(kept), red);
    kit.prompter.files.push_back(kit.path(QStringLiteral("elsewhere/other/mine.bmp")));
    kit.prompter.answers.push_back(Prompter::Answer::Yes);
    kit.editor.changeicon_Click();
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\mine.bmp"));
    EXPECT_EQ(readAll(kept), blue);
}
