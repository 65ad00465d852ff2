// The RGB profiles: the .ACP layout, loading damaged files, failing saves, the save and load commands
// with their dialogs, the thumbnail, and applying a profile to the current playback.
#include "ColourChaseRig.h"
#include "common/Damage.h"
#include "common/SaveTrouble.h"
#include "palette/ui/PaletteInstall.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "shapes/ColourChasePreview.h"
#include "shapes/ui/RgbEffectPanel.h"
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <random>

namespace {

class RgbProfileTest : public ColourChaseRig
{
protected:
    // A file from the layout table: zeros at 0, 4 and 8, the colour at 12, then the settings and count.
    static QByteArray tableBytes(const std::vector<int32_t> &colours, int steps, int phase, int offset)
    {
        QByteArray b;
        for (int32_t c : colours)
            for (int32_t v : {0, 0, 0, c, int32_t(steps), int32_t(phase), int32_t(offset), int32_t(colours.size())})
                b.append(reinterpret_cast<const char *>(&v), 4); // the test machine is little-endian
        return b;
    }
    QString profilePath(const QString &name) const { return profiles->profileFolder() + QLatin1Char('/') + name; }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setColours(const std::vector<int32_t> &colours)
    {
        editor->clearColorList();
        for (int32_t c : colours)
            editor->addColorToList(c);
    }
    // A profile of `count` colours written straight to RGB/.
    QString writeProfile(const QString &name, int count, int steps = 48)
    {
        std::vector<int32_t> colours;
        for (int i = 0; i < count; ++i)
            colours.push_back(colour(10 * i % 256, 0, 255));
        QDir().mkpath(profiles->profileFolder());
        writeAll(profilePath(name), tableBytes(colours, steps, 1, 1));
        return profilePath(name);
    }
};

const std::vector<int32_t> Four{0x0000FF, 0x00FF00, 0xFF0000, 0x123456};

TEST_F(RgbProfileTest, TheLayoutAndTheSaveCommand)
{
    setColours(Four);
    editor->chaseSteps = 36;
    editor->phaseOffset = 1;
    editor->fixtureOffset = 2;
    prompter.files.push_back(profilePath(QStringLiteral("Four")));
    ASSERT_TRUE(profiles->saveRGBShortcut());
    const QByteArray saved = read(profilePath(QStringLiteral("Four.ACP")));
    EXPECT_EQ(saved.size(), 128);
    EXPECT_EQ(saved, tableBytes(Four, 36, 1, 2));
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Save RGB Profile"));

    // The thumbnail is the preview painted off the screen: line 1 in colour 1 at the top edge.
    const QImage thumb(profiles->thumbnailPath(QStringLiteral("Four")), "BMP");
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.size(), QSize(ColourChasePreview::Width, ColourChasePreview::Height));
    EXPECT_EQ(thumb.pixelColor(5, 0), QColor(255, 0, 0));
    EXPECT_EQ(thumb.pixelColor(5, thumb.height() - 1), QColor(Qt::black));

    // Loading gives the same list and settings.
    editor->clkClearProfile_Click();
    ASSERT_TRUE(profiles->openRGBShortcut(profilePath(QStringLiteral("Four.ACP"))));
    EXPECT_EQ(editor->colorList(), Four);
    EXPECT_EQ(editor->lblSteps, QStringLiteral("36"));
    EXPECT_EQ(editor->phaseOffset, 1);
    EXPECT_EQ(editor->fixtureOffset, 2);

    // Two colours over a six-colour profile leave exactly two records.
    writeProfile(QStringLiteral("Six.ACP"), 6);
    setColours({1, 2});
    prompter.files.push_back(profilePath(QStringLiteral("Six.ACP")));
    ASSERT_TRUE(profiles->saveRGBShortcut());
    EXPECT_EQ(read(profilePath(QStringLiteral("Six.ACP"))).size(), 64);

