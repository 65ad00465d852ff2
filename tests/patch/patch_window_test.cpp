// The patch window: its channel grid, the start-box search, universes, the configuration view, and
// the window itself driven offscreen from the profile editor's open type.
#include "PatchTestKit.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/ChannelGrid.h"
#include "patch/ui/NewWhat.h"
#include "patch/ui/PatchWindowHost.h"
#include "profiles/ProfileEditorModel.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace
{

class PatchWindow : public PatchRig
{
protected:
    std::unique_ptr<ProfileEditorModel> editor;

    void SetUp() override
    {
        PatchRig::SetUp();
        editor = std::make_unique<ProfileEditorModel>(show(), prompter, console->hooks(), dir.path());
        editor->windowVisible = true;
    }
    void TearDown() override
    {
        editor.reset();
        PatchRig::TearDown();
    }
    // The editor holds a type of these functions.
    void openInEditor(const QString &name, const QStringList &functions)
    {
        editor->txtFields[0] = QString::number(functions.size());
        editor->txtFields[1] = name;
        editor->LoadLightGrid.clear();
        for (int c = 1; c <= int(functions.size()); ++c)
            editor->LoadLightGrid.push_back({QStringLiteral("Channel %1:").arg(c), functions[c - 1]});
    }
    void occupy(int from, int to)
    {
        for (int c = from; c <= to; ++c)
            show().channelFunction[size_t(c)] = QStringLiteral("dimmer");
    }
};

} // namespace

TEST_F(PatchWindow, TheStartBoxFollowsTheFirstFreeRange)
{
    openInEditor(QStringLiteral("Quad"), {"red", "green", "blue", "white"});
    occupy(1, 10);
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    EXPECT_EQ(model.startText, QStringLiteral("11"));
    EXPECT_TRUE(model.patchEnabled);
    EXPECT_FALSE(model.changeStartVisible);
    EXPECT_EQ(model.countLabel, QStringLiteral("How many Quad(s) would you like to add?"));
    EXPECT_EQ(model.universeList, QStringList{QStringLiteral("Universe 1")});
    EXPECT_EQ(model.boxes[10].state, PatchWindowModel::BoxState::Occupied);
    EXPECT_EQ(model.boxes[11].state, PatchWindowModel::BoxState::Free);
    EXPECT_TRUE(prompter.shown.empty());

    // A taken box is no start; a free one is, and a range over taken boxes disables the patch.
    model.channel_Click(5);
    EXPECT_EQ(model.startText, QStringLiteral("11"));
    occupy(13, 13);
    model.channel_Click(12);
    EXPECT_EQ(model.startText, QStringLiteral("12"));
    EXPECT_FALSE(model.patchEnabled);
    EXPECT_TRUE(model.changeStartVisible);
}

TEST_F(PatchWindow, AFullUniverseLeavesTheStartAt513WithOneMessage)
{
    openInEditor(QStringLiteral("Quad"), {"red", "green", "blue", "white"});
    occupy(1, 512);
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    EXPECT_EQ(model.startText, QStringLiteral("513"));
    EXPECT_FALSE(model.patchEnabled);
    // Ranges past the last channel are never free; the operator is told once, not for each start.
    EXPECT_EQ(prompter.messages(), QStringList{PatchWindowModel::PastEndMessage});
}

TEST(PatchWindowBinary, DecimalToBinaryPadsToEightDigits)
{
    const std::pair<int, const char *> cases[] = {
        {0, "00000000"}, {5, "00000101"}, {255, "11111111"}, {256, "100000000"}, {512, "1000000000"}};
    for (const auto &[n, digits] : cases)
        EXPECT_EQ(PatchWindowModel::decimaltobinary(n), QLatin1String(digits)) << n;
}

TEST_F(PatchWindow, UniversesAreAddedUpTo63)
{
    openInEditor(QStringLiteral("Quad"), {"red"});
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    EXPECT_TRUE(model.cmdAddUniverse_Click());
    EXPECT_EQ(model.universeList.size(), 2);
    EXPECT_EQ(model.universeIndex, 0);
    EXPECT_EQ(show().channelFunction[1000], QStringLiteral("none"));

    universes(ShowModel::MaxUniverses);
    model.fillUniverseList();
    prompter.shown.clear();
    EXPECT_FALSE(model.cmdAddUniverse_Click());
    EXPECT_EQ(show().channelCount, ShowModel::MaxUniverses * ShowModel::UniverseSize);
    EXPECT_EQ(prompter.messages(),
              QStringList{QStringLiteral("A show holds at most 63 universes (32256 channels): no universe was added.")});
}

