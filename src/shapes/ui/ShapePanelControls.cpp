/*
 * Builds the shape controls' widgets and keeps the dots of the shape display. The constructor lays
 * the frame out on a five-column grid: the drop-down in row 0, three rows of buttons, four rows of
 * number boxes with spinners, and the display below. The size sliders belong to the palette window
 * and not to the frame, so they are hidden separately. The names for the menu and the pictures
 * arrive later through fillPrecalculatedShapeList, and dots are made on demand by fixture index.
 */
#include "shapes/ui/ShapePanelControls.h"
#include "shapes/ui/CaptionButton.h"
#include "shapes/ui/ShapeFieldSpinner.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

namespace {
// The range matches the byte values the shape sizes use, and the slider starts at full size. The
// object name is more than a label: ShapePanel tells the two sliders apart by it.
QSlider *sizeSlider(QWidget &palette, Qt::Orientation orientation, const QString &name)
{
    auto *slider = new QSlider(orientation, &palette);
    slider->setObjectName(name);
    slider->setRange(0, 255);
    slider->setValue(255);
    slider->resize(orientation == Qt::Horizontal ? QSize(200, 20) : QSize(20, 200));
    slider->hide();
    return slider;
}
} // namespace

ShapePanelControls::ShapePanelControls(QWidget &palette) : QFrame(&palette)
{
    setObjectName(QStringLiteral("frmShapeGenrator"));
    setFrameShape(QFrame::StyledPanel);
    // Installed before any box or spinner is added, because addBox and addSpinner fetch this grid
    // through layout().
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    // Rows close together: on a 1366 x 768 screen the frame has no more height than its rows and
    // the shape display need.
    grid->setVerticalSpacing(1);
    lstPrecaluculatedShapes = new QToolButton(this);
    lstPrecaluculatedShapes->setObjectName(QStringLiteral("lstPrecaluculatedShapes"));
    lstPrecaluculatedShapes->setText(QStringLiteral("Select Shapes"));
    // A press opens the menu at once; the button has no action of its own, and its text shows the
    // current shape.
    lstPrecaluculatedShapes->setPopupMode(QToolButton::InstantPopup);
    shapeList = new QMenu(lstPrecaluculatedShapes);
    lstPrecaluculatedShapes->setMenu(shapeList);
    grid->addWidget(lstPrecaluculatedShapes, 0, 0, 1, 4);
    lstCenter = new CaptionButton(QStringLiteral("+"), this);
    lstCenter->setObjectName(QStringLiteral("lstCenter"));
    grid->addWidget(lstCenter, 0, 4);
    // The five pictures on two rows (three, then two) and the apply buttons on a third: on one row
    // each had a fifth of the frame's width, too little for a name like "Horizontal Line".
    const std::array shapeRows{new QHBoxLayout, new QHBoxLayout};
    for (size_t k = 0; k < imgShape.size(); ++k) {
        imgShape[k] = new CaptionButton(QString(), this);
        imgShape[k]->setObjectName(QStringLiteral("imgShape%1").arg(k));
        shapeRows[k < 3 ? 0 : 1]->addWidget(imgShape[k]);
    }
    lstApplyOffset = new CaptionButton(QStringLiteral("Apply Offset"), this);
    lstApplyOffset->setObjectName(QStringLiteral("lstApplyOffset"));
    lstApplyRotation = new CaptionButton(QStringLiteral("Apply Rotation"), this);
    lstApplyRotation->setObjectName(QStringLiteral("lstApplyRotation"));
    auto *applyRow = new QHBoxLayout;
    applyRow->addWidget(lstApplyOffset);
    applyRow->addWidget(lstApplyRotation);
    // The three button rows take grid rows 1 to 3. The rows passed to addBox and addSpinner below
    // start at 4 and the display sits in 8, so another button row would mean moving all of these.
    int row = 1;
    for (QHBoxLayout *buttons : {shapeRows[0], shapeRows[1], applyRow}) {
        buttons->setSpacing(2);
        grid->addLayout(buttons, row++, 0, 1, 5);
    }
    // Equal stretch keeps the five columns the same width whatever their contents.
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, 1);
    txtTotalSteps = addBox(QStringLiteral("txtTotalSteps"), QStringLiteral("Steps"), QStringLiteral("20"), 4);
    txtRotation = addBox(QStringLiteral("txtRotation"), QStringLiteral("Rotation"), QStringLiteral("90"), 5);
    txtStepShift = addBox(QStringLiteral("txtStepShift"), QStringLiteral("Step Shift"), QStringLiteral("1"), 6);
    txtFixtureOffset = addBox(QStringLiteral("txtFixtureOffset"), QStringLiteral("Fixture Offset"), QStringLiteral("1"), 7);
    // These limits bind the spinners' steps. Text typed into a box is checked by ShapePanel's
    // handlers instead, so 2 steps can be typed although the spinner stops at 4.
    udTotalSteps = addSpinner(*txtTotalSteps, {"udTotalSteps", 4, 100, 1}, 4);
    UpDown1 = addSpinner(*txtRotation, {"UpDown1", -360, 360, 10}, 5);
    udStepShift = addSpinner(*txtStepShift, {"udStepShift", 0, 100, 1}, 6);
    udFixtureOffset = addSpinner(*txtFixtureOffset, {"udFixtureOffset", 0, 100, 1}, 7);
    frmShapeDisplay = new QFrame(this);
    frmShapeDisplay->setObjectName(QStringLiteral("frmShapeDisplay"));
    frmShapeDisplay->setFrameShape(QFrame::Box);
    // It takes the height the rows leave; this much still shows a shape's dots.
    frmShapeDisplay->setMinimumSize(80, 40);
    grid->addWidget(frmShapeDisplay, 8, 0, 1, 5);
    sizeX = sizeSlider(palette, Qt::Horizontal, QStringLiteral("sizeX"));
    sizeY = sizeSlider(palette, Qt::Vertical, QStringLiteral("sizeY"));
    hide();
}

