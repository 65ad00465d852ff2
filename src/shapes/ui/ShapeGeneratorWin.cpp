/*
 * Builds and runs the tool window for movement shapes, step shifts, rotation, size and channel
 * chases. Most working values live in the controls: a click handler reads the boxes and passes
 * them to one of the models, and the generator model sends its step range back to the boxes by
 * signal. The first opening after a close resets the controls and the generator's range and
 * centre, while a later activation only renews the range and the channel lists. The handlers also
 * keep the generator's editingText flag in step with the focus of the text boxes.
 */
#include "shapes/ui/ShapeGeneratorWin.h"
#include "attributes/AttributeHooks.h"
#include "attributes/WheelState.h"
#include "attributes/ui/PropertyFace.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/DataRoot.h"
#include "platform/EngineLock.h"
#include "platform/Paths.h"
#include "programming/ui/MainDeskTransport.h"
#include "shapes/ChannelChaseLists.h"
#include "shapes/ChaseFx.h"
#include "shapes/GeneratorArrows.h"
#include "shapes/GeneratorPad.h"
#include "shapes/MovementTransforms.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/StepShift.h"
#include "shapes/ui/GeneratorPadBox.h"
#include "shapes/ui/dialogFileShapes.h"
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

// The property picker's "FX - CREATOR" entry.
class ShapeGeneratorWin::EffectCreator : public EffectCreatorHooks
{
public:
    // The hook is installed while the window is still being constructed and has no controls yet,
    // so only the reference is stored here.
    EffectCreator(ShapeGeneratorWin &window, HookRegistry &hooks)
        : m_window(window), m_registration(hooks.install<EffectCreatorHooks>(*this))
    {
    }
    void openEffectCreator(const QString &channelName) override
    {
        // The window opens first because the first opening resets the controls and refills Combo1,
        // which would undo a channel chosen before it.
        m_window.openTool();
        m_window.setFX(channelName);
    }

private:
    ShapeGeneratorWin &m_window;
    HookRegistration m_registration;
};

namespace {

// These values index the table of rules in arrow(), so the two must keep the same order.
enum ArrowBox { StartBox, EndBox, OffsetBox, RotateBox, RotateYBox, ShiftBox };

const QString Copyright = QString(QChar(0xA9)); // character 169 of the code page

QLineEdit *lineEdit(QWidget *parent, const char *name, int width = 44)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(width);
    return box;
}

QComboBox *comboBox(QWidget *parent, const char *name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // Without this, Enter in an editable box would add the typed text to its list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(120);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QSlider *slider(QWidget *parent, const char *name, int low, int high)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    return s;
}

// A box with its up-down arrows beside it (named <arrows>Up and <arrows>Down).
QWidget *withArrows(QWidget *parent, QLineEdit *box, const char *arrows, const std::function<void(bool)> &click)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The box moves into the holder, so a caller places only the returned holder in its layout and
    // keeps its own pointer to the box.
    box->setParent(holder);
    row->addWidget(box);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    for (bool up : {true, false}) {
        auto *arrow = new QToolButton(holder);
        arrow->setObjectName(QLatin1String(arrows) + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(16, 11);
        // The lambda copies click and up, since the caller's function object is usually a
        // temporary that is gone by the time of a click. With the holder as context the connection
        // ends when the holder does.
        QObject::connect(arrow, &QToolButton::clicked, holder, [click, up] { click(up); });
        column->addWidget(arrow);
    }
    row->addLayout(column);
    return holder;
}

