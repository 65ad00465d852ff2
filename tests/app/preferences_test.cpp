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
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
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
    // Where the operator clicks an entry of the rate list: on its tick box, or on its text.
    static QPoint indicatorOf(QListWidget &list, QListWidgetItem *item)
    {
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        option.rect = list.visualItemRect(item);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text();
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    }
    static QPoint textOf(QListWidget &list, QListWidgetItem *item)
    {
        const QRect row = list.visualItemRect(item);
        return {row.left() + row.width() / 2, row.center().y()};
    }
    QStringList ticked(const QListWidget &list) const
    {
        QStringList rates;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->checkState() == Qt::Checked)
                rates << list.item(row)->text();
        return rates;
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
    auto *box = options.findChild<QLineEdit *>(QStringLiteral("txtArtNetDestination"));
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

// The rate the operator ticks is the rate the frames go out at, however the tick was made: a click
// on the tick box (which does not move the list's current entry), a click on the entry's text, or
// Space on the entry the arrow keys moved to. Art-Net follows and ruz.ini keeps it.
TEST_F(PreferencesTest, TheRefreshRateTickedIsTheRateArtNetSendsAtAndIsKept)
{
    writeRuzIni("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
    start();
    QCoreApplication::processEvents();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore starts Art-Net
    ASSERT_TRUE(console->mainState().artNetEnabled);
    Options &options = openSettings(Options::DmxRefresh);
    options.show();
    QListWidget &list = *options.List1;
    ASSERT_EQ(ticked(list), QStringList{QStringLiteral("20 Hz")});
    auto item = [&list](const QString &text) { return list.findItems(text, Qt::MatchExactly).value(0); };
    auto expectRate = [&](int interval, const QString &entry, const char *how) {
        manager().HiResTimer1_Timer();
        EXPECT_EQ(manager().HiResTimer1().interval(), interval) << how;
        EXPECT_EQ(console->find<DmxOutput>()->artNet().writer().interval(), interval) << how;
        EXPECT_EQ(stored(QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate")), QString::number(interval)) << how;
        EXPECT_EQ(ticked(list), QStringList{entry}) << how;
    };

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, indicatorOf(list, item(QStringLiteral("40 Hz"))));
    expectRate(25, QStringLiteral("40 Hz"), "a click on the tick box");

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, textOf(list, item(QStringLiteral("30 Hz"))));
    expectRate(33, QStringLiteral("30 Hz"), "a click on the text");

    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down); // to "33 Hz"
    QTest::keyClick(&list, Qt::Key_Space);
    expectRate(30, QStringLiteral("33 Hz"), "Space");

    // A click on the tick of the rate in force leaves it in force and ticked.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, indicatorOf(list, item(QStringLiteral("33 Hz"))));
    expectRate(30, QStringLiteral("33 Hz"), "a click on the tick in force");
    options.cmdDone->click();
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

// Settings › Hardware opened again with Art-Net stored as on: its tick starts Art-Net again, and the
// box that says so stands beside the destination the frames go to, not beside an empty field.
TEST_F(PreferencesTest, HardwareShowsTheArtNetDestinationWhileTheStartsBoxStands)
{
    writeRuzIni("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
    start();
    QCoreApplication::processEvents();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore starts Art-Net
    struct FieldWatch : ScriptedPrompter::Watcher {
        Main *main = nullptr;
        QStringList seen;
        void whileShown(const ScriptedPrompter::Shown &shown) override
        {
            const Options *options = main->findChild<Options *>();
            const auto *box = options ? options->findChild<QLineEdit *>(QStringLiteral("txtArtNetDestination")) : nullptr;
            seen << shown.text + QStringLiteral(" | ") + (box ? box->text() : QStringLiteral("?"));
        }
    } watch;
    watch.main = main.get();
    prompter.watch(&watch);
    for (int opened = 1; opened <= 2; ++opened) {
        Options &options = openSettings(Options::Hardware);
        EXPECT_TRUE(options.findChild<QCheckBox *>(QStringLiteral("chkEnableArtNet"))->isChecked());
        options.cmdDone->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    prompter.watch(nullptr);
    const QString told = QStringLiteral("ArtNet Output Device Detected and Enabled | 127.0.0.1");
    EXPECT_EQ(watch.seen, (QStringList{told, told}));
}

} // namespace
