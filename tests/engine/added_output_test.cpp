// An output added to the frame sender beside the USB interfaces and Art-Net ("Test Link", of this
// folder's tests only) gets its frames, its boxes in the preferences and its text in the main
// window's caption, as Art-Net does, without a line of the console naming it.
#include "LinkOutput.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "core/ui/Options.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/ui/DmxOutputInstall.h"
#include "engine/ui/EngineInstall.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/FakeDmxUsbDriver.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AddedOutput : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    Main main{console};
    LinkOutput link;
    DmxOutput *output = nullptr;
    Options *window = nullptr;

    void SetUp() override
    {
        installEngine(console, main);
        installDmxOutput(console, main, std::make_unique<FakeDmxUsbDriver>(), std::make_unique<FakeDatagramSocket>());
        output = console.find<DmxOutput>();
        ASSERT_NE(output, nullptr);
        output->sender().addPort(link);
    }
    void TearDown() override
    {
        delete window;
        if (output)
            output->sender().removePort(link);
    }
    Options &openHardware()
    {
        window = new Options(console, &main);
        window->showSection(Options::Hardware);
        return *window;
    }
    QString stored(const QString &key) const
    {
        return IniFile::read(console.dataRoot().ruzIni(), LinkOutput::Section, key, QStringLiteral("(none)"));
    }
};

TEST_F(AddedOutput, FramesReachItOnlyWhileItRuns)
{
    console.showModel().channelValues[1] = 77;
    output->sender().sendFrameToInterfaces();
    EXPECT_EQ(link.frames, 0) << "a stopped output is passed by";

    link.start();
    output->sender().sendFrameToInterfaces();
    EXPECT_EQ(link.frames, 1);
    EXPECT_EQ(link.firstSlot, 77);

    link.stop();
    console.showModel().channelValues[1] = 12;
    output->sender().sendFrameToInterfaces();
    EXPECT_EQ(link.frames, 1);
    EXPECT_EQ(link.firstSlot, 77);
}

// Its row of boxes sits beside Art-Net's, with its own texts; the tick switches it and is kept under
// its own ruz.ini keys, and so is a target it takes. One it refuses is told with its own text.
TEST_F(AddedOutput, ThePreferencesShowItsBoxesAndKeepItsKeys)
{
    IniFile::write(console.dataRoot().ruzIni(), LinkOutput::Section, QStringLiteral("Enabled"), QStringLiteral("True"));
    Options &options = openHardware();
    auto *box = options.findChild<QCheckBox *>(QStringLiteral("chkEnableTestLink"));
    auto *target = options.findChild<QLineEdit *>(QStringLiteral("txtTestLinkTarget"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(options.findChild<QCheckBox *>(QStringLiteral("chkEnableArtNet")), nullptr) << "Art-Net keeps its row";
    EXPECT_EQ(box->text(), QStringLiteral("Enable Test Link"));
    EXPECT_EQ(target->toolTip(), QStringLiteral("Where the link goes"));
    bool labelled = false;
    for (const QLabel *label : options.findChildren<QLabel *>())
        labelled = labelled || label->text() == QStringLiteral("Test Link Target");
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(box->isChecked()) << "stored as on";
    EXPECT_EQ(target->text(), QStringLiteral("stage-left"));
    EXPECT_EQ(link.starts, 1) << "a ticked box starts the output, as Art-Net's does";

    box->click();
    EXPECT_FALSE(link.running());
    EXPECT_EQ(stored(QStringLiteral("Enabled")), QStringLiteral("False"));
    box->click();
    EXPECT_TRUE(link.running());
    EXPECT_EQ(stored(QStringLiteral("Enabled")), QStringLiteral("True"));

    target->setText(QStringLiteral("stage-right"));
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(link.target, QStringLiteral("stage-right"));
    EXPECT_EQ(stored(LinkOutput::TargetKey), QStringLiteral("stage-right"));

    target->setText(QStringLiteral("far away"));
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Error setting the test link target: \"far away\" is no target name"));
    EXPECT_EQ(target->text(), QStringLiteral("stage-right"));
    EXPECT_EQ(stored(LinkOutput::TargetKey), QStringLiteral("stage-right"));
}

// With no USB interface the caption says there is output while it runs, in its own words, and
// follows its switch at once.
TEST_F(AddedOutput, TheCaptionFollowsItsSwitch)
{
    output->clkCarrowDmxDongle_Click(); // a search without interfaces: the caption is made
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("No DMX Output "))) << main.windowTitle().toStdString();
    link.start();
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("Test Link Output "))) << main.windowTitle().toStdString();
    EXPECT_FALSE(main.windowTitle().contains(QStringLiteral("No DMX Output ")));
    link.stop();
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("No DMX Output "))) << main.windowTitle().toStdString();
    output->sender().removePort(link);
    link.start();
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("No DMX Output "))) << "a removed output is no longer heard";
}

} // namespace
