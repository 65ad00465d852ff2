#pragma once
// The palette window's shape controls: the frame frmShapeGenrator beside the pan and tilt pad (the
// precalculated-shape drop-down and its five pictures, the centre and apply buttons, the four shape
// boxes), the size sliders sizeX and sizeY that stand along the pad, and the small shape display.
// Widgets only: ShapePanel gives them their meaning.
//
// The palette's M FX tab (`ShapePanel`: shape shortcuts, their press, the offset box that rewrites
// a file's trailer) and the shape controls beside the pan and tilt pad (drop-down
// `lstPrecaluculatedShapes`, `imgShape`, `sizeX`/`sizeY`, centre and apply buttons, the four boxes
// `txtStepShift`, `txtTotalSteps`, `txtFixtureOffset`, `txtRotation`, each with its spinner
// `ShapeFieldSpinner`; a pick from the drop-down puts the pad's centre cross on the new centre); a
// stored shape event shown on the controls.
#include <QFrame>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;
class CaptionButton;
class ShapeFieldSpinner;

class ShapePanelControls : public QFrame
{
    Q_OBJECT
public:
    explicit ShapePanelControls(QWidget &palette);

    QToolButton *lstPrecaluculatedShapes = nullptr; // its menu: the precalculated shapes
    QMenu *shapeList = nullptr;
    // Their captions shrink or break to show whole in the frame's width.
    std::array<CaptionButton *, 5> imgShape{};
    CaptionButton *lstCenter = nullptr, *lstApplyOffset = nullptr, *lstApplyRotation = nullptr;
    QLineEdit *txtFixtureOffset = nullptr, *txtRotation = nullptr, *txtStepShift = nullptr, *txtTotalSteps = nullptr;
    // The spinners beside the boxes, stepping each box within its range.
    ShapeFieldSpinner *udFixtureOffset = nullptr, *UpDown1 = nullptr, *udStepShift = nullptr, *udTotalSteps = nullptr;
    // Children of the palette window itself: the pad places them along its edges.
    QSlider *sizeX = nullptr, *sizeY = nullptr;
    // frmShapeDisplay and its dots, one per fixture number shown so far.
    QFrame *frmShapeDisplay = nullptr;
    QLabel *fixturePosition(int index) const;
    QLabel *loadFixturePosition(int index);
    void unloadFixturePosition(int index);

    // The drop-down's items, in list order.
    void fillPrecalculatedShapeList(const QStringList &names);
    // The sliders and the frame hidden.
    void hideAll();

private:
    struct SpinnerRange {
        const char *name;
        int minimum, maximum, increment;
    };
    QLineEdit *addBox(const QString &name, const QString &label, const QString &text, int row);
    ShapeFieldSpinner *addSpinner(QLineEdit &box, const SpinnerRange &range, int row);
    std::vector<QLabel *> m_dots;
};
