// The texts an operator reads on the running console's windows: the tips over the parts of a fixture
// icon on the layout, the captions of the tap button, the matrix editor's sound colour boxes and a
// playback window's shortcut frame, and the status line after File › New.
#include "StartupRig.h"
#include "core/ShowFileFlows.h"
#include "core/ui/DialogConfirm.h"
#include "engine/ui/frmPlayBackControl.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QToolTip>

namespace
{

using CaptionsStartup = StartupRig;

// The tip the layout shows with the pointer at `at`.
QString tipAt(fixture &layout, QPoint at)
{
    QHelpEvent help(QEvent::ToolTip, at, layout.mapToGlobal(at));
    QApplication::sendEvent(&layout, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool hasLabel(const QWidget &window, const QString &text)
{
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->text() == text)
            return true;
    return false;
}

TEST_F(CaptionsStartup, TheWindowsCarryTheirOwnTexts)
{
    startWithShippedData();
    startup->continueAfterPause();
    auto *layout = main->findChild<fixture *>(QStringLiteral("fixture"));
    ASSERT_NE(layout, nullptr);
    layout->show();
    FixtureIcon *icon = layout->icon(1);
    ASSERT_NE(icon, nullptr);
    const QString name = icon->model().myFixtureName;
    ASSERT_FALSE(name.isEmpty());
    const auto centreOf = [icon](FixtureIconModel::Part part) { return icon->partRect(part).center().toPoint(); };
    // The swatch's top corner, clear of the gobo picture laid over it.
    const QRectF swatch = icon->partRect(FixtureIconModel::lblColor);
    const QPoint swatchCorner = swatch.topRight().toPoint() + QPoint(-1, 1);

    main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
    auto *matrix = main->findChild<frmCalveroMatrix *>();
    ASSERT_NE(matrix, nullptr);
    auto *pages = main->findChild<frmSequenceShortcuts *>();
    ASSERT_NE(pages, nullptr);
    manager().commands().clkAddPlaybackControl(1, false, true, false); // a shown playback window
    auto *playback = main->findChild<frmPlayBackControl *>();
    ASSERT_NE(playback, nullptr);
    auto *shortcutFrame = playback->findChild<QGroupBox *>(QStringLiteral("fraPlaybackShortcuts"));

    const struct {
        const char *what;
        QString shown, expected;
    } cases[] = {
        {"intensity readout", tipAt(*layout, centreOf(FixtureIconModel::lblIntensity)), QStringLiteral("Fixture Intensity")},
        {"fixture picture", tipAt(*layout, centreOf(FixtureIconModel::imgFixtureIcon)), QStringLiteral("Fixture")},
        {"name strip", tipAt(*layout, centreOf(FixtureIconModel::lblFixtureName)), QStringLiteral("FixtureName")},
        {"colour swatch", tipAt(*layout, swatchCorner), name},
        {"tap button", pages->cmdTap->text(), QStringLiteral("Tap Sync")},
        {"shortcut frame", shortcutFrame ? shortcutFrame->title() : QString(), QStringLiteral("Playback Shortcuts")},
        {"sound front colour", hasLabel(*matrix, QStringLiteral("Front Color")) ? QStringLiteral("shown") : QString(),
         QStringLiteral("shown")},
        {"sound back colour", hasLabel(*matrix, QStringLiteral("BackGround Color")) ? QStringLiteral("shown") : QString(),
         QStringLiteral("shown")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.what;

    // The gobo's tip where the fixture shows a gobo picture.
    if (icon->model().part(FixtureIconModel::imgGobo).visible) {
        EXPECT_EQ(tipAt(*layout, centreOf(FixtureIconModel::imgGobo)), QStringLiteral("Current Gobo"));
    }

    // File › New: the status line writes the version's minor and revision run together.
    for (QAction *action : main->menuNamed(QStringLiteral("File"))->actions())
        if (action->text() == QLatin1String("New"))
            action->trigger();
    auto *confirm = main->findChild<DialogConfirm *>();
    ASSERT_NE(confirm, nullptr);
    prompter.files.push_back(root + QStringLiteral("/Configurations/Fresh.ACF"));
    confirm->OKButton_Click();
    EXPECT_EQ(console->find<ShowFileFlows>()->statusText(),
              QStringLiteral("CalveroDMX Nightclub and Lounge Controller 4.19 || Show Name: Fresh"));
    QToolTip::hideText();
}

} // namespace
