/*
 * Builds the matrix editor's window and joins it to a MatrixEditor, which holds the grid size, the
 * current frame, the paint colour and the speed. Button presses and mouse moves go to the model,
 * and its signals come back to clear the grid and to show the step and the fade time. Colours from
 * the palettes, the screen and the picker's dialog pass through the three sliders, whose change
 * handler sets the paint colour. While a colour is being dragged, bolSkipExample holds back the
 * redrawing of pointer and examples until the release. The controls must be built before the
 * model's signals are connected and the defaults loaded.
 */
#include "matrix/ui/frmCalveroMatrix.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Formontop.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/MatrixEditorDesk.h"
#include "matrix/ModGradient.h"
#include "matrix/MatrixPlaybacks.h"
#include "matrix/MatrixValueText.h"
#include "matrix/ui/GradientPointerBarView.h"
#include "matrix/MatrixEffects.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixEffectsArea.h"
#include "matrix/ui/MatrixGrid.h"
#include "matrix/ui/MatrixLibraryPanel.h"
#include "matrix/ui/MatrixSwatch.h"
#include "matrix/ui/SoundToMatrixPanel.h"
#include "platform/BgrColour.h"
#include "platform/Prompter.h"
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <exception>

namespace
{
constexpr int WindowColour = 0x404040;
constexpr int Margin = 8;
constexpr int PanelWidth = 336;  // the controls on the left, the effects beside them; the grid takes the rest
constexpr int EffectsLeft = PanelWidth + Margin, EffectsWidth = 328;
// The effects start at 336 + 8 = 344 and the grid at 344 + 328 + 12 = 684. At the minimum width of
// 884 the grid still gets 884 - 684 - 8 = 192 pixels.
constexpr int GridLeft = EffectsLeft + EffectsWidth + 12;
constexpr int FastestFade = 10, SlowestFade = 5000;
const QString ColourTitle = QStringLiteral("Color");

QLabel *label(const QString &text, QWidget *parent, QRect place)
{
    // The parent owns the label and deletes it, so callers may drop the returned pointer.
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

ButtonPlus *button(const char *name, const QString &caption, const QString &toolTip, QWidget *parent, QRect place)
{
    auto *b = new ButtonPlus(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(toolTip);
    b->setGeometry(place);
    return b;
}

// The colour of the screen pixel under the pointer. Where the window system lets the screen be
// read (X11) it is; elsewhere only the console's own windows can be read.
std::optional<int> screenColourAt(QPoint global)
{
    // If the screen cannot be found or its grab comes back null, control falls through to the
    // widget lookup below.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (QScreen *screen = QGuiApplication::screenAt(global)) {
            // The grab takes coordinates within the screen, while the pointer's are for the whole
            // desktop: on a screen that starts at x = 1920, a pointer at 2000 reads column 80.
            const QPoint local = global - screen->geometry().topLeft();
            const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
            if (!image.isNull())
                return BgrColour::fromColor(image.pixelColor(0, 0));
        }
    // Null when the pointer is over no widget of this application; the caller then gets no colour
    // at all rather than a made-up one.
    QWidget *under = QApplication::widgetAt(global);
    if (!under)
        return std::nullopt;
    // One pixel is rendered from the widget itself, so the position has to be turned into the
    // widget's own coordinates first.
    const QImage image = under->grab(QRect(under->mapFromGlobal(global), QSize(1, 1))).toImage();
    if (image.isNull())
        return std::nullopt;
    return BgrColour::fromColor(image.pixelColor(0, 0));
}
} // namespace

// The model is made in the initialiser list because the controls built in the body take references
// to it. The body's order matters too: connectModel needs the widgets that buildControls makes,
// and Form_Load fills those widgets with the connections already in place.
frmCalveroMatrix::frmCalveroMatrix(Console &console, MatrixPlaybacks &playbacks, MatrixEditorDesk &desk, QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_prompter(console.prompter()), m_playbacks(playbacks),
      m_desk(desk), m_geometry(MatrixCellGeometry::of(console)),
      m_model(std::make_unique<MatrixEditor>(console.showModel(), MatrixCellGeometry::of(console), playbacks, desk))
{
    setObjectName(QStringLiteral("frmCalveroMatrix"));
    setWindowTitle(Caption);
    buildControls();
    connectModel();
    // The controls on the left need this much; the console's window placement keeps to it.
    setMinimumSize(GridLeft + 200, 440);
    resize(1160, 640);
    // Made before it loads, the window reads the current playback's steps once (as frames of no
    // matrix yet).
    m_model->transferFromPlayback();
    Form_Load();
}

// Defaulted here, where MatrixEditor is a complete type, as unique_ptr needs to delete it. The
// members go before the child widgets, which QWidget's own destructor deletes later, so a child
// must not use the model in its destructor.
frmCalveroMatrix::~frmCalveroMatrix() = default;

// --- building ---------------------------------------------------------------------------------------

// The GIF mode shows the GIF library, the picture mode the picture library, the other modes none; a
// picture picked there is what the picture effect zooms, turns and scrolls, made at once while the
// picture mode is on.
void frmCalveroMatrix::connectLibraries(MatrixEffectControls &effects)
{
    // The rules object is the receiver of both the picture connection and its captured reference,
    // so Qt drops the connection when that object goes.
    MatrixEffects &rules = effects.effects();
    connect(&rules, &MatrixEffects::modeChosen, libraries, &MatrixLibraryPanel::showForMode);
    connect(libraries, &MatrixLibraryPanel::pictureChosen, &rules, [this, &rules](const QImage &picture) {
        // The picture is kept in each mode, so one chosen earlier is already there when the
        // picture mode is turned on; outside that mode no preview runs.
        rules.pictureSource = picture;
        if (m_model->effectMode == MatrixEditor::EffectMode::Image)
            rules.cmdPreview_Click();
    });
}

void frmCalveroMatrix::buildControls()
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, BgrColour::toColor(WindowColour));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // These four come first because the panels below are handed their widgets: cboPointers comes
    // from buildColourControls, the text, picture and sound swatches from buildEffectSwatches.
    // Made earlier, the panels would get unset pointers.
    buildMatrixControls();
    buildTransport();
    buildColourControls();
    buildEffectSwatches();
    effectsPanel = new QWidget(this);
    effectsPanel->setObjectName(QStringLiteral("effectsPanel"));
    auto *effectControls =
        new MatrixEffectControls(*m_model, m_prompter, PicColorIni, PicBackGroundColor, PictureBackGroundColor, effectsPanel);
    auto *pointerBar = new GradientPointerBarView(*m_model, m_prompter, cboPointers, effectsPanel);
    // Pressing a pointer loads its colour into the sliders, and so makes it the paint colour.
    connect(pointerBar, &GradientPointerBarView::pointerPressed, this, &frmCalveroMatrix::setSliders);
    // The lines below use effectsPanel's layout without a check and cast it to QBoxLayout, so a
    // layout of that kind must be in place once this object is made.
    new MatrixEffectsArea(pointerBar, effectControls, effectsPanel);
    // The libraries lie along the bottom of the effects panel, below the effects' scroll area.
    libraries = new MatrixLibraryPanel(m_console, *m_model, *PictureBackGroundColor, *PicBackGroundColor, effectsPanel);
    effectsPanel->layout()->addWidget(libraries);
    static_cast<QBoxLayout *>(effectsPanel->layout())->addStretch(1); // the column's spare room, at its foot
    connectLibraries(*effectControls);
    soundToMatrix = new SoundToMatrixPanel(m_console, *m_model, *effectControls, m_playbacks, *pctFrontColor,
                                           *pctBackColor, effectsPanel);
    // Index 1 puts the sound row after the first item and pushes the libraries and the stretch,
    // added earlier, one place down.
    static_cast<QBoxLayout *>(effectsPanel->layout())->insertWidget(1, soundToMatrix); // below the effects
    connect(this, &frmCalveroMatrix::soundColoursChanged, soundToMatrix, &SoundToMatrixPanel::soundColoursChanged);
    PicMatrix = new MatrixGrid(m_console.clock(), this);
}

