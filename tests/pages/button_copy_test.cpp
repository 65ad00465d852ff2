// Copying or moving a button between pages, the one check of typed names, and a console with no
// show, which has no page to add.
#include "PagesRig.h"
#include "pages/ButtonCopy.h"
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Starts on page Warm with one button, Hit, made of a sequence file and an events file. Peak is an
// empty folder, so whatever a test finds there was put there by the test or the copy.
struct CopyRig : PagesRig {
    QStringList trashed;
    bool trashRefuses = false;
    // Really deletes the file, so later checks on disk see it gone, and notes its bare name. With
    // trashRefuses set it reports an error and leaves both the file and the list alone.
    struct Bin : RecycleBin {
        CopyRig &rig;
        explicit Bin(CopyRig &r) : rig(r) {}
        bool sendToRecycleBin(const QString &path, QString *error) override
        {
            if (rig.trashRefuses) {
                *error = QStringLiteral("refused");
                return false;
            }
            rig.trashed << QFileInfo(path).fileName();
            return QFile::remove(path);
        }
    } bin{*this};
    CopyRig()
    {
        pages->windowVisible = true;
        // The bin is a member of this rig, so it is built by the time the constructor body runs
        // and its address can be handed over.
        pages->setRecycleBin(&bin);
        touch(QStringLiteral("Warm"), QStringLiteral("Hit.asq"));
        touch(QStringLiteral("Warm"), QStringLiteral("Hit.UQF"));
        QDir().mkpath(pageFolder(QStringLiteral("Peak")));
        open(QStringLiteral("Warm"));
    }
    bool exists(const QString &page, const QString &file) const
    {
        return QFileInfo::exists(pageFolder(page) + QLatin1Char('/') + file);
    }
    bool copy(const QString &to, const QString &name = QStringLiteral("Hit"))
    {
        // The source is fixed to Warm; tests vary the destination and the name.
        return ButtonCopy(*pages).copy(QStringLiteral("Warm"), to, name);
    }
};
} // namespace

// Each outcome gets its own rig, since a copy changes the files and the page shown.
TEST(ButtonCopy, NoKeepsTheSourceAndYesTrashesItThenDropsItsEvents)
{
    CopyRig keep;
    keep.prompter.answers = {Prompter::Answer::No};
    EXPECT_TRUE(keep.copy(QStringLiteral("Peak")));
    EXPECT_EQ(keep.prompter.shown.back().text, ButtonCopy::SequenceQuestion);
    for (const char *file : {"Hit.asq", "Hit.UQF"}) {
        EXPECT_TRUE(keep.exists(QStringLiteral("Peak"), QLatin1String(file))) << file;
        EXPECT_TRUE(keep.exists(QStringLiteral("Warm"), QLatin1String(file))) << file;
    }
    // The window shows the destination with the copy waiting in the New Button Area.
    EXPECT_EQ(keep.pages->currentPage, QStringLiteral("Peak"));
    EXPECT_TRUE(keep.pages->mouse().flashButton);
    double top = 0, left = 0;
    // The position comes back as top, then left. The copy is expected 1200 in from the window's
    // bottom and right edges.
    keep.pages->store().getButtonPosition(QStringLiteral("Peak"), QStringLiteral("Hit"), top, left);
    EXPECT_EQ(top, keep.pages->windowHeight - 1200);
    EXPECT_EQ(left, keep.pages->windowWidth - 1200);

    CopyRig move;
    move.prompter.answers = {Prompter::Answer::Yes};
    EXPECT_TRUE(move.copy(QStringLiteral("Peak")));
    // Just the sequence file goes through the bin. The events file is gone from Warm as well, but
    // it was not sent there.
    EXPECT_EQ(move.trashed, QStringList{QStringLiteral("Hit.asq")});
    EXPECT_FALSE(move.exists(QStringLiteral("Warm"), QStringLiteral("Hit.UQF")));
    EXPECT_TRUE(move.exists(QStringLiteral("Peak"), QStringLiteral("Hit.UQF")));

    CopyRig refused;
    refused.trashRefuses = true;
    refused.prompter.answers = {Prompter::Answer::Yes};
    // The return value is left open here. What counts is that a refused bin keeps the events file
    // too: dropping it after a failed trash would leave the sequence without its events.
    refused.copy(QStringLiteral("Peak"));
    EXPECT_TRUE(refused.exists(QStringLiteral("Warm"), QStringLiteral("Hit.asq")));
    EXPECT_TRUE(refused.exists(QStringLiteral("Warm"), QStringLiteral("Hit.UQF")));
}

TEST(ButtonCopy, AButtonOfTheSameNameOnTheDestinationIsReplacedOnlyAfterAYes)
{
    CopyRig rig;
    // The file already on Peak differs in the case of its extension and in its content, so the
    // test can tell "theirs" from the "x" that touch() writes.
    writeAll(rig.pageFolder(QStringLiteral("Peak")) + QStringLiteral("/Hit.ASQ"), "theirs");
    rig.prompter.answers = {Prompter::Answer::No};
    EXPECT_FALSE(rig.copy(QStringLiteral("Peak")));
    EXPECT_EQ(rig.prompter.shown.back().text, ButtonCopy::replaceQuestion(QStringLiteral("Hit.ASQ"), QStringLiteral("Peak")));
    EXPECT_EQ(readAll(rig.pageFolder(QStringLiteral("Peak")) + QStringLiteral("/Hit.ASQ")), QByteArray("theirs"));
    // The No must stop the whole copy: an events file arriving alone would attach itself to the
    // other button.
    EXPECT_FALSE(rig.exists(QStringLiteral("Peak"), QStringLiteral("Hit.UQF")));

    // The answers are used in order: Yes to replacing the button on Peak, then No to the question
    // about the source.
    rig.prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::No};
    EXPECT_TRUE(rig.copy(QStringLiteral("Peak")));
    // On a case-sensitive file system Hit.ASQ and Hit.asq can lie side by side. One listed button
    // shows that the old file went when the new one came.
    EXPECT_EQ(rig.pages->store().listButtons(QStringLiteral("Peak"), PageStore::Kind::Sequence), QStringList{"Hit"});
    EXPECT_EQ(readAll(rig.pageFolder(QStringLiteral("Peak")) + QStringLiteral("/Hit.asq")), QByteArray("x"));
}

