// The movement shapes a new operator finds on the palette's M FX tab, where the sequence wizard's
// shape step sends him: Shapes/*.ASH in data/, each made by the console's own shape generator (the
// makers below) for the demo show's first moving head and kept by "Save current fixtures shape"
// (the .ASH writer). The test checks every shipped
// file against what the console makes now; to (re)write the files, run it with
// CALVERO_WRITE_SHIPPED_SHAPES=1 set. A first start copies them into the data root, and the M FX tab
// shows a button for each.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ui/SequenceWizardOpener.h"
#include "shapes/ui/frmSequenceWizard.h"
#include "triggers/ui/ButtonWizards.h"
#include "triggers/ui/frmStartWizard.h"
#include "pages/PagePorts.h"
#include <QDir>
#include <QFileInfo>

namespace
{

// Each is one of the palette's precalculated shapes, built by its own maker at the generator's
// default size and 20 steps; the curve is set first for the makers that keep the one they find.
struct ShippedShape {
    const char *name;
    void (ShapeCommands::*make)();
    bool panUsesSine;
};

const ShippedShape ShippedShapes[] = {
    {"Circle", &ShapeCommands::makeCircle, false},
    {"Figure Eight", &ShapeCommands::makefigureEight, true},
    {"Ballyhoo", &ShapeCommands::makeSine, true}, // the palette's "Ballyhoo"
    {"Line", &ShapeCommands::makeHorizontalLine, true},
    {"Wave", &ShapeCommands::makeWiggle, true},
};

QString shippedShape(const QString &name)
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Shapes/") + name + QStringLiteral(".ASH");
}

class ShippedShapesTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }

    // The demo show's moving heads; the first of them alone selected when `firstOnly`.
    void selectHeads(bool firstOnly)
    {
        FixtureSelection &selection = console->fixtureSelection();
        bool taken = false;
        for (int f = 1; f <= show().fixtureCount; ++f) {
            const bool head = show().fixturePanChannel[size_t(f)] > 0 && show().fixtureTiltChannel[size_t(f)] > 0;
            selection.setSelected(f, head && !(firstOnly && taken));
            taken = taken || head;
        }
    }
};

TEST_F(ShippedShapesTest, EachIsWhatTheGeneratorAndTheWriterMake)
{
    const bool write = qEnvironmentVariableIsSet("CALVERO_WRITE_SHIPPED_SHAPES");
    for (const ShippedShape &s : ShippedShapes) {
        const QString name = QString::fromLatin1(s.name);
        SCOPED_TRACE(s.name);
        // The first start seeded the shipped file.
        const QString seeded = root + QStringLiteral("/Shapes/") + name + QStringLiteral(".ASH");
        EXPECT_EQ(readAll(seeded), readAll(shippedShape(name)));

        selectHeads(true);
        show().currentPlayback = 1;
        manager().commands().clearSequenceInChaser(1);
        console->find<ShapeGeneratorModel>()->panUsesSine = s.panUsesSine;
        (console->find<ShapeCommands>()->*s.make)();
        ASSERT_TRUE(console->find<ShapeFileCommands>()->saveCurrentShapeFunction(name))
            << prompter.lastMessage().toStdString();
        manager().commands().clearSequenceInChaser(1);

        const QByteArray made = readAll(seeded);
        const std::optional<MovementShape> shape = MovementShapeFile::fromBytes(made);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->steps.size(), 20u);
        if (write) {
            QDir().mkpath(QFileInfo(shippedShape(name)).path());
            ASSERT_TRUE(MovementShapeFile::save(shippedShape(name), *shape));
        }
        EXPECT_TRUE(readAll(shippedShape(name)) == made) << "run with CALVERO_WRITE_SHIPPED_SHAPES=1 to rewrite it";
    }
}

// The wizard's shape step (the heads selected) opens the M FX tab on the shipped shapes, one button
// each after the create-new button; it showed that button alone.
TEST_F(ShippedShapesTest, TheWizardsShapeStepShowsThemOnTheMfxTab)
{
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_NE(palette, nullptr);
    palette->show();
    selectHeads(false);
    ButtonTriggerPort &press = console->hooks().get<ButtonTriggerPort>();
    press.cmdSequence_MouseDown(0, 1, 0, 100, 800);
    press.cmdSequence_MouseUp(0, 1, 0, 100, 800);
    frmStartWizard *task = console->find<ButtonWizards>()->startWizard();
    ASSERT_NE(task, nullptr);
    task->cmdStart_Click();
    frmSequenceWizard *wizard = console->find<SequenceWizardOpener>()->wizard();
    ASSERT_NE(wizard, nullptr);
    for (int i = 0; i < 6; ++i)
        wizard->cmdNext_Click();
    ASSERT_EQ(wizard->wizardStep, 7);
    EXPECT_TRUE(palette->isTabActive(frmPalettes::cmdMovements));
    PalettePresetPanel &panel = palette->presetPanel();
    QStringList names;
    for (int i = 1; i < panel.count(); ++i)
        names << panel.presetName(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ballyhoo"), QStringLiteral("Circle"), QStringLiteral("Figure Eight"),
                                  QStringLiteral("Line"), QStringLiteral("Wave")}));
}

} // namespace
