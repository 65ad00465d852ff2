/*
 * Shows the colour chase model in a window and passes the operator's edits back to it. The
 * controls call the model's handlers, and when the model emits changed, showModel copies its
 * ranges, values, captions and built state into the widgets. Changes that arrive while the window
 * is hidden are not drawn; showEditor catches up by copying everything once the window is shown.
 * The model is loaded only at the first showing, so later openings continue with the state it
 * already has.
 */
#include "shapes/ui/frmRGBEditor.h"
#include "core/ui/CloseBox.h"
#include "core/ui/Formontop.h"
#include "core/ui/ScrollPage.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileCommands.h"
#include "shapes/ui/RgbChaseView.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <functional>

namespace
{

// The button's two states: red while the chase shown is not built, dark green once it is.
const char *const Changed = "background-color: #ff0000; color: white;";
const char *const Built = "background-color: #008000; color: white;";

void showSlider(QSlider *slider, const RgbEditorModel::Slider &state)
{
    // Blocked so that showing the model's value does not come back as an edit through
    // valueChanged.
    const QSignalBlocker quiet(slider);
    // The range goes first because QSlider clamps values to it: going from 0..10 to 0..20 with a
    // value of 15, the other order would leave 10.
    slider->setRange(state.minimum, state.maximum);
    slider->setValue(state.value);
}

} // namespace

