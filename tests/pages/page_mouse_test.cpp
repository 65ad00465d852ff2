// The page mouse in twips: move mode with the swap on an exact drop, moving a group with its
// buttons, drawing a group, the user-mode lock on dragging, and the group key of the corner rules.
#include "PagesRig.h"
#include "platform/BgrColour.h"
#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
const QString Page = QStringLiteral("Page 1");

struct MouseRig : PagesRig {
    QString settings() const { return pageFolder(Page) + QStringLiteral("/pageSetting.ini"); }
    QString read(const QString &section, const QString &key) const { return IniFile::read(settings(), section, key); }
    void write(const QString &section, const QString &key, const QString &value)
    {
        QDir().mkpath(pageFolder(Page));
        ASSERT_TRUE(IniFile::write(settings(), section, key, value));
    }
    void button(const QString &name, double left, double top)
    {
        touch(Page, name + QStringLiteral(".ASQ"));
        write(name, QStringLiteral("x"), QString::number(top));
        write(name, QStringLiteral("y"), QString::number(left));
    }
    void group(int k, double left, double top, double width, double height)
    {
        const QString s = QString::number(k);
        write(s, QStringLiteral("left"), QString::number(left));
        write(s, QStringLiteral("top"), QString::number(top));
        write(s, QStringLiteral("width"), QString::number(width));
        write(s, QStringLiteral("height"), QString::number(height));
    }
    PageMouse &mouse() { return pages->mouse(); }
    int index(const QString &name) const { return pages->returnButtonIndexByName(name); }
    const PageButtonState &at(const QString &name) const { return pages->button(index(name)); }
    void startMove(const QString &name)
    {
        pages->selectedButtonIndex = index(name);
        pages->selectedButtonName = name;
        mouse().clkMoveButton_Click();
    }
};
} // namespace

TEST(PageMouse, AnExactDropSwapsAndStoresBothAOneTwipMissSwapsNothing)
{
    MouseRig rig;
    rig.button(QStringLiteral("a"), 1160, 1160);
    rig.button(QStringLiteral("b"), 4640, 2320);
    rig.open(Page);
    rig.startMove(QStringLiteral("a"));
    // The pointer is the button's corner, snapped to the 58-twip grid.
    rig.mouse().Form_MouseMove(0, 0, 4640, 2320);
    rig.mouse().Form_MouseUp(1, 0, 4640, 2320);
    EXPECT_EQ(rig.at(QStringLiteral("a")).left, 4640);
    EXPECT_EQ(rig.at(QStringLiteral("b")).left, 1160);
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("4640"));
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("2320"));
    EXPECT_EQ(rig.read(QStringLiteral("b"), QStringLiteral("y")), QStringLiteral("1160"));
    EXPECT_EQ(rig.read(QStringLiteral("b"), QStringLiteral("x")), QStringLiteral("1160"));
    EXPECT_EQ(rig.mouse().movingButtonIndex, 0);

    // b now stands at 1160,1160; a placed a twip beside it (set directly: the grid would not allow it).
    rig.startMove(QStringLiteral("a"));
    rig.pages->placeButtonAt(rig.index(QStringLiteral("a")), 1161, 1160);
    rig.mouse().Form_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(rig.at(QStringLiteral("b")).left, 1160);
    EXPECT_EQ(rig.read(QStringLiteral("b"), QStringLiteral("y")), QStringLiteral("1160"));
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("1161"));
}