void frmCalveroMatrix::buildMatrixControls()
{
    cmboMatrixList = button("cmboMatrixList", MatrixEditor::SelectMatrixHere, {}, this, {Margin, Margin, 200, 26});
    cmdEditMatrix = button("cmdEditMatrix", QStringLiteral("Edit Matrix"), {}, this, {216, Margin, 120, 26});
    label(QStringLiteral("Width"), this, {Margin, 42, 40, 22});
    txtX = new QLineEdit(QStringLiteral("10"), this);
    txtX->setObjectName(QStringLiteral("txtX"));
    txtX->setGeometry(50, 42, 44, 22);
    label(QStringLiteral("Height"), this, {128, 42, 44, 22});
    txtY = new QLineEdit(QStringLiteral("10"), this);
    txtY->setObjectName(QStringLiteral("txtY"));
    txtY->setGeometry(174, 42, 44, 22);
    // Index 0 is the up arrow with a delta of +1, index 1 the down arrow with -1. Two arrows of 11
    // pixels stack up to the 22 pixels of the box beside them.
    for (int i = 0; i < 2; ++i) {
        const QString arrow = i == 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC");
        UpDownX[i] = new QToolButton(this);
        UpDownX[i]->setText(arrow);
        UpDownX[i]->setGeometry(96, 42 + 11 * i, 18, 11);
        UpDownY[i] = new QToolButton(this);
        UpDownY[i]->setText(arrow);
        UpDownY[i]->setGeometry(220, 42 + 11 * i, 18, 11);
        const int delta = i == 0 ? 1 : -1;
        connect(UpDownX[i], &QToolButton::clicked, this, [this, delta] { UpDownX_Change(delta); });
        connect(UpDownY[i], &QToolButton::clicked, this, [this, delta] { UpDownY_Change(delta); });
    }
    label(QStringLiteral("Step"), this, {250, 42, 34, 22});
    lblStep = label(QStringLiteral("1"), this, {286, 42, 50, 22});
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    // The list is read again at each press, so matrices added since the last one turn up. A picked
    // entry is told by its caption, as fillMatrixList gives each item the value 0.
    connect(cmboMatrixList, &ButtonPlus::Click, this, &frmCalveroMatrix::fillMatrixList);
    connect(cmboMatrixList, &ButtonPlus::ItemClick, this,
            [this](const ButtonPlus::Item &item) { cmboMatrixList_ItemClick(item.caption); });
    connect(cmdEditMatrix, &ButtonPlus::Click, this, &frmCalveroMatrix::cmdEditMatrix_Click);
}