TEST_F(PatchWindow, AfterAnAddedUniverseTheBoxesAreThoseOfTheUniversePicked)
{
    openInEditor(QStringLiteral("Quad"), {"red"});
    show().fixtureProfiles[1] = makeType(QStringLiteral("Spot"), {"pan", "tilt"});
    universes(2);
    patchByHand(show(), 1, 10, 1, QStringLiteral("Spot 1"));  // universe 1, box 10
    patchByHand(show(), 2, 522, 1, QStringLiteral("Spot 2")); // universe 2, box 10
    patchByHand(show(), 3, 532, 1, QStringLiteral("Spot 3")); // universe 2, box 20
    service->refreshLoadedFixtureTypes();
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    model.universeDropDown();
    model.universeClick(1);
    ASSERT_EQ(model.boxes[20].state, PatchWindowModel::BoxState::Start);

    ASSERT_TRUE(model.cmdAddUniverse_Click());
    ASSERT_EQ(model.universeIndex, 0);
    // What the grid shows is what its boxes act on: universe 1.
    EXPECT_EQ(model.boxes[10].state, PatchWindowModel::BoxState::Start);
    EXPECT_EQ(model.boxes[20].state, PatchWindowModel::BoxState::Free);
    // A reset by Shift clears the box's channel of universe 1, not the same box of universe 2.
    prompter.answers = {Prompter::Answer::Yes};
    model.channel_MouseDown(11, 1);
    EXPECT_EQ(show().channelFunction[11], QStringLiteral("none"));
    EXPECT_EQ(show().channelFunction[523], QStringLiteral("tilt"));
}

TEST_F(PatchWindow, TheConfigurationViewMarksAFixtureAndTakesNoStart)
{
    show().fixtureProfiles[1] = makeType(QStringLiteral("Spot"), {"pan", "tilt"});
    show().redimForMoreUniverses(1024);
    patchByHand(show(), 1, 600, 1, QStringLiteral("Spot 1"));
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    model.myState = 1;
    model.setStartEnd(600 - 512, 602 - 512, 2);
    model.displayChannelBoxes();
    EXPECT_EQ(model.caption(), QStringLiteral("Dmx Configuration"));
    EXPECT_EQ(model.boxes[88].state, PatchWindowModel::BoxState::Marked);
    EXPECT_EQ(model.boxes[89].state, PatchWindowModel::BoxState::Marked);
    EXPECT_EQ(model.boxes[90].state, PatchWindowModel::BoxState::Free);
    EXPECT_EQ(model.boxes[88].toolTip, QStringLiteral("Spot 1 pan"));
    model.channel_Click(200);
    EXPECT_EQ(model.startText, QStringLiteral("1"));
    // The next redraw shows the start box in blue again.
    model.displayChannelBoxes();
    EXPECT_EQ(model.boxes[88].state, PatchWindowModel::BoxState::Start);
}

TEST_F(PatchWindow, TheWindowPatchesWhatTheOperatorTypesAndCloses)
{
    openInEditor(QStringLiteral("Par"), {"red", "green", "blue"});
    PatchWindowHost host(*service, editor.get(), nullptr, &console->windowPositions());
    service->setWindowSide(&host);
    host.openPatchMode(true);
    NewWhat *window = host.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Load Fixture"));
    window->Text1_1->selectAll();
    QTest::keyClicks(window->Text1_1, QStringLiteral("4"));
    window->motionfadeColorCheck->setChecked(true);
    EXPECT_TRUE(window->newOKbutton->isEnabled());
    QTest::mouseClick(window->newOKbutton, Qt::LeftButton);
    EXPECT_EQ(show().fixtureCount, 4);
    EXPECT_EQ(show().channelFixtureName[10], QStringLiteral("Par 4"));
    EXPECT_TRUE(show().channelFades[11]);
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.window(), nullptr);
    service->setWindowSide(nullptr);
}

// Enter in the count box patches as the button does.
TEST_F(PatchWindow, EnterPatches)
{
    openInEditor(QStringLiteral("Par"), {"red", "green", "blue"});
    PatchWindowHost host(*service, editor.get(), nullptr, &console->windowPositions());
    service->setWindowSide(&host);
    host.openPatchMode(true);
    NewWhat *window = host.window();
    ASSERT_NE(window, nullptr);
    window->Text1_1->selectAll();
    QTest::keyClicks(window->Text1_1, QStringLiteral("2"));
    QTest::keyClick(window->Text1_1, Qt::Key_Return);
    EXPECT_EQ(show().fixtureCount, 2);
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    service->setWindowSide(nullptr);
}

