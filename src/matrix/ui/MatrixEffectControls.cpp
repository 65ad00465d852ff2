/*
 * Builds the buttons, boxes and sliders that choose a matrix effect and passes the operator's
 * input to MatrixEffects. Several handlers first copy the swatch colours and the text offset into
 * that model and then start the effect. The way back runs through one method, which reads mode,
 * variant and directions from the two models, colours the buttons, hides the settings the mode
 * does not use and stacks the rest. A choice made on a model therefore shows here once its signal
 * arrives. The builders run once, in the constructor, before that method is first called.
 */
#include "matrix/ui/MatrixEffectControls.h"
#include "core/ui/ButtonPlus.h"
#include "core/NumberText.h"
#include "matrix/MatrixEditor.h"
#include "matrix/ui/GradientExampleView.h"
#include "matrix/ui/MatrixSwatch.h"
#include "matrix/ui/MatrixUpDown.h"
#include "platform/Prompter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <limits>

namespace
{
using Mode = MatrixEditor::EffectMode;
using Variant = MatrixEditor::ColourVariant;
using Direction = MatrixEffects::Direction;
using TextDirection = MatrixEffects::TextDirection;
// Below the mode buttons the groups follow one another, each a small gap below the one before.
constexpr int GroupsTop = 24, GroupGap = 2;
// This is the pad's place below a settings box: 24 for the mode buttons, 78 for the box and a gap
// of 2 give 104. In modes without such a box stackGroups moves the pad up to 24.
constexpr int DirectionsTop = 104, DirectionsHeight = 66;
} // namespace