TEST(PageMouse, AReleaseWithoutMoveStoresThePlaceAgainAndEndsFlashing)
{
    MouseRig rig;
    rig.button(QStringLiteral("a"), 1160, 1160);
    rig.open(Page);
    rig.mouse().saveNewButtonPosition(QStringLiteral("a"), false); // has a place: nothing
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("1160"));
    rig.mouse().setFlashButton();
    EXPECT_TRUE(rig.mouse().flashButton);
    rig.startMove(QStringLiteral("a"));
    EXPECT_FALSE(rig.mouse().flashButton);
    QSignalSpy moveMode(&rig.mouse(), &PageMouse::moveModeChanged);
    rig.mouse().Form_MouseUp(2, 0, 0, 0); // a right release places nothing
    EXPECT_GT(rig.mouse().movingButtonIndex, 0);
    rig.mouse().Form_MouseUp(1, 0, 0, 0);
    ASSERT_EQ(moveMode.count(), 1);
    EXPECT_EQ(moveMode.at(0).at(1).toPointF(), QPointF(1160, 1160));
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("group")), QStringLiteral("0"));
}

TEST(PageMouse, MovingAGroupByItsCornerCarriesAndStoresItsButtons)
{
    MouseRig rig;
    rig.group(1, 580, 580, 4000, 3000);
    rig.button(QStringLiteral("a"), 1160, 1160);
    rig.button(QStringLiteral("b"), 2320, 1160);
    rig.button(QStringLiteral("out"), 8000, 1160);
    rig.open(Page);
    rig.mouse().Form_MouseDown(1, 0, 600, 600);
    rig.mouse().Form_MouseMove(1, 0, 650, 650);
    EXPECT_EQ(rig.mouse().cursor, Qt::SizeAllCursor);
    rig.mouse().Form_MouseMove(1, 0, 1160, 1740);
    // Stored at once, before the release.
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("1740"));
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("2320"));
    EXPECT_EQ(rig.read(QStringLiteral("b"), QStringLiteral("y")), QStringLiteral("2900"));
    EXPECT_EQ(rig.read(QStringLiteral("out"), QStringLiteral("y")), QStringLiteral("8000"));
    rig.mouse().Form_MouseUp(1, 0, 1160, 1740);
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("left")), QStringLiteral("1160"));
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("top")), QStringLiteral("1740"));
    EXPECT_EQ(rig.pages->groups().movingGroup, 0);
}

TEST(PageMouse, DrawingAGroupInCreationModeStoresItAndAsksColourAndName)
{
    MouseRig rig;
    rig.button(QStringLiteral("a"), 1160, 1160);
    rig.open(Page);
    ButtonGroups &g = rig.pages->groups();
    rig.prompter.colours.push_back(BgrColour::toColor(0x00FF00));
    rig.prompter.inputs.push_back(QStringLiteral("Drums"));
    g.setGroupCreate(false);
    QSignalSpy redraw(&g, &ButtonGroups::redrawSuspended);
    rig.mouse().Form_MouseDown(1, 0, 1000, 1000);
    rig.mouse().Form_MouseMove(1, 0, 4000, 3000);
    rig.mouse().Form_MouseUp(1, 0, 4000, 3000);
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("left")), QStringLiteral("986"));
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("width")), QStringLiteral("3014"));
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("color")), QStringLiteral("65280"));
    EXPECT_EQ(rig.read(QStringLiteral("1"), QStringLiteral("name")), QStringLiteral("Drums"));
    EXPECT_EQ(rig.read(QStringLiteral("a"), QStringLiteral("group")), QStringLiteral("1"));
    ASSERT_EQ(redraw.count(), 2);
    EXPECT_FALSE(redraw.at(1).at(0).toBool());
    EXPECT_EQ(g.groupCount, 1);
    EXPECT_EQ(g.highlighted(1), rig.index(QStringLiteral("a")));
}

