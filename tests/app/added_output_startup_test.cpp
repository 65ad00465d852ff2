// An output added beside Art-Net ("Test Link", tests/engine/LinkOutput.h) in the running console:
// stored as on, the buttons' restore starts it without a box; the exit lets it go and keeps its
// setting; the preferences show its boxes; the main caption says it sends. Nothing in the console
// names it: it is added to the frame sender before the start-up, as a further protocol would be.
#include "StartupRig.h"
#include "core/ui/Options.h"
#include "engine/FrameSender.h"
#include "engine/LinkOutput.h"
#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace {

class AddedOutputStartupTest : public StartupRig
{
protected:
    LinkOutput link;

    // Builds the console, adds the link to its output, then runs the start-up.
    void startWithLink(const QByteArray &linkSettings)
    {
        prepareClubShow();
        IniFile ini(ruzIni());
        ASSERT_TRUE(ini.load());
        for (const QByteArray &line : linkSettings.split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                ini.setValue(LinkOutput::Section, QString::fromLatin1(line.left(eq)), QString::fromLatin1(line.mid(eq + 1)));
        ASSERT_TRUE(ini.save());
        build();
        console->find<DmxOutput>()->sender().addPort(link);
        startup->Form_Load();
        startup->continueAfterPause(); // the interface search: no USB interface
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (console)
            if (auto *output = console->find<DmxOutput>())
                output->sender().removePort(link);
        StartupRig::TearDown();
    }
};

TEST_F(AddedOutputStartupTest, StoredAsOnItStartsAtTheRestoreWithoutABoxAndTheCaptionSaysSo)
{
    startWithLink("Enabled=True\nTarget=stage-left");
    EXPECT_FALSE(link.running()) << "nothing starts it before the restore";
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral(" No DMX Output "))) << main->windowTitle().toStdString();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore
    EXPECT_EQ(link.resumes, 1);
    EXPECT_EQ(link.starts, 0) << "the restore starts it without a box";
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("Test Link Output "))) << main->windowTitle().toStdString();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer();
    EXPECT_EQ(link.resumes, 1) << "started once";
}

TEST_F(AddedOutputStartupTest, StoredAsOffItStaysOff)
{
    startWithLink("Enabled=False");
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer();
    EXPECT_EQ(link.resumes + link.starts, 0);
    EXPECT_FALSE(main->windowTitle().contains(QStringLiteral("Test Link Output ")));
}

TEST_F(AddedOutputStartupTest, TheExitLetsItGoAndKeepsItsSetting)
{
    startWithLink("Enabled=True");
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer();
    ASSERT_TRUE(link.running());
    prompter.answers = {Prompter::Answer::Yes};
    shutdown->closeProgram(true, QString());
    EXPECT_EQ(link.ends, 1);
    EXPECT_EQ(link.stops, 0) << "the setting stays for the next start";
    EXPECT_EQ(IniFile::read(ruzIni(), LinkOutput::Section, QStringLiteral("Enabled")), QStringLiteral("True"));
}

TEST_F(AddedOutputStartupTest, ThePreferencesSwitchIt)
{
    startWithLink("Enabled=False");
    for (QAction *entry : main->menuNamed(QStringLiteral("File"))->actions())
        if (entry->text() == QStringLiteral("Settings "))
            entry->trigger();
    auto *options = main->findChild<Options *>();
    ASSERT_NE(options, nullptr);
    options->showSection(Options::Hardware);
    auto *box = options->findChild<QCheckBox *>(QStringLiteral("chkEnableTestLink"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_EQ(link.starts, 1);
    EXPECT_EQ(IniFile::read(ruzIni(), LinkOutput::Section, QStringLiteral("Enabled")), QStringLiteral("True"));
    options->close();
}

} // namespace