    // Cancelled dialogs write and load nothing.
    const int before = int(QDir(profiles->profileFolder()).entryList(QDir::Files).size());
    prompter.shown.clear();
    EXPECT_FALSE(profiles->saveRGBShortcut());
    EXPECT_FALSE(profiles->openRGBShortcut(QString()));
    EXPECT_EQ(QDir(profiles->profileFolder()).entryList(QDir::Files).size(), before);
    EXPECT_EQ(editor->colorList(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(RgbProfileTest, ShortEmptyAndDamagedFiles)
{
    // A 0-byte profile is an empty list; the settings stay.
    editor->chaseSteps = 7;
    editor->phaseOffset = 3;
    editor->fixtureOffset = 2;
    setColours(Four);
    QDir().mkpath(profiles->profileFolder());
    writeAll(profilePath(QStringLiteral("Empty.ACP")), QByteArray());
    ASSERT_TRUE(profiles->openRGBShortcut(profilePath(QStringLiteral("Empty.ACP"))));
    EXPECT_TRUE(editor->colorList().empty());
    EXPECT_EQ(editor->phaseOffset, 3);
    EXPECT_EQ(editor->fixtureOffset, 2);

    // A count beyond the records held reads the records there are; a negative one is refused whole.
    const QByteArray good = tableBytes(Four, 36, 1, 2);
    const std::optional<RgbProfile> longCount = RgbProfileFile::fromBytes(withI32(good.left(70), 28, 1000));
    ASSERT_TRUE(longCount);
    EXPECT_EQ(longCount->colours, (std::vector<int32_t>{Four[0], Four[1]}));
    QString reason;
    EXPECT_FALSE(RgbProfileFile::fromBytes(withI32(good, 28, -1), &reason));
    EXPECT_FALSE(reason.isEmpty());
    writeAll(profilePath(QStringLiteral("Bad.ACP")), withI32(good, 28, -5));
    EXPECT_FALSE(profiles->openRGBShortcut(profilePath(QStringLiteral("Bad.ACP"))));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("openRGBShortcut:")));
    EXPECT_TRUE(editor->colorList().empty()); // the refused file changed nothing

    // Every cut and mutation loads within the bytes it has.
    std::mt19937 random(55);
    const int fields[] = {12, 16, 20, 24, 28};
    const uint16_t words[] = {0, 0xFFFF, 0x8000, 0x7FFF};
    for (const Damaged &d : recordMutations(good, 32, fields, words, random, 200, [&random](int n) {
             return int(random() % uint32_t(n)) + 1;
         })) {
        const std::optional<RgbProfile> p = RgbProfileFile::fromBytes(d.bytes);
        if (p) {
            EXPECT_LE(qint64(p->colours.size()), d.bytes.size() / 32) << d.what;
        }
    }
    for (qint64 cut : cutsInside({0, 31, 32, 33, 127}, good.size(), 7))
        EXPECT_TRUE(RgbProfileFile::fromBytes(good.left(cut))) << cut;
}

TEST_F(RgbProfileTest, AFailedSaveLeavesTheOldFileWhole)
{
    saveTrouble::checkEveryFailure({"RgbProfileFile::save", QStringLiteral("Old.ACP"), tableBytes({5}, 20, 1, 1),
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return RgbProfileFile::save(path, std::vector<int32_t>(200, 7), {}, reason, calls);
                                    }});
    // Through the command: the name is taken by a folder; no thumbnail is made.
    QDir().mkpath(profilePath(QStringLiteral("Blocked.ACP")));
    setColours(Four);
    prompter.files.push_back(profilePath(QStringLiteral("Blocked.ACP")));
    EXPECT_FALSE(profiles->saveRGBShortcut());
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Saiving RGB Profile:")));
    EXPECT_FALSE(QFileInfo::exists(profiles->thumbnailPath(QStringLiteral("Blocked"))));
}

