/*
 * Builds the patch window and ties its widgets to a PatchWindowModel in both directions. Operator
 * input calls the model or writes its fields, and the model's changed signal runs refresh(), which
 * copies the state back into the widgets. The widgets must all exist before connectInputs() and
 * the first refresh(), because both use them unchecked. Commands that may ask questions first make
 * this window the prompter's owner. The window's position is read during construction and stored
 * on closing.
 */
#include "patch/ui/NewWhat.h"
#include "platform/EngineLock.h"
#include "core/ui/FormPosition.h"
#include "core/ui/ScrollPage.h"
#include "patch/PatchService.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/ChannelGrid.h"
#include "platform/Prompter.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString ChangeStartText = QStringLiteral("Change Start Channel!");
const QString HelpText = QStringLiteral(
    "Blue Boxes indicate the fixture start channel. The tooltip will tell you which fixture it is. Fixtures can "
    "be moved to different start channels by draging and dropping. More universes can be added by pressing the "
    "'Add Universe' button.");

QLineEdit *numberBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(70);
    return box;
}

// QLineEdit::setText() moves the cursor to the end. Skipping equal text lets the operator go on
// typing in the middle of a number while refresh() runs.
void setTextKeepingCursor(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

NewWhat::NewWhat(PatchService &service, ProfileEditorModel *editor, WindowPositionStore *positions, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(new PatchWindowModel(service, editor, this)), m_positions(positions),
      m_prompter(service.prompter())
{
    setObjectName(QStringLiteral("NewWhat"));
    // Closing the window destroys it, so a plain pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    EngineLock::tearDownAsWindowWork(this);
    // The icon is borrowed from the playback manager found below the parent; without a parent or a
    // match the window keeps its default icon.
    if (parent)
        if (const auto *manager = parent->findChild<QWidget *>(QStringLiteral("frmPlayBackManager")))
            setWindowIcon(manager->windowIcon());
    // The inputs and the 512 boxes need more room than a small screen has: they scroll.
    auto *body = new ScrollPage(*this);
    auto *outer = new QHBoxLayout(body->page());
    auto *panel = new QWidget(body->page());
    // The fixed width takes effect at once, so keepInputsInSight() can compute the height of the
    // wrapped labels for 330 pixels before the window is shown.
    panel->setFixedWidth(330);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    buildInputs(panel);
    buildOptions(panel);
    outer->addWidget(panel, 0, Qt::AlignTop);
    channel = new ChannelGrid(*m_model, body->page());
    outer->addWidget(channel, 0, Qt::AlignTop);
    connectInputs();
    // Needs the filled panel, and comes before the position is restored so that the minimum size
    // already applies there.
    keepInputsInSight(*body, *panel, outer->spacing());
    // Connected after the widgets are built, since loading the model may signal a change and
    // refresh() touches nearly all of them. The refresh() at the end fills the window whether or
    // not loading signalled one.
    connect(m_model, &PatchWindowModel::changed, this, &NewWhat::refresh);
    m_model->Form_Load();
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, m_positions);
    refresh();
}

NewWhat::~NewWhat() = default;

// The window placement makes room for a window by shrinking it, down to its minimum size: without
// one the patch window could open as a strip with "Load / Patch Fixtures" scrolled out of sight.
// The inputs down to the help text stay in sight, with a few columns of the grid beside them.
void NewWhat::keepInputsInSight(const ScrollPage &body, const QWidget &panel, int spacing)
{
    constexpr int GridColumnsInSight = 6;
    const QMargins margins = body.page()->layout()->contentsMargins();
    const QLayout &column = *panel.layout();
    // Wrapped labels grow taller as the panel gets narrower, so the plain size hint could be wrong
    // for this width.
    const int inputs = column.hasHeightForWidth() ? column.totalHeightForWidth(panel.width())
                                                  : column.totalSizeHint().height();
    // Room for both scroll bars: the page is larger than the window either way.
    const int frame = 2 * body.frameWidth() + body.verticalScrollBar()->sizeHint().width();
    // The width adds 330 for the panel and 6 * 26 = 156 for the grid columns, then margins,
    // spacing and frame. The 1 added to BoxWidth is the gap between boxes and must follow the
    // grid's own gap.
    setMinimumSize(margins.left() + panel.width() + spacing +
                       GridColumnsInSight * (ChannelGrid::BoxWidth + 1) + margins.right() + frame,
                   margins.top() + inputs + margins.bottom() + frame);
}

// Puts the box in a row with an up and a down button. The buttons change the model's string and
// not the box, which gets the new text through refresh(). The pointer is kept by the click
// handlers, so it must point to a string that lives as long as the buttons, as the model's fields
// do.
QWidget *NewWhat::upDown(QLineEdit *box, QString *text)
{
    auto *pair = new QWidget(box->parentWidget());
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(box);
    for (const auto &[arrow, step] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto *button = new QToolButton(pair);
        button->setArrowType(arrow);
        row->addWidget(button);
        // The step is copied by an initializer because C++17 does not let a lambda capture a
        // structured binding by its plain name.
        connect(button, &QToolButton::clicked, this, [this, text, step = step] { m_model->upDown(*text, step); });
    }
    row->addStretch();
    return pair;
}

void NewWhat::buildInputs(QWidget *panel)
{
    // The cast is unchecked: it relies on the constructor having given the panel a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(panel->layout());
    auto *universeRow = new QHBoxLayout;
    cmgUniverseComboListBox = new QComboBox(panel);
    cmgUniverseComboListBox->setObjectName(QStringLiteral("cmgUniverseComboListBox"));
    cmdAddUniverse = new QPushButton(QStringLiteral("Add Universe"), panel);
    cmdAddUniverse->setObjectName(QStringLiteral("cmdAddUniverse"));
    universeRow->addWidget(cmgUniverseComboListBox, 1);
    universeRow->addWidget(cmdAddUniverse);
    column->addLayout(universeRow);

    auto *grid = new QGridLayout;
    Text1_0 = numberBox("Text1_0", panel);
    Text1_1 = numberBox("Text1_1", panel);
    grid->addWidget(new QLabel(QStringLiteral("Start at channel ?"), panel), 0, 0);
    grid->addWidget(upDown(Text1_0, &m_model->startText), 0, 1);
    // Created empty, because its wording comes from the model's countLabel in refresh().
    Label1_1 = new QLabel(panel);
    Label1_1->setWordWrap(true);
    grid->addWidget(Label1_1, 1, 0);
    grid->addWidget(upDown(Text1_1, &m_model->countText), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select View To Patch Into"), panel), 2, 0);
    cmdSelectView = new QPushButton(QStringLiteral("Select View To Patch Into"), panel);
    cmdSelectView->setObjectName(QStringLiteral("cmdSelectView"));
    // With a menu set, pressing the button opens it instead of acting as a command. The entries
    // are filled in by refresh().
    cmdSelectView->setMenu(new QMenu(cmdSelectView));
    grid->addWidget(cmdSelectView, 2, 1);
    column->addLayout(grid);

    chkMatrix = new QCheckBox(QStringLiteral("MATRIX"), panel);
    chkMatrix->setObjectName(QStringLiteral("chkMatrix"));
    column->addWidget(chkMatrix);
    auto *matrixGrid = new QGridLayout;
    txtX = numberBox("txtX", panel);
    txtY = numberBox("txtY", panel);
    matrixGrid->addWidget(new QLabel(QStringLiteral("Width"), panel), 0, 0);
    matrixGrid->addWidget(upDown(txtX, &m_model->widthText), 0, 1);
    matrixGrid->addWidget(new QLabel(QStringLiteral("Height"), panel), 1, 0);
    matrixGrid->addWidget(upDown(txtY, &m_model->heightText), 1, 1);
    column->addLayout(matrixGrid);
    txtMatrixName = new QLineEdit(panel);
    txtMatrixName->setObjectName(QStringLiteral("txtMatrixName"));
    // QLineEdit has no signal for a mouse click, so eventFilter() watches for the press.
    txtMatrixName->installEventFilter(this);
    column->addWidget(txtMatrixName);
}

void NewWhat::buildOptions(QWidget *panel)
{
    auto *column = static_cast<QVBoxLayout *>(panel->layout());
    // Appends the box to the column, so the order of the calls below is the order on screen.
    auto check = [&](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, panel);
        box->setObjectName(QLatin1String(name));
        column->addWidget(box);
        return box;
    };
    Motionfadecheck = check("Motionfadecheck", QStringLiteral("Fade  Pan and Tilt"));
    motionfadeColorCheck = check("motionfadeColorCheck", QStringLiteral("Fade  CMY and RGB Channels"));
    motionFadeDimmerCheck = check("motionFadeDimmerCheck", QStringLiteral("Fade  Dimmer Channels"));
    Inversepancheck = check("Inversepancheck", QStringLiteral("Inverse Pan"));
    InverseTiltcheck = check("InverseTiltcheck", QStringLiteral("Inverse Tilt"));
    dmxpilotall = check("dmxpilotall", QStringLiteral("Apply ZID-iziva to all channels"));

    // The text set here is provisional; refresh() decides whether the label shows and adds the
    // model's reason to it.
    lblChangeStartChannel = new QLabel(ChangeStartText, panel);
    lblChangeStartChannel->setWordWrap(true);
    lblChangeStartChannel->setObjectName(QStringLiteral("lblChangeStartChannel"));
    lblChangeStartChannel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    column->addWidget(lblChangeStartChannel);
    auto *buttons = new QHBoxLayout;
    newOKbutton = new QPushButton(QStringLiteral("Load / Patch Fixtures"), panel);
    newOKbutton->setObjectName(QStringLiteral("newOKbutton"));
    Cancel = new QPushButton(QStringLiteral("Cancel"), panel);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(newOKbutton);
    buttons->addWidget(Cancel);
    column->addLayout(buttons);
    auto *help = new QLabel(HelpText, panel);
    help->setObjectName(QStringLiteral("Label2"));
    help->setWordWrap(true);
    column->addWidget(help);
    // Takes up spare height, which keeps the rows above packed together at the top.
    column->addStretch();
}

void NewWhat::connectInputs()
{
    // Capturing this reference by reference binds the handlers to the model itself and not to a
    // local variable, so they stay valid after this function returns.
    PatchWindowModel &m = *m_model;
    // activated() answers the operator's choice and not setCurrentIndex(), so refresh() cannot set
    // off a change of universe. The drop-down step comes before the click, and both run after the
    // choice is made.
    connect(cmgUniverseComboListBox, qOverload<int>(&QComboBox::activated), this, [&m](int index) {
        m.universeDropDown();
        m.universeClick(index);
    });
    // The window may be kept on top (opened from the profile editor): the questions its commands ask
    // in turn are its own, in front of it, whichever window took the last click (the first question's
    // button, gone once answered).
    connect(cmdAddUniverse, &QPushButton::clicked, this, [this, &m] {
        const Prompter::OwnerScope own(m_prompter, this);
        m.cmdAddUniverse_Click();
    });
    // textEdited() is silent when setText() is called, so the values refresh() writes do not come
    // back to the model as input.
    connect(Text1_0, &QLineEdit::textEdited, this, [&m](const QString &t) { m.setStartText(t); });
    connect(Text1_1, &QLineEdit::textEdited, this, [&m](const QString &t) { m.setCountText(t); });
    // Both sizes go to the model together, the unedited one from its own field: typing 8 as the
    // width while the height is 4 sends "8" and "4".
    connect(txtX, &QLineEdit::textEdited, this, [&m](const QString &t) { m.setMatrixSize(t, m.heightText); });
    connect(txtY, &QLineEdit::textEdited, this, [&m](const QString &t) { m.setMatrixSize(m.widthText, t); });
    connect(txtMatrixName, &QLineEdit::textEdited, this, [&m](const QString &t) { m.matrixName = t; });
    // clicked() is not emitted by the setChecked() call in refresh(), which toggled() would
    // answer.
    connect(chkMatrix, &QCheckBox::clicked, this, [&m](bool on) { m.chkMatrix_Click(on); });
    // Pairs each check box with the option it sets, so a new option needs its box and one entry
    // here.
    const std::pair<QCheckBox *, bool PatchOptions::*> options[] = {
        {Motionfadecheck, &PatchOptions::fadePanTilt}, {motionfadeColorCheck, &PatchOptions::fadeColour},
        {motionFadeDimmerCheck, &PatchOptions::fadeDimmer}, {Inversepancheck, &PatchOptions::inversePan},
        {InverseTiltcheck, &PatchOptions::inverseTilt}, {dmxpilotall, &PatchOptions::pilotAll}};
    // toggled() also answers changes made by code. That causes no loop here, because refresh()
    // leaves these boxes alone. The member pointer is copied into the handler, as the table is
    // gone when this function returns.
    for (const auto &[box, option] : options)
        connect(box, &QCheckBox::toggled, this, [&m, option = option](bool on) { m.options.*option = on; });
    // The view is identified by the text of its menu entry, so the entries must carry the names
    // just as the model lists them.
    connect(cmdSelectView->menu(), &QMenu::triggered, this, [&m](QAction *a) { m.pickView(a->text()); });
    connect(channel, &ChannelGrid::boxClicked, this, [&m](int box) { m.channel_Click(box); });
    // For a click on one box the grid sends boxPressed first and boxClicked on release, so the
    // model sees both calls in that order.
    connect(channel, &ChannelGrid::boxPressed, this, [&m](int box, int shift) { m.channel_MouseDown(box, shift); });
    connect(channel, &ChannelGrid::boxDropped, this, [this, &m](int target, int source) {
        const Prompter::OwnerScope own(m_prompter, this);
        m.channel_DragDrop(target, source);
    });
    connect(newOKbutton, &QPushButton::clicked, this, [this, &m] {
        const Prompter::OwnerScope own(m_prompter, this);
        m.newOKbutton_Click();
    });
    // Passes the click on as a signal without closing the window; whoever listens decides. Escape
    // differs: it closes the window and does not emit cancelled().
    connect(Cancel, &QPushButton::clicked, this, &NewWhat::cancelled);
}

void NewWhat::refresh()
{
    const PatchWindowModel &m = *m_model;
    setWindowTitle(m.caption());
    // Clearing, filling and selecting would otherwise emit the combo box's index signals for
    // changes the operator did not make.
    const QSignalBlocker block(cmgUniverseComboListBox);
    if (cmgUniverseComboListBox->count() != m.universeList.size()) {
        cmgUniverseComboListBox->clear();
        cmgUniverseComboListBox->addItems(m.universeList);
    }
    cmgUniverseComboListBox->setCurrentIndex(m.universeIndex);
    setTextKeepingCursor(Text1_0, m.startText);
    setTextKeepingCursor(Text1_1, m.countText);
    setTextKeepingCursor(txtX, m.widthText);
    setTextKeepingCursor(txtY, m.heightText);
    setTextKeepingCursor(txtMatrixName, m.matrixName);
    Label1_1->setText(m.countLabel);
    chkMatrix->setChecked(m.matrix);
    // A matrix takes its count from width times height.
    Text1_1->setEnabled(!m.matrix && !m.configurationView());
    // clear() deletes the actions the menu owns, so a QAction from this menu must not be kept
    // across a refresh.
    QMenu *views = cmdSelectView->menu();
    views->clear();
    for (const QString &view : m.viewMenu)
        views->addAction(view);
    cmdSelectView->setText(m.viewCaption);
    lblChangeStartChannel->setText(m.changeStartReason.isEmpty() ? ChangeStartText
                                                                 : ChangeStartText + QLatin1Char(' ') + m.changeStartReason);
    // The configuration view hides the warning even when the model asks for it, since nothing can
    // be patched there.
    lblChangeStartChannel->setVisible(m.changeStartVisible && !m.configurationView());
    newOKbutton->setEnabled(m.patchEnabled && !m.configurationView());
    // The grid repaints itself on the model's signal; this call covers a refresh() made directly,
    // as in the constructor and Form_Activate().
    channel->update();
}

void NewWhat::Form_Activate()
{
    const bool configuration = m_model->configurationView();
    // Goes through all descendants, not just direct children, because the inputs sit inside nested
    // panels. Labels stay readable, and windows such as the view menu are left alone.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w == channel || w == cmgUniverseComboListBox || w->isWindow() || qobject_cast<QLabel *>(w))
            continue;
        // Disabling a widget in Qt disables its children too. Containers that hold the universe
        // list or the grid are therefore skipped: the panel stays enabled while the buttons in it
        // are disabled one by one.
        if (!w->findChild<QComboBox *>() && !w->findChild<ChannelGrid *>())
            w->setEnabled(!configuration);
    }
    // Has to follow the loop, which in the patch view enables all the inputs. refresh() then
    // disables again what the state forbids, such as the count box while a matrix is chosen.
    refresh();
}