void frmCalveroMatrix::buildTransport()
{
    // The buttons stand 62 + 4 = 66 pixels apart, at 8, 74, 140, 206 and 272; the last ends at
    // 334, inside the 336 of the panel. The second row starts at 74 + 26 + 6 = 106.
    const int y = 74, w = 62, h = 26;
    cmdBack = button("cmdBack", QStringLiteral("<<"), QStringLiteral("goto Previous Scene"), this, {Margin, y, w, h});
    cmdPlay = button("cmdPlay", QStringLiteral("PLAY"), QStringLiteral("Play Loaded Sequence On Current Playback"),
                     this, {Margin + (w + 4), y, w, h});
    cmdStop = button("cmdStop", QStringLiteral("STOP"), QStringLiteral("Stop Current Playback"), this,
                     {Margin + 2 * (w + 4), y, w, h});
    cmdFwd = button("cmdFwd", QStringLiteral(">>"), QStringLiteral("goto Next Scene"), this, {Margin + 3 * (w + 4), y, w, h});
    cmdDelete = button("cmdDelete", QStringLiteral("DEL"), {}, this, {Margin + 4 * (w + 4), y, w, h});
    const int y2 = y + h + 6;
    cmdRecordAndAddScene = button("cmdRecordAndAddScene", QStringLiteral("REC + ADD"),
                                  QStringLiteral("Record scene and add new scene"), this, {Margin, y2, 96, h});
    cmdCreateNew = button("cmdCreateNew", QStringLiteral("CLEAR ALL"),
                          QStringLiteral("Clear and stop all playbacks running ( The SHIFT+Escape key on your Keyboard)"),
                          this, {Margin + 102, y2, 100, h});
    cmdCreatePreset = button("cmdCreatePreset", QStringLiteral("Create Button"), {}, this, {Margin + 208, y2, 120, h});
    // The lambdas refer to the model object, not to this local name, so they stay valid after the
    // function returns. The object behind m_model must therefore not be swapped while the buttons
    // exist.
    MatrixEditor &m = *m_model;
    connect(cmdBack, &ButtonPlus::Click, this, [&m] { m.cmdBack_Click(); });
    connect(cmdPlay, &ButtonPlus::Click, this, [&m] { m.cmdPlay_Click(); });
    connect(cmdStop, &ButtonPlus::Click, this, [&m] { m.cmdStop_Click(); });
    connect(cmdFwd, &ButtonPlus::Click, this, [&m] { m.cmdFwd_Click(); });
    connect(cmdDelete, &ButtonPlus::Click, this, [&m] { m.cmdDelete_Click(); });
    connect(cmdRecordAndAddScene, &ButtonPlus::Click, this, [&m] { m.cmdRecordAndAddScene_Click(); });
    connect(cmdCreateNew, &ButtonPlus::Click, this, [&m] { m.cmdCreateNew_Click(); });
    connect(cmdCreatePreset, &ButtonPlus::Click, this, [&m] { m.cmdCreatePreset_Click(); });
}

