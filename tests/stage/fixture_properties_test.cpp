// The fixture properties window: start channel, universe, DIP switches and renumbering.
#include "StageConsoleRig.h"
#include "platform/IniFile.h"
#include "stage/FixtureProperties.h"
#include "stage/ui/fixture.h"
#include "stage/ui/frmFixtureProperties.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

// Tests the fixture properties from the plain logic up to the window that shows it. A start
// channel is first turned into a channel, a universe and switch positions. The renumbering tests
// then work on eight fixtures with distinct values: openFor picks the source, the typed number
// names the target, and a successful change trades the two in the show model. The last tests go
// through the real windows, covering the question asked on closing, the menu entries and the
// placement on the screen.
TEST(FixtureProperties, StartChannelInItsUniverseAndTheSwitchesOfItsBits)
{
    // Universes hold 512 channels, so 600 shows as 600 - 512 = 88 in universe 2, and 88 = 8 + 16 +
    // 64 sets switches 4, 5 and 7. Channel 512 is the edge: it still belongs to universe 1, yet
    // its nine low bits are all zero, so no switch is on.
    struct Case {
        int absolute;
        const char *shown;
        std::vector<int> on;
    } cases[] = {
        {1, "Start Channel: 1   Universe: 1", {1}},
        {511, "Start Channel: 511   Universe: 1", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {512, "Start Channel: 512   Universe: 1", {}},
        {513, "Start Channel: 1   Universe: 2", {1}},
        {600, "Start Channel: 88   Universe: 2", {4, 5, 7}},
        {1100, "Start Channel: 76   Universe: 3", {3, 4, 7}},
    };
    QTemporaryDir dir;
    Console console(dir.path());
    for (const Case &c : cases) {
        FixtureProperties p(console);
        p.myStartChannel = c.absolute;
        const FixtureProperties::Details d = p.showDetails();
        EXPECT_EQ(d.startChannel, QString::fromLatin1(c.shown)) << c.absolute;
        std::vector<int> on;
        // Switches count from 1, and switch k carries the value 2^(k-1), so switch 1 is worth 1
        // and switch 9 is worth 256.
        for (int k = 1; k <= FixtureProperties::Switches; ++k)
            if (d.switchOn[size_t(k)])
                on.push_back(k);
        EXPECT_EQ(on, c.on) << c.absolute;
    }
}

class RenumberTest : public StageConsoleRig
{
protected:
    void SetUp() override
    {
        build(8);
        // Each value is derived from its fixture's number, so after a trade it tells where it came
        // from: an X of 600 on fixture 2 can only be fixture 6's.
        for (int f = 1; f <= 8; ++f) {
            show().fixturePositionX[size_t(f)] = f * 100;
            show().fixturePositionZ[size_t(f)] = f * 10;
            show().fixtureRotationY[size_t(f)] = f;
            show().fixtureLayer[size_t(f)] = QStringLiteral("L%1").arg(f);
            show().fixtureProfileIndex[size_t(f)] = int16_t(f);
        }
        // The list is filled with the old names before any renumbering, so a new name in it proves
        // a refill.
        console->hooks().get<ShowLayoutHooks>().showFixtureList();
    }
};

TEST_F(RenumberTest, TheTwoFixturesTradeTheirPlaceButKeepTheirPatch)
{
    FixtureProperties p(*console);
    p.openFor(2);
    ASSERT_TRUE(p.applyNewFixtureNumber(QStringLiteral("6")));
    EXPECT_EQ(show().fixtureName[2], QStringLiteral("Head 6"));
    EXPECT_EQ(show().fixtureName[6], QStringLiteral("Head 2"));
    EXPECT_EQ(show().fixturePositionX[2], 600);
    EXPECT_EQ(show().fixturePositionZ[6], 20);
    EXPECT_EQ(show().fixtureRotationY[2], 6);
    EXPECT_EQ(show().fixtureLayer[6], QStringLiteral("L2"));
    // The patch stays with the index: fixtures lie six channels apart, so fixture 2 still starts
    // at 1 + 6 = 7 and fixture 6 at 1 + 5 * 6 = 31.
    EXPECT_EQ(show().fixtureStartChannel[2], 7);
    EXPECT_EQ(show().fixtureProfileIndex[6], 6);
    EXPECT_EQ(show().channelFixtureName[7], QStringLiteral("Head 6")) << "the name on the channels follows";
    EXPECT_EQ(show().channelFixtureName[31], QStringLiteral("Head 2"));
    EXPECT_TRUE(show().showChanged);
    EXPECT_EQ(list().rowText(1), QStringLiteral("Head 6")) << "the list is refilled";
}

TEST_F(RenumberTest, ABadNumberOrAMatrixTargetChangesNothing)
{
    // The flag alone marks fixture 5 as a matrix member; its number is otherwise a valid target.
    show().fixtureMatrixFlag[5] = QStringLiteral("YesMatrix");
    FixtureProperties p(*console);
    p.openFor(2);
    // With eight fixtures, 9 and 0 lie just outside the range at either end, and 2 is the
    // fixture's own number.
    for (const char *text : {"abc", "9", "0", "2.5", "5", "2"})
        EXPECT_FALSE(p.applyNewFixtureNumber(QString::fromLatin1(text))) << text;
    // Six numbers are refused but only four messages appear, so two of the refusals are silent.
    EXPECT_EQ(prompter.messages().size(), 4);
    EXPECT_EQ(prompter.messages().front(), QStringLiteral("Error changing fixture number:Type mismatch"));
    EXPECT_EQ(show().fixtureName[2], QStringLiteral("Head 2"));
    EXPECT_EQ(show().fixtureName[5], QStringLiteral("Head 5"));
    EXPECT_FALSE(show().showChanged);
}

// A pixel keeps its place in its matrix whichever side of the renumbering it is on: traded with
// an ordinary fixture, that fixture would take the matrix's layer and vanish from every view.
TEST_F(RenumberTest, AMatrixPixelIsNeitherTargetNorSource)
{
    show().fixtureMatrixFlag[2] = QStringLiteral("YesMatrix");
    show().fixtureMatrixName[2] = QStringLiteral("M");
    show().fixtureLayer[2] = QStringLiteral("M");
    FixtureProperties p(*console);
    p.openFor(2);
    // Fixture 3 is an ordinary target, so the refusal can only come from the source being a pixel.
    EXPECT_FALSE(p.applyNewFixtureNumber(QStringLiteral("3")));
    EXPECT_EQ(show().fixtureLayer[2], QStringLiteral("M"));
    EXPECT_EQ(show().fixtureLayer[3], QStringLiteral("L3"));
    EXPECT_EQ(show().fixtureName[3], QStringLiteral("Head 3"));
    EXPECT_FALSE(show().showChanged);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(RenumberTest, ClosingAfterTheUpDownAsksAndOnlyYesRenumbers)
{
    frmFixtureProperties window(*console);
    window.openFor(3);
    EXPECT_EQ(window.lblFixturealias->text(), QStringLiteral("Fixture Name: Head 3"));
    window.close(); // untouched: no question
    EXPECT_TRUE(prompter.shown.empty());

    window.openFor(3);
    window.txtNewFixtureNumber->setText(QStringLiteral("3"));
    window.udUp->click();
    EXPECT_EQ(window.txtNewFixtureNumber->text(), QStringLiteral("4"));
    // The answer must be queued before close(), which asks its question during the call.
    prompter.answers = {Prompter::Answer::No};
    window.close();
    EXPECT_EQ(prompter.lastMessage(), FixtureProperties::RenumberQuestion);
    EXPECT_EQ(show().fixtureName[3], QStringLiteral("Head 3"));

    window.openFor(3);
    // Reopening leaves the number field as it was, so it still holds the 4 from the declined
    // round; one click makes it 5, and fixture 3 trades with fixture 5.
    window.udUp->click();
    prompter.answers = {Prompter::Answer::Yes};
    window.close();
    EXPECT_EQ(show().fixtureName[3], QStringLiteral("Head 5"));
}

// The windows open from the running program: View › "Fixture List" and "Channel Properties",
// "Edit Current Fixture" › "View/Edit Start Channel" and a double click on an icon.
TEST_F(RenumberTest, TheWindowsOpenFromTheMainWindowsMenus)
{
    const auto viewEntry = [this](const QString &text) -> QAction * {
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    ASSERT_NE(viewEntry(QStringLiteral("Fixture List")), nullptr);
    viewEntry(QStringLiteral("Fixture List"))->trigger();
    // Opening the list also records it as open in the ini file.
    EXPECT_EQ(IniFile::read(console->dataRoot().ruzIni(), QStringLiteral("Windows"), QStringLiteral("fixtureList")),
              QStringLiteral("True"));

    selection().setCurrentFixture(4);
    ASSERT_NE(viewEntry(QStringLiteral("Channel Properties")), nullptr);
    viewEntry(QStringLiteral("Channel Properties"))->trigger();
    auto *channelWindow = main->findChild<QWidget *>(QStringLiteral("PROPTYPE"));
    ASSERT_NE(channelWindow, nullptr);
    EXPECT_TRUE(channelWindow->isVisible());
    // The title is the first channel of current fixture 4: 1 + 3 * 6 = 19.
    EXPECT_EQ(channelWindow->windowTitle(), QStringLiteral("19"));

    main->menuCommand(QStringLiteral("clkeditFixtureproperties"))->trigger();
    auto *props = main->findChild<frmFixtureProperties *>();
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->isVisible());
    EXPECT_EQ(props->lblFixtureNumber->text(), QStringLiteral("Fixture Number:  4"));

    // The request names its own fixture, and the window already open is reused: the same pointer
    // now shows 6 instead of 4.
    emit selection().fixturePropertiesRequested(6);
    EXPECT_EQ(props->lblFixtureNumber->text(), QStringLiteral("Fixture Number:  6"));
}

// The window opens beside the layout window, level with the fixture's icon, but always whole on
// the screen: a layout window low on the screen (or at its left edge) must not push it off.
TEST_F(RenumberTest, ThePropertiesWindowOpensWholeOnTheScreen)
{
    auto *layoutWindow = main->findChild<fixture *>();
    ASSERT_NE(layoutWindow, nullptr);
    const QRect area = layoutWindow->screen()->availableGeometry();
    layoutWindow->hide(); // level with the window's top then
    // Only about 40 pixels remain below this top edge, so a window placed level with it would run
    // off the bottom unless it is moved up.
    layoutWindow->move(area.left(), area.bottom() - 40);
    emit selection().fixturePropertiesRequested(3);
    auto *props = main->findChild<frmFixtureProperties *>();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(props->isVisible());
    // The frame includes the title bar and borders, which must fit on the screen as well as the
    // contents.
    const QRect frame = props->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << area.width() << "x" << area.height();
}
