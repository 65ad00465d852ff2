// The feedback form: what it sends to a page served on 127.0.0.1, when it thanks, and its boxes.
#include "common/LocalHttpServer.h"
#include "core/Console.h"
#include "maintenance/ui/frmSendFeedBack.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class FeedbackFormTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    LocalHttpServer server;
    std::unique_ptr<Console> console;
    // Becomes null by itself when the form is deleted, which lets the tests ask whether it has
    // closed and makes the delete in TearDown harmless if it has.
    QPointer<frmSendFeedBack> form;

    void SetUp() override
    {
        setSite(server.site());
        server.answers[QStringLiteral("/feedBack.php")] = {200, "<html>thanks</html>"};
        console = std::make_unique<Console>(dir.path(), &prompter);
        form = new frmSendFeedBack(*console);
        form->show();
    }
    // The form refers to the console, so it goes first, while the fixture's members still exist.
    void TearDown() override { delete form; }

    void setSite(const QString &site)
    {
        // A failed ASSERT leaves just this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(IniFile::write(dir.filePath(QStringLiteral("ruz.ini")), QStringLiteral("Feedback"),
                                   QStringLiteral("Site"), site));
    }

    // Sends and waits for the page's answer; the decoded feedBack value that arrived.
    QString send()
    {
        // The spy is attached before the click, so an end signalled straight away is not missed.
        QSignalSpy ended(form.data(), &frmSendFeedBack::sendEnded);
        form->cmdSendFeedback_Click();
        EXPECT_TRUE(ended.wait(5000));
        // value(0) gives an empty text when no request arrived, so the check below fails with a
        // message instead of reading past the list.
        const QString target = server.requests.value(0);
        EXPECT_TRUE(target.startsWith(QStringLiteral("/feedBack.php?feedBack="))) << target.toStdString();
        // One key only: nothing typed may start a second one or a fragment.
        EXPECT_FALSE(target.contains(QLatin1Char('&')) || target.contains(QLatin1Char('#')));
        // The separators are checked above on the raw target, because after decoding an "&" the
        // user typed looks the same as one that splits the query.
        return QUrl::fromPercentEncoding(target.mid(target.indexOf(QLatin1Char('=')) + 1).toLatin1());
    }
};

TEST_F(FeedbackFormTest, TheUntouchedFormSendsItsInitialTextsAndThanksAfterTheReply)
{
    EXPECT_EQ(send(), QStringLiteral("Calvero , Report A Bug , Type Question or Comments Here,Optional Email "
                                     "Here,Optional Phone Number"));
    EXPECT_EQ(prompter.messages(), QStringList{frmSendFeedBack::Thanks});
    // The form may be hidden or already deleted, and either may happen after the signal; the macro
    // keeps the event loop running until one of them is true.
    QTRY_VERIFY(form.isNull() || !form->isVisible());
}

TEST_F(FeedbackFormTest, TypedTextArrivesIntactWhateverItHolds)
{
    form->chooseKind(QStringLiteral("Question"));
    form->txtReport->setPlainText(QStringLiteral("50% off & more #1\nsecond line, + plus"));
    form->TxtEmail->setText(QStringLiteral("a@b.c"));
    form->txtPhoneNumber->clear();
    // The cleared phone number still keeps its place, which is why the value ends in a comma.
    EXPECT_EQ(send(), QStringLiteral("Calvero , Question , 50% off & more #1\nsecond line, + plus,a@b.c,"));
}

TEST_F(FeedbackFormTest, AFailedSendSaysSoAndKeepsTheTexts)
{
    form->txtReport->setPlainText(QStringLiteral("keep me"));
    server.answers[QStringLiteral("/feedBack.php")] = {500, "broken"};
    // sendEnded is expected on a failure as well, otherwise this helper would run into its 5
    // seconds.
    send();
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Your feedback could not be sent: ")));
    EXPECT_FALSE(prompter.messages().contains(frmSendFeedBack::Thanks));
    // Stops the test if the form has gone, as the checks below reach through the pointer.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtReport->toPlainText(), QStringLiteral("keep me"));
    // The button has to come back so that the kept text can be sent again.
    EXPECT_TRUE(form->cmdSendFeedback->isEnabled());
}

TEST_F(FeedbackFormTest, WithoutAUsableSiteNothingIsSent)
{
    for (const QString &site : {QString(), QStringLiteral("http://feedback.example.com")}) {
        // The form is already open when the setting changes, so it must read the site at the
        // click, not when it is built.
        setSite(site);
        prompter.shown.clear();
        form->cmdSendFeedback_Click();
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Your feedback cannot be sent: ")))
            << prompter.lastMessage().toStdString();
        EXPECT_FALSE(form->sending());
    }
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FeedbackFormTest, ABoxEmptiesOnAClickOnItsInitialTextOnly)
{
    // Arriving by the Tab key must leave the initial text in place; the click afterwards is what
    // empties the box.
    form->txtPhoneNumber->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->txtPhoneNumber->text(), frmSendFeedBack::PhoneText);
    QTest::mouseClick(form->txtPhoneNumber, Qt::LeftButton);
    EXPECT_EQ(form->txtPhoneNumber->text(), QString());
    EXPECT_EQ(form->TxtEmail->text(), frmSendFeedBack::EmailText);
    form->txtPhoneNumber->setText(QStringLiteral("555 1234"));
    QTest::mouseClick(form->txtPhoneNumber, Qt::LeftButton);
    EXPECT_EQ(form->txtPhoneNumber->text(), QStringLiteral("555 1234"));
    // A text area receives its mouse events on the viewport, so the click is aimed there and not
    // at the widget itself.
    QTest::mouseClick(form->txtReport->viewport(), Qt::LeftButton);
    EXPECT_EQ(form->txtReport->toPlainText(), QString());
}

TEST_F(FeedbackFormTest, TheKindMenuOffersTheFourKinds)
{
    QStringList texts;
    for (QAction *action : form->cmdFeedBackType->menu()->actions())
        texts.push_back(action->text());
    EXPECT_EQ(texts, frmSendFeedBack::kinds());
    // The second entry is triggered, and the button's caption has to take over its text.
    form->cmdFeedBackType->menu()->actions().value(1)->trigger();
    EXPECT_EQ(form->cmdFeedBackType->text(), QStringLiteral("Feature Request"));
}

} // namespace