QLabel *caption(QWidget *parent, const char *text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

ShapeGeneratorWin::ShapeGeneratorWin(Console &console, Main &main, const Models &models, QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_main(main), m_models(models),
      m_effectCreator(std::make_unique<EffectCreator>(*this, console.hooks()))
{
    setObjectName(QStringLiteral("ShapeGeneratorWin"));
    setWindowTitle(QStringLiteral("Advanced FX Tool"));
    // The order is fixed: buildControls sets the layout in which buildMenus places its bar,
    // connectModels needs the widgets to exist, and resetControls gives them their first values
    // once the connections stand.
    buildControls();
    buildMenus();
    connectModels();
    resetControls();
}

// Defined here, where EffectCreator is a complete type, because deleting it through its smart
// pointer needs that.
ShapeGeneratorWin::~ShapeGeneratorWin() = default;

// --- building ----------------------------------------------------------------------------------

void ShapeGeneratorWin::buildControls()
{
    // One low row of sections, so that the window fits between the main window and the bottom of a
    // small screen, or over the palette: movements and shifts, rotation and size, the display, the
    // channel chase.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 2, 6, 6);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(buildMovementSection(), 0, Qt::AlignTop);
    row->addWidget(buildTransformSection(), 0, Qt::AlignTop);

    auto *display = new QGroupBox(QStringLiteral("JOYSTICK"), this);
    auto *displayColumn = new QVBoxLayout(display);
    displayColumn->setContentsMargins(4, 2, 4, 4);
    Frame2 = new GeneratorPadBox(m_models.generator, display);
    displayColumn->addWidget(caption(display, "Display"));
    displayColumn->addWidget(Frame2);
    RefreshShape = button(display, "RefreshShape", QStringLiteral("Refresh Shape"));
    displayColumn->addWidget(RefreshShape);
    row->addWidget(display, 0, Qt::AlignTop);
    row->addWidget(buildChaseSection(), 0, Qt::AlignTop);
    outer->addLayout(row);
    // The window takes the size its contents ask for and cannot be resized by hand.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Every text box keeps editingText while it has the focus; three of them take digits only.
    for (QLineEdit *box : {fromChText, toChText, Offset2, ShiftTxt})
        watchTyping(box, false);
    for (QLineEdit *box : {Offsettxt, RotateTXT, RotateYTxt})
        watchTyping(box, true);
    // An editable combo box is typed into through its inner line edit, so that is what gets
    // watched. Combo1 is not editable and has no line edit to pass.
    for (QComboBox *box : {cmbChannelList, cmbValue1, cmbValue2})
        watchTyping(box->lineEdit(), false);
}

QWidget *ShapeGeneratorWin::buildMovementSection()
{
    auto *section = new QWidget(this);
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);

    cmdGenShape = button(section, "cmdGenShape", QStringLiteral("Movement FX"));
    cmdFxCreate = button(section, "cmdFxCreate", QStringLiteral("FX Create"));
    grid->addWidget(caption(section, "Select Movement Type"), 0, 0, 1, 2);
    grid->addWidget(cmdGenShape, 1, 0);
    grid->addWidget(cmdFxCreate, 1, 1);

    Combo1 = comboBox(section, "Combo1", false);
    // Form_Load sets this caption, and that of ShiftShape below.
    Command2 = button(section, "Command2", QString());
    grid->addWidget(caption(section, "Select Channel Type"), 2, 0, 1, 2);
    grid->addWidget(Combo1, 3, 0);
    grid->addWidget(Command2, 3, 1);

    fromChText = lineEdit(section, "fromChText");
    toChText = lineEdit(section, "toChText");
    auto *range = new QHBoxLayout;
    range->addWidget(caption(section, "From Step"));
    range->addWidget(withArrows(section, fromChText, "UpdnStart", [this](bool up) { UpdnStart_Click(up); }));
    range->addWidget(withArrows(section, toChText, "UpdnEnd", [this](bool up) { UpdnEnd_Click(up); }));
    range->addStretch(1);
    grid->addLayout(range, 4, 0, 1, 2);

    ShiftTxt = lineEdit(section, "ShiftTxt");
    Offsettxt = lineEdit(section, "Offsettxt");
    Offset2 = lineEdit(section, "Offset2");
    auto *offsets = new QHBoxLayout;
    offsets->addWidget(caption(section, "Step Shift"));
    offsets->addWidget(withArrows(section, ShiftTxt, "UpDown5", [this](bool up) { UpDown5_Click(up); }));
    offsets->addWidget(caption(section, "Fixture Offset"));
    offsets->addWidget(withArrows(section, Offsettxt, "UpDown1", [this](bool up) { UpDown1_Click(up); }));
    offsets->addStretch(1);
    grid->addWidget(caption(section, "Step Offset"), 5, 0, 1, 2);
    grid->addLayout(offsets, 6, 0, 1, 2);

    auto *shiftRow = new QHBoxLayout;
    auto *directions = new QButtonGroup(section);
    // The array positions carry the meaning: ShiftShape_Click reads 0 as pan, 1 as tilt and 2 as
    // both.
    const char *names[] = {"Pan", "Tilt", "Both"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(names[i]), section);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        directions->addButton(Option1[i], i);
        shiftRow->addWidget(Option1[i]);
    }
    ShiftShape = button(section, "ShiftShape", QString());
    shiftRow->addWidget(ShiftShape);
    grid->addLayout(shiftRow, 7, 0, 1, 2);
    return section;
}