TEST(ButtonCopy, OntoItsOwnPageTheCopyIsNumberedAndWaitsFlashing)
{
    CopyRig rig;
    rig.prompter.answers = {Prompter::Answer::No};
    EXPECT_TRUE(rig.copy(QStringLiteral("Warm")));
    // Both files must get the same number, because a button's files belong together by their base
    // name.
    EXPECT_TRUE(rig.exists(QStringLiteral("Warm"), QStringLiteral("Hit 2.asq")));
    EXPECT_TRUE(rig.exists(QStringLiteral("Warm"), QStringLiteral("Hit 2.UQF")));
    EXPECT_TRUE(rig.exists(QStringLiteral("Warm"), QStringLiteral("Hit.asq")));
    EXPECT_EQ(rig.names(), (QStringList{"Hit 2", "Hit"}));
    EXPECT_EQ(rig.pages->selectedButtonName, QStringLiteral("Hit 2"));
    EXPECT_TRUE(rig.pages->mouse().flashButton);
}

// The name box may be edited to a name the source page has no button of: nothing is copied, so
// nothing may happen on the destination either. A button of that name there keeps its place, the
// window stays on the source page and the dialog stays open with the reason.
TEST(ButtonCopy, ANameTheSourcePageLacksCopiesNothingAndMovesNoButtonOfTheDestination)
{
    CopyRig rig;
    rig.touch(QStringLiteral("Peak"), QStringLiteral("Wash.asq"));
    // The stored position is top 585 and left 30, read back below. Storing it also creates the
    // pageSetting.ini that the file listing expects.
    ASSERT_TRUE(rig.pages->store().savePosition(QStringLiteral("Peak"), QStringLiteral("Wash"), 585, 30, 0));
    // Wash exists on the destination alone, and Hit 7 on neither page. The first could disturb a
    // button already there, the second could leave a stray position behind.
    for (const char *name : {"Wash", "Hit 7"}) {
        EXPECT_FALSE(rig.copy(QStringLiteral("Peak"), QLatin1String(name))) << name;
        EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error in Move/copy Button: "))) << name;
        // Sorting without regard to case puts pageSetting.ini before Wash.asq; by character code
        // the capital W would come first.
        EXPECT_EQ(QDir(rig.pageFolder(QStringLiteral("Peak"))).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                  (QStringList{QStringLiteral("pageSetting.ini"), QStringLiteral("Wash.asq")})) << name;
        EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Warm")) << name;
        EXPECT_FALSE(rig.pages->mouse().flashButton) << name;
    }
    double top = 0, left = 0;
    EXPECT_TRUE(rig.pages->store().getButtonPosition(QStringLiteral("Peak"), QStringLiteral("Wash"), top, left));
    EXPECT_EQ(top, 585);
    EXPECT_EQ(left, 30);
    EXPECT_FALSE(rig.pages->store().getButtonPosition(QStringLiteral("Peak"), QStringLiteral("Hit 7"), top, left));
    EXPECT_TRUE(rig.trashed.isEmpty());
}

TEST(ButtonCopy, ANameLeadingOutOfThePageIsRefused)
{
    CopyRig rig;
    // From Peak's folder this name leads to Hit.asq directly in the show folder, which is the path
    // checked below.
    EXPECT_FALSE(rig.copy(QStringLiteral("Peak"), QStringLiteral("../Hit")));
    EXPECT_TRUE(rig.prompter.shown.back().text.startsWith(QStringLiteral("Error in Move/copy Button: ")));
    EXPECT_FALSE(QFileInfo::exists(rig.showFolder() + QStringLiteral("/Hit.asq")));
}

TEST(PageNames, OneCheckForEveryTypedName)
{
    // Commas, ampersands and leading dots are allowed. Refused are empty or blank names, the exact
    // names "." and "..", and names holding a slash or a backslash.
    const struct {
        const char *name;
        bool ok;
    } cases[] = {{"Intro", true}, {"Gig,A&B", true}, {"..x", true}, {"", false}, {"   ", false}, {".", false},
                 {"..", false},   {"../x", false},   {"a/b", false}, {"a\\b", false}};
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(PageStore::checkNewName(QString::fromLatin1(c.name), &error), c.ok) << c.name;
        // The error text must be filled exactly when the name is refused, so a caller always has a
        // reason to show.
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
    }
}

TEST(PageNames, WithoutAShowNothingAsksForAPageAndAddNewPageSaysWhy)
{
    // Braces are needed: with parentheses this line would declare a function instead of a rig with
    // an empty show name.
    PagesRig rig{QString()};
    rig.pages->loadPageButtons();
    rig.pages->cmdPages_Click(1);
    EXPECT_TRUE(rig.prompter.shown.empty());
    // Button 0 adds a page. Without a show it gives one plain message and no request for a name,
    // which could not be used.
    rig.pages->cmdPages_Click(0);
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_EQ(rig.prompter.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(rig.prompter.shown[0].text, SequencePages::NoShowForPage);
}