void frmCalveroMatrix::buildColourControls()
{
    const char *names[3] = {"R", "G", "B"};
    // One validator serves the three boxes. It lets through an empty text and numbers of any
    // length; txtColorDec_KeyUp brings these into 0 to 255.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int k = 0; k < 3; ++k) {
        const int y = 140 + 26 * k;
        label(QString::fromLatin1(names[k]), this, {Margin, y, 14, 22});
        hscrColor[size_t(k)] = new QSlider(Qt::Horizontal, this);
        hscrColor[size_t(k)]->setObjectName(QStringLiteral("hscrColor%1").arg(k));
        hscrColor[size_t(k)]->setRange(0, 255);
        // Set before the signal is connected: hscrColor_Change reads the three sliders and
        // PicColorPicker, which do not exist yet at this point.
        hscrColor[size_t(k)]->setValue(255);
        hscrColor[size_t(k)]->setGeometry(24, y, 190, 22);
        txtColorDec[size_t(k)] = new QLineEdit(QStringLiteral("255"), this);
        txtColorDec[size_t(k)]->setObjectName(QStringLiteral("txtColorDec%1").arg(k));
        txtColorDec[size_t(k)]->setValidator(digits); // only digits (and backspace) are typed
        txtColorDec[size_t(k)]->setGeometry(220, y, 40, 22);
        connect(hscrColor[size_t(k)], &QSlider::valueChanged, this, [this, k] { hscrColor_Change(k); });
        // textEdited reports the user's typing but not setText, so a box rewritten by
        // hscrColor_Change or by its own handler does not call this handler again.
        connect(txtColorDec[size_t(k)], &QLineEdit::textEdited, this, [this, k] { txtColorDec_KeyUp(k); });
    }
    PicColorPicker = new MatrixSwatch(QStringLiteral("PicColorPicker"), this);
    PicColorPicker->setGeometry(268, 140, 68, 74);
    // White matches the sliders' starting value of 255 on each channel, which no signal has passed
    // on to the swatch.
    PicColorPicker->setBackColor(0xFFFFFF);
    PicColorPicker->setToolTip(QStringLiteral("Click to choose a colour; press and drag to pick one from the screen"));
    pctColorPalette = new MatrixSwatch(QStringLiteral("pctColorPalette"), this);
    pctColorPalette->setGeometry(Margin, 222, 328, 24);
    pctColorPalette->setPicture(MatrixSwatch::colourPalette(QSize(400, 29)));
    imgColorPalette = new MatrixSwatch(QStringLiteral("imgColorPalette"), this);
    imgColorPalette->setGeometry(Margin, 250, 328, 24);
    // The same palette, flipped left to right; the picture mode copies it into pctColorPalette.
    imgColorPalette->setPicture(MatrixSwatch::colourPalette(QSize(400, 29)).mirrored(true, false));

    connect(imgColorPalette, &MatrixSwatch::MouseMove, this, [this](Qt::MouseButtons, QPoint g) { imgColorPalette_MouseMove(g); });
    connect(pctColorPalette, &MatrixSwatch::MouseDown, this, &frmCalveroMatrix::pctColorPalette_MouseDown);
    connect(pctColorPalette, &MatrixSwatch::MouseMove, this, &frmCalveroMatrix::pctColorPalette_MouseMove);
    // The press grabs the mouse and the release lets it go, so the down and up handlers of this
    // palette have to stay connected as a pair.
    connect(pctColorPalette, &MatrixSwatch::MouseUp, this, [this](Qt::MouseButton b, QPoint) { pctColorPalette_MouseUp(b); });
    connect(PicColorPicker, &MatrixSwatch::MouseMove, this, [this](Qt::MouseButtons, QPoint g) { PicColorPicker_MouseMove(g); });
    connect(PicColorPicker, &MatrixSwatch::MouseUp, this, [this](Qt::MouseButton b, QPoint) { PicColorPicker_MouseUp(b); });
    connect(PicColorPicker, &MatrixSwatch::Click, this, &frmCalveroMatrix::PicColorPicker_Click);

    label(QStringLiteral("Speed"), this, {Margin, 370, 44, 22});
    HSsldVelocity = new QSlider(Qt::Horizontal, this);
    HSsldVelocity->setObjectName(QStringLiteral("HSsldVelocity"));
    // The main desk's fade times: slow (long) on the left, fast on the right.
    HSsldVelocity->setRange(FastestFade, SlowestFade);
    HSsldVelocity->setInvertedAppearance(true);
    HSsldVelocity->setGeometry(54, 370, 210, 22);
    lblChaseFadeTIme = label(QString(), this, {270, 370, 66, 22});
    lblChaseFadeTIme->setObjectName(QStringLiteral("lblChaseFadeTIme"));
    connect(HSsldVelocity, &QSlider::sliderPressed, this, &frmCalveroMatrix::HSsldVelocity_MouseDown);
    // valueChanged also fires when code sets the slider, not just when the user drags it;
    // Form_Load blocks the signal for that reason.
    connect(HSsldVelocity, &QSlider::valueChanged, this, [this] { HSsldVelocity_Scroll(); });

    label(QStringLiteral("Pointers"), this, {Margin, 398, 60, 22});
    cboPointers = new QComboBox(this);
    cboPointers->setObjectName(QStringLiteral("cboPointers"));
    cboPointers->setGeometry(70, 398, 60, 22);
}