QWidget *ShapeGeneratorWin::buildTransformSection()
{
    auto *section = new QWidget(this);
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);

    // The rotation's groups are the shift's: Offset2 shows the same fixture offset here.
    auto *rotationHead = new QHBoxLayout;
    rotationHead->addWidget(caption(section, "Rotation"));
    rotationHead->addStretch(1);
    rotationHead->addWidget(caption(section, "Fixture Offset"));
    // These arrows step Offsettxt and copy the result into Offset2, so a click here counts on from
    // the text in Offsettxt.
    rotationHead->addWidget(withArrows(section, Offset2, "UpDown2", [this](bool up) { UpDown1_Click(up); }));
    grid->addLayout(rotationHead, 0, 0);

    RotateTXT = lineEdit(section, "RotateTXT");
    RotateYTxt = lineEdit(section, "RotateYTxt");
    auto *rotation = new QHBoxLayout;
    rotation->addWidget(caption(section, "Rotate Pan"));
    rotation->addWidget(withArrows(section, RotateTXT, "UpDown3", [this](bool up) { UpDown3_Click(up); }));
    rotation->addWidget(caption(section, "Rotate Tilt"));
    rotation->addWidget(withArrows(section, RotateYTxt, "UpDown4", [this](bool up) { UpDown4_Click(up); }));
    grid->addLayout(rotation, 1, 0);
    Command1 = button(section, "Command1", QStringLiteral("Apply Rotation"));
    grid->addWidget(Command1, 2, 0);

    auto *sizeRow = new QHBoxLayout;
    auto *sizes = new QButtonGroup(section);
    // The button ids and object names run from 3 to 5, but the array still runs from 0 to 2:
    // Option2[0], named Option2_3, is pan.
    const char *names[] = {"Pan", "Tilt", "Both"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(QString::fromLatin1(names[i]), section);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i + 3));
        sizes->addButton(Option2[i], i + 3);
        sizeRow->addWidget(Option2[i]);
    }
    ShapeSize = slider(section, "ShapeSize", 1, 200);
    LargerBtn = button(section, "LargerBtn", QStringLiteral("larger"));
    SmallerBtn = button(section, "SmallerBtn", QStringLiteral("smaller"));
    auto *sizeButtons = new QHBoxLayout;
    sizeButtons->addWidget(SmallerBtn);
    sizeButtons->addWidget(LargerBtn);
    grid->addWidget(caption(section, "Size"), 3, 0);
    grid->addLayout(sizeRow, 4, 0);
    grid->addWidget(ShapeSize, 5, 0);
    grid->addLayout(sizeButtons, 6, 0);
    grid->setRowStretch(7, 1);
    return section;
}

QWidget *ShapeGeneratorWin::buildChaseSection()
{
    auto *section = new QGroupBox(QStringLiteral("Channel Chase EFX"), this);
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setVerticalSpacing(3);
    cmbChannelList = comboBox(section, "cmbChannelList", true);
    cmbValue1 = comboBox(section, "cmbValue1", true);
    cmbValue2 = comboBox(section, "cmbValue2", true);
    sldrLowValue = slider(section, "sldrLowValue", 0, 255);
    sldrHighValue = slider(section, "sldrHighValue", 0, 255);
    cmdCreateChase = button(section, "cmdCreateChase", QStringLiteral("Create Chase"));
    // Each preview is a label of fixed size that scales its picture to fit. It stays hidden until
    // showValuePreview has a colour or picture for it.
    const auto preview = [section](const char *name, int size) {
        auto *label = new QLabel(section);
        label->setObjectName(QLatin1String(name));
        label->setFixedSize(size, size);
        label->setScaledContents(true);
        label->hide();
        return label;
    };
    pctPreview1 = preview("pctPreview1", 32);
    pctPreview2 = preview("pctPreview2", 32);
    lblPreview1 = preview("lblPreview1", 24);
    lblPreview2 = preview("lblPreview2", 24);

    grid->addWidget(caption(section, "EFX  Channel"), 0, 0);
    grid->addWidget(cmbChannelList, 1, 0);
    grid->addWidget(caption(section, "Value 1"), 2, 0);
    grid->addWidget(cmbValue1, 3, 0);
    grid->addWidget(sldrLowValue, 4, 0);
    grid->addWidget(caption(section, "Value 2"), 5, 0);
    grid->addWidget(cmbValue2, 6, 0);
    grid->addWidget(sldrHighValue, 7, 0);
    auto *previews1 = new QHBoxLayout;
    previews1->addWidget(pctPreview1);
    previews1->addWidget(lblPreview1);
    grid->addLayout(previews1, 3, 1, 2, 1);
    auto *previews2 = new QHBoxLayout;
    previews2->addWidget(pctPreview2);
    previews2->addWidget(lblPreview2);
    grid->addLayout(previews2, 6, 1, 2, 1);
    // Hidden labels take no room in a layout, and the window's size follows its contents. This
    // minimum holds space for the previews, so that the section moves less when they appear.
    grid->setColumnMinimumWidth(1, 60);
    grid->addWidget(cmdCreateChase, 8, 0, 1, 2);
    return section;
}