TEST_F(PatchWindow, ACountBeingTypedIsNotFreeAndAsksNothing)
{
    openInEditor(QStringLiteral("Quad"), {"red", "green", "blue", "white"});
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    for (const char *typed : {"", "-", "1", "12", "128"})
        model.setCountText(QLatin1String(typed));
    EXPECT_TRUE(model.patchEnabled); // 128 fixtures of 4 channels fill the universe exactly
    EXPECT_TRUE(prompter.shown.empty());
    model.setCountText(QStringLiteral("129"));
    EXPECT_FALSE(model.patchEnabled);
    EXPECT_EQ(prompter.messages(), QStringList{PatchWindowModel::PastEndMessage});
}

TEST_F(PatchWindow, APatchOpeningAfterTheConfigurationViewStartsAfresh)
{
    openInEditor(QStringLiteral("Par"), {"red", "green", "blue"});
    PatchWindowHost host(*service, editor.get(), nullptr, &console->windowPositions());
    host.openConfiguration();
    ASSERT_NE(host.window(), nullptr);
    EXPECT_FALSE(host.window()->newOKbutton->isEnabled());
    EXPECT_FALSE(host.window()->Text1_0->isEnabled());

    openInEditor(QStringLiteral("Quad"), {"red", "green", "blue", "white"});
    host.openPatchMode(false);
    NewWhat *window = host.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Load Fixture"));
    EXPECT_TRUE(window->newOKbutton->isEnabled());
    EXPECT_TRUE(window->Text1_0->isEnabled());
    EXPECT_EQ(window->Label1_1->text(), QStringLiteral("How many Quad(s) would you like to add?"));
}

// The window placement shrinks a window to make room for it, down to its minimum size: at that size
// the inputs and the patch button must still be in sight, not scrolled away.
TEST_F(PatchWindow, AtItsSmallestTheWindowStillShowsThePatchButton)
{
    openInEditor(QStringLiteral("Par"), {"red", "green", "blue"});
    PatchWindowHost host(*service, editor.get(), nullptr, &console->windowPositions());
    host.openPatchMode(false);
    NewWhat *window = host.window();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->minimumHeight(), 0);
    window->resize(window->minimumSize());
    QApplication::processEvents();
    const auto *scroll = window->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const QRect sight = scroll->viewport()->rect();
    for (QWidget *control : std::initializer_list<QWidget *>{
             window->Text1_0, window->Text1_1, window->newOKbutton, window->Cancel, window->channel}) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect at(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        if (control == window->channel) // the grid only begins in sight
            EXPECT_TRUE(
                sight.contains(at.topLeft() + QPoint(4 * ChannelGrid::BoxWidth, 4 * ChannelGrid::BoxHeight)));
        else
            EXPECT_TRUE(sight.contains(at))
                << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
                << sight.width() << "x" << sight.height();
    }
    // The grid keeps its seventeen columns: the page scrolls to the last of them rather than cut it.
    EXPECT_EQ(window->channel->size(), window->channel->sizeHint());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const QPoint lastColumn = window->channel->mapTo(
        scroll->viewport(), QPoint(window->channel->sizeHint().width() - 1, ChannelGrid::BoxHeight));
    EXPECT_TRUE(sight.contains(lastColumn)) << lastColumn.x() << " beyond " << sight.width();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The configuration view disables every button of the window, Cancel included: Escape closes it
// (and the patch window alike), which is the only way without a window manager's title bar.
TEST_F(PatchWindow, EscapeClosesTheWindowInEitherMode)
{
    openInEditor(QStringLiteral("Par"), {"red", "green", "blue"});
    PatchWindowHost host(*service, editor.get(), nullptr, &console->windowPositions());
    for (const bool configuration : {true, false}) {
        SCOPED_TRACE(configuration);
        if (configuration)
            host.openConfiguration();
        else
            host.openPatchMode(false);
        QPointer<NewWhat> window = host.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        QTest::keyClick(window->channel, Qt::Key_Escape);
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(host.window(), nullptr);
    }
    EXPECT_EQ(show().fixtureCount, 0);
}

// The start search passes over starts that would lay a fixture across the end of the universe.
TEST_F(PatchWindow, TheStartSearchKeepsEveryFixtureInOneUniverse)
{
    universes(2);
    openInEditor(QStringLiteral("Par"), {"red", "green", "blue"});
    occupy(1, 510);
    PatchWindowModel model(*service, editor.get());
    model.Form_Load();
    // 511 to 513 would be free, but 513 is the first channel of universe 2.
    EXPECT_EQ(model.startText, QStringLiteral("513"));
    model.setStartText(QStringLiteral("511"));
    EXPECT_FALSE(model.patchEnabled);
    EXPECT_TRUE(model.changeStartVisible);
    // 170 of them from box 3 of universe 2 end exactly on its last channel.
    model.universeClick(1);
    model.setStartText(QStringLiteral("3"));
    model.setCountText(QStringLiteral("170"));
    EXPECT_TRUE(model.patchEnabled);
}