void frmCalveroMatrix::buildEffectSwatches()
{
    // The first field is the address of the member pointer, so that the loop can store each new
    // swatch in the right member.
    struct Swatch {
        MatrixSwatch **control;
        const char *name, *caption;
        int colour;
    };
    const Swatch swatches[] = {{&PicColorIni, "PicColorIni", "Text", 0xFFFFFF},
                               {&PicBackGroundColor, "PicBackGroundColor", "Text Back", 0},
                               {&PictureBackGroundColor, "PictureBackGroundColor", "Picture Back", 0},
                               {&pctFrontColor, "pctFrontColor", "Front Color", 0x00FF00},
                               {&pctBackColor, "pctBackColor", "BackGround Color", 0}};
    // The columns are 66 apart, which leaves 10 pixels between swatches of 56.
    int x = Margin;
    for (const Swatch &s : swatches) {
        // The last caption may run past its swatch's column: nothing stands to its right.
        QLabel *caption = label(QString::fromLatin1(s.caption), this, {x, 282, 64, 18});
        caption->setFont(QFont(QStringLiteral("Arial"), 7));
        // The width hint depends on the font, so it is asked for after the font is set. 64 is the
        // least width; a longer caption gets what it needs.
        caption->resize(std::max(64, caption->sizeHint().width()), 18);
        *s.control = new MatrixSwatch(QString::fromLatin1(s.name), this);
        (*s.control)->setGeometry(x, 302, 56, 24);
        (*s.control)->setBackColor(s.colour);
        x += 66;
    }
    // The text swatches open the dialog on a release, the others on a click.
    for (MatrixSwatch *s : {PicColorIni, PicBackGroundColor})
        connect(s, &MatrixSwatch::MouseUp, this, [this, s](Qt::MouseButton, QPoint) { effectSwatch_Choose(s); });
    // The two sound swatches are in this group, and effectSwatch_Choose gives them extra steps
    // around the dialog.
    for (MatrixSwatch *s : {PictureBackGroundColor, pctFrontColor, pctBackColor})
        connect(s, &MatrixSwatch::Click, this, [this, s] { effectSwatch_Choose(s); });
    optColorPicture = new QRadioButton(QStringLiteral("Image"), this);
    optColorPicture->setObjectName(QStringLiteral("optColorPicture1"));
    optColorPicture->setGeometry(Margin, 334, 100, 22);
    // clicked comes from the user's press and not from setChecked, so selecting the button in code
    // leaves its colour alone.
    connect(optColorPicture, &QRadioButton::clicked, this, [this] {
        QPalette p = optColorPicture->palette();
        p.setColor(QPalette::Button, BgrColour::toColor(16512));
        optColorPicture->setPalette(p);
    });
}

void frmCalveroMatrix::connectModel()
{
    // Cls wipes only what is drawn; the frame in the model is not touched by it.
    connect(m_model.get(), &MatrixEditor::gridCleared, PicMatrix, &MatrixGrid::Cls);
    connect(m_model.get(), &MatrixEditor::shownStepChanged, this,
            [this](int step) { lblStep->setText(QString::number(step)); });
    connect(m_model.get(), &MatrixEditor::chaseFadeTimeChanged, lblChaseFadeTIme, &QLabel::setText);
    // Picture mode (at load and at each press) paints the palette image into the palette picture.
    connect(m_model.get(), &MatrixEditor::pictureModeChosen, pctColorPalette,
            [this] { pctColorPalette->setPicture(imgColorPalette->picture()); });
    connect(PicMatrix, &MatrixGrid::MouseMove, this, &frmCalveroMatrix::PicMatrix_MouseMove);
    connect(PicMatrix, &MatrixGrid::MouseUp, this, &frmCalveroMatrix::PicMatrix_MouseUp);
    // A new grid size changes how large the cells can be, so the frame is laid out and drawn again
    // rather than stretched.
    connect(PicMatrix, &MatrixGrid::resized, this, &frmCalveroMatrix::resizeGrid);
    // The addressing window drew its own cells with the shared sizes: ours are worked out again.
    connect(&MatrixCellGeometry::of(m_console), &MatrixCellGeometry::addressingClosed, this, [this] {
        // A hidden window leaves the shared sizes as they are. A visible one works from the Width
        // and Height boxes, as resizeMatrix does, not from the model's grid size.
        if (isVisible())
            resizeMatrix();
    });
}

void frmCalveroMatrix::Form_Load()
{
    // Comes before the speed is taken over below, so that the desk's value stands whatever the
    // defaults set.
    m_model->loadDefaults();
    {
        // The speed starts where the main desk's fade time stands.
        const QSignalBlocker quiet(HSsldVelocity);
        // With signals blocked HSsldVelocity_Scroll does not run, so the model's speed is copied
        // by hand. It is read back from the slider because that keeps to its range: a desk value
        // of 6000 arrives as 5000.
        HSsldVelocity->setValue(m_desk.fadeTimeSliderValue());
        m_model->speedValue = HSsldVelocity->value();
    }
    for (int i = 1; i <= 25; ++i)
        cboPointers->addItem(QString::number(i));
    cboPointers->setCurrentIndex(19); // "20"
    resizeGrid();
    fillMatrixList();
    // The icon is borrowed from the playback manager, looked for at any depth under the parent.
    // Without a parent or a manager at this moment the window keeps its own icon.
    if (parentWidget())
        if (const auto *manager = parentWidget()->findChild<QWidget *>(QStringLiteral("frmPlayBackManager")))
            setWindowIcon(manager->windowIcon());
}