void ShapeGeneratorWin::buildMenus()
{
    ShapeCommands &c = m_models.commands;
    preCalShapes = new QMenu(QStringLiteral("Pre Calculated Shapes"), this);
    preCalShapes->setObjectName(QStringLiteral("preCalShapes"));
    // Each row pairs a caption with the ShapeCommands method it runs. The actions are connected
    // straight to the commands object, so a pick does not pass through this window, and another
    // shape needs only another row.
    const std::pair<const char *, void (ShapeCommands::*)()> shapes[] = {
        {"Circle", &ShapeCommands::circleShapeMake_Click},
        {"Figure Eight", &ShapeCommands::figureEightClick_Click},
        {"Vertical Line", &ShapeCommands::clkVerticalLine_Click},
        {"Horizontal Line", &ShapeCommands::lineClick_Click},
        {"Atomic", &ShapeCommands::randomClick_Click},
        {"Wiggle", &ShapeCommands::randomTwoClick_Click},
        {"Sine", &ShapeCommands::sineClick_Click},
        {"PingPong", &ShapeCommands::pingPongClick_Click},
        {"Diagonal", &ShapeCommands::diagonalClick_Click},
        {"Random", &ShapeCommands::randomForRealClick_Click},
    };
    for (const auto &[text, handler] : shapes)
        preCalShapes->addAction(QString::fromLatin1(text), &c, handler);
    clkFXMenu = new QMenu(QStringLiteral("fxMenu"), this);
    clkFXMenu->setObjectName(QStringLiteral("clkFXMenu"));
    const std::pair<const char *, void (ShapeCommands::*)()> waves[] = {
        {"CoSine Wave", &ShapeCommands::clkCosinewave_Click},
        {"Sine Wave", &ShapeCommands::clkSineWave_Click},
        {"Wave 1", &ShapeCommands::clkWaveOne_Click},
        {"Wave 2", &ShapeCommands::clkWaveTwo_Click},
    };
    for (const auto &[text, handler] : waves)
        clkFXMenu->addAction(QString::fromLatin1(text), &c, handler);

    auto *bar = new QMenuBar(this);
    // layout() is the outer column made in buildControls and would be null before that has run.
    layout()->setMenuBar(bar);
    shapesClick = bar->addMenu(QStringLiteral("Shapes"));
    shapesClick->setObjectName(QStringLiteral("shapesClick"));
    const std::pair<const char *, const char *> files[] = {
        {"loadshape", "Apply Shape ( start at step 1 )"},
        {"loadshapeappend", "Apply Shape (append to last step )"},
        {"saveshape", "Save Shape ( of selected fixture )"},
        {"closeWin", "Close Window"},
    };
    for (const auto &[name, text] : files)
        shapesClick->addAction(QString::fromLatin1(text))->setObjectName(QLatin1String(name));
    // The connections go by position, so a row added to or moved within the table above needs the
    // matching change in the indexes below.
    const QList<QAction *> actions = shapesClick->actions();
    connect(actions[0], &QAction::triggered, this, &ShapeGeneratorWin::loadshape_Click);
    connect(actions[1], &QAction::triggered, this, &ShapeGeneratorWin::loadshapeappend_Click);
    connect(actions[2], &QAction::triggered, this, &ShapeGeneratorWin::saveshape_Click);
    connect(actions[3], &QAction::triggered, this, &ShapeGeneratorWin::closeWin_Click);
}

void ShapeGeneratorWin::connectModels()
{
    ShapeGeneratorModel &g = m_models.generator;
    // The model announces its range and the boxes follow. No change handler is connected to these
    // two boxes, so writing them does not send the range back to the model and start a loop.
    connect(&g, &ShapeGeneratorModel::stepRangeShown, this, [this](int start, int end) {
        fromChText->setText(QString::number(start));
        toChText->setText(QString::number(end));
    });
    // The layout's selection: the functions the selection shares and the path of its first fixture.
    connect(&m_console.fixtureSelection(), &FixtureSelection::shapeGeneratorRefreshRequested, this, [this] {
        // A hidden window skips the work on every change of selection; openTool does both
        // refreshes itself once the window is shown.
        if (!isVisible())
            return;
        getCHannelsForSelectedFixtures();
        RefreshShape_Click();
    });
    connect(cmdGenShape, &QPushButton::clicked, this, [this] { preCalShapes->popup(QCursor::pos()); });
    connect(cmdFxCreate, &QPushButton::clicked, this, [this] { clkFXMenu->popup(QCursor::pos()); });
    connect(RefreshShape, &QPushButton::clicked, this, &ShapeGeneratorWin::RefreshShape_Click);
    connect(Command1, &QPushButton::clicked, this, &ShapeGeneratorWin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ShapeGeneratorWin::Command2_Click);
    connect(ShiftShape, &QPushButton::clicked, this, &ShapeGeneratorWin::ShiftShape_Click);
    connect(LargerBtn, &QPushButton::clicked, this, &ShapeGeneratorWin::LargerBtn_Click);
    connect(SmallerBtn, &QPushButton::clicked, this, &ShapeGeneratorWin::SmallerBtn_Click);
    // The release is used and not the change of value, so a drag resizes the shape once, at its
    // end, and a setValue from code resizes nothing.
    connect(ShapeSize, &QSlider::sliderReleased, this, &ShapeGeneratorWin::ShapeSize_MouseUp);
    connect(cmdCreateChase, &QPushButton::clicked, this, &ShapeGeneratorWin::cmdCreateChase_Click);
    // activated comes only from a choice made by the user, so filling these lists or setting their
    // text from code runs none of the three handlers.
    connect(cmbChannelList, &QComboBox::activated, this, &ShapeGeneratorWin::cmbChannelList_Click);
    connect(cmbValue1, &QComboBox::activated, this, [this] { cmbValue_Click(1); });
    connect(cmbValue2, &QComboBox::activated, this, [this] { cmbValue_Click(2); });
    connect(sldrLowValue, &QSlider::valueChanged, this, &ShapeGeneratorWin::sldrLowValue_Change);
    connect(sldrHighValue, &QSlider::valueChanged, this, &ShapeGeneratorWin::sldrHighValue_Change);
    // This signal also comes for changes made from code, so the name chosen by setFX reaches the
    // chase commands as well.
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString &text) { m_models.fx.Combo1 = text; });
    // The rotation's tilt angle follows its pan angle, typed or stepped.
    connect(RotateTXT, &QLineEdit::textChanged, RotateYTxt, &QLineEdit::setText);
}

