/*
 * Shows the values held by a ShapeDialogModel and sends the operator's edits back to it. Typing,
 * slider moves and arrow clicks go to the model, and its valuesChanged signal brings the result
 * back through showModel, which writes the widgets without triggering further edits. Visibility
 * follows the model too: showRequested and topMostRequested refresh the widgets first, and
 * unloaded hides the window, which is kept for the next opening. The model is held by reference
 * and must outlive the dialog.
 */
#include "shapes/ui/myDialog.h"
#include "core/ui/Formontop.h"
#include "shapes/ShapeDialogModel.h"
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace {
// QLineEdit::setText moves the cursor to the end even when the text is the same, so a refresh
// while the operator types in the middle of a number would throw the cursor out of place.
void setTextKeepingCursor(QLineEdit &box, const QString &text)
{
    if (box.text() != text)
        box.setText(text);
}
// The blocker stops valueChanged, so a value coming from the model is not sent back as an edit.
// QSlider clamps to its 0 to 255 range, so a model value of 300 would show as 255 while the model
// keeps 300.
void setSlider(QSlider &slider, int value)
{
    const QSignalBlocker quiet(slider);
    slider.setValue(value);
}
} // namespace

myDialog::myDialog(ShapeDialogModel &model, QWidget *parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("myDialog"));
    setModal(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // The widgets must exist before the model's signals are connected, because showModel
    // dereferences them.
    build();

    connect(&m_model, &ShapeDialogModel::showRequested, this, &myDialog::showOnScreen);
    connect(&m_model, &ShapeDialogModel::topMostRequested, this, [this] {
        showModel();
        Formontop::setFormOnTop(this, true);
    });
    connect(&m_model, &ShapeDialogModel::unloaded, this, &QWidget::hide);
    connect(&m_model, &ShapeDialogModel::valuesChanged, this, &myDialog::showModel);
    showModel();
}

void myDialog::build()
{
    lblX = new QLabel(this);
    lblY = new QLabel(this);
    lblNumSteps = new QLabel(QStringLiteral("Number Of Steps"), this);
    const auto box = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(60);
        return b;
    };
    TxtSize = box("TxtSize");
    txtSize1 = box("txtSize1");
    txtSteps = box("txtSteps");
    const auto slider = [this](const char *name) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, 255);
        s->setMinimumWidth(160);
        return s;
    };
    sldrX = slider("sldrX");
    sldrY = slider("sldrY");
    UpDown1Up = new QToolButton(this);
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Up->setObjectName(QStringLiteral("UpDown1Up"));
    UpDown1Down = new QToolButton(this);
    UpDown1Down->setArrowType(Qt::DownArrow);
    UpDown1Down->setObjectName(QStringLiteral("UpDown1Down"));
    // The arrows keep the desktop's colours: white on the dark window would hide them.
    for (QToolButton *arrow : {UpDown1Up, UpDown1Down}) {
        QPalette dark = arrow->palette();
        dark.setColor(QPalette::WindowText, Qt::black);
        dark.setColor(QPalette::ButtonText, Qt::black);
        arrow->setPalette(dark);
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    layOut();

    // textEdited fires for the operator's typing but not for setText, so refreshes from showModel
    // do not come back as edits.
    connect(TxtSize, &QLineEdit::textEdited, &m_model, &ShapeDialogModel::setTxtSize);
    connect(txtSize1, &QLineEdit::textEdited, &m_model, &ShapeDialogModel::setTxtSize1);
    // The step text is stored as typed, with no check or refresh here, so a half-typed or empty
    // number can stand in the model until something reads it.
    connect(txtSteps, &QLineEdit::textEdited, this, [this](const QString &text) { m_model.txtSteps = text; });
    connect(sldrX, &QSlider::valueChanged, &m_model, &ShapeDialogModel::setSldrX);
    connect(sldrY, &QSlider::valueChanged, &m_model, &ShapeDialogModel::setSldrY);
    connect(UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1_Click(true); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1_Click(false); });
    connect(OKButton, &QPushButton::clicked, this, &myDialog::okButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &myDialog::CancelButton_Click);
}

// The step count with its arrows on the left, the sizes in the middle, OK and Cancel on the right.
void myDialog::layOut()
{
    auto *row = new QHBoxLayout(this);
    auto *steps = new QVBoxLayout;
    steps->addWidget(lblNumSteps);
    auto *stepBox = new QHBoxLayout;
    stepBox->addWidget(txtSteps);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);
    stepBox->addLayout(arrows);
    steps->addLayout(stepBox);
    steps->addStretch(1);
    row->addLayout(steps);
    auto *sizes = new QGridLayout;
    sizes->addWidget(lblX, 0, 0);
    sizes->addWidget(TxtSize, 0, 1);
    sizes->addWidget(sldrX, 1, 0, 1, 2);
    sizes->addWidget(lblY, 2, 0);
    sizes->addWidget(txtSize1, 2, 1);
    sizes->addWidget(sldrY, 3, 0, 1, 2);
    row->addLayout(sizes);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    row->addLayout(buttons);
    // The window follows its layout's size hint and cannot be resized by hand; it fits itself
    // again when a refresh changes the length of a label.
    row->setSizeConstraint(QLayout::SetFixedSize);
}

void myDialog::showModel()
{
    setWindowTitle(m_model.caption);
    lblX->setText(m_model.lblX);
    lblY->setText(m_model.lblY);
    setTextKeepingCursor(*TxtSize, m_model.TxtSize);
    setTextKeepingCursor(*txtSize1, m_model.txtSize1);
    setTextKeepingCursor(*txtSteps, m_model.txtSteps);
    setSlider(*sldrX, m_model.sldrX);
    setSlider(*sldrY, m_model.sldrY);
}

// On a window already open, show does nothing, so raise and activateWindow bring it out from
// behind others and give it the keyboard.
void myDialog::showOnScreen()
{
    showModel();
    show();
    raise();
    activateWindow();
}

void myDialog::okButton_Click()
{
    m_model.okButton_Click();
}

// Nothing is hidden here: the window goes when the model emits unloaded.
void myDialog::CancelButton_Click()
{
    m_model.unload();
}

void myDialog::UpDown1_Click(bool up)
{
    if (up)
        m_model.stepsUp();
    else
        m_model.stepsDown();
}

// The model has to hear of a close from the title bar as it does of Cancel. A hide through
// unloaded may come first, and accepting the event afterwards is harmless.
void myDialog::closeEvent(QCloseEvent *event)
{
    m_model.unload();
    event->accept();
}