void frmCalveroMatrix::showOnTop()
{
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    Formontop::setFormOnTop(this, true);
    raise();
    activateWindow();
}

void frmCalveroMatrix::resizeEvent(QResizeEvent *event)
{
    // Qt holds back the resize event of a hidden window until it is shown, so the first layout
    // happens then, and a change in the grid's size redraws the frame through its resized signal.
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmCalveroMatrix::layoutControls()
{
    // Only the effects column and the grid follow the window; the controls on the left keep the
    // places they were built with. The lower bounds keep a very small window from giving negative
    // sizes.
    effectsPanel->setGeometry(EffectsLeft, Margin, EffectsWidth, std::max(height() - 2 * Margin, 0));
    PicMatrix->setGeometry(GridLeft, Margin, std::max(width() - GridLeft - Margin, 1), std::max(height() - 2 * Margin, 1));
}

// --- the matrix -------------------------------------------------------------------------------------

void frmCalveroMatrix::fillMatrixList()
{
    // Emptied first, or each refill would add the names a second time. The button's shown text is
    // not set here.
    cmboMatrixList->clearItems();
    for (const QString &name : m_model->fillMatrixList())
        cmboMatrixList->addItem(name, 0);
}

void frmCalveroMatrix::selectMatrix(const QString &name)
{
    // findMatrixSize runs before the boxes are written, so when it throws the old width and height
    // stay and the error is shown. The name is already on the button and in the model by then.
    try {
        cmboMatrixList->setText(name);
        m_model->matrixListCaption = name;
        const auto [width, height] = m_model->findMatrixSize(name);
        txtX->setText(QString::number(width));
        txtY->setText(QString::number(height));
        PicMatrix->Cls();
        // Reads the two boxes just written, so it has to come after them.
        resizeMatrix();
    } catch (const std::exception &error) {
        m_prompter.message(MatrixEditor::SelectError + QString::fromUtf8(error.what()));
    }
}

void frmCalveroMatrix::cmboMatrixList_ItemClick(const QString &entry)
{
    cmboMatrixList->setText(entry);
    selectMatrix(entry);
    // The size and the name are in the model before the playback is read, so that its steps are
    // taken as frames of this matrix; the constructor's first read has no matrix to go by.
    m_model->setMyMatrixName(entry);
    m_model->transferFromPlayback();
}

// Does what a pick from the list does, but lets firstMatrixEntry choose the entry that goes with
// the given layer.
void frmCalveroMatrix::pickFirstMatrix(const QString &theMatrixLayer)
{
    fillMatrixList();
    QStringList entries;
    // The captions are read back from the button, so the choice is made among exactly the entries
    // the user sees.
    for (int i = 0; i < cmboMatrixList->itemCount(); ++i)
        entries.push_back(cmboMatrixList->item(i).caption);
    const QString entry = MatrixEditor::firstMatrixEntry(entries, theMatrixLayer);
    // An empty result means no entry was found: the matrix shown so far stays, but the playback's
    // steps are still read below.
    if (!entry.isEmpty()) {
        cmboMatrixList->setText(entry);
        selectMatrix(entry);
        m_model->setMyMatrixName(entry);
    }
    m_model->transferFromPlayback();
}

void frmCalveroMatrix::cmdEditMatrix_Click()
{
    // The text is the prompt SelectMatrixHere until a matrix is picked, so the desk can be handed
    // that instead of a name.
    m_desk.editMatrix(cmboMatrixList->text());
}

void frmCalveroMatrix::UpDownX_Change(int delta)
{
    // The box is where the width is kept between presses: its text is read, changed and written
    // back, so 10 with a delta of -1 becomes 9. resizeMatrix then reads it from there.
    txtX->setText(QString::number(int(MatrixValueText::value(txtX->text())) + delta));
    resizeMatrix();
}

void frmCalveroMatrix::UpDownY_Change(int delta)
{
    txtY->setText(QString::number(int(MatrixValueText::value(txtY->text())) + delta));
    resizeMatrix();
}

// --- the grid ---------------------------------------------------------------------------------------

void frmCalveroMatrix::clear()
{
    // Size and frame are dropped together, as drawGrid uses the size to index the frame. Without a
    // frame it draws nothing.
    m_model->gridWidth = m_model->gridHeight = 0;
    m_model->currentFrame.reset();
    PicMatrix->Cls();
}

void frmCalveroMatrix::loadSequence(std::shared_ptr<ClsColours> p_Color, int p_nWidth, int p_nHeight, int,
                                    const QString &p_cCaption)
{
    setWindowTitle(p_cCaption);
    // Width, height and frame must belong together before resizeGrid draws, since cells are looked
    // up to width * height - 1. The unnamed int parameter is ignored.
    m_model->gridWidth = p_nWidth;
    m_model->gridHeight = p_nHeight;
    m_model->currentFrame = std::move(p_Color);
    resizeGrid();
}

void frmCalveroMatrix::resizeMatrix()
{
    // An empty result means success; otherwise it holds the reason, which is shown after the fixed
    // text. This takes the size from the boxes, while resizeGrid keeps the model's size and fits
    // it to the window.
    const std::optional<QString> failure = m_model->resizeMatrix(
        MatrixValueText::value(txtX->text()), MatrixValueText::value(txtY->text()), QSizeF(PicMatrix->size()));
    if (failure)
        m_prompter.message(MatrixEditor::ResizeError + *failure);
}

void frmCalveroMatrix::resizeGrid()
{
    // The model fits the cells to the grid's present size first; drawGrid then reads the shared
    // cell sizes, so the two calls must not change places.
    m_model->resizeGrid(QSizeF(PicMatrix->size()));
    drawGrid();
}

void frmCalveroMatrix::drawGrid()
{
    // Cleared even when there is no frame, so that an old picture does not stay behind.
    PicMatrix->Cls();
    const MatrixEditor &m = *m_model;
    if (!m.currentFrame)
        return;
    const MatrixCellGeometry &g = MatrixCellGeometry::of(m_console);
    // The frame is one run of colours, row by row: in a grid 10 wide, column 3 of row 2 is entry 2
    // * 10 + 3 = 23.
    for (int r = 0; r < m.gridHeight; ++r)
        for (int c = 0; c < m.gridWidth; ++c)
            PicMatrix->fillCell(c, r, m.currentFrame->GetColor(r * m.gridWidth + c), g.matrixCellWidth,
                                g.matrixCellHeight, g.matrixPixelGap);
}

void frmCalveroMatrix::drawMatrix(int theX, int theY, int theColor, int theStep)
{
    // A step of 0 or less paints no cell and only passes the number on. The label changes through
    // the model's shownStepChanged signal, not here.
    if (theStep > 0) {
        const MatrixCellGeometry &g = m_geometry;
        PicMatrix->fillCell(theX, theY, theColor, g.matrixCellWidth, g.matrixCellHeight, g.matrixPixelGap);
    }
    m_model->setShownStep(theStep);
}

void frmCalveroMatrix::PicMatrix_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    // A move can have both buttons held, so each is passed as its own flag; moves with no button
    // reach the model too.
    m_model->paintMove(x, y, buttons & Qt::LeftButton, buttons & Qt::RightButton);
}