void ShapeGeneratorWin::resetControls()
{
    // The sliders' change handlers write into the value boxes and disable them. They are kept
    // quiet here, so that a reset of a slider from 80 to 0 does not pass for a move by the
    // operator.
    const QSignalBlocker quietLow(sldrLowValue), quietHigh(sldrHighValue);
    fromChText->setText(QStringLiteral("1"));
    toChText->setText(QStringLiteral("1"));
    Offsettxt->setText(QStringLiteral("1"));
    Offset2->setText(QStringLiteral("1"));
    RotateTXT->setText(QStringLiteral("45"));
    // A change of RotateTXT copies its text into this box, so a different starting tilt would have
    // to be set after the pan angle, as here.
    RotateYTxt->setText(QStringLiteral("45"));
    ShiftTxt->setText(QStringLiteral("1"));
    for (QRadioButton *o : Option1)
        o->setChecked(false);
    for (QRadioButton *o : Option2)
        o->setChecked(false);
    // No blocker is needed for this slider, as only its release is connected.
    ShapeSize->setValue(100);
    sldrLowValue->setValue(0);
    sldrHighValue->setValue(0);
    cmbChannelList->clear();
    cmbChannelList->setEditText(QStringLiteral("EFX Channel"));
    cmbValue1->clear();
    cmbValue1->setEditText(QStringLiteral("255"));
    cmbValue2->clear();
    cmbValue2->setEditText(QStringLiteral("0"));
    cmbValue1->setEnabled(true);
    cmbValue2->setEnabled(true);
    for (QLabel *p : {pctPreview1, pctPreview2, lblPreview1, lblPreview2})
        p->hide();
    Frame2->setPath({});
    Frame2->resetMarker();
}

// --- life cycle --------------------------------------------------------------------------------

namespace
{
// The window is opened and activated as window work, with the engine let go: the current
// playback's step count is the engine's, read in a short part of its own.
int currentPlaybackSteps(ShapeGeneratorModel &g, const ShowModel &show)
{
    const EngineLock::EnginePart engine;
    return g.queries().getMaxSteps(show.currentPlayback);
}
} // namespace

void ShapeGeneratorWin::openTool()
{
    // m_loaded stays set until the window is closed, so calling openTool on a window that is
    // already open keeps the values the operator has entered.
    if (!m_loaded)
        Form_Load();
    Formontop::setFormOnTop(this, true);
    // The window must be shown before the two refreshes below, because both return at once while
    // it is hidden.
    show();
    raise();
    activateWindow();
    getCHannelsForSelectedFixtures();
    RefreshShape_Click();
}

void ShapeGeneratorWin::Form_Load()
{
    m_loaded = true;
    resetControls();
    ShapeGeneratorModel &g = m_models.generator;
    {
        // Clearing and filling the list would pass texts on to fx.Combo1 that hold only for a
        // moment. They are held back, and since blocked signals are not sent later, the final text
        // is handed over by hand below.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        Combo1->addItems(ChannelChaseLists::fxChannelEntries(m_console.showModel()));
        // An empty list gets index -1, which leaves nothing chosen and the current text empty.
        Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    }
    m_models.fx.Combo1 = Combo1->currentText();
    Command2->setText(QStringLiteral("Channel StepShift") + Copyright);
    ShiftShape->setText(QStringLiteral("Movement StepShift") + Copyright);
    const ShowModel &show = m_console.showModel();
    // The range starts as the whole of the current playback: 1 .. 12 when it has 12 steps.
    g.setStepRange(1, currentPlaybackSteps(g, show));
    // This does nothing while the window is still hidden; openTool calls it again after show().
    getCHannelsForSelectedFixtures();
    fillValueLists();
    g.setCenter(ShapeGeneratorModel::CentreLevel, ShapeGeneratorModel::CentreLevel);
    g.setCenterForAllSelected();
}

