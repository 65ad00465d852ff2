/*
 * Builds the movement shapes and the colour chases and ties them to the main window, the key
 * router and the palette. installShapes makes the models first, in the order their references
 * need, then the windows and menu entries through the helpers. Models get the console as parent
 * and windows the main window. The palette and the sequence wizard are looked up rather than
 * passed in, and whatever attaches to them is left out when they are not found.
 */
#include "shapes/ui/ShapesInstall.h"
#include "core/Console.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackManager.h"
#include "palette/ui/frmPalettes.h"
#include "shapes/ChaseFx.h"
#include "shapes/ColourChaseBuilder.h"
#include "shapes/MovementTransforms.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileCommands.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeDialogModel.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ShapeLibrary.h"
#include "shapes/StepShift.h"
#include "shapes/ui/RgbEffectPanel.h"
#include "shapes/ui/SequenceWizardOpener.h"
#include "shapes/ui/ShapeGeneratorWin.h"
#include "shapes/ui/ShapePanel.h"
#include "shapes/ui/ShapeWingControls.h"
#include "shapes/ui/dialogFileShapes.h"
#include "shapes/ui/frmRGBEditor.h"
#include "shapes/ui/myDialog.h"
#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace {

// Both apply entries open the same browser and differ only in the append flag, which
// openWithAppend stores for the later Apply click. An empty name is passed to the save command
// because the menu has none to offer.
void addShapesMenu(Main &main, ShapeFileCommands &files, dialogFileShapes &browser)
{
    QMenu *shapes = main.menuNamed(QStringLiteral("Shapes"));
    QAction *save = shapes->addAction(QStringLiteral("Save current fixtures shape"), &files,
                                      [&files] { files.saveCurrentShapeFunction(QString()); });
    save->setObjectName(QStringLiteral("clkSaveShape"));
    QAction *append = shapes->addAction(QStringLiteral("Apply saved shape to Selected Fixtures ( append to last step )"),
                                        &browser, [&browser] { browser.openWithAppend(true); });
    append->setObjectName(QStringLiteral("clkApplyShapeAppend"));
    QAction *fromStart = shapes->addAction(QStringLiteral("Apply saved shape to Selected fixtures ( start at current step )"),
                                           &browser, [&browser] { browser.openWithAppend(false); });
    fromStart->setObjectName(QStringLiteral("clkApplyShape"));
}

// The palette's release button shows the undo point a shape or a colour profile took.
template <typename Sender> void showUndoPoints(Main &main, Sender &sender)
{
    // The palette and its button are looked up at each signal, so a missing one only means that no
    // caption is set. Both users of this template, the shape files and the colour profiles, write
    // to the same button, and the latest undo point wins.
    QObject::connect(&sender, &Sender::undoPointTaken, &main, [&main](int number) {
        auto *palette = main.findChild<frmPalettes *>();
        if (auto *button = palette ? palette->findChild<QAbstractButton *>(QStringLiteral("btnReleaseToInit")) : nullptr)
            button->setText(QStringLiteral("UNDO:") + QString::number(number));
    });
}

// The colour chase editor ("L.E.D. / RGB Editor"): its model and profiles live with the console, so
// the palette's profile buttons build with the window hidden.
void addColourChases(Console &console, Main &main, ShapeGeneratorModel &generator, StepShift &shift)
{
    auto *builder = new ColourChaseBuilder(console, generator, shift, &console);
    auto *editor = new RgbEditorModel(console, *builder, &console);
    auto *profiles = new RgbProfileCommands(console, *editor, &console);
    auto *window = new frmRGBEditor(*editor, *profiles, &main);
    main.keyRouter().registerWindow(window, KeyRouter::Route::Direct);
    main.windowPlacement().addToolWindow(window);
    main.setMenuCommand(QStringLiteral("clkRGBEditor"), [window] { window->showEditor(); });
    showUndoPoints(main, *profiles);
    // A new profile, or the editor closed: the palette shows its RGB effects afresh.
    const auto refreshPalette = [&main] {
        // A hidden palette is left alone; on a visible one this runs the handler of its RGB
        // button.
        if (auto *palette = main.findChild<frmPalettes *>(); palette && palette->isVisible())
            palette->cmdRGB_Click();
    };
    QObject::connect(profiles, &RgbProfileCommands::profilesChanged, &main, refreshPalette);
    QObject::connect(window, &frmRGBEditor::unloaded, &main, refreshPalette);
    // The palette's RGB FX tab.
    if (auto *palette = main.findChild<frmPalettes *>()) {
        // Made once, at installation: a palette created later would get no panel from here.
        auto *panel = new RgbEffectPanel(console, *palette, *profiles, *window);
        if (auto *wizard = console.find<SequenceWizardOpener>())
            QObject::connect(panel, &RgbEffectPanel::effectPicked, wizard, &SequenceWizardOpener::paletteEffectPicked);
    }
}