frmRGBEditor::frmRGBEditor(RgbEditorModel &model, RgbProfileCommands &profiles, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(model), m_profiles(profiles)
{
    setObjectName(QStringLiteral("frmRGBEditor"));
    setWindowTitle(QStringLiteral("L.E.D. / RGB Editor"));
    buildControls();
    // Has to follow buildControls: buildMenus hangs the menu bar on the window's layout, which
    // must exist by then.
    buildMenus();
    CloseBox::add(this);
    connect(&m_model, &RgbEditorModel::changed, this, [this] {
        if (isVisible())
            showModel();
    });
}

// Returns the slider and hands the value label back through the reference. The label's "1" is a
// placeholder until showModel sets the model's text.
QSlider *frmRGBEditor::addSliderRow(QGridLayout *grid, int row, const QString &caption, QLabel *&value)
{
    auto *slider = new QSlider(Qt::Horizontal, this);
    value = new QLabel(QStringLiteral("1"), this);
    value->setMinimumWidth(32);
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(value, row, 2);
    return slider;
}

void frmRGBEditor::buildControls()
{
    // On a small screen crowded with the other tool windows it may be given less than its size:
    // its controls then scroll.
    auto *body = new ScrollPage(*this);
    // The controls below are created with the window as parent; Qt moves them to the page when
    // their layouts join this one.
    auto *layout = new QVBoxLayout(body->page());
    auto *top = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Color List"), this));
    auto *listRow = new QHBoxLayout;
    view = new RgbChaseView(m_model, this);
    VSlider1 = new QSlider(Qt::Vertical, this);
    VSlider1->setObjectName(QStringLiteral("VSlider1"));
    VSlider1->setInvertedAppearance(true); // 0 at the top: the list from its start
    listRow->addWidget(view);
    listRow->addWidget(VSlider1);
    listColumn->addLayout(listRow);
    top->addLayout(listColumn);
    layout->addLayout(top);

    auto *grid = new QGridLayout;
    hsldrNumberOfSteps = addSliderRow(grid, 0, QStringLiteral("Number Of Steps"), lblSteps);
    hsldrPhaseOffset = addSliderRow(grid, 1, QStringLiteral("Phase Offset"), lblPahseOffsetNumber);
    hsldrFixtureOffset = addSliderRow(grid, 2, QStringLiteral("Fixture Offset"), lblFixtureOffset);
    hsldrNumberOfSteps->setObjectName(QStringLiteral("hsldrNumberOfSteps"));
    hsldrPhaseOffset->setObjectName(QStringLiteral("hsldrPhaseOffset"));
    hsldrFixtureOffset->setObjectName(QStringLiteral("hsldrFixtureOffset"));
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    cmdAddColor = new QPushButton(QStringLiteral("+ COLOR"), this);
    cmdCreateChase = new QPushButton(QStringLiteral("Create Chase"), this);
    cmdAddColor->setObjectName(QStringLiteral("cmdAddColor"));
    cmdCreateChase->setObjectName(QStringLiteral("cmdCreateChase"));
    buttons->addWidget(cmdAddColor);
    buttons->addWidget(cmdCreateChase);
    layout->addLayout(buttons);

    RgbEditorModel &m = m_model;
    connect(VSlider1, &QSlider::valueChanged, &m, &RgbEditorModel::swatchesScrolled);
    // The steps slider's change handler runs when the thumb is let go or the value set by a key or
    // a click; while the thumb moves only its scroll handler runs.
    connect(hsldrNumberOfSteps, &QSlider::valueChanged, &m, [this, &m](int v) {
        if (hsldrNumberOfSteps->isSliderDown())
            m.stepsScrolled(v);
        else
            m.stepsChanged(v);
    });
    // Letting go brings no new value, so valueChanged stays silent and this connection runs the
    // change handler. A drag from 4 to 7 calls stepsScrolled on the way and ends with
    // stepsChanged(7).
    connect(hsldrNumberOfSteps, &QSlider::sliderReleased, &m,
            [this, &m] { m.stepsChanged(hsldrNumberOfSteps->value()); });
    connect(hsldrPhaseOffset, &QSlider::valueChanged, &m, &RgbEditorModel::phaseScrolled);
    connect(hsldrFixtureOffset, &QSlider::valueChanged, &m, &RgbEditorModel::fixtureOffsetScrolled);
    connect(cmdAddColor, &QPushButton::clicked, &m, &RgbEditorModel::cmdAddColor_Click);
    connect(cmdCreateChase, &QPushButton::clicked, &m, &RgbEditorModel::cmdCreateChase_Click);
}

void frmRGBEditor::buildMenus()
{
    auto *bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu *menu = bar->addMenu(QStringLiteral("Profile"));
    const struct {
        const char *name, *text;
        std::function<void()> run;
    } entries[] = {
        {"clkClearProfile", "Clear Profile", [this] { m_model.clkClearProfile_Click(); }},
        {"clkLoadRGBProfile", "Load Profile ", [this] { m_profiles.openRGBShortcut(QString()); }},
        {"clkSaveRGBProfile", "Save Profile To Palette", [this] { m_profiles.saveRGBShortcut(); }},
    };
    // Each action keeps its own copy of the function, so the local table may go away when this
    // method returns.
    for (const auto &e : entries)
        menu->addAction(QString::fromLatin1(e.text), this, e.run)->setObjectName(QString::fromLatin1(e.name));
}

void frmRGBEditor::showEditor()
{
    if (!m_loaded) {
        m_loaded = true;
        m_model.load();
    }
    Formontop::setFormOnTop(this, true);
    // Whole wherever the screen holds it: the window placement shrinks it no further than this, and
    // shrunk, "+ COLOR" and "Create Chase" went below the scrolled page.
    if (const QScreen *s = screen())
        setMinimumSize(sizeHint().boundedTo(s->availableGeometry().size()));
    show();
    raise();
    activateWindow();
    // Called here as well as from changeEvent, because raising a window that is already active
    // brings no activation change. showModel then follows unconditionally, as the changes made
    // while hidden were skipped.
    m_model.activate();
    showModel();
}

void frmRGBEditor::showModel()
{
    const RgbEditorModel &m = m_model;
    showSlider(VSlider1, m.VSlider1);
    showSlider(hsldrNumberOfSteps, m.hsldrNumberOfSteps);
    showSlider(hsldrPhaseOffset, m.hsldrPhaseOffset);
    showSlider(hsldrFixtureOffset, m.hsldrFixtureOffset);
    lblSteps->setText(m.lblSteps);
    lblPahseOffsetNumber->setText(m.lblPahseOffsetNumber);
    lblFixtureOffset->setText(m.lblFixtureOffset);
    cmdCreateChase->setStyleSheet(QString::fromLatin1(m.chaseBuilt ? Built : Changed));
    // The view was given the model when it was made, so it needs only a repaint and no data.
    view->update();
}

void frmRGBEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when activation is lost as well as gained; the second test keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_model.activate();
}

void frmRGBEditor::closeEvent(QCloseEvent *event)
{
    // The window does not ask to be deleted on close, so it and its loaded state remain for the
    // next showEditor. The signal goes out from inside the close, before Qt hides the window.
    QWidget::closeEvent(event);
    emit unloaded();
}