TEST(PageMouse, LockedUserModesRefuseEveryDragButPressesAndReleasesRun)
{
    for (const QString &mode : {MainState::ModePlaybackOnly, MainState::ModeUserOnly}) {
        MouseRig rig;
        rig.group(1, 580, 580, 4000, 3000);
        rig.button(QStringLiteral("a"), 1160, 1160);
        rig.open(Page);
        rig.state.userMode = mode;
        rig.startMove(QStringLiteral("a"));
        rig.mouse().Form_MouseMove(1, 0, 5800, 5800);
        EXPECT_EQ(rig.at(QStringLiteral("a")).left, 1160) << mode.toStdString();
        rig.mouse().Form_MouseUp(1, 0, 5800, 5800);
        EXPECT_EQ(rig.mouse().movingButtonIndex, 0); // placed where it stands

        rig.mouse().Form_MouseDown(1, 0, 600, 600);
        rig.mouse().Form_MouseMove(1, 0, 650, 650);
        EXPECT_EQ(rig.mouse().cursor, Qt::ArrowCursor);
        rig.mouse().Form_MouseMove(1, 0, 3000, 3000);
        EXPECT_EQ(rig.pages->groups().rects[1].left, 580);
        rig.mouse().Form_MouseUp(1, 0, 3000, 3000);

        rig.pages->groups().setGroupCreate(false);
        rig.mouse().Form_MouseDown(1, 0, 6000, 6000);
        rig.mouse().Form_MouseMove(1, 0, 12000, 9000);
        EXPECT_LT(rig.pages->groups().rects[2].width, 2000); // nothing drawn by the drag
        rig.mouse().Form_MouseUp(1, 0, 12000, 9000);
        EXPECT_FALSE(rig.pages->groups().groupCreateMode);
    }
}