QLineEdit *ShapePanelControls::addBox(const QString &name, const QString &label, const QString &text, int row)
{
    // The cast relies on the constructor having set a QGridLayout. The label takes columns 0 and
    // 1, the box 2 and 3, and column 4 stays free for the spinner.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(new QLabel(label, this), row, 0, 1, 2);
    auto *box = new QLineEdit(text, this);
    box->setObjectName(name);
    box->setMaximumWidth(70); // four characters at most ("-360")
    grid->addWidget(box, row, 2, 1, 2);
    return box;
}

ShapeFieldSpinner *ShapePanelControls::addSpinner(QLineEdit &box, const SpinnerRange &range, int row)
{
    // The row must be the one given to addBox for the same box, so that the two stand side by
    // side.
    auto *spinner = new ShapeFieldSpinner(box, range.minimum, range.maximum, range.increment, this);
    spinner->setObjectName(QLatin1String(range.name));
    static_cast<QGridLayout *>(layout())->addWidget(spinner, row, 4);
    return spinner;
}

void ShapePanelControls::fillPrecalculatedShapeList(const QStringList &names)
{
    // Clearing first lets the list be filled again without doubling its entries.
    shapeList->clear();
    for (const QString &name : names)
        shapeList->addAction(name)->setObjectName(name);
    // Stops at the shorter of the two: three names caption pictures 0 to 2 and leave 3 and 4 as
    // they were.
    for (size_t k = 0; k < imgShape.size() && qsizetype(k) < names.size(); ++k) {
        imgShape[k]->setText(names[qsizetype(k)]);
        imgShape[k]->setToolTip(names[qsizetype(k)]);
    }
}

void ShapePanelControls::hideAll()
{
    // Hiding the frame takes its children with it, but the sliders are children of the palette
    // window and would stay visible.
    hide();
    sizeX->hide();
    sizeY->hide();
}

QLabel *ShapePanelControls::fixturePosition(int index) const
{
    // Null stands both for an index outside the list and for a fixture that has no dot at present.
    return index >= 0 && size_t(index) < m_dots.size() ? m_dots[size_t(index)] : nullptr;
}

QLabel *ShapePanelControls::loadFixturePosition(int index)
{
    if (index < 0)
        return nullptr;
    // The index is used directly as the position, so the list grows to reach it: index 12 on an
    // empty list makes 13 entries, 12 of which stay null.
    if (m_dots.size() <= size_t(index))
        m_dots.resize(size_t(index) + 1, nullptr);
    // A reference to the list's own entry, so that assigning the new label below also stores it.
    QLabel *&dot = m_dots[size_t(index)];
    if (!dot) {
        dot = new QLabel(frmShapeDisplay);
        dot->setObjectName(QStringLiteral("fixturePosition"));
        dot->resize(4, 4);
        dot->setStyleSheet(QStringLiteral("background: yellow"));
        // A child made after its parent is already on screen stays hidden until it is shown
        // explicitly.
        dot->show();
    }
    return dot;
}

void ShapePanelControls::unloadFixturePosition(int index)
{
    if (QLabel *dot = fixturePosition(index)) {
        // The label is deleted later by the event loop, but its entry is cleared at once, so a
        // fixture selected again before then gets a new dot and not the one about to go.
        dot->deleteLater();
        m_dots[size_t(index)] = nullptr;
    }
}