TEST_F(RgbProfileTest, ApplyingBuildsOnTheCurrentPlayback)
{
    const int rgbw = addColourType({"red", "green", "blue", "white"});
    selectOnly({addFixture(rgbw, 1)});
    const std::pair<int, int> stopped[] = {{6, 20}, {14, 28}};
    for (const auto &[colours, expected] : stopped) {
        profiles->executeRGBProfile(writeProfile(QStringLiteral("P%1.ACP").arg(colours), colours));
        EXPECT_EQ(steps(), expected) << colours << " colours";
        EXPECT_TRUE(editor->chaseBuilt);
        manager->commands().stopLoadedSequence(1);
    }
    // On a running playback of 50 steps: 50.
    withSteps(50);
    manager->commands().playLoadedSequence(1, false, true, false);
    ASSERT_TRUE(manager->queries().getChaserFlag(1));
    profiles->executeRGBProfile(writeProfile(QStringLiteral("P6.ACP"), 6));
    EXPECT_EQ(steps(), 50);

    // A profile that is not there is reported and builds nothing.
    withSteps(7);
    profiles->executeRGBProfile(profilePath(QStringLiteral("Gone.ACP")));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("openRGBShortcut:File not found"));
    EXPECT_EQ(steps(), 7);
}

TEST_F(RgbProfileTest, TheEditorsListAndSliders)
{
    // The same colour twice stays twice; a cancelled dialog adds nothing.
    prompter.colours = {QColor(10, 20, 30), QColor(10, 20, 30), std::nullopt};
    editor->cmdAddColor_Click();
    editor->cmdAddColor_Click();
    editor->cmdAddColor_Click();
    EXPECT_EQ(editor->colorList(), (std::vector<int32_t>{colour(10, 20, 30), colour(10, 20, 30)}));
    EXPECT_FALSE(editor->chaseBuilt);
    EXPECT_EQ(editor->hsldrNumberOfSteps.maximum, 4); // twice the colours while stopped
    editor->lblColor_Click(1);
    editor->lblColor_Click(0); // the template: nothing
    EXPECT_EQ(editor->colorList().size(), 1u);

    // With an empty list: steps maximum 20 on activation, preview line width 1.
    editor->clkClearProfile_Click();
    editor->activate();
    EXPECT_EQ(editor->hsldrNumberOfSteps.maximum, 20);
    EXPECT_EQ(editor->previewLineWidth, 1);
    EXPECT_EQ(ColourChasePreview::lineWidth(150, 4), 4); // 150 / 4 x 0.12 = 4.5, halves to even

    // The change handler never leaves fewer than 20 steps; the label shows the slider.
    editor->hsldrNumberOfSteps.setMaximum(250);
    editor->stepsChanged(8);
    EXPECT_EQ(editor->chaseSteps, 20);
    EXPECT_EQ(editor->lblSteps, QStringLiteral("8"));
}

// The palette's RGB FX tab over profiles of any letter case in their extension (copied from another
// system, or named so in the save dialog): every button the tab lists applies its profile.
class RgbEffectTab : public RgbProfileTest
{
protected:
    void installBeforeShapes() override { installPalette(*console, *main); }
};

TEST_F(RgbEffectTab, EveryListedProfileApplies)
{
    frmPalettes *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    auto *tab = palette->findChild<RgbEffectPanel *>();
    ASSERT_NE(tab, nullptr);
    const int rgbw = addColourType({"red", "green", "blue", "white"});
    selectOnly({addFixture(rgbw, 1)});
    writeProfile(QStringLiteral("Upper.ACP"), 3);
    writeProfile(QStringLiteral("lower.acp"), 5);
    writeProfile(QStringLiteral("Mixed.Acp"), 6);
    tab->loadRgbEffectPanel();
    PalettePresetPanel &panel = palette->presetPanel();
    const std::pair<const char *, int> expected[] = {{"Upper", 3}, {"lower", 5}, {"Mixed", 6}};
    for (const auto &[name, colours] : expected) {
        int index = 0;
        for (int i = 1; i < panel.count(); ++i)
            if (panel.presetName(i) == QLatin1String(name))
                index = i;
        ASSERT_GT(index, 0) << name;
        prompter.shown.clear();
        editor->clearColorList();
        tab->activateRgbEffect(index);
        EXPECT_TRUE(prompter.messages().isEmpty()) << name << ": " << prompter.lastMessage().toStdString();
        EXPECT_EQ(int(editor->colorList().size()), colours) << name;
        EXPECT_TRUE(editor->chaseBuilt) << name;
    }
}

} // namespace