void ShapeGeneratorWin::activateForm()
{
    ShapeGeneratorModel &g = m_models.generator;
    // The current playback or its number of steps may have changed while another window was in
    // use, so each activation sets the full range again. A shorter range chosen with the arrows is
    // replaced by it.
    g.setStepRange(1, currentPlaybackSteps(g, m_console.showModel()));
}

void ShapeGeneratorWin::Form_Activate()
{
    activateForm();
    getCHannelsForSelectedFixtures();
}

void ShapeGeneratorWin::closeWin_Click()
{
    // The next openTool will run Form_Load again. The window is only hidden, so the object, its
    // connections and its effect creator hook stay in place.
    m_loaded = false;
    // Closing with the cursor in a text box must not leave the flag set.
    m_models.generator.editingText = false;
    hide();
}

void ShapeGeneratorWin::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar takes the same path as the menu's Close Window, so both end the
    // loaded state.
    closeWin_Click();
    QWidget::closeEvent(event);
}

bool ShapeGeneratorWin::event(QEvent *e)
{
    // An activation before the first load or after a close is passed over, as there is nothing
    // loaded to renew.
    if (e->type() == QEvent::WindowActivate && m_loaded)
        Form_Activate();
    return QWidget::event(e);
}

void ShapeGeneratorWin::mousePressEvent(QMouseEvent *event)
{
    // The right button alone on the window's background: the fixture groups.
    if (event->buttons() == Qt::RightButton)
        m_main.showPopupMenu(QStringLiteral("Groups"));
    QWidget::mousePressEvent(event);
}

// --- typing --------------------------------------------------------------------------------------

void ShapeGeneratorWin::watchTyping(QLineEdit *box, bool digitsOnly)
{
    box->installEventFilter(this);
    // The rule is stored on the box as a dynamic property, so the one event filter can ask each
    // box whether it takes digits only.
    box->setProperty("digitsOnly", digitsOnly);
}

bool ShapeGeneratorWin::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // On a move from one box to another the old box loses the focus before the new one gains it,
    // so the flag ends up true.
    case QEvent::FocusIn: m_models.generator.editingText = true; break;
    case QEvent::FocusOut: m_models.generator.editingText = false; break;
    case QEvent::KeyPress: {
        // A box of digits is emptied by any other character typed; the key then takes its usual
        // effect on the emptied box.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // With 45 in the box, typing "-" leaves "-", and a 9 after it gives "-9". Backspace, the
        // cursor keys and Ctrl shortcuts carry no printable text and edit as usual.
        if (box->property("digitsOnly").toBool() && !text.isEmpty() && text.at(0).isPrint() &&
            !(text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')))
            box->clear();
        break;
    }
    default: break;
    }
    // The base filter returns false, so the event still reaches the box; this filter watches and
    // never swallows a key.
    return QWidget::eventFilter(watched, event);
}

// --- arrows ----------------------------------------------------------------------------------------

void ShapeGeneratorWin::arrow(QLineEdit *box, int which, bool up)
{
    using GeneratorArrows::Box;
    static const Box boxes[] = {Box::StepStart, Box::StepEnd, Box::Offset, Box::Rotate, Box::Rotate, Box::Shift};
    const ShowModel &show = m_console.showModel();
    const int steps = m_models.generator.queries().getMaxSteps(show.currentPlayback);
    // The next text is worked out from the text now in the box, typed or stepped. No result means
    // that neither the box nor the model changes.
    const std::optional<QString> next = GeneratorArrows::step(boxes[which], up, box->text(), steps, show.fixtureCount);
    if (!next)
        return;
    box->setText(*next);
    ShapeGeneratorModel &g = m_models.generator;
    const int value = roundToIntClamped<int32_t>(next->toDouble());
    // Only the range is copied into the model at once. The shift, offset and angles stay in their
    // boxes and are read when a command runs.
    if (which == StartBox)
        g.stepStart = value;
    else if (which == EndBox)
        g.stepEnd = value;
    else if (which == OffsetBox)
        Offset2->setText(Offsettxt->text());
}

void ShapeGeneratorWin::UpdnStart_Click(bool up) { arrow(fromChText, StartBox, up); }
void ShapeGeneratorWin::UpdnEnd_Click(bool up) { arrow(toChText, EndBox, up); }
void ShapeGeneratorWin::UpDown1_Click(bool up) { arrow(Offsettxt, OffsetBox, up); }
void ShapeGeneratorWin::UpDown3_Click(bool up) { arrow(RotateTXT, RotateBox, up); }
// Steps the tilt angle alone. Stepping or typing the pan angle overwrites the tilt, so for two
// different angles the pan is set first and the tilt after it.
void ShapeGeneratorWin::UpDown4_Click(bool up) { arrow(RotateYTxt, RotateYBox, up); }
void ShapeGeneratorWin::UpDown5_Click(bool up) { arrow(ShiftTxt, ShiftBox, up); }

