// "Save As" over another show on a disk with too little room: the other show stays as it was, file
// for file, and the operator is told the system's reason.
#include "AcfBuilder.h"
#include "ShowFlowsRig.h"
#include "core/Console.h"
#include "common/SaveTrouble.h"
#include "core/ShowFile.h"
#include <QDirIterator>
#include <map>

namespace
{

// Every file below folder with its bytes (temporary files of a save included, so that one left over
// shows).
std::map<QString, QByteArray> filesBelow(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = saveTrouble::bytesOf(path);
    }
    return files;
}

class ShowSaveAsFullDisk : public ::testing::Test
{
protected:
    saveTrouble::SmallDisk disk{"size=4m"};
    QString data = disk.path() + QStringLiteral("/data");
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    ShowFileFlows *flows = nullptr;

    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the full-disk Save As is not tried";
        QDir(data).mkpath(QStringLiteral("Configurations"));
        console = std::make_unique<Console>(data, &prompter);
        flows = new ShowFileFlows(*console);
    }
    QString at(const QString &relative) const { return data + QLatin1Char('/') + relative; }
    ShowModel &model() { return console->showModel(); }
};

} // namespace

TEST_F(ShowSaveAsFullDisk, TheOtherShowKeepsEveryFileWhenTheCopyRunsOutOfRoom)
{
    const QByteArray club = buildAcf({});
    writeAll(at(QStringLiteral("Configurations/Club.ACF")), club);
    writeAll(at(QStringLiteral("Configurations/Other.ACF")), buildAcf({2, 0, 0, true}));
    for (const char *name : {"Sequences/Club/Intro.ASQ", "Sequences/Club/Page 1/Rainbow Pars.ASQ",
                             "Sequences/Club/Page 2/Strobe.ASQ", "Palettes/Club/Color/red.USF"})
        writeAll(at(QLatin1String(name)), QByteArray(300 * 1024, name[10]));
    writeAll(at(QStringLiteral("Sequences/Other/Intro.ASQ")), "other intro");
    writeAll(at(QStringLiteral("Sequences/Other/Page 1/Rainbow Pars.ASQ")), "other rainbow");
    writeAll(at(QStringLiteral("Sequences/Other/Page 1/Own.ASQ")), "other own");
    flows->loadTheConfiguration(false, at(QStringLiteral("Configurations/Club.ACF")));
    ASSERT_TRUE(model().showLoadSucceeded) << prompter.lastMessage().toStdString();

    const auto otherBefore = filesBelow(at(QStringLiteral("Sequences/Other")));
    const QByteArray otherShow = readAll(at(QStringLiteral("Configurations/Other.ACF")));
    // Room for the show file and the first sequence or two, not for all of them.
    disk.fill(700 * 1024);
    prompter.files.push_back(at(QStringLiteral("Configurations/Other.ACF")));
    EXPECT_FALSE(flows->saveConfiguration(true, true, true));

    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Show Not Fully Copied and Renamed:")))
        << prompter.lastMessage().toStdString();
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("No space left on device")))
        << prompter.lastMessage().toStdString();
    EXPECT_EQ(filesBelow(at(QStringLiteral("Sequences/Other"))), otherBefore);
    EXPECT_EQ(readAll(at(QStringLiteral("Configurations/Other.ACF"))), otherShow);
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("Sequences/Other/Page 2"))));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("Palettes/Other"))));
    EXPECT_EQ(saveTrouble::temporaries(at(QStringLiteral("Configurations"))), QStringList());
    // The show in hand is still Club, unsaved.
    EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));

    // With room again the same Save As carries everything over.
    ASSERT_TRUE(QFile::remove(disk.path() + QStringLiteral("/filler")));
    prompter.files.push_back(at(QStringLiteral("Configurations/Other.ACF")));
    ASSERT_TRUE(flows->saveConfiguration(true, true, true)) << prompter.lastMessage().toStdString();
    EXPECT_EQ(readAll(at(QStringLiteral("Sequences/Other/Page 2/Strobe.ASQ"))), QByteArray(300 * 1024, 'C'));
    EXPECT_EQ(readAll(at(QStringLiteral("Sequences/Other/Page 1/Own.ASQ"))), QByteArray("other own"));
    EXPECT_EQ(model().showFilePath, QStringLiteral("Other.ACF"));
}
