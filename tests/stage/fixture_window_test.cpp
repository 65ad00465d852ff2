#include "StageRig.h"
#include "common/GifBuilder.h"
#include "common/TestFiles.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/PlaybackQueries.h"
#include "engine/PlaybackView.h"
#include "platform/EngineLock.h"
#include "platform/ui/ConsoleApplication.h"
#include "platform/IniFile.h"
#include "stage/FixtureWindowSettings.h"
#include "stage/ui/FixtureIcon.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QResizeEvent>
#include <QTimer>
#include <QMenu>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <random>
#include <gtest/gtest.h>

namespace {

// Past the display interval, with the showing and the repaint it asks for done: on a loaded machine
// the wait can end before the display's timer ran, and an event pass that runs the timer leaves the
// repaint it posts for the next pass.
void pastTheDisplayInterval(int ms = 120)
{
    QTest::qWait(ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

struct WindowRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    FixtureSelection &selection = FixtureSelection::of(console);
    FixtureLayout layout{console.showModel(), selection, console.mainState(), prompter, dir.path()};
    std::unique_ptr<fixture> window;

    // Two fixtures side by side, or one at each plan position (twips: x down, y across).
    explicit WindowRig(const std::vector<QPoint> &at = {{1000, 500}, {1000, 3500}})
    {
        ShowModel &show = console.showModel();
        for (int f = 1; f <= int(at.size()); ++f) {
            show.fixtureCount = int16_t(f);
            show.fixtureName[size_t(f)] = QStringLiteral("Spot %1").arg(f);
            show.fixturePositionX[size_t(f)] = at[size_t(f - 1)].x();
            show.fixturePositionY[size_t(f)] = at[size_t(f - 1)].y();
        }
        layout.fixture_layout(1);
        window = std::make_unique<fixture>(console, layout, layout.settings());
        window->show();
        window->resize(900, 600);
        QCoreApplication::processEvents();
    }

    // Both fixtures a one-channel dimmer type, on channels 11 and 12.
    void patchDimmers()
    {
        ShowModel &show = console.showModel();
        auto type = std::make_shared<ClsFixture>();
        type->ChannelsUsed = 1;
        type->setChannel_prop(1, QStringLiteral("dimmer"));
        show.fixtureProfiles[1] = type;
        for (int f = 1; f <= 2; ++f) {
            show.fixtureProfileIndex[size_t(f)] = 1;
            show.fixtureStartChannel[size_t(f)] = int16_t(10 + f);
        }
    }
};

TEST(FixtureWindow, ShowsIconsStartsTheSimulationAndSelectsByClick)
{
    WindowRig rig;
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral(" Fixture Layout"));
    EXPECT_TRUE(rig.layout.simulationRunning());
    FixtureIcon *icon = rig.window->icon(2);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isShown());
    EXPECT_EQ(rig.window->iconAt(icon->rect().topLeft() + QPoint(10, 10)), 2);
    // A press on the picture part of the icon reaches the window's own selection handling.
    QTest::mouseClick(rig.window.get(), Qt::LeftButton, Qt::NoModifier, icon->rect().topLeft() + QPoint(10, 10));
    EXPECT_TRUE(rig.selection.isSelected(2));
    EXPECT_FALSE(rig.selection.isSelected(1));
    EXPECT_EQ(rig.selection.nameColour(2), 255);
    QTest::mouseClick(rig.window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(rig.selection.returnSelectCount(), 0);
    rig.window->CloseWindow_Click();
    EXPECT_FALSE(rig.layout.simulationRunning());
}

// The window paints its icons itself: a changed level repaints that icon's rectangle only, an
// unchanged one nothing, and a hidden window nothing at all.
TEST(FixtureWindow, OnlyTheIconsThatChangedAreRepainted)
{
    WindowRig rig;
    pastTheDisplayInterval(100);
    ASSERT_FALSE(rig.window->icon(1)->rect().intersects(rig.window->icon(2)->rect()));
    const auto paintedAfter = [&rig](const std::function<void()> &change) {
        const long long before = rig.window->iconsPainted();
        change();
        pastTheDisplayInterval(100);
        return rig.window->iconsPainted() - before;
    };
    EXPECT_EQ(paintedAfter([&] { rig.layout.Flable(2)->changeDimmerValue(128); }), 1);
    EXPECT_EQ(paintedAfter([&] { rig.layout.Flable(2)->changeDimmerValue(128); }), 0);
    EXPECT_EQ(paintedAfter([&] { rig.layout.Flable(1)->changeColor(255); }), 1);
    EXPECT_EQ(paintedAfter([&] { rig.selection.setSelected(2, true); }), 1);
    EXPECT_EQ(paintedAfter([&] { rig.layout.Flable(1)->setFixtureName(QStringLiteral("Wash")); }), 1);
    // A simulation step tells the window once with the icons it changed.
    ShowModel &show = rig.console.showModel();
    rig.patchDimmers();
    EXPECT_EQ(paintedAfter([&] {
                  show.channelValues[12] = 200;
                  rig.layout.Simulation_timer_Timer();
              }),
              1);
    EXPECT_EQ(rig.layout.Flable(2)->level(), 200);
    EXPECT_EQ(paintedAfter([&] { rig.layout.Simulation_timer_Timer(); }), 0);
    rig.window->hide();
    EXPECT_EQ(paintedAfter([&] { rig.layout.Flable(2)->changeDimmerValue(7); }), 0);
}

// A repaint draws only what changed of an icon (its swatch, its readout) where the rest is what the
// window already shows: whatever changes in whatever order, on stacked icons and side by side ones,
// the window then shows exactly what a painting of it all shows. Many changes at once are asked as
// one box of which only the changed parts are painted. A level whose readout lies under the next
// icon of a stack repaints nothing.
TEST(FixtureWindow, RepaintingWhatChangedShowsWhatAWholePaintingShows)
{
    std::vector<QPoint> at;
    for (int k = 0; k < 20; ++k)
        at.emplace_back(1000 + 200 * k, 500); // a stack: each icon covers most of the one above
    at.emplace_back(1000, 4000);
    at.emplace_back(1000, 6000);
    WindowRig rig(at);
    const int n = int(at.size());
    fixture &window = *rig.window;
    pastTheDisplayInterval(100);
    ASSERT_TRUE(window.icon(1)->rect().intersects(window.icon(2)->rect()));
    const auto onScreen = [&window] {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto painted = [&window] { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    ASSERT_EQ(onScreen(), painted());

    std::mt19937 random(11);
    const auto changeOne = [&](int f, int round) {
        FixtureIconModel &icon = *rig.layout.Flable(f);
        switch (random() % 6) {
        case 0:
        case 1: icon.changeDimmerValue(int16_t(random() % 256)); break;
        case 2:
        case 3: icon.changeColor(int32_t(random() % 0x1000000)); break;
        case 4: rig.selection.setSelected(f, !rig.selection.isSelected(f)); break;
        default: icon.setFixtureName(QStringLiteral("Wash %1").arg(round)); break;
        }
    };
    for (int round = 0; round < 40; ++round) {
        switch (round % 4) {
        case 0: // every colour and level, as a crossfade of every channel does
            for (int f = 1; f <= n; ++f) {
                rig.layout.Flable(f)->changeColor(int32_t(random() % 0x1000000));
                rig.layout.Flable(f)->changeDimmerValue(int16_t(random() % 256));
            }
            break;
        case 1: // as many, and something else besides
            for (int f = 1; f <= n; ++f)
                rig.layout.Flable(f)->changeColor(int32_t(random() % 0x1000000));
            changeOne(1 + int(random() % unsigned(n)), round);
            break;
        default:
            for (int k = 0; k < 3; ++k)
                changeOne(1 + int(random() % unsigned(n)), round);
            break;
        }
        pastTheDisplayInterval();
        ASSERT_EQ(onScreen(), painted()) << "round " << round;
    }
    // The stack's and the last icon's swatches and levels changed: each of those icons is painted
    // once, the unchanged one between them not at all.
    const long long all = window.iconsPainted();
    for (int f = 1; f <= n; ++f) {
        if (f == n - 1)
            continue;
        FixtureIconModel &icon = *rig.layout.Flable(f);
        icon.changeColor(icon.swatchColour() ^ 0x010101);
        icon.changeDimmerValue(int16_t(icon.level() ^ 0x20));
    }
    pastTheDisplayInterval();
    EXPECT_EQ(window.iconsPainted() - all, n - 1);
    EXPECT_EQ(onScreen(), painted());

    // The stack's first icon shows its swatch but not its readout.
    const FixtureIcon &first = *window.icon(1);
    ASSERT_TRUE(first.rect().intersects(window.icon(2)->rect()));
    const long long before = window.iconsPainted();
    rig.layout.Flable(1)->changeDimmerValue(int16_t(rig.layout.Flable(1)->level() ^ 0x40));
    pastTheDisplayInterval(100);
    EXPECT_EQ(window.iconsPainted(), before);
    rig.layout.Flable(1)->changeColor(rig.layout.Flable(1)->swatchColour() ^ 0x400000);
    pastTheDisplayInterval(100);
    EXPECT_EQ(window.iconsPainted(), before + 1);
    EXPECT_EQ(onScreen(), painted());
}

// What a simulation step shows is painted on its own icon: the readout in the grey of its level,
// the swatch in its colour; the icon beside it keeps its own.
TEST(FixtureWindow, AStepPaintsEachLevelAndColourOnItsOwnIcon)
{
    WindowRig rig;
    ShowModel &show = rig.console.showModel();
    rig.patchDimmers();
    show.channelValues[12] = 200;
    rig.layout.Simulation_timer_Timer();
    rig.layout.Flable(1)->changeColor(255); // red
    pastTheDisplayInterval(100);
    const QImage shot = rig.window->grab().toImage();
    const auto at = [&](int f, FixtureIconModel::Part part) {
        const QRect r = rig.window->icon(f)->partRect(part).toRect();
        return shot.pixelColor(r.topLeft() + QPoint(1, 1)); // a corner: clear of the text
    };
    EXPECT_EQ(at(2, FixtureIconModel::lblIntensity), QColor(200, 200, 200));
    EXPECT_EQ(at(1, FixtureIconModel::lblIntensity), QColor(128, 128, 128)); // its level never changed: none yet
    EXPECT_EQ(at(1, FixtureIconModel::lblColor), QColor(255, 0, 0));
    EXPECT_EQ(at(2, FixtureIconModel::lblColor), QColor(0, 0, 0));
}

// The name colours are picked in the prompter's colour dialog (over the window, which may be kept on
// top, and above it); a cancelled dialog changes nothing.
TEST(FixtureWindow, NameColoursArePickedThroughThePrompter)
{
    WindowRig rig;
    rig.prompter.colours = {QColor(0, 255, 0), std::nullopt};
    rig.window->changeTextColor_Click();
    EXPECT_EQ(rig.selection.fixtureWindowForeColour, QString::number(0x00FF00));
    rig.window->changeTextColor_Click();
    EXPECT_EQ(rig.selection.fixtureWindowForeColour, QString::number(0x00FF00));
    ASSERT_EQ(rig.prompter.shown.size(), 2u);
    EXPECT_EQ(rig.prompter.shown[0].kind, QStringLiteral("colour"));
}

TEST(FixtureWindow, SimulationFailureAsksOnceAndRetryRestarts)
{
    WindowRig rig;
    rig.console.showModel().fixtureCount = 3; // a third fixture without its icon yet
    rig.console.showModel().fixtureProfileIndex[3] = 1;
    rig.console.showModel().fixtureStartChannel[3] = 20;
    rig.console.showModel().fixtureProfiles[1] = std::make_shared<ClsFixture>();
    rig.prompter.answers = {Prompter::Answer::Retry};
    rig.layout.Simulation_timer_Timer();
    EXPECT_FALSE(rig.layout.simulationRunning());
    QCoreApplication::processEvents();
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_EQ(rig.prompter.shown[0].buttons, Prompter::Buttons::RetryCancel);
    EXPECT_TRUE(rig.layout.simulationRunning());

    rig.prompter.answers = {Prompter::Answer::Cancel};
    rig.layout.Simulation_timer_Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.layout.simulationRunning());
}

struct SettingsRig : StageRig {
    QString ini() const { return QDir(dir.path()).filePath(QStringLiteral("ruz.ini")); }
    FixtureWindowSettings &settings() { return layout->settings(); }
};

TEST(FixtureWindowSettingsTest, ReservedAndCancelledColoursChangeNothingStored)
{
    SettingsRig rig;
    rig.addFixture(0, 200);
    rig.place(20000, 20000);
    rig.settings().changeTextBackground_Click(255);
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral("Sorry this is a reserved color"));
    EXPECT_EQ(rig.selection.fixtureWindowBackColour, QStringLiteral("16777215"));
    rig.settings().changeTextBackground_Click(0);
    EXPECT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_FALSE(IniFile(rig.ini()).contains(QStringLiteral("Fixture Window"), QStringLiteral("BackColor")));

    rig.selection.fixtureWindowBackColour = QStringLiteral("8421504");
    rig.settings().changeTextBackground_Click(std::nullopt); // the dialog was cancelled
    rig.settings().changeTextColor_Click(std::nullopt);
    EXPECT_EQ(rig.selection.fixtureWindowBackColour, QStringLiteral("8421504"));
    EXPECT_EQ(rig.selection.fixtureWindowForeColour, QStringLiteral("0"));

    rig.settings().changeTextBackground_Click(65535);
    EXPECT_EQ(IniFile::read(rig.ini(), QStringLiteral("Fixture Window"), QStringLiteral("BackColor")),
              QStringLiteral("65535"));
    EXPECT_EQ(rig.selection.nameColour(1), 65535);
}

TEST(FixtureWindowSettingsTest, KeepOnTopTwiceRestoresTheSetting)
{
    SettingsRig rig;
    rig.settings().load();
    EXPECT_FALSE(rig.settings().onTop);
    EXPECT_TRUE(rig.settings().setwindowontopmenu_Click());
    EXPECT_FALSE(rig.settings().setwindowontopmenu_Click());
    EXPECT_EQ(IniFile::read(rig.ini(), QStringLiteral("Fixture Window"), QStringLiteral("On Top")),
              QStringLiteral("False"));
}

TEST(FixtureWindowSettingsTest, BackgroundFromElsewhereIsCopiedIntoImages)
{
    SettingsRig rig;
    QTemporaryDir elsewhere;
    const QString wide = elsewhere.filePath(QStringLiteral("Stage.bmp"));
    ASSERT_TRUE(QImage(303, 100, QImage::Format_RGB32).save(wide, "BMP")); // 8016 hundredths of a mm
    rig.prompter.files = {wide};
    const auto result = rig.settings().background_Click();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(QFile::exists(QDir(rig.dir.path()).filePath(QStringLiteral("Images/Stage.bmp"))));
    EXPECT_EQ(IniFile::read(rig.ini(), QStringLiteral("Fixture Window"), QStringLiteral("Filename")),
              QStringLiteral("Stage.bmp"));
    ASSERT_TRUE(result->windowSize.has_value());
    EXPECT_NEAR(result->windowSize->width(), 303 * 2540.0 / 96.0 / 1.7, 1e-6);
    EXPECT_FALSE(rig.settings().startupBackground()->isNull());

    const QString narrow = elsewhere.filePath(QStringLiteral("Small.bmp"));
    ASSERT_TRUE(QImage(290, 100, QImage::Format_RGB32).save(narrow, "BMP")); // 7673: no resize
    rig.prompter.files = {narrow};
    EXPECT_FALSE(rig.settings().background_Click()->windowSize.has_value());

    const QString broken = elsewhere.filePath(QStringLiteral("Broken.bmp"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    rig.prompter.files = {broken};
    EXPECT_FALSE(rig.settings().background_Click().has_value());
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("File Format not recognized ")));
    EXPECT_EQ(IniFile::read(rig.ini(), QStringLiteral("Fixture Window"), QStringLiteral("Filename")),
              QStringLiteral("Small.bmp"));
}

TEST(FixtureWindowSettingsTest, DifferentPictureOfTheSameNameIsReplacedOnlyWhenAllowed)
{
    SettingsRig rig;
    QDir(rig.dir.path()).mkpath(QStringLiteral("Images"));
    const QString kept = QDir(rig.dir.path()).filePath(QStringLiteral("Images/Stage.bmp"));
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(kept, "BMP"));
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("Stage.bmp"));
    ASSERT_TRUE(QImage(20, 20, QImage::Format_RGB32).save(chosen, "BMP"));
    rig.prompter.files = {chosen};
    rig.prompter.answers = {Prompter::Answer::No};
    EXPECT_FALSE(rig.settings().background_Click().has_value());
    EXPECT_EQ(QImage(kept).width(), 10);
    rig.prompter.files = {chosen};
    rig.prompter.answers = {Prompter::Answer::Yes};
    EXPECT_TRUE(rig.settings().background_Click().has_value());
    EXPECT_EQ(QImage(kept).width(), 20);
}

} // namespace

