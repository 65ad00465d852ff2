#include "platform/Prompter.h"
#include "platform/ui/QtPrompter.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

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

// A message quoting a file's text shows it as it stands: markup in it is not read (a picture named in
// it would be drawn, the file it names read).
TEST(QtPrompter, MessageBoxShowsCaptionAndMapsTheClickedButton)
{
    QtPrompter prompter;
    const QString quoted = QStringLiteral("<img src=\"/dev/zero\"><b>Warm</b> could not be read.");
    QString seenTitle;
    Qt::TextFormat seenFormat = Qt::AutoText;
    QString seenText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenFormat = box->textFormat();
        seenText = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompter.message(quoted, Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, {}),
              Prompter::Answer::No);
    EXPECT_EQ(seenTitle, QStringLiteral("Calvero"));
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_EQ(seenText, quoted);
}

// Saving onto a file that is there already asks through the prompter, over the file dialog (its
// own question opened at the top of the screen): No keeps the operator in the dialog, and only Yes
// or a new name chooses a file.
TEST(QtPrompter, SavingOntoAFileThereAlreadyAsksOverTheFileDialog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile there(folder.filePath(QStringLiteral("Par 64.FIX")));
    ASSERT_TRUE(there.open(QIODevice::WriteOnly));
    there.close();
    struct Case {
        const char *name;
        QString preset;
        // The answer to the question after each press of Save; then Cancel, or Save once more.
        std::vector<QMessageBox::StandardButton> answers;
        bool cancelAtEnd;
        bool chosen;
    };
    const Case cases[] = {
        {"new name", QStringLiteral("New.FIX"), {}, false, true},
        {"No, then Cancel", QStringLiteral("Par 64.FIX"), {QMessageBox::No}, true, false},
        {"No, then Yes", QStringLiteral("Par 64.FIX"), {QMessageBox::No, QMessageBox::Yes}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QtPrompter prompter;
        size_t saves = 0;
        QStringList questions;
        std::vector<bool> overTheDialog, noByDefault, dialogStaysAfterNo;
        QPointer<QFileDialog> dialog;
        QTimer operatorHand;
        QObject::connect(&operatorHand, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                questions << box->text();
                overTheDialog.push_back(dialog && box->parentWidget() == dialog && QtPrompter::isPrompt(*box)
                                        && box->frameGeometry().intersects(dialog->frameGeometry()));
                noByDefault.push_back(box->defaultButton() == box->button(QMessageBox::No));
                const QMessageBox::StandardButton answer = c.answers.at(size_t(questions.size()) - 1);
                box->button(answer)->click();
                if (answer == QMessageBox::No)
                    QTimer::singleShot(0, [&] { dialogStaysAfterNo.push_back(dialog && dialog->isVisible()); });
                return;
            }
            if (auto *shown = qobject_cast<QFileDialog *>(modal))
                dialog = shown;
            // One press of Save at a time: the next once its question has been answered.
            if (!dialog || modal != dialog || saves > size_t(questions.size()))
                return;
            if (saves == c.answers.size() && c.cancelAtEnd) {
                dialog->reject();
                return;
            }
            ++saves;
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        operatorHand.start(20);
        const std::optional<QString> file =
            prompter.saveFileName(QStringLiteral("Save Fixture"), folder.path(), QStringLiteral("(*.FIX)"), c.preset);
        operatorHand.stop();

        EXPECT_EQ(file, c.chosen ? std::optional<QString>(folder.filePath(c.preset)) : std::nullopt);
        ASSERT_EQ(questions.size(), qsizetype(c.answers.size()));
        for (const QString &q : questions)
            EXPECT_EQ(q, QStringLiteral("Par 64.FIX already exists.\nDo you want to replace it?"));
        EXPECT_EQ(overTheDialog, std::vector<bool>(c.answers.size(), true));
        EXPECT_EQ(noByDefault, std::vector<bool>(c.answers.size(), true));
        const auto nos = size_t(std::count(c.answers.begin(), c.answers.end(), QMessageBox::No));
        EXPECT_EQ(dialogStaysAfterNo, std::vector<bool>(nos, true));
    }
}

// A prompt window that waits without blocking (the question before a new show) is placed like the
// boxes: over the window last clicked, not over the active one, and marked as a prompt for the window
// placement.
TEST(QtPrompter, APromptThatDoesNotBlockOpensOverTheWindowClicked)
{
    QWidget active, clicked;
    active.setGeometry(20, 20, 200, 150);
    clicked.setGeometry(420, 300, 300, 200);
    active.show();
    clicked.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clicked));
    QtPrompter prompter(&active);
    active.activateWindow();
    QTest::mouseClick(&clicked, Qt::LeftButton, {}, QPoint(5, 5));

    QWidget question(&active, Qt::Dialog);
    question.resize(200, 80);
    QtPrompter::placePrompt(question, prompter);
    EXPECT_TRUE(QtPrompter::isPrompt(question));
    EXPECT_FALSE(QtPrompter::isPrompt(active));
    const QRect placed(question.pos(), question.size());
    EXPECT_TRUE(placed.intersects(clicked.frameGeometry())) << placed.x() << "," << placed.y();
}

// A window running a command that asks in turn (the patch window, kept on top) owns its questions:
// inside its OwnerScope a question opens over it and belongs to it, although another window took
// the last click (the button of the question before, gone once answered); outside, over the window
// clicked. The scripted prompter tells the owner of each prompt.
TEST(QtPrompter, AQuestionAskedForAnOwnerOpensOverItAndIsItsOwn)
{
    QWidget owner, clicked;
    owner.setObjectName(QStringLiteral("NewWhat"));
    owner.setGeometry(20, 20, 300, 200);
    clicked.setGeometry(520, 400, 300, 200);
    owner.show();
    clicked.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clicked));
    QtPrompter prompter;
    QTest::mouseClick(&clicked, Qt::LeftButton, {}, QPoint(5, 5));
    struct Asked {
        QWidget *parent = nullptr;
        QRect box;
    };
    const auto ask = [&prompter] {
        Asked asked;
        QTimer::singleShot(0, [&asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = {box->parentWidget(), box->frameGeometry()};
            box->button(QMessageBox::Yes)->click();
        });
        prompter.message(QStringLiteral("Auto Create Fixture Groups?"), Prompter::Buttons::YesNo, Prompter::Icon::Question, {});
        return asked;
    };
    {
        const Prompter::OwnerScope own(prompter, &owner);
        const Asked asked = ask();
        EXPECT_EQ(asked.parent, &owner);
        EXPECT_TRUE(asked.box.intersects(owner.frameGeometry()));
        EXPECT_FALSE(asked.box.intersects(clicked.frameGeometry()));
    }
    EXPECT_EQ(ask().parent, &clicked);

    ScriptedPrompter scripted;
    Prompter &asking = scripted;
    {
        const Prompter::OwnerScope own(scripted, &owner);
        asking.message(QStringLiteral("inside"));
    }
    asking.message(QStringLiteral("outside"));
    EXPECT_EQ(scripted.shown.at(0).owner, QStringLiteral("NewWhat"));
    EXPECT_EQ(scripted.shown.at(1).owner, QString());
}
