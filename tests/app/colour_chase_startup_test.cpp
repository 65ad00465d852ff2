// The colour chases in the running program: "L.E.D. / RGB Editor" opens the editor on top, "+ COLOR"
// and "Create Chase" build a chase into the demo show's current playback for its colour-mixing
// fixtures, "Save Profile To Palette" writes the profile and its thumbnail, and applying the profile
// takes an undo point that the palette's release button shows.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "engine/PlaybackManager.h"
#include "palette/ui/frmPalettes.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileCommands.h"
#include "shapes/ui/RgbChaseView.h"
#include "shapes/ui/frmRGBEditor.h"
#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace
{

class ColourChasesInProgram : public StartupRig
{
protected:
    // The demo's fixtures the builder writes as RGB: a white or amber channel, or mixed colour.
    std::vector<int> colourFixtures() const
    {
        std::vector<int> out;
        for (int f = 1; f <= show().fixtureCount; ++f) {
            const auto &type = show().fixtureProfiles[size_t(show().fixtureProfileIndex[size_t(f)])];
            if (type && type->rgbFixture && (type->hasWhiteOrAmber || show().fixtureColourFromMixer[size_t(f)]))
                out.push_back(f);
        }
        return out;
    }
};

TEST_F(ColourChasesInProgram, TheMenuOpensTheEditorAndAChaseReachesThePlayback)
{
    startWithShippedData();
    auto *entry = main->findChild<QAction *>(QStringLiteral("clkRGBEditor"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    auto *win = main->findChild<frmRGBEditor *>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("L.E.D. / RGB Editor"));
    EXPECT_TRUE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const std::vector<int> fixtures = colourFixtures();
    ASSERT_FALSE(fixtures.empty());
    FixtureSelection &selection = console->fixtureSelection();
    for (int f = 1; f <= show().fixtureCount; ++f)
        selection.setSelected(f, f == fixtures.front());

    prompter.colours = {QColor(255, 0, 0), QColor(0, 0, 255)};
    win->cmdAddColor->click();
    win->cmdAddColor->click();
    auto *model = console->find<RgbEditorModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->colorList().size(), 2u);
    EXPECT_TRUE(win->cmdCreateChase->styleSheet().contains(QStringLiteral("#ff0000")));
    win->cmdCreateChase->click();
    EXPECT_TRUE(win->cmdCreateChase->styleSheet().contains(QStringLiteral("#008000")));
    auto *manager = console->find<PlaybackManager>();
    const int playback = show().currentPlayback;
    EXPECT_TRUE(manager->queries().getChaserFlag(playback));
    EXPECT_EQ(manager->queries().getMaxSteps(playback), model->chaseSteps);

    // Saved as a profile with its thumbnail, then applied: the palette shows the undo point.
    auto *profiles = console->find<RgbProfileCommands>();
    const QString path = profiles->profileFolder() + QStringLiteral("/Red Blue.ACP");
    prompter.files.push_back(path);
    main->findChild<QAction *>(QStringLiteral("clkSaveRGBProfile"))->trigger();
    EXPECT_EQ(QFileInfo(path).size(), 64);
    EXPECT_FALSE(QImage(profiles->thumbnailPath(QStringLiteral("Red Blue"))).isNull());
    manager->commands().stopLoadedSequence(playback);
    profiles->executeRGBProfile(path);
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    const QString caption = palette->findChild<QAbstractButton *>(QStringLiteral("btnReleaseToInit"))->text();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("UNDO:"))) << caption.toStdString();
    EXPECT_FALSE(caption.contains(QLatin1Char(' ')));
    EXPECT_EQ(manager->queries().getMaxSteps(playback), 20);
    EXPECT_TRUE(manager->queries().getChaserFlag(playback));

    // A click on a swatch removes its colour; a moved offset slider shows its value and turns the
    // button red.
    win->showEditor();
    QTest::mouseClick(win->view, Qt::LeftButton, {}, QPoint(RgbChaseView::SwatchWidth / 2, RgbChaseView::SwatchHeight / 2));
    EXPECT_EQ(model->colorList().size(), 1u);
    win->hsldrPhaseOffset->setValue(2);
    EXPECT_EQ(win->lblPahseOffsetNumber->text(), QStringLiteral("2"));
    EXPECT_EQ(model->phaseOffset, 2);
    EXPECT_TRUE(win->cmdCreateChase->styleSheet().contains(QStringLiteral("#ff0000")));
}

} // namespace