namespace {

QAction *actionNamed(QMenu *menu, const char *objectName)
{
    for (QAction *a : menu->findChildren<QAction *>())
        if (a->objectName() == QLatin1String(objectName))
            return a;
    return nullptr;
}

// The window's own commands are a menu of their own; a right press on empty plan asks for the main
// window's "Groups" menu instead.
TEST(FixtureWindow, RightPressOnEmptyPlanAsksForTheGroupsMenuNotTheWindowsOwnCommands)
{
    WindowRig rig;
    QSignalSpy groups(&rig.layout.selection(), &FixtureSelection::groupMenuRequested);
    QMenu *menu = rig.window->popupMenu();
    QStringList captions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Background"), QStringLiteral("Clear Background Image"),
                                     QStringLiteral("Change Text Background "), QStringLiteral("Change Text Color"),
                                     QStringLiteral("Window"), QStringLiteral("Groups"), QStringLiteral("Close Window")}));
    QTest::mouseClick(rig.window.get(), Qt::RightButton, Qt::NoModifier, QPoint(850, 550));
    EXPECT_EQ(groups.count(), 1);
    EXPECT_FALSE(menu->isVisible());

    QAction *onTop = actionNamed(menu, "setwindowontopmenu");
    ASSERT_NE(onTop, nullptr);
    EXPECT_EQ(onTop->text(), QStringLiteral("Keep Window On Top"));
    EXPECT_FALSE(onTop->isChecked());
    onTop->trigger();
    EXPECT_TRUE(onTop->isChecked());
    EXPECT_TRUE(rig.layout.settings().onTop);
    onTop->trigger();
    EXPECT_FALSE(onTop->isChecked());

    actionNamed(menu, "CloseWindow")->trigger();
    EXPECT_FALSE(rig.window->isVisible());
    EXPECT_FALSE(rig.layout.simulationRunning());
}