void frmCalveroMatrix::PicMatrix_MouseUp(Qt::MouseButton button, double x, double y)
{
    // A release names the one button that went up, so at most one of the two flags is true.
    m_model->paintRelease(x, y, button == Qt::LeftButton, button == Qt::RightButton);
}

// --- the colour controls ----------------------------------------------------------------------------

void frmCalveroMatrix::hscrColor_Change(int k)
{
    MatrixEditor &m = *m_model;
    // Red sits in the low byte, then green, then blue: 255, 128 and 0 give 255 + 256 * 128 =
    // 33023. The sliders' range of 0 to 255 keeps the channels from running into each other.
    const int colour = hscrColor[0]->value() + 256 * hscrColor[1]->value() + 65536 * hscrColor[2]->value();
    PicColorPicker->setBackColor(colour);
    txtColorDec[size_t(k)]->setText(QString::number(hscrColor[size_t(k)]->value()));
    m.matrixPaintColour = colour;
    // The paint colour above follows at once, but during a drag the pointer and the examples wait;
    // endPaletteDrag draws them once with the final colour.
    if (!m.bolSkipExample) {
        m.drawPointer(colour, m.intSelPointer);
        m.PaintExamples();
    }
}

void frmCalveroMatrix::txtColorDec_KeyUp(int k)
{
    QLineEdit *box = txtColorDec[size_t(k)];
    // An emptied box counts as 0, so the text is never empty when it is parsed.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    bool ok = false;
    const int typed = box->text().toInt(&ok);
    // A number too long for an int fails to parse and is taken as 255, just like one that is
    // merely too large, such as 300.
    const int level = !ok || typed > 255 ? 255 : typed;
    // Corrects what is typed on the spot: 300 and 0255 both become 255 in the box.
    if (level == 255 && box->text() != QStringLiteral("255"))
        box->setText(QStringLiteral("255"));
    QSlider *slider = hscrColor[size_t(k)];
    // A slider set to the value it already has sends no signal, so the handler is called by hand.
    // With the slider at 7, a typed 007 turns back into 7 this way.
    if (slider->value() == level)
        hscrColor_Change(k); // the box shows the slider's number again
    else
        slider->setValue(level);
}

void frmCalveroMatrix::setSliders(int colour)
{
    // Each slider that really changes runs hscrColor_Change at once, so mixed colours pass by on
    // the way. From white to pure red (255), red stays silent, green gives 16711935 and blue then
    // gives 255. If the three levels already match, nothing runs.
    const colorParts parts = splitColor(colour);
    hscrColor[0]->setValue(parts.red);
    hscrColor[1]->setValue(parts.green);
    hscrColor[2]->setValue(parts.blue);
}

