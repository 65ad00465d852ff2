// File › Settings as the running console has it: the web remote's port is kept as the port it
// listens on, so a restart brings the remote back there, and Hardware's Art-Net destination is
// checked as ruz.ini's is, taken by the running output at once and kept.
#include "StartupRig.h"
#include "core/ui/Options.h"
#include "engine/ArtNetOutput.h"
#include "pages/SequencePages.h"
#include "triggers/WebRemote.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTcpServer>
#include <QTest>

namespace
{

class PreferencesTest : public StartupRig
{
protected:
    Options &openSettings(Options::Section section)
    {
        for (QAction *entry : main->menuNamed(QStringLiteral("File"))->actions())
            if (entry->text() == QStringLiteral("Settings "))
                entry->trigger();
        auto *options = main->findChild<Options *>();
        EXPECT_NE(options, nullptr);
        options->showSection(section);
        return *options;
    }
    QString stored(const QString &section, const QString &key) const
    {
        return IniFile::read(ruzIni(), section, key, QStringLiteral("(none)"));
    }
    FakeDatagramSocket &socket() const
    {
        return dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
    }
};

TEST_F(PreferencesTest, AWebRemotePortOfFiveDigitsIsKeptAsTheOneItListensOn)
{
    start();
    auto *remote = dynamic_cast<WebRemote *>(&console->hooks().get<WebRemotePort>());
    ASSERT_NE(remote, nullptr);
    remote->setListenAddress(QHostAddress::LocalHost);
    int port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    ASSERT_GE(port, 10000);

    Options &options = openSettings(Options::Remote);
    const QString typed = QString::number(port);
    options.txtPortNumber->clear();
    for (QChar digit : typed) // typed one key at a time, each stored as it goes
        QTest::keyClick(options.txtPortNumber, digit.toLatin1());
    ASSERT_EQ(options.txtPortNumber->text(), typed);
    options.chkEnableWebServer->click();
    ASSERT_TRUE(options.chkEnableWebServer->isChecked()) << prompter.lastMessage().toStdString();
    EXPECT_EQ(remote->getPort(), port);
    EXPECT_EQ(stored(QStringLiteral("Webserver"), QStringLiteral("Port")), typed);
    // What the next start-up starts on.
    EXPECT_EQ(remote->getWebServerMode(), port);

    // A number that is no port is refused with a message: nothing listens, nothing is kept.
    options.txtPortNumber->setText(QStringLiteral("70000"));
    options.chkEnableWebServer->click(); // off
    options.chkEnableWebServer->click(); // on again
    EXPECT_FALSE(options.chkEnableWebServer->isChecked());
    EXPECT_EQ(remote->getPort(), 0);
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("70000 is not a port number")))
        << prompter.lastMessage().toStdString();
    EXPECT_EQ(stored(QStringLiteral("Webserver"), QStringLiteral("Port")), typed);
    options.close();
}

TEST_F(PreferencesTest, TheArtNetDestinationIsCheckedTakenAtOnceAndKept)
{
    writeRuzIni("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
    start();
    QCoreApplication::processEvents();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore starts Art-Net
    ASSERT_TRUE(console->mainState().artNetEnabled);

    Options &options = openSettings(Options::Hardware); // its ticked box starts Art-Net again, with a box
    prompter.shown.clear();
    QLineEdit *box = options.txtArtNetDestination;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("127.0.0.1"));

    box->setText(QStringLiteral("127.0.0.2"));
    QTest::keyClick(box, Qt::Key_Return);
    manager().HiResTimer1_Timer();
    ASSERT_FALSE(socket().sent.empty());
    EXPECT_EQ(socket().sent.back().address, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(stored(QStringLiteral("ArtNet"), QStringLiteral("Destination")), QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();

    // What ruz.ini would refuse, the box refuses: the frames go on where they went.
    box->setText(QStringLiteral("lights"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Error setting the Artnet destination: \"lights\" is not an IPv4 address"));
    EXPECT_EQ(box->text(), QStringLiteral("127.0.0.2"));
    manager().HiResTimer1_Timer();
    EXPECT_EQ(socket().sent.back().address, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(stored(QStringLiteral("ArtNet"), QStringLiteral("Destination")), QStringLiteral("127.0.0.2"));
    options.close();
}

} // namespace
