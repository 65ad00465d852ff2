#include "platform/Prompter.h"
#include "platform/ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ScriptedPrompter, AnswersInOrderThenDefaults)
{
    ScriptedPrompter p;
    p.answers = {Prompter::Answer::No};
    p.inputs = {QStringLiteral("typed"), std::nullopt};
    p.defaultAnswer = Prompter::Answer::Yes;

    EXPECT_EQ(p.message("Save?", Prompter::Buttons::YesNo, Prompter::Icon::Question, "T"), Prompter::Answer::No);
    EXPECT_EQ(p.message("Again?", Prompter::Buttons::YesNo, Prompter::Icon::None, {}), Prompter::Answer::Yes);
    EXPECT_EQ(p.input("Name", {}, "def"), QStringLiteral("typed"));
    EXPECT_EQ(p.input("Name", {}, "def"), std::nullopt);
    EXPECT_EQ(p.input("Name", {}, "def"), QStringLiteral("def"));
    EXPECT_EQ(p.openFileName("Open", "/x", "Show files (*.ACF)"), std::nullopt);

    EXPECT_EQ(p.messages(), (QStringList{"Save?", "Again?"}));
    EXPECT_EQ(p.lastMessage(), QStringLiteral("Again?"));
    ASSERT_EQ(p.shown.size(), 6u);
    EXPECT_EQ(p.shown[0].title, QStringLiteral("T"));
    EXPECT_EQ(p.shown[0].icon, Prompter::Icon::Question);
    EXPECT_EQ(p.shown[5].kind, QStringLiteral("open"));
}

TEST(QtPrompter, MessageBoxShowsCaptionAndMapsTheClickedButton)
{
    QtPrompter prompter;
    QString seenTitle;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompter.message("Save?", Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, {}),
              Prompter::Answer::No);
    EXPECT_EQ(seenTitle, QStringLiteral("Calvero"));
}
