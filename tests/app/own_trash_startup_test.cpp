// A lighting PC with no usable desktop trash: what the console deletes goes into the Trash folder of
// its data folder, at the place it had there, so Move/Copy Button moves and Delete Button deletes.
#include "StartupRig.h"
#include "pages/SequencePages.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/frmSequencePageOptions.h"
#include "triggers/ui/ShortcutCommands.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace
{

// The system's trash cannot be had: the home folder lies on the data folder's disk and the desktop's
// data folder cannot be made. Put back as it was at the end.
class NoSystemTrash
{
public:
    explicit NoSystemTrash(const QString &home)
        : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME")), m_hadHome(qEnvironmentVariableIsSet("HOME")),
          m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_DATA_HOME", QByteArrayLiteral("/proc/no-trash-here"));
    }
    ~NoSystemTrash()
    {
        m_hadHome ? qputenv("HOME", m_home) : qunsetenv("HOME");
        m_hadData ? qputenv("XDG_DATA_HOME", m_data) : qunsetenv("XDG_DATA_HOME");
    }
    NoSystemTrash(const NoSystemTrash &) = delete;
    NoSystemTrash &operator=(const NoSystemTrash &) = delete;

private:
    QByteArray m_home, m_data;
    bool m_hadHome, m_hadData;
};

class OwnTrashStartupTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepareClubShow());
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Sequences/Club/Page 2")));
        for (const char *look : {"Act One", "Act Two"})
            writeBlankLook(clubPageFolder(), QLatin1String(look));
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        pages().ports().triggers().buttonTimer_Timer();
        pages().pressPageButton(QStringLiteral("Page 1"));
    }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    QAction *buttonEntry(const char *name) const
    {
        return console->find<ShortcutCommands>()->clkMenu()->findChild<QAction *>(QLatin1String(name));
    }
    void select(const QString &name)
    {
        pages().selectedButtonName = name;
        pages().selectedButtonIndex = pages().returnButtonIndexByName(name);
        ASSERT_GT(pages().selectedButtonIndex, 0) << name.toStdString();
    }
    QString trash(const QString &below) const { return root + QStringLiteral("/Trash/") + below; }
};

TEST_F(OwnTrashStartupTest, MoveCopyButtonMovesAndDeleteButtonDeletesIntoTheDataFoldersTrash)
{
    const NoSystemTrash noTrash(root);
    const QByteArray actOne = readAll(clubPageFolder() + QStringLiteral("Act One.ASQ"));

    select(QStringLiteral("Act One"));
    buttonEntry("clkMoveShortcutPage")->trigger();
    auto *dialog = main->findChild<frmSequencePageOptions *>();
    ASSERT_NE(dialog, nullptr);
    dialog->cmdPageList_Click(QStringLiteral("Page 2"));
    prompter.answers.push_back(Prompter::Answer::Yes); // the source goes: a move
    dialog->cmdMove->click();
    EXPECT_FALSE(prompter.messages().join(QLatin1Char('|')).contains(QStringLiteral("Error")))
        << prompter.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(clubPageFolder() + QStringLiteral("Act One.ASQ")));
    EXPECT_EQ(readAll(root + QStringLiteral("/Sequences/Club/Page 2/Act One.ASQ")), actOne);
    EXPECT_EQ(readAll(trash(QStringLiteral("Sequences/Club/Page 1/Act One.ASQ"))), actOne);

    // Delete Button on a look of the same name as one the trash holds: both are kept there.
    writeBlankLook(clubPageFolder(), QStringLiteral("Act One"));
    pages().pressPageButton(QStringLiteral("Page 1"));
    for (const char *look : {"Act One", "Act Two"}) {
        prompter.shown.clear();
        select(QLatin1String(look));
        prompter.answers.push_back(Prompter::Answer::Yes);
        buttonEntry("clkDeleteShortcut")->trigger();
        EXPECT_EQ(prompter.shown.size(), 1u) << look << ": " << prompter.lastMessage().toStdString();
        EXPECT_FALSE(QFileInfo::exists(clubPageFolder() + QLatin1String(look) + QStringLiteral(".ASQ"))) << look;
        EXPECT_EQ(pages().returnButtonIndexByName(QLatin1String(look)), 0) << look;
    }
    EXPECT_TRUE(QFileInfo::exists(trash(QStringLiteral("Sequences/Club/Page 1/Act One (2).ASQ"))));
    EXPECT_TRUE(QFileInfo::exists(trash(QStringLiteral("Sequences/Club/Page 1/Act Two.ASQ"))));
    EXPECT_EQ(readAll(trash(QStringLiteral("Sequences/Club/Page 1/Act One.ASQ"))), actOne);
}

} // namespace