// --- the channel lists and the chase --------------------------------------------------------------

void ShapeGeneratorWin::getCHannelsForSelectedFixtures()
{
    if (!isVisible())
        return;
    ShapeGeneratorModel &g = m_models.generator;
    int selected = 0;
    // The call returns the names and also fills in selected, the count that is passed on to the
    // model.
    const QStringList names = m_models.fx.lists().channelFunctionsOfSelection(selected);
    g.selectedFixtureCount = selected;
    // Read before the list is cleared, because clearing and filling it replaces the text. A name
    // given by setFX takes precedence over the one in the box, and the text is put back even when
    // the selection has no function of that name.
    const QString kept = g.fxChannelName.isEmpty() ? cmbChannelList->currentText() : g.fxChannelName;
    cmbChannelList->clear();
    cmbChannelList->addItems(names);
    cmbChannelList->setEditText(kept);
    // The value names depend on the channel text, so they are fetched after it has been put back.
    fillValueLists();
}

void ShapeGeneratorWin::fillValueLists()
{
    const QStringList names = m_models.fx.lists().sharedValueNames(cmbChannelList->currentText());
    cmbValue1->clear();
    cmbValue2->clear();
    cmbValue1->addItems(names);
    cmbValue2->addItems(names);
    // Value 1 takes the first shared name and Value 2 the second, so that a chase starts out with
    // two entries to go between. With a single name, Value 2 shows 0 instead.
    if (!names.isEmpty())
        cmbValue1->setCurrentIndex(0);
    if (names.size() >= 2)
        cmbValue2->setCurrentIndex(1);
    else
        cmbValue2->setEditText(QStringLiteral("0"));
}

void ShapeGeneratorWin::cmbChannelList_Click()
{
    fillValueLists();
    // Moving a slider locks its value box; choosing a channel opens both boxes again. The previews
    // belonged to the old channel's values and are hidden.
    cmbValue1->setEnabled(true);
    cmbValue2->setEnabled(true);
    for (QLabel *p : {pctPreview1, pctPreview2, lblPreview1, lblPreview2})
        p->hide();
}

void ShapeGeneratorWin::setFX(const QString &channelName)
{
    // A combo box that is not editable can only be set to an entry it has, so an unknown name is
    // added first. An empty name is not added.
    if (Combo1->findText(channelName) < 0 && !channelName.isEmpty())
        Combo1->addItem(channelName);
    Combo1->setCurrentText(channelName);
    // Kept in the model so that the name survives the next refill of the channel list in
    // getCHannelsForSelectedFixtures.
    m_models.generator.fxChannelName = channelName;
    cmbChannelList->setEditText(channelName);
    // Setting the text from code does not send activated, so the handler is called directly to
    // fetch the channel's values.
    cmbChannelList_Click();
}

void ShapeGeneratorWin::showValuePreview(const QString &value, QLabel &swatch, QLabel &picture)
{
    // A colour number shows as a swatch, a picture name as its picture; plain words as neither.
    const int kind = WheelState::propertyDisplayKind(value);
    // Kind 0 leaves both labels as they are, whereas kind 2 hides them; any other kind is handed
    // to PropertyFace with the show's images folder.
    if (kind == 0)
        return;
    if (kind == 2) {
        swatch.hide();
        picture.hide();
        return;
    }
    const QString images = Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("images"));
    PropertyFace::show(swatch, picture, value, images, PropertyFace::ColourRead::WholeText);
}

void ShapeGeneratorWin::cmbValue_Click(int list)
{
    // 1 stands for the first value's controls, any other number for the second's.
    QComboBox *box = list == 1 ? cmbValue1 : cmbValue2;
    showValuePreview(box->currentText(), list == 1 ? *lblPreview1 : *lblPreview2,
                     list == 1 ? *pctPreview1 : *pctPreview2);
}

void ShapeGeneratorWin::sldrLowValue_Change()
{
    cmbValue1->setEditText(QString::number(sldrLowValue->value()));
    // The disabled box marks the value as one set by the slider: cmdCreateChase_Click passes this
    // state on together with the text.
    cmbValue1->setEnabled(false);
    // A chase needs a second value: moving the first slider to 200 while Value 2 is empty gives
    // 200 and 0. A value already there is kept.
    if (cmbValue2->currentText().isEmpty())
        cmbValue2->setEditText(QStringLiteral("0"));
}

void ShapeGeneratorWin::sldrHighValue_Change()
{
    cmbValue2->setEditText(QString::number(sldrHighValue->value()));
    cmbValue2->setEnabled(false);
}

void ShapeGeneratorWin::cmdCreateChase_Click()
{
    // Each value goes over as a pair, its text and whether its box is still enabled. The shift and
    // offset are the texts of the same boxes that the step shifts use, passed on as typed.
    m_models.fx.cmdCreateChase(cmbChannelList->currentText(), {cmbValue1->currentText(), cmbValue1->isEnabled()},
                               {cmbValue2->currentText(), cmbValue2->isEnabled()}, ShiftTxt->text(), Offsettxt->text());
}

