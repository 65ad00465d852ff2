#pragma once
// The palette's movement shapes: the M FX tab's shape shortcut buttons and the press on them, the
// offset box under a pressed button (which rewrites the shape file's trailer), and the shape
// controls (ShapePanelControls) that build the current shape on the current playback: a
// precalculated shape through its maker, or a shape file, followed by a "shapes" event to the
// playback. A stored shape event shown on a step fills the controls without building anything.
//
// Made by installShapes as a child of the palette window; it answers PaletteShapePanel.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class Console;
class ShapeCommands;
class ShapeDialogModel;
class ShapeFileCommands;
class ShapeGeneratorModel;
class ShapeGeneratorWin;
class ShapePanelControls;
class frmPalettes;

class ShapePanel : public QObject, public PaletteShapePanel
{
    Q_OBJECT
public:
    static inline const QString CreateNewCaption = QStringLiteral("Create New Shape");
    static inline const QString CreateNewTooltip = QStringLiteral("Create New Shape in current catagory");
    static inline const QString PanelError = QStringLiteral("Error Reading In Movement FX: Delteing Suspect File ");
    static inline const QString ShortcutError = QStringLiteral("Error in LoadShape: ");
    static inline const QString ActivateError = QStringLiteral("Error in Activate Shape: ");

    struct Models {
        ShapeGeneratorModel &generator;
        ShapeDialogModel &dialog;
        ShapeCommands &commands;
        ShapeFileCommands &files;
        ShapeGeneratorWin &generatorWin;
    };
    ShapePanel(Console &console, frmPalettes &window, const Models &models);

    ShapePanelControls &controls() const { return *m_controls; }

signals:
    // A shape was applied from the panel (the sequence wizard moves on to its playing step).
    void effectPicked();

public:

    // --- PaletteShapePanel ---------------------------------------------------------------------------
    void loadShapePanel() override;
    void hideShapePanel() override;
    void loadShapeShortcut(int index) override;
    void activateShapePreset(int index, bool append) override;
    void showShapeGenerator() override;
    // The offset spinner on the M FX tab: the trailer of the button's shape file rewritten with the
    // offset (0 .. 255, else nothing is written) and the shape applied again.
    void applyShapeOffset(int index, int offset) override;
    void loadShapeDataFromPreset(const clsEvent &theEvent) override;
    void applyCurrentShape() override;
    void lstApplyOffset_Click() override;

    // --- the shape controls --------------------------------------------------------------------------
    void removePositionEvents();
    void lstPrecaluculatedShapes_ItemClick(const QString &item);
    void imgShape_Click(int index);
    void lstCenter_Click();
    void lstApplyRotation_Click();
    void sizeX_MouseDown();
    void sizeX_MouseUp();
    void sizeX_Scroll();
    void sizeY_Scroll();
    // The four boxes act on every change of their text, once it reads as a number; text still being
    // typed (an empty box, a lone minus sign) or letters change nothing.
    void txtFixtureOffset_Change();
    void txtRotation_Change();
    void txtStepShift_Change();
    void txtTotalSteps_Change();
    QString shapeNameByNumber(int &number) const;
    // One fixture's dot on the shape display (pan and tilt 0 .. 255); removed when not selected.
    void positionFixtureMFX(int pan, int tilt, int index);

private:
    void connectControls();
    // The offset box stepped: the palette's spinner handler, which comes back to applyShapeOffset.
    void udOffset_Click();
    QString shapeFilePath(const QString &baseName) const;
    QString fixtureList() const;
    void sendShapeEvent(const clsEvent &event);
    // The sliders show the size a movement shape was just built at, without sizing anything.
    void showShapeSize(int width, int height);
    // A size slider stepped by one notch (the mouse wheel, a click beside its handle, a key): pressed,
    // scrolled and released in turn.
    void sliderNotch(const QString &slider);

    Console &m_console;
    frmPalettes &m_window;
    Models m_models;
    ShapePanelControls *m_controls = nullptr;
    int m_shapeEditStep = 0;
    HookRegistration m_registration;
};
