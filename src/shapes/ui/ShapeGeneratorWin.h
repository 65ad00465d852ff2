#pragma once
// The shape generator window ("Advanced FX Tool"): movement shapes and level waves through the shape
// dialog, the movement and channel step shifts, rotation and resizing of the movements in the steps,
// the two-value channel chase with its value previews, the path preview and centre pad, and its own
// "Shapes" menu of shape files. One window object for the console's life; "Close Window" unloads it
// and the next opening loads it again from its first values.
//
// It holds only its controls: the generator state is ShapeGeneratorModel's, the commands are the
// shape models'. Every text box sets the generator's editingText while it has the focus and clears it
// when it loses it, so keys typed into a box are never taken as keyboard commands, and keys reach
// them again as soon as the box is left. It answers the property picker's EffectCreatorHooks.
//
// The generator window "Advanced FX Tool" (Advanced › Advanced Tools): its controls, menus, the
// preview and centre pad (`Frame2`, `GeneratorPadBox`). Through `EffectCreatorHooks` (the property
// picker's "FX - CREATOR" entry) it is opened on the fader's channel function (`setFX`).
// `ShapeGeneratorHooks` answers `shapeGeneratorBusy` = `movingCenter` or `sizingShape`, read by a
// playback's fade from the present output through the manager's `HookSlot`; `DeskShapePort` answers
// `setStepRange` after `MainDeskTransport::play`; `ShapeCenterHooks` answers `setCenter`,
// `setMovingCenter`, `movingCenter` for the pad's centre cross.
#include "core/HookRegistry.h"
#include <QWidget>
#include <memory>

class ChaseFx;
class Console;
class GeneratorPadBox;
class Main;
class MovementTransforms;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class ShapeCommands;
class ShapeDialogModel;
class ShapeFileCommands;
class ShapeGeneratorModel;
class StepShift;
class dialogFileShapes;

class ShapeGeneratorWin : public QWidget
{
    Q_OBJECT
public:
    struct Models {
        ShapeGeneratorModel &generator;
        ChaseFx &fx;
        StepShift &shift;
        MovementTransforms &transforms;
        ShapeCommands &commands;
        ShapeFileCommands &files;
        dialogFileShapes &browser;
    };
    ShapeGeneratorWin(Console &console, Main &main, const Models &models, QWidget *parent = nullptr);
    ~ShapeGeneratorWin() override;

    bool loaded() const { return m_loaded; }
    // The main window's "Advanced FX Tool": loaded if need be, shown modeless and top-most.
    void openTool();
    // The property picker's effect creator: the window opened on that channel function.
    void setFX(const QString &channelName);

    // --- the window's handlers ------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void activateForm();
    void getCHannelsForSelectedFixtures();
    void fillValueLists();
    void cmbChannelList_Click();
    void cmbValue_Click(int list); // 1 or 2
    void sldrLowValue_Change();
    void sldrHighValue_Change();
    void cmdCreateChase_Click();
    void Command1_Click();
    void Command2_Click();
    void ShiftShape_Click();
    void ShapeSize_MouseUp();
    void LargerBtn_Click();
    void SmallerBtn_Click();
    void RefreshShape_Click();
    void UpdnStart_Click(bool up);
    void UpdnEnd_Click(bool up);
    void UpDown1_Click(bool up); // UpDown2 does the same
    void UpDown3_Click(bool up);
    void UpDown4_Click(bool up);
    void UpDown5_Click(bool up);
    void loadshape_Click();
    void loadshapeappend_Click();
    void saveshape_Click();
    void closeWin_Click();

    // --- controls ----------------------------------------------------------------------------------
    QLineEdit *fromChText = nullptr, *toChText = nullptr;
    QLineEdit *Offsettxt = nullptr, *Offset2 = nullptr;
    QLineEdit *RotateTXT = nullptr, *RotateYTxt = nullptr;
    QLineEdit *ShiftTxt = nullptr;
    QRadioButton *Option1[3] = {};
    QRadioButton *Option2[3] = {};
    QSlider *ShapeSize = nullptr;
    QPushButton *LargerBtn = nullptr, *SmallerBtn = nullptr;
    QPushButton *ShiftShape = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;
    QPushButton *cmdGenShape = nullptr, *cmdFxCreate = nullptr, *RefreshShape = nullptr;
    QComboBox *cmbChannelList = nullptr, *cmbValue1 = nullptr, *cmbValue2 = nullptr;
    QSlider *sldrLowValue = nullptr, *sldrHighValue = nullptr;
    QLabel *pctPreview1 = nullptr, *pctPreview2 = nullptr, *lblPreview1 = nullptr, *lblPreview2 = nullptr;
    QPushButton *cmdCreateChase = nullptr;
    GeneratorPadBox *Frame2 = nullptr;
    QMenu *preCalShapes = nullptr; // "Pre Calculated Shapes"
    QMenu *clkFXMenu = nullptr;    // "fxMenu"
    QMenu *shapesClick = nullptr;  // the window's "Shapes"

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class EffectCreator;
    void buildControls();
    QWidget *buildMovementSection();
    QWidget *buildTransformSection();
    QWidget *buildChaseSection();
    void buildMenus();
    void connectModels();
    void resetControls();
    void watchTyping(QLineEdit *box, bool digitsOnly);
    void arrow(QLineEdit *box, int which, bool up);
    void restartIfRunning();
    void showValuePreview(const QString &value, QLabel &swatch, QLabel &picture);

    Console &m_console;
    Main &m_main;
    Models m_models;
    bool m_loaded = false;
    std::unique_ptr<EffectCreator> m_effectCreator;
};