// The generator window ("Advanced FX Tool") and the shape dialog: keys go to the keyboard commands
// unless a box of the window has them.
void addGenerator(Console &console, Main &main, const ShapeGeneratorWin::Models &models,
                  ShapeDialogModel &dialog)
{
    auto *window = new ShapeGeneratorWin(console, main, models, &main);
    auto *properties = new myDialog(dialog, &main);
    ShapeGeneratorModel &generator = models.generator;
    // True while no text box of the generator is being edited. The reference reaches the model
    // itself, not the temporary Models object, so the lambda stays usable after this function
    // returns. Only the generator window gets this condition; the properties dialog is registered
    // without one.
    const auto notTyping = [&generator](int, int) { return !generator.editingText; };
    main.keyRouter().registerWindow(window, KeyRouter::Route::Direct, notTyping);
    main.keyRouter().registerWindow(properties, KeyRouter::Route::Direct);
    main.setMenuCommand(QStringLiteral("shapegenmenu"), [window] { window->openTool(); });
    QObject::connect(&dialog, &ShapeDialogModel::shapeRefreshRequested, window, &ShapeGeneratorWin::RefreshShape_Click);
    // The palette's M FX tab and its shape controls.
    if (auto *palette = main.findChild<frmPalettes *>()) {
        auto *panel =
            new ShapePanel(console, *palette, {generator, dialog, models.commands, models.files, *window});
        // The constructor makes the panel its QObject parent, so the panel deletes it and no
        // pointer is kept here.
        new ShapeWingControls(console, *panel, generator);
        if (auto *wizard = console.find<SequenceWizardOpener>())
            QObject::connect(panel, &ShapePanel::effectPicked, wizard, &SequenceWizardOpener::paletteEffectPicked);
    }
}

} // namespace

void installShapes(Console &console, Main &main)
{
    // Without a playback manager nothing at all is installed: no models, no windows and no menu
    // entries. The generator model is built on the manager's queries and commands.
    auto *manager = console.find<PlaybackManager>();
    if (!manager)
        return;
    // The order follows the constructors: the step shift needs the generator, the chase effects
    // need both, the dialog model needs the chase effects, and the shape commands need the dialog
    // model.
    auto *generator = new ShapeGeneratorModel(console, manager->queries(), manager->commands(), &console);
    auto *shift = new StepShift(console, *generator, &console);
    auto *transforms = new MovementTransforms(console, *generator, &console);
    auto *fx = new ChaseFx(console, *generator, *shift, &console);
    auto *dialog = new ShapeDialogModel(*generator, *fx, console.prompter(), &console);
    auto *commands = new ShapeCommands(*generator, *dialog, console.clock(), &console);
    auto *library = new ShapeLibrary(console, &console);
    auto *files = new ShapeFileCommands(console, *generator, *library, &console);

    // The sequence wizard (the start wizard and the top bar ask for it); the palette's panels below
    // tell it of their picks.
    new SequenceWizardOpener(console, main);
    auto *browser = new dialogFileShapes(console, main, *files, *library, &main);
    main.keyRouter().registerWindow(browser, KeyRouter::Route::Direct);
    addShapesMenu(main, *files, *browser);
    showUndoPoints(main, *files);
    // The braced list is a temporary that ends with this statement, so whatever the generator
    // window keeps from it has to be the references inside, not its address. The browser is part
    // of it and must exist by now.
    addGenerator(console, main, {*generator, *fx, *shift, *transforms, *commands, *files, *browser}, *dialog);
    addColourChases(console, main, *generator, *shift);
}