// The swatches are kept as plain pointers and are not deleted here; pushTextColours tests each for
// null. The effects model is made in the initialiser list because the builders fill their boxes
// from its texts and its font.
MatrixEffectControls::MatrixEffectControls(MatrixEditor &editor, Prompter &prompter, MatrixSwatch *textColour,
                                           MatrixSwatch *backColour, MatrixSwatch *pictureBack, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_prompter(prompter), m_effects(new MatrixEffects(editor, prompter, this)),
      m_textColour(textColour),
      m_backColour(backColour), m_pictureBack(pictureBack)
{
    setObjectName(QStringLiteral("MatrixEffectControls"));
    buildModes();
    buildColours();
    buildTextSettings();
    // This has to run before buildText, which puts its buttons on the frmDirections made here.
    buildDirections();
    buildText();
    buildRotateAndScroll();
    resize(300, 244);
    // The signals are connected only now because showState touches widgets from all the builders,
    // and those pointers hold no usable value until the builders have run.
    connect(m_effects, &MatrixEffects::stateChanged, this, &MatrixEffectControls::showState);
    // The window's load chooses picture mode on the editor itself.
    connect(&m_editor, &MatrixEditor::pictureModeChosen, this, &MatrixEffectControls::showState);
    showState();
}

// The button becomes a child of parent, or of this widget when parent is null, and Qt deletes it
// along with that parent. The place counts from the parent's top left corner, so buttons inside a
// group move with the group.
ButtonPlus *MatrixEffectControls::button(const char *name, const QString &caption, QRect place, QWidget *parent)
{
    auto *b = new ButtonPlus(parent ? parent : this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setGeometry(place);
    return b;
}

void MatrixEffectControls::buildModes()
{
    cmdText = button("cmdText", QStringLiteral("Text   "), {0, 0, 58, 22});
    cmdImage = button("cmdImage", QStringLiteral("Image"), {60, 0, 58, 22});
    cmdGif = button("cmdGif", QStringLiteral("GIF"), {120, 0, 58, 22});
    cmdColor = button("cmdColor", QStringLiteral("Color"), {180, 0, 58, 22});
    cmdAudio = button("cmdAudio", QStringLiteral("Audio"), {240, 0, 58, 22});
    const std::pair<ButtonPlus *, Mode> modes[] = {
        {cmdText, Mode::Text}, {cmdImage, Mode::Image}, {cmdGif, Mode::Gif}, {cmdColor, Mode::Color}, {cmdAudio, Mode::Audio}};
    // The mode is copied into the lambda, since the local array is gone by the time a click comes.
    // The faces are not touched here; they change when a model's signal brings showState.
    for (const auto &[b, mode] : modes)
        connect(b, &ButtonPlus::Click, this, [this, mode = mode] { m_effects->chooseMode(mode); });
}

void MatrixEffectControls::buildColours()
{
    // Shown in colour mode; the text settings take the same place in text mode.
    frmImage1Matrix = new QWidget(this);
    frmImage1Matrix->setObjectName(QStringLiteral("frmImage1Matrix"));
    frmImage1Matrix->setGeometry(0, 24, 300, 78);
    QWidget *box = frmImage1Matrix;
    cmdOption = button("cmdOption", QStringLiteral("Gradient"), {0, 2, 80, 22}, box);
    cmdStepColor = button("cmdStepColor", QStringLiteral("Color Step"), {84, 2, 80, 22}, box);
    cmdCircle = button("cmdCircle", QStringLiteral("Circle Effect"), {168, 2, 90, 22}, box);
    // The colours are copied first, so that a swatch changed since the last effect is up to date
    // in the model when this one starts.
    connect(cmdOption, &ButtonPlus::Click, this, [this] {
        pushTextColours();
        m_effects->cmdOption_Click();
    });
    connect(cmdStepColor, &ButtonPlus::Click, this, &MatrixEffectControls::cmdStepColor_Click);
    connect(cmdCircle, &ButtonPlus::Click, this, [this] {
        pushTextColours();
        m_effects->cmdCircle_Click();
    });

    // The colour steps' offset and dot spacing, and the gradient's angle with its example.
    (new QLabel(QStringLiteral("Offset"), box))->setGeometry(0, 28, 40, 22);
    upDownOffset = new QSpinBox(box);
    upDownOffset->setObjectName(QStringLiteral("upDownOffset"));
    upDownOffset->setRange(0, std::numeric_limits<int16_t>::max()); // W x H once a size is taken
    upDownOffset->setValue(1);
    upDownOffset->setGeometry(42, 28, 60, 22);
    upDownOffset->setToolTip(QStringLiteral("Colour offset: 1 changes the whole matrix each frame"));
    // The window's white text would draw the arrows white on their light buttons: dark, as the
    // arrows beside the other boxes are.
    QPalette arrows = upDownOffset->palette();
    arrows.setColor(QPalette::ButtonText, Qt::black);
    arrows.setColor(QPalette::WindowText, Qt::black);
    upDownOffset->setPalette(arrows);
    txtOffset2 = new QLineEdit(QStringLiteral("1"), box);
    txtOffset2->setObjectName(QStringLiteral("txtOffset2"));
    txtOffset2->setGeometry(106, 28, 40, 22);
    txtOffset2->setToolTip(QStringLiteral("Dot spacing"));
    upDownOffset2 = new MatrixUpDown(QStringLiteral("upDownOffset2"), txtOffset2, 0,
                                     std::numeric_limits<int16_t>::max(), false, box);
    upDownOffset2->setGeometry(146, 28, 18, 22);
    (new QLabel(QStringLiteral("Angle"), box))->setGeometry(0, 54, 40, 22);
    txtGradAngle = new QLineEdit(m_effects->txtGradAngle, box);
    txtGradAngle->setObjectName(QStringLiteral("txtGradAngle"));
    txtGradAngle->setGeometry(42, 54, 44, 22);
    txtGradAngle->setToolTip(QStringLiteral("Angle of the gradient in degrees"));
    // An angle runs round: up from 359 is 0.
    upDownAngle = new MatrixUpDown(QStringLiteral("upDownAngle"), txtGradAngle, 0, 359, true, box);
    upDownAngle->setGeometry(86, 54, 18, 22);
    picExample = new GradientExampleView(m_editor, m_prompter, box);
    picExample->setGeometry(186, 28, 72, 48);
    // These connections come after the start values are set, so building the controls starts no
    // colour step effect by itself.
    connect(upDownOffset, &QSpinBox::valueChanged, this, &MatrixEffectControls::upDownOffset_Change);
    connect(upDownOffset2, &MatrixUpDown::valueChanged, this, &MatrixEffectControls::upDownOffset_Change);
    connect(upDownAngle, &MatrixUpDown::valueChanged, this, &MatrixEffectControls::upDownAngle_Change);
    // Unlike textEdited, textChanged also comes when the text is set by code, so typing and other
    // changes of the box take the same path. The model keeps the text as it stands; only the
    // example picture is given a number.
    connect(txtGradAngle, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_effects->txtGradAngle = t;
        picExample->setAngle(float(NumberText::leadingNumber(t)));
    });
    // The offset reaches at most one step per pixel of the matrix.
    connect(&m_editor, &MatrixEditor::layoutResized, this, [this] {
        // Lowering the maximum can pull the current value down, and the spin box would then report
        // a change and start a colour step effect in the middle of a resize. With the signals
        // blocked, a value of 50 under a new maximum of 32 quietly becomes 32.
        const QSignalBlocker quiet(upDownOffset);
        // A negative maximum would drag the minimum below zero with it, so the limit stops at 0.
        upDownOffset->setMaximum(std::max(m_editor.upDownOffsetMax, 0));
    });
}

// The same two steps as the Gradient button. The angle is not handed over here: the textChanged
// handler of txtGradAngle writes it into the model.
void MatrixEffectControls::upDownAngle_Change()
{
    pushTextColours();
    m_effects->cmdOption_Click();
}

void MatrixEffectControls::buildDirections()
{
    frmDirections = new QWidget(this);
    frmDirections->setObjectName(QStringLiteral("frmDirections"));
    frmDirections->setGeometry(0, DirectionsTop, 300, DirectionsHeight);
    // A 3 x 3 block of arrows round "none".
    cmdUpLeft = button("cmdUpLeft", QStringLiteral("\u2196"), {0, 0, 24, 20}, frmDirections);
    cmdUp = button("cmdUp", QStringLiteral("\u2191"), {26, 0, 24, 20}, frmDirections);
    cmdUpRight = button("cmdUpRight", QStringLiteral("\u2197"), {52, 0, 24, 20}, frmDirections);
    cmdLeft = button("cmdLeft", QStringLiteral("\u2190"), {0, 22, 24, 20}, frmDirections);
    cmdNone = button("cmdNone", QStringLiteral("\u00B7"), {26, 22, 24, 20}, frmDirections);
    cmdRight = button("cmdRight", QStringLiteral("\u2192"), {52, 22, 24, 20}, frmDirections);
    cmdDownLeft = button("cmdDownLeft", QStringLiteral("\u2199"), {0, 44, 24, 20}, frmDirections);
    cmdDown = button("cmdDown", QStringLiteral("\u2193"), {26, 44, 24, 20}, frmDirections);
    cmdDownRight = button("cmdDownRight", QStringLiteral("\u2198"), {52, 44, 24, 20}, frmDirections);
    const std::pair<ButtonPlus *, Direction> directions[] = {
        {cmdNone, Direction::None}, {cmdLeft, Direction::Left}, {cmdRight, Direction::Right},
        {cmdUp, Direction::Up}, {cmdDown, Direction::Down}, {cmdUpLeft, Direction::UpLeft},
        {cmdUpRight, Direction::UpRight}, {cmdDownLeft, Direction::DownLeft}, {cmdDownRight, Direction::DownRight}};
    // Each pair names its own direction, so the order of this array is free. The array in
    // showState is different: there the position counts.
    for (const auto &[b, d] : directions)
        connect(b, &ButtonPlus::Click, this, [this, d = d] {
            pushTextColours();
            m_effects->chooseDirection(d);
        });
    (new QLabel(QStringLiteral("Frames"), frmDirections))->setGeometry(84, 0, 44, 20);
    TxtNroFrames = new QLineEdit(m_effects->txtNroFrames, frmDirections);
    TxtNroFrames->setObjectName(QStringLiteral("TxtNroFrames"));
    TxtNroFrames->setGeometry(84, 22, 44, 20);
    // Only typing emits textEdited. When showState writes the model's count into the box with
    // setText, nothing is sent back to the model.
    connect(TxtNroFrames, &QLineEdit::textEdited, this, [this](const QString &t) { m_effects->txtNroFrames = t; });
}

// The message, the conversion, bold and italic go into the model and wait there for the next
// preview, while a change of the offset slider starts one at once.
void MatrixEffectControls::buildTextSettings()
{
    frmTextMatrix = new QWidget(this);
    frmTextMatrix->setObjectName(QStringLiteral("frmTextMatrix"));
    frmTextMatrix->setGeometry(0, 24, 300, 78);
    TxtMsg = new QLineEdit(m_effects->txtMsg, frmTextMatrix);
    TxtMsg->setObjectName(QStringLiteral("TxtMsg"));
    TxtMsg->setGeometry(0, 2, 200, 22);
    TxtMsg->setFont(m_effects->textSettings.font);
    CboConv = new QComboBox(frmTextMatrix);
    CboConv->setObjectName(QStringLiteral("CboConv"));
    CboConv->addItems({QStringLiteral("Text"), QStringLiteral("Mayus"), QStringLiteral("minus"), QStringLiteral("Proper")});
    CboConv->setGeometry(204, 2, 80, 22);
    // The font as the operator names it; the dialog opens on it.
    TxtFont = new QLineEdit(QStringLiteral("Arial"), frmTextMatrix);
    TxtFont->setObjectName(QStringLiteral("TxtFont"));
    TxtFont->setGeometry(0, 28, 120, 22);
    TxtSize = new QLineEdit(QStringLiteral("9"), frmTextMatrix);
    TxtSize->setObjectName(QStringLiteral("TxtSize"));
    TxtSize->setGeometry(124, 28, 36, 22);
    CmdLblFont = button("CmdLblFont", QStringLiteral("..."), {164, 28, 28, 22}, frmTextMatrix);
    CmdLblFont->setToolTip(QStringLiteral("Font"));
    ChkNegrita = new QCheckBox(QStringLiteral("Bold"), frmTextMatrix);
    ChkNegrita->setObjectName(QStringLiteral("ChkNegrita"));
    ChkNegrita->setGeometry(198, 28, 50, 22);
    ChkItalic = new QCheckBox(QStringLiteral("Italic"), frmTextMatrix);
    ChkItalic->setObjectName(QStringLiteral("ChkItalic"));
    ChkItalic->setGeometry(248, 28, 52, 22);
    (new QLabel(QStringLiteral("Offset"), frmTextMatrix))->setGeometry(0, 54, 40, 22);
    HSOffset = new QSlider(Qt::Horizontal, frmTextMatrix);
    HSOffset->setObjectName(QStringLiteral("HSOffset"));
    HSOffset->setGeometry(44, 54, 240, 22);
    HSOffset->setRange(-1000, 1000); // narrowed to -H .. +H before each use
    HSOffset->setValue(0);
    connect(TxtMsg, &QLineEdit::textChanged, this, [this](const QString &t) { m_effects->txtMsg = t; });
    // The model gets the bare index, so the order of the items carries the meaning: 0 is Text, 1
    // Mayus, 2 minus and 3 Proper. A new item belongs at the end unless the model changes too.
    connect(CboConv, &QComboBox::currentIndexChanged, this, [this](int i) { m_effects->cboConv = i; });
    // A box emits clicked for the operator but not for setChecked, so the font dialog can set both
    // boxes without running these handlers.
    connect(ChkNegrita, &QCheckBox::clicked, this, [this](bool on) {
        m_effects->textSettings.font.setBold(on);
        TxtMsg->setFont(m_effects->textSettings.font);
    });
    connect(ChkItalic, &QCheckBox::clicked, this, [this](bool on) {
        m_effects->textSettings.font.setItalic(on);
        TxtMsg->setFont(m_effects->textSettings.font);
    });
    connect(CmdLblFont, &ButtonPlus::Click, this, &MatrixEffectControls::CmdLblFont_Click);
    // The preview narrows the range and stores the offset once more, so the value written here is
    // not always the last one. On a matrix 16 high, a first move to 300 ends at 16.
    connect(HSOffset, &QSlider::valueChanged, this, [this](int v) {
        m_effects->textSettings.offset = v;
        cmdPreview_Click();
    });
}

void MatrixEffectControls::CmdLblFont_Click()
{
    // The dialog opens on the named font; a size that is no number keeps the size the text has.
    QFont prepared = m_effects->textSettings.font;
    prepared.setFamily(TxtFont->text());
    bool number = false;
    const float size = TxtSize->text().trimmed().toFloat(&number);
    // 0 and -3 parse as numbers too, but a point size must be above zero, so they are passed over
    // just as unreadable text is. A size of 12.5 is taken as it is.
    if (number && size > 0)
        prepared.setPointSizeF(size);
    prepared.setBold(ChkNegrita->isChecked());
    prepared.setItalic(ChkItalic->isChecked());
    const std::optional<QFont> chosen = m_prompter.chooseFont(QStringLiteral("Font"), prepared);
    // So far only the local copy of the font has changed, so leaving here needs nothing undone.
    if (!chosen)
        return;
    // None of these setters emits clicked, so the bold and italic handlers stay quiet and the font
    // reaches the model whole, in the one assignment below.
    TxtFont->setText(chosen->family());
    TxtSize->setText(QString::number(chosen->pointSizeF()));
    ChkNegrita->setChecked(chosen->bold());
    ChkItalic->setChecked(chosen->italic());
    m_effects->textSettings.font = *chosen;
    TxtMsg->setFont(*chosen);
}

// The shared way to a new preview for the Preview button, the offset slider and the zoom boxes.
void MatrixEffectControls::cmdPreview_Click()
{
    pushTextColours();
    m_effects->cmdPreview_Click();
}

// Nothing in this class listens to the swatches, so the handlers that need their colours call this
// right before they start an effect. An absent swatch leaves the model's colour as it was.
void MatrixEffectControls::pushTextColours()
{
    if (m_textColour)
        m_effects->textSettings.textColour = m_textColour->backColor();
    if (m_backColour)
        m_effects->textSettings.backColour = m_backColour->backColor();
    if (m_pictureBack)
        m_effects->pictureBackColour = m_pictureBack->backColor();
    // The offset runs from -H to +H of the matrix.
    const int h = m_editor.matrixLayout ? m_editor.matrixLayout->Height() : 0;
    // Narrowing the range can move the slider, and its valueChanged would call cmdPreview_Click,
    // which comes back here. The signal is therefore blocked and the offset is stored by hand
    // below. With a height of 16 an offset of 40 becomes 16; with no layout the range is 0 to 0
    // and the offset 0.
    const QSignalBlocker quiet(HSOffset);
    HSOffset->setRange(-h, h);
    m_effects->textSettings.offset = HSOffset->value();
}

void MatrixEffectControls::buildRotateAndScroll()
{
    // Shown in picture and colour modes.
    frmRotateandScroll = new QWidget(this);
    frmRotateandScroll->setObjectName(QStringLiteral("frmRotateandScroll"));
    frmRotateandScroll->setGeometry(0, 172, 300, 72);
    const QString zoomCaptions[2] = {QStringLiteral("Zoom In"), QStringLiteral("Zoom Out")};
    for (int i = 0; i < 2; ++i) {
        ChkZoom[size_t(i)] = new QCheckBox(zoomCaptions[i], frmRotateandScroll);
        ChkZoom[size_t(i)]->setGeometry(84 * i, 0, 80, 22);
        // Both boxes are read on a click of either one, so the two flags in the model match the
        // boxes before the preview starts.
        connect(ChkZoom[size_t(i)], &QCheckBox::clicked, this, [this] {
            m_effects->zoomIn = ChkZoom[0]->isChecked();
            m_effects->zoomOut = ChkZoom[1]->isChecked();
            cmdPreview_Click();
        });
    }
    TxtZoomFrame = new QLineEdit(m_effects->txtZoomFrame, frmRotateandScroll);
    TxtZoomFrame->setObjectName(QStringLiteral("TxtZoomFrame"));
    TxtZoomFrame->setGeometry(170, 0, 40, 22);
    connect(TxtZoomFrame, &QLineEdit::textEdited, this, [this](const QString &t) { m_effects->txtZoomFrame = t; });
    const QString rotateCaptions[3] = {QStringLiteral("Rotate Clockwise"), QStringLiteral("Rotate Anti-Clockwise"),
                                       QStringLiteral("No Rotation")};
    const QRect places[3] = {{0, 24, 130, 22}, {134, 24, 166, 22}, {0, 48, 130, 22}};
    for (int i = 0; i < 3; ++i) {
        optRotate[size_t(i)] = new QRadioButton(rotateCaptions[i], frmRotateandScroll);
        optRotate[size_t(i)]->setGeometry(places[i]);
        // The buttons share a parent, so Qt lets only one of them be ticked at a time. The index
        // goes on unchanged: 0 clockwise, 1 anti-clockwise, 2 no rotation.
        connect(optRotate[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            pushTextColours();
            m_effects->optRotate_Click(i);
        });
    }
}

// Puts the text's own arrows, Swing and Preview to the right of the 3 x 3 pad and the frame count,
// on the same group. Preview stays shown whatever the mode, while showState hides the other five
// outside text mode.
void MatrixEffectControls::buildText()
{
    cUp = button("cUp", QStringLiteral("\u2191"), {166, 0, 24, 20}, frmDirections);
    cLeft = button("cLeft", QStringLiteral("\u2190"), {140, 22, 24, 20}, frmDirections);
    cRight = button("cRight", QStringLiteral("\u2192"), {192, 22, 24, 20}, frmDirections);
    cDown = button("cDown", QStringLiteral("\u2193"), {166, 44, 24, 20}, frmDirections);
    cmdSwing = button("cmdSwing", QStringLiteral("Swing"), {226, 22, 60, 20}, frmDirections);
    cmdPreview = button("cmdPreview", QStringLiteral("Preview"), {226, 44, 60, 20}, frmDirections);
    connect(cmdPreview, &ButtonPlus::Click, this, &MatrixEffectControls::cmdPreview_Click);
    // The handler is passed as a pointer to a member function without arguments, so five buttons
    // can share one connection. The faces are drawn again straight after the call instead of
    // waiting for a signal.
    const auto pick = [this](ButtonPlus *b, void (MatrixEffects::*choose)()) {
        connect(b, &ButtonPlus::Click, this, [this, choose] {
            (m_effects->*choose)();
            showState();
        });
    };
    pick(cUp, &MatrixEffects::cUp_Click);
    pick(cDown, &MatrixEffects::cDown_Click);
    pick(cLeft, &MatrixEffects::cLeft_Click);
    pick(cRight, &MatrixEffects::cRight_Click);
    pick(cmdSwing, &MatrixEffects::cmdSwing_Click);
}

// The offset goes on as a number but the dot spacing as the text in its box, so reading that text
// is left to MatrixEffects.
void MatrixEffectControls::cmdStepColor_Click()
{
    m_effects->startStepColour(upDownOffset->value(), txtOffset2->text());
}

// Serves the offset box and the dot spacing arrows alike. The value the signal carries is dropped,
// and both settings are read afresh from their controls.
void MatrixEffectControls::upDownOffset_Change()
{
    cmdStepColor_Click();
}

// Walks the groups from top to bottom and gives each shown one the next free place. In picture
// mode the pad goes to 24 and, being 66 high, puts zoom and rotation at 92; these are 72 high, so
// the controls end at 164. In colour mode the places are 24, 104 and 172, and the height is 244.
void MatrixEffectControls::stackGroups()
{
    int y = GroupsTop;
    for (QWidget *group : {frmImage1Matrix, frmTextMatrix, frmDirections, frmRotateandScroll}) {
        // isVisibleTo asks whether the group itself is hidden, not whether it is on screen. With
        // isVisible every group would be skipped while the editor window is still hidden, as
        // during construction.
        if (!group->isVisibleTo(this))
            continue;
        group->move(0, y);
        y += group->height() + GroupGap;
    }
    // The loop adds a gap after the last group too, which is taken off again. The resize is also
    // what tells MatrixEffectsArea to fit itself to the new height.
    resize(width(), y - GroupGap);
}

// Changes only widgets, not the models, so it may be called again at any time. It needs every
// control to have been built.
void MatrixEffectControls::showState()
{
    const auto face = [](ButtonPlus *b, bool active, int idle) { b->setFaceColor(active ? Active : idle); };
    const Mode mode = m_editor.effectMode;
    face(cmdText, mode == Mode::Text, ModeIdle);
    face(cmdImage, mode == Mode::Image, ModeIdle);
    face(cmdGif, mode == Mode::Gif, ModeIdle);
    face(cmdColor, mode == Mode::Color, ModeIdle);
    face(cmdAudio, mode == Mode::Audio, ModeIdle);
    frmImage1Matrix->setVisible(mode == Mode::Color);
    frmTextMatrix->setVisible(mode == Mode::Text);
    frmRotateandScroll->setVisible(mode == Mode::Image || mode == Mode::Color);
    // This must follow the three setVisible calls, because the stacking goes by which groups are
    // hidden.
    stackGroups();
    const Variant variant = m_editor.colourVariant;
    face(cmdOption, variant == Variant::Gradient, ColourIdle);
    face(cmdStepColor, variant == Variant::StepColor, ColourIdle);
    face(cmdCircle, variant == Variant::Circle, ColourIdle);
    const Direction d = m_effects->direction;
    // The loop below compares the position in this array with the number behind the direction, so
    // the order must stay that of MatrixEffects::Direction.
    ButtonPlus *const directions[] = {cmdNone, cmdLeft, cmdRight, cmdUp, cmdDown, cmdUpLeft, cmdUpRight, cmdDownLeft, cmdDownRight};
    // Each mode shows only the pad it reads: the text scrolls by its own four and Swing, the picture
    // and colour effects by the 3 x 3 pad; both at once let a gradient run "no movement" while the
    // text pad stood set.
    const bool picturePad = mode == Mode::Image || mode == Mode::Color;
    for (int i = 0; i < 9; ++i) {
        face(directions[i], int(d) == i, DirectionIdle);
        directions[i]->setVisible(picturePad);
    }
    for (ButtonPlus *b : {cUp, cDown, cLeft, cRight, cmdSwing})
        b->setVisible(mode == Mode::Text);
    const TextDirection t = m_effects->textDirection;
    face(cUp, t == TextDirection::Up, DirectionIdle);
    face(cDown, t == TextDirection::Down, DirectionIdle);
    face(cLeft, t == TextDirection::Left, DirectionIdle);
    face(cRight, t == TextDirection::Right, DirectionIdle);
    face(cmdSwing, m_effects->swing, DirectionIdle);
    // While the operator types, the model already has the same text, so the box is left alone.
    // Setting it each time would throw the cursor to the end.
    if (TxtNroFrames->text() != m_effects->txtNroFrames)
        TxtNroFrames->setText(m_effects->txtNroFrames);
}