// --- shifts, rotation and size ---------------------------------------------------------------------

void ShapeGeneratorWin::Command2_Click()
{
    StepShift &shift = m_models.shift;
    const QString name = Combo1->currentText().trimmed();
    const auto run = [&](const QStringList &names) {
        // newShiftShape returns false when a box holds no number and has then already told the
        // operator. Stopping at the first failure keeps the same message from coming once for each
        // of red, blue and green.
        for (const QString &n : names)
            if (!shift.newShiftShape(n, ShiftTxt->text(), Offsettxt->text()))
                return false; // told once
        return true;
    };
    if (name == QLatin1String("RGB")) {
        // RGB shifts the three colour functions one by one and then, if the boxes held numbers, a
        // function named RGB itself. CMY has no such second pass, and any other name is shifted
        // alone.
        if (run({QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("green")}))
            run({name});
    } else if (name == QLatin1String("CMY")) {
        run({QStringLiteral("cyan"), QStringLiteral("magenta"), QStringLiteral("yellow")});
    } else {
        run({name});
    }
    // The focus may still be in a text box after the click, so the flag is cleared here without
    // waiting for FocusOut.
    m_models.generator.editingText = false;
}

void ShapeGeneratorWin::ShiftShape_Click()
{
    const bool pan = Option1[0]->isChecked(), tilt = Option1[1]->isChecked(), both = Option1[2]->isChecked();
    // Until a direction is chosen the button shifts nothing and the boxes are not read.
    if (pan || tilt || both)
        m_models.shift.shiftPanTiltSteps(pan, tilt, both, ShiftTxt->text(), Offsettxt->text());
    m_models.generator.editingText = false;
}

void ShapeGeneratorWin::restartIfRunning()
{
    const int current = m_console.showModel().currentPlayback;
    // Only a playback whose chaser flag is set is started again, so editing a shape does not set a
    // stopped one going.
    if (!m_models.generator.queries().getChaserFlag(current))
        return;
    // Without a desk transport in the console the restart is simply left out.
    if (auto *transport = m_console.find<MainDeskTransport>())
        transport->play(current, true);
}

void ShapeGeneratorWin::Command1_Click()
{
    // The steps are rotated first, then the display reads the new path, and last a running
    // playback is started again on the changed steps. The fixture offset comes from Offsettxt, not
    // from the copy shown beside the rotation.
    m_models.transforms.rotateShape(RotateTXT->text(), RotateYTxt->text(), Offsettxt->text());
    RefreshShape_Click();
    restartIfRunning();
    m_models.generator.editingText = false;
}

void ShapeGeneratorWin::ShapeSize_MouseUp()
{
    // Both counts as pan and tilt together, because resizeShape takes just these two flags;
    // shiftPanTiltSteps is given it as a flag of its own.
    const bool pan = Option2[0]->isChecked() || Option2[2]->isChecked();
    const bool tilt = Option2[1]->isChecked() || Option2[2]->isChecked();
    if (pan || tilt)
        m_models.transforms.resizeShape(pan, tilt, ShapeSize->value());
    RefreshShape_Click();
    restartIfRunning();
}

void ShapeGeneratorWin::LargerBtn_Click()
{
    // Acts as if the slider had been let go at 102, just above the 100 that resetControls sets.
    // setValue alone resizes nothing, so the release handler is called directly.
    ShapeSize->setValue(102);
    ShapeSize_MouseUp();
    m_models.generator.editingText = false;
}

void ShapeGeneratorWin::SmallerBtn_Click()
{
    // The counterpart of the larger button, just below 100; the slider stays at 98 afterwards.
    ShapeSize->setValue(98);
    ShapeSize_MouseUp();
    m_models.generator.editingText = false;
}

void ShapeGeneratorWin::RefreshShape_Click()
{
    if (!isVisible())
        return;
    const ShowModel &show = m_console.showModel();
    // The display holds its own copy of the path, so a change to the steps is seen there only
    // after this has run again.
    Frame2->setPath(GeneratorPad::firstSelectedPath(
        show, m_models.generator.queries(), m_models.generator.commands(), m_console.fixtureSelection()));
}

// --- shape files ---------------------------------------------------------------------------------

void ShapeGeneratorWin::loadshape_Click()
{
    // The same browser serves both load entries: false applies the shape from step 1, and true, in
    // the handler below, adds it after the last step.
    m_models.browser.openWithAppend(false);
}

void ShapeGeneratorWin::loadshapeappend_Click()
{
    m_models.browser.openWithAppend(true);
}

void ShapeGeneratorWin::saveshape_Click()
{
    m_models.files.saveCurrentShapeFunction(QString());
}