void frmCalveroMatrix::applyPickedColour(int colour)
{
    // A negative number means no colour and leaves the sliders alone.
    if (colour >= 0)
        setSliders(colour);
}

void frmCalveroMatrix::pickScreenColour(QPoint global)
{
    // Where no pixel can be read, the last colour stays.
    if (const std::optional<int> colour = screenColourAt(global))
        applyPickedColour(*colour);
}

void frmCalveroMatrix::imgColorPalette_MouseMove(QPoint global)
{
    m_model->bolSkipExample = true;
    setCursor(Qt::CrossCursor);
    // Moving over this palette is enough to pick; its handler is not given the buttons, whereas
    // pctColorPalette asks for the left one.
    pickScreenColour(global);
}

void frmCalveroMatrix::pctColorPalette_MouseDown()
{
    // Keeps moves and the release coming to the palette when the pointer leaves it, so a drag can
    // take a colour from elsewhere. endPaletteDrag must let go again.
    pctColorPalette->grabMouse();
}

void frmCalveroMatrix::pctColorPalette_MouseMove(Qt::MouseButtons buttons, QPoint global)
{
    setCursor(Qt::CrossCursor);
    if (buttons & Qt::LeftButton) {
        // Set before the pick, because the sliders run hscrColor_Change within that call and it
        // reads the flag there.
        m_model->bolSkipExample = true;
        pickScreenColour(global);
    }
}

void frmCalveroMatrix::endPaletteDrag(Qt::MouseButton button)
{
    unsetCursor();
    // The grab may be absent, as PicColorPicker's drag ends here too without having called
    // grabMouse.
    if (QWidget::mouseGrabber())
        QWidget::mouseGrabber()->releaseMouse();
    MatrixEditor &m = *m_model;
    // Cleared for any button, so slider changes draw the examples again from here on.
    m.bolSkipExample = false;
    // The redraw held back during the drag is made up for here, with the colour the swatch ended
    // on; releasing another button ends the drag without it.
    if (button == Qt::LeftButton) {
        m.drawPointer(PicColorPicker->backColor(), m.intSelPointer);
        m.PaintExamples();
    }
}

void frmCalveroMatrix::pctColorPalette_MouseUp(Qt::MouseButton button)
{
    endPaletteDrag(button);
}

void frmCalveroMatrix::PicColorPicker_MouseMove(QPoint global)
{
    m_model->bolSkipExample = true;
    setCursor(Qt::CrossCursor);
    // Qt keeps sending moves to the widget that was pressed until the button goes up, so the drag
    // can leave the swatch without an explicit grab.
    pickScreenColour(global);
}

void frmCalveroMatrix::PicColorPicker_MouseUp(Qt::MouseButton button)
{
    endPaletteDrag(button);
}

void frmCalveroMatrix::PicColorPicker_Click()
{
    // The dialog opens on the present colour. The answer goes to the sliders rather than to the
    // swatch, as hscrColor_Change then updates swatch, boxes and paint colour together.
    const std::optional<QColor> chosen = m_prompter.chooseColour(ColourTitle, BgrColour::toColor(PicColorPicker->backColor()));
    if (chosen && chosen->isValid())
        setSliders(BgrColour::fromColor(*chosen));
}

void frmCalveroMatrix::effectSwatch_Choose(MatrixSwatch *swatch)
{
    // Only the two sound colours belong to a running audio matrix, so the other swatches skip both
    // the stop and the signal.
    const bool sound = swatch == pctFrontColor || swatch == pctBackColor;
    if (sound)
        m_playbacks.stopAudioMatrix(m_console.showModel().currentPlayback);
    // A cancelled dialog leaves the colour as it was.
    const std::optional<QColor> chosen = m_prompter.chooseColour(ColourTitle, BgrColour::toColor(swatch->backColor()));
    if (chosen && chosen->isValid())
        swatch->setBackColor(BgrColour::fromColor(*chosen));
    // Sent after a cancelled dialog too: the audio matrix was stopped before the dialog opened,
    // and this lets the sound panel start its preview again, with the old colours, if a mode is
    // picked.
    if (sound)
        emit soundColoursChanged();
}

void frmCalveroMatrix::HSsldVelocity_MouseDown()
{
    // Runs as the handle is pressed, and switches the desk to its fade time only if the current
    // playback has its chaser flag set.
    if (m_playbacks.getChaserFlag(m_console.showModel().currentPlayback))
        m_desk.setUseFadetime(true);
}

void frmCalveroMatrix::HSsldVelocity_Scroll()
{
    // The model's handler takes no argument, so the new speed has to be stored before it is
    // called.
    m_model->speedValue = HSsldVelocity->value();
    m_model->HSsldVelocity_Scroll();
}