void NewWhat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Applied at each showing, so the enabled widgets match the view the model is in at that
    // moment.
    Form_Activate();
}

bool NewWhat::eventFilter(QObject *watched, QEvent *event)
{
    // The model hears of the press before the box handles it. The event is then passed on as
    // usual, so the click still places the cursor.
    if (watched == txtMatrixName && event->type() == QEvent::MouseButtonPress)
        m_model->txtMatrixName_Click();
    return QWidget::eventFilter(watched, event);
}

// Enter patches, as the button does, wherever the focus stands; a focused button takes it itself.
// Escape closes the window as its title bar would: the configuration view has every button
// disabled, and without a window manager there is no title bar to close it by.
void NewWhat::keyPressEvent(QKeyEvent *event)
{
    // close() goes through closeEvent(), so the position is stored on this way out as well.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QWidget::keyPressEvent(event);
    // With the focus in a text box the cast gives null and Enter goes to the patch button. A
    // focused, enabled Cancel button gets the click itself.
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    if (!button || !button->isEnabled())
        button = newOKbutton;
    // When patching is not allowed the patch button is disabled and Enter does nothing.
    if (button->isEnabled() && button->isVisible())
        button->click();
}

void NewWhat::closeEvent(QCloseEvent *event)
{
    // This is the last chance to read the geometry, as the accepted close deletes the window.
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, m_positions);
    event->accept();
}