TEST(PageMouse, AssignmentTestsTenTwipsInsideTheBuildTheCornerItself)
{
    MouseRig rig;
    rig.group(1, 1000, 1000, 4000, 3000);
    rig.button(QStringLiteral("edge"), 995, 1500);
    rig.run(Page, QStringLiteral("edge"), 4);
    rig.open(Page);
    rig.pages->groups().assignButtonsToGroups();
    EXPECT_EQ(rig.read(QStringLiteral("edge"), QStringLiteral("group")), QStringLiteral("1"));
    const auto record = rig.pages->shortcutCollection.find(Page, QStringLiteral("edge"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->myButtonGroup.isEmpty());
}

TEST(PageMouse, APlaceThatCannotBeWrittenIsTold)
{
    MouseRig rig;
    rig.button(QStringLiteral("a"), 1160, 1160);
    rig.open(Page);
    // A folder where the settings file should be: neither read nor written.
    QFile::remove(rig.settings());
    QDir().mkpath(rig.settings());
    rig.mouse().savePosition(QStringLiteral("a"), 100, 200);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error in savePosition: ")));
}

// A new button stands whole above the window's New Button Area, inside the window's right edge.
TEST(PageMouse, ANewButtonStandsWholeAboveTheNewButtonArea)
{
    MouseRig rig;
    rig.open(Page);
    rig.pages->windowWidth = 20000;
    rig.pages->windowHeight = 9000;
    rig.pages->newButtonArea = QRectF(19000 - 1650, 8000 - 600, 1650, 600); // the label on the page
    rig.mouse().saveNewButtonPosition(QStringLiteral("new"), false);
    const PageButtonState &standard = rig.pages->button(0);
    const QRectF placed(rig.read(QStringLiteral("new"), QStringLiteral("y")).toDouble(),
                        rig.read(QStringLiteral("new"), QStringLiteral("x")).toDouble(), standard.width, standard.height);
    EXPECT_FALSE(placed.intersects(rig.pages->newButtonArea));
    EXPECT_LE(placed.right(), rig.pages->newButtonArea.right());
    EXPECT_LE(placed.bottom(), rig.pages->newButtonArea.top());
    EXPECT_GT(placed.bottom(), rig.pages->newButtonArea.top() - 200);
    EXPECT_EQ(rig.pages->selectedButtonName, QStringLiteral("new"));
}

// On a narrow window the grand master stands above the New Button Area and the page's scroll bar
// runs down its right edge: new buttons stand whole inside the part of the page the window shows,
// stepping leftwards and up no further than its corner; where that part is full, the first place.
TEST(PageMouse, NewButtonsStandWholeInsideThePartOfThePageShown)
{
    MouseRig rig;
    rig.open(Page);
    const PageButtonState &standard = rig.pages->button(0);
    const QSizeF cell(standard.width, standard.height);
    rig.pages->newButtonArea = QRectF(15000 - 1650, 5700, 1650, 600);
    const QRectF shown(300, 600, 14700 - 300, 4800 - 600); // less the bar and the grand master
    rig.pages->visiblePage = shown;
    std::vector<QRectF> placed;
    for (const char *name : {"one", "two", "three"}) {
        rig.touch(Page, QLatin1String(name) + QStringLiteral(".ASQ"));
        rig.mouse().saveNewButtonPosition(QLatin1String(name), false);
        const QRectF r(QPointF(rig.read(QLatin1String(name), QStringLiteral("y")).toDouble(),
                               rig.read(QLatin1String(name), QStringLiteral("x")).toDouble()), cell);
        EXPECT_TRUE(shown.contains(r)) << name;
        for (const QRectF &other : placed)
            EXPECT_FALSE(other.intersects(r)) << name;
        placed.push_back(r);
    }
    EXPECT_EQ(placed[0].topLeft(), QPointF(shown.right() - cell.width(), shown.bottom() - cell.height()));

    // Room for one button only, taken: the new one keeps the first place, inside the part shown.
    rig.pages->visiblePage = QRectF(placed[0].topLeft(), cell);
    rig.touch(Page, QStringLiteral("four.ASQ"));
    rig.mouse().saveNewButtonPosition(QStringLiteral("four"), false);
    EXPECT_EQ(rig.read(QStringLiteral("four"), QStringLiteral("y")).toDouble(), placed[0].left());
    EXPECT_EQ(rig.read(QStringLiteral("four"), QStringLiteral("x")).toDouble(), placed[0].top());
}

// New buttons saved one after the other step aside from the buttons already stored there (whatever
// their kind), leftwards along the row and then up a row; the stored buttons keep their places.
TEST(PageMouse, NewButtonsSavedOneAfterTheOtherDoNotOverlap)
{
    MouseRig rig;
    rig.open(Page);
    // A narrow page: the row above the area holds two buttons, and "wall" stands on the first place.
    rig.pages->newButtonArea = QRectF(2400 - 1650, 7400, 1650, 600);
    rig.touch(Page, QStringLiteral("wall.ASQ"));
    rig.write(QStringLiteral("wall"), QStringLiteral("x"), QStringLiteral("6215"));
    rig.write(QStringLiteral("wall"), QStringLiteral("y"), QStringLiteral("1275"));
    const PageButtonState &standard = rig.pages->button(0);
    std::vector<QRectF> placed;
    for (const char *file : {"one.MUL", "two.ATO", "three.ASQ"}) {
        const QString name = QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0);
        rig.touch(Page, QLatin1String(file));
        rig.mouse().saveNewButtonPosition(name, false);
        placed.emplace_back(rig.read(name, QStringLiteral("y")).toDouble(), rig.read(name, QStringLiteral("x")).toDouble(),
                            standard.width, standard.height);
    }
    const QRectF wall(1275, 6215, standard.width, standard.height);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FALSE(placed[i].intersects(wall)) << i;
        EXPECT_LE(placed[i].right(), rig.pages->newButtonArea.right()) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " on " << j;
    }
    EXPECT_EQ(placed[0].topLeft(), QPointF(1275 - standard.width - 30, 6215));
    EXPECT_EQ(placed[1].topLeft(), QPointF(1275, 6215 - standard.height - 30));
    EXPECT_EQ(placed[2].topLeft(), QPointF(placed[0].left(), placed[1].top()));
    EXPECT_EQ(rig.read(QStringLiteral("wall"), QStringLiteral("y")), QStringLiteral("1275"));
}