TEST(FixtureWindow, MatrixMenuHoldsEditAndDelete)
{
    WindowRig rig;
    QStringList captions;
    for (QAction *a : rig.window->matrixMenu()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Edit Matrix"), QStringLiteral("Delete Matrix")}));
}

TEST(FixtureWindow, IconTextStaysReadableOnDarkBackgrounds)
{
    EXPECT_EQ(FixtureIcon::readableOn(FixtureIcon::colour(0)), QColor(Qt::white));     // readout at 0%
    EXPECT_EQ(FixtureIcon::readableOn(FixtureIcon::colour(0x1E1E1E)), QColor(Qt::white));
    EXPECT_EQ(FixtureIcon::readableOn(FixtureIcon::colour(16777215)), QColor(Qt::black));
    EXPECT_EQ(FixtureIcon::readableOn(FixtureIcon::colour(65535)), QColor(Qt::black)); // yellow
}

TEST(FixtureWindowSettingsTest, RefreshIconsReportsAPictureItCannotShow)
{
    SettingsRig rig;
    rig.addFixture(0, 200);
    rig.addFixture(0, 2000);
    ClsFixture &good = rig.giveProfile(1, 1, 1);
    good.iconpath = QStringLiteral("\\Fixture Icons\\Spot.png");
    ClsFixture &bad = rig.giveProfile(2, 2, 10);
    bad.iconpath = QStringLiteral("\\Fixture Icons\\Broken.png");
    QDir(rig.dir.path()).mkpath(QStringLiteral("images/Fixture Icons"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(rig.dir.filePath(QStringLiteral("images/Fixture Icons/Spot.png"))));
    QFile broken(rig.dir.filePath(QStringLiteral("images/Fixture Icons/Broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    rig.place(20000, 20000);
    EXPECT_TRUE(rig.prompter.shown.empty()); // the icon builder keeps quiet
    EXPECT_TRUE(rig.icon(1).iconPicture().endsWith(QStringLiteral("Spot.png")));
    rig.layout->refreshIcons();
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error showing new Icon:")));
    EXPECT_TRUE(rig.icon(2).iconPicture().isEmpty());
}

// The icons' name colour comes from ruz.ini, which may be edited by hand.
TEST(FixtureWindowSettingsTest, WindowColourOutsideAnyColourReadsAsNone)
{
    StageRig rig;
    for (const char *text : {"1e20", "nan", "inf", "-1e12"}) {
        rig.selection.fixtureWindowBackColour = QString::fromLatin1(text);
        EXPECT_EQ(rig.selection.windowColour(), 0) << text;
    }
    rig.selection.fixtureWindowBackColour = QStringLiteral(" 65280 ");
    EXPECT_EQ(rig.selection.windowColour(), 65280);
}

} // namespace

// Two long names that differ only at the end stay told apart on their icons' name strips.
TEST(FixtureIconName, ALongNameKeepsItsBeginningAndItsNumber)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    const QString one = QStringLiteral("Spot 250 Moving Head 14ch 1"), two = QStringLiteral("Spot 250 Moving Head 14ch 2");
    const double width = QFontMetricsF(font).horizontalAdvance(one) / 2;
    const QString shownOne = FixtureIcon::fittedText(one, font, width), shownTwo = FixtureIcon::fittedText(two, font, width);
    EXPECT_NE(shownOne, shownTwo);
    EXPECT_TRUE(shownOne.startsWith(QStringLiteral("Sp"))) << shownOne.toStdString();
    EXPECT_TRUE(shownOne.endsWith(QStringLiteral(" 1"))) << shownOne.toStdString();
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(shownOne), width);
    EXPECT_EQ(FixtureIcon::fittedText(QStringLiteral("Par 1"), font, width), QStringLiteral("Par 1"));
}

namespace
{
// A background declaring more pixels than the console takes is refused with its name and the limit;
// a large one is decoded scaled down to fit the screen's free area, the window's size reckoned from
// all of it.
TEST(FixtureWindowSettingsTest, ABackgroundIsReadWithinBounds)
{
    SettingsRig rig;
    QTemporaryDir elsewhere;
    const QString huge = elsewhere.filePath(QStringLiteral("Huge.bmp"));
    writeAll(huge, gifbuilder::tinyFramesOnScreen(20000, 20000, 1)); // 43 bytes that declare 20000 x 20000
    rig.prompter.files = {huge};
    EXPECT_FALSE(rig.settings().background_Click().has_value());
    EXPECT_EQ(rig.prompter.lastMessage(),
              huge + QStringLiteral("  This picture is 20000 x 20000 pixels: the console takes at most 4,194,304 pixels (2048 x 2048)."));
    EXPECT_TRUE(IniFile::read(rig.ini(), QStringLiteral("Fixture Window"), QStringLiteral("Filename")).isEmpty());

    const QString wide = elsewhere.filePath(QStringLiteral("Wide.bmp"));
    QImage picture(3000, 1200, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(wide, "BMP"));
    rig.settings().setShownAtMost(QSize(1920, 1080));
    rig.prompter.files = {wide};
    const auto result = rig.settings().background_Click();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->picture.size(), QSize(1920, 768));
    EXPECT_EQ(result->picture.pixel(1919, 767), qRgb(1, 2, 3));
    EXPECT_NEAR(result->windowSize->width(), 3000 * 2540.0 / 96.0 / 1.7, 1e-6);
    EXPECT_EQ(rig.settings().startupBackground()->size(), QSize(1920, 768));
}
// Answers every question of the playbacks with nothing, noting whether the engine was held when asked
// whether the current one runs.
class QueriesSeeingTheLock : public PlaybackQueries
{
public:
    explicit QueriesSeeingTheLock(const EngineLock &lock) : m_lock(lock) {}
    mutable std::vector<bool> heldWhenAsked;

    int DocumentCount() const override { return 0; }
    PlaybackView playbackAt(int) const override { return {}; }
    PlaybackView getMyEventCollection(int) const override { return {}; }
    bool getChaserFlag(int) const override
    {
        heldWhenAsked.push_back(m_lock.heldByUi());
        return false;
    }
    int getMaxSteps(int) const override { return 0; }
    int returnCurrentStep(int) const override { return 0; }
    int thecurrentStep(int) const override { return 0; }
    bool getRecordPlusLast(int) const override { return false; }
    int largestStepCount() const override { return 0; }
    int getDimmerValue(int) const override { return 0; }
    QString getSceneStringLong(int, int) const override { return {}; }
    std::vector<clsLivePlayback> returnLivePlaybacks() const override { return {}; }
    int64_t tickCount() const override { return 0; }
    QMetaObject::Connection onTick(Tick, const QObject *, std::function<void()>) const override { return {}; }

private:
    const EngineLock &m_lock;
};

// The layout window sized inside window work (another window opening, the window placement making room)
// places its icons holding the engine: the placement asks the playbacks whether the current one runs.
TEST(FixtureWindow, AResizeInsideWindowWorkAsksThePlaybacksHoldingTheEngine)
{
    WindowRig rig;
    const EngineLock &lock = *ConsoleApplication::engineLockOf(QCoreApplication::instance());
    QueriesSeeingTheLock queries(lock);
    rig.layout.setPlaybacks(&queries);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        const EngineLock::WindowWork arranging;
        QResizeEvent resized(QSize(700, 500), rig.window->size());
        QCoreApplication::sendEvent(rig.window.get(), &resized);
        loop.quit();
    });
    loop.exec();
    rig.layout.setPlaybacks(nullptr);
    ASSERT_FALSE(queries.heldWhenAsked.empty()) << "the resize placed the icons";
    EXPECT_EQ(std::count(queries.heldWhenAsked.begin(), queries.heldWhenAsked.end(), false), 0);
}

} // namespace
