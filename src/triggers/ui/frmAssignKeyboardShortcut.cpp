/*
 * Shows the state of a ShortcutAssignment and feeds it keys, MIDI messages and clicks. Input goes
 * to the model first, and sync() then copies the model's texts, checks and visibility into the
 * widgets, so the widgets hold no rules of their own. setParamaters only fills the model;
 * Form_Load must follow for the window to show it. The window closes itself when the model reports
 * that a save or delete succeeded.
 */
#include "triggers/ui/frmAssignKeyboardShortcut.h"
#include "core/VirtualKeys.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Keys go to the dialog itself: no control may take Space or Enter as a click.
template <class W> W *unfocused(W *w)
{
    // Returns the same pointer, so a control can be created and stored in one expression.
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}
} // namespace

frmAssignKeyboardShortcut::frmAssignKeyboardShortcut(ShortcutBindings &bindings, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(bindings, prompter)
{
    setObjectName(QStringLiteral("frmAssignKeyboardShortcut"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The dialog itself must be able to hold the focus, since its boxes and buttons refuse it and
    // key presses would otherwise not arrive here.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(m_model.caption);
    auto *grid = new QGridLayout(this);
    lblInstructions = new QLabel(m_model.instructions, this);
    lblInstructions->setWordWrap(true);
    lblNameLable = new QLabel(QStringLiteral("Button Name:"), this);
    lblSequenceName = new QLabel(this);
    lblKey = new QLabel(this);
    lblKey->setAlignment(Qt::AlignCenter);
    // Kept so that sync() can return to the normal size after the model has asked for another one.
    m_designFontSize = lblKey->font().pointSize();
    lblNoteLabel = new QLabel(QStringLiteral("NOTE"), this);
    lblNote = new QLabel(this);
    lblChannelLbl = new QLabel(QStringLiteral("CHANNEL"), this);
    lblChannel = new QLabel(this);
    chkBumpLatch[0] = unfocused(new QCheckBox(QStringLiteral("Latch"), this));
    chkBumpLatch[1] = unfocused(new QCheckBox(QStringLiteral("Bump"), this));
    chkProportional = unfocused(new QCheckBox(QStringLiteral("MIDI Proportional"), this));
    cmdSaveShortcut = unfocused(new QPushButton(this));
    cmdDeleteShortcut = unfocused(new QPushButton(this));
    grid->addWidget(lblInstructions, 0, 0, 1, 4);
    grid->addWidget(lblNameLable, 1, 0);
    grid->addWidget(lblSequenceName, 1, 1, 1, 3);
    grid->addWidget(lblKey, 2, 0, 1, 4);
    grid->addWidget(lblNoteLabel, 3, 0);
    grid->addWidget(lblNote, 3, 1);
    grid->addWidget(lblChannelLbl, 3, 2);
    grid->addWidget(lblChannel, 3, 3);
    grid->addWidget(chkBumpLatch[0], 4, 0);
    grid->addWidget(chkBumpLatch[1], 4, 1);
    grid->addWidget(chkProportional, 4, 2, 1, 2);
    grid->addWidget(cmdSaveShortcut, 5, 0, 1, 2);
    grid->addWidget(cmdDeleteShortcut, 5, 2, 1, 2);
    for (int i = 0; i < 2; ++i)
        connect(chkBumpLatch[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            // The model decides what a click does to the Latch and Bump pair (index 0 and 1), so
            // both boxes are redrawn from it afterwards.
            m_model.chkBumpLatch_Click(i, checked);
            sync();
        });
    // The box already shows its new state and nothing else is redrawn for it, so storing the value
    // is enough.
    connect(chkProportional, &QCheckBox::clicked, this, [this](bool checked) { m_model.proportionalChecked = checked; });
    connect(cmdSaveShortcut, &QPushButton::clicked, this, &frmAssignKeyboardShortcut::cmdSaveShortcut_Click);
    connect(cmdDeleteShortcut, &QPushButton::clicked, this, &frmAssignKeyboardShortcut::cmdDeleteShortcut_Click);
    // The question about a taken key must not hide behind the top-most dialog.
    connect(&m_model, &ShortcutAssignment::beforeQuestion, this, [this] { lower(); });
}

void frmAssignKeyboardShortcut::setParamaters(const QString &theShortcutName, const QString &theCurrentPage,
                                              const QString &theCurrentShortcut, const QString &theMyMode,
                                              const QString &latch, const QString &proportional)
{
    m_model.setParamaters(theShortcutName, theCurrentPage, theCurrentShortcut, theMyMode, latch, proportional);
}

void frmAssignKeyboardShortcut::Form_Load()
{
    m_model.Form_Load();
    sync();
}

void frmAssignKeyboardShortcut::recieveMidi(int note, int channel, int velocity)
{
    // The model may save on its own when a message arrives. The result is kept until sync() has
    // shown the note, and only then does the window close.
    const bool saved = m_model.recieveMidi(note, channel, velocity);
    sync();
    if (saved)
        close();
}

// A binding that could not be written keeps the dialog open (the failure was shown), so the
// operator can try again once there is room.
void frmAssignKeyboardShortcut::cmdSaveShortcut_Click()
{
    if (m_model.cmdSaveShortcut_Click())
        close();
}

void frmAssignKeyboardShortcut::cmdDeleteShortcut_Click()
{
    if (m_model.cmdDeleteShortcut_Click())
        close();
}

void frmAssignKeyboardShortcut::Form_KeyDown(int keyCode)
{
    // False from the model means there is nothing new to show, so the widgets are left alone.
    if (m_model.keyDown(keyCode))
        sync();
}

void frmAssignKeyboardShortcut::keyPressEvent(QKeyEvent *event)
{
    // A held key repeats its press event; only the first press counts as input.
    if (event->isAutoRepeat())
        return;
    // A zero code means the key has no virtual-key equivalent, and such a key is dropped without
    // touching the model.
    if (const int code = VirtualKeys::fromQtKey(event->key(), event->modifiers()))
        Form_KeyDown(code);
}

void frmAssignKeyboardShortcut::sync()
{
    setWindowTitle(m_model.caption);
    lblInstructions->setText(m_model.instructions);
    lblSequenceName->setText(m_model.lblSequenceName);
    lblKey->setText(m_model.lblKey);
    QFont font = lblKey->font();
    // A model size of 0 stands for the normal size. QFont does not accept point sizes of 0 or
    // less, so it must not be passed on.
    font.setPointSize(m_model.keyFontSize > 0 ? m_model.keyFontSize : m_designFontSize);
    lblKey->setFont(font);
    lblKey->setVisible(m_model.keyVisible);
    lblNote->setText(m_model.lblNote);
    lblChannel->setText(m_model.lblChannel);
    for (QLabel *l : {lblNote, lblChannel, lblNoteLabel, lblChannelLbl})
        l->setVisible(m_model.noteVisible);
    // Writing the model's state back must not look like a change made by the operator. The
    // blockers keep the three boxes silent until this function returns.
    const QSignalBlocker b0(chkBumpLatch[0]), b1(chkBumpLatch[1]), b2(chkProportional);
    chkBumpLatch[0]->setChecked(m_model.latchChecked);
    chkBumpLatch[1]->setChecked(m_model.bumpChecked);
    for (QCheckBox *box : chkBumpLatch)
        box->setVisible(m_model.boxesVisible);
    chkProportional->setChecked(m_model.proportionalChecked);
    chkProportional->setVisible(m_model.proportionalVisible);
    cmdSaveShortcut->setText(m_model.saveCaption);
    cmdDeleteShortcut->setText(m_model.deleteCaption);
}
