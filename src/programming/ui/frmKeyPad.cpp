/*
 * Turns on-screen button clicks and key presses into edits of one read-only text box and hands the
 * result to a target. Keys arrive by two routes, the filter on the child controls and the window's
 * own key handler; both end in keyDown, which calls the same click handlers as the buttons.
 * Typing, Back and Clear all write through setValue, so the limit set by KeyPadTargets holds
 * whichever way the text changed. Enter passes the text to the shared targets object together with
 * the target the opener chose.
 */
#include "programming/ui/frmKeyPad.h"
#include "core/ui/Formontop.h"
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The position in this table is the button index used everywhere else: keyDown computes it from
// the key code, so reordering the texts would make keys type the wrong characters.
const char *const ButtonTexts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "."};
} // namespace

frmKeyPad::frmKeyPad(KeyPadTargets &targets, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_targets(targets), m_value(new QLineEdit(this)),
      m_back(new QPushButton(QStringLiteral("Back"), this)), m_clear(new QPushButton(QStringLiteral("Clear"), this)),
      m_enter(new QPushButton(QStringLiteral("Enter"), this))
{
    setObjectName(QStringLiteral("frmKeyPad"));
    setWindowTitle(Caption);
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_value->setReadOnly(true); // typed through the buttons and the window's keys only
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_value);
    auto *grid = new QGridLayout;
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        auto *b = new QPushButton(QString::fromLatin1(ButtonTexts[i]), this);
        b->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        // 7 8 9 / 4 5 6 / 1 2 3 / 0 . as on a numeric keypad.
        const int row = i < 9 ? 2 - i / 3 : 3, column = i < 9 ? i % 3 : i - 9;
        // Button 6 ("7") gets row 2 - 6 / 3 = 0 and column 0, the top left; button 9 ("0") falls
        // to row 3, column 0.
        grid->addWidget(b, row, column);
        m_buttons[size_t(i)] = b;
    }
    m_back->setObjectName(QStringLiteral("cmdBackSpace"));
    m_clear->setObjectName(QStringLiteral("cmdClear"));
    m_enter->setObjectName(QStringLiteral("cmdEnter"));
    connect(m_back, &QPushButton::clicked, this, &frmKeyPad::cmdBackSpace_Click);
    connect(m_clear, &QPushButton::clicked, this, &frmKeyPad::cmdClear_Click);
    connect(m_enter, &QPushButton::clicked, this, &frmKeyPad::cmdEnter_Click);
    grid->addWidget(m_back, 0, 3);
    grid->addWidget(m_clear, 1, 3);
    grid->addWidget(m_enter, 2, 3, 2, 1);
    layout->addLayout(grid);
    // The window sees key presses before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    Formontop::setFormOnTop(this, true);
}

void frmKeyPad::setValue(const QString &value)
{
    m_value->setText(KeyPadTargets::limited(value));
}

void frmKeyPad::cmdButton_Click(int index)
{
    if (index >= 0 && index < int(m_buttons.size()))
        setValue(m_value->text() + QString::fromLatin1(ButtonTexts[index]));
    m_enter->setFocus();
}

void frmKeyPad::cmdBackSpace_Click()
{
    QString value = m_value->text();
    if (!value.isEmpty())
        value.chop(1);
    setValue(value);
    m_enter->setFocus();
}

void frmKeyPad::cmdClear_Click()
{
    setValue(QString());
    m_enter->setFocus();
}

void frmKeyPad::cmdEnter_Click()
{
    if (!m_targets.apply(m_target, m_value->text()))
        return; // told; the value stays for the operator to mend
    // close() by itself only hides the window, so the box is emptied first; otherwise the accepted
    // value would still stand there at the next opening.
    m_value->clear();
    close();
}

// Returning true keeps a key press from the focused control and from travelling up to
// keyPressEvent, so one press is handled once. Key releases and other events pass through.
bool frmKeyPad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        keyDown(*static_cast<QKeyEvent *>(event));
        return true; // the keypad handles no key beyond its own
    }
    return QWidget::eventFilter(watched, event);
}

void frmKeyPad::keyPressEvent(QKeyEvent *event)
{
    keyDown(*event);
}

// Only the numeric keypad's digits type: the digits above the letters are not the keypad's.
void frmKeyPad::keyDown(const QKeyEvent &key)
{
    m_enter->setFocus();
    const int k = key.key();
    const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
    // The digit key codes are consecutive, so Key_5 - Key_1 gives index 4, the button "5".
    if (keypad && k >= Qt::Key_1 && k <= Qt::Key_9)
        cmdButton_Click(k - Qt::Key_1);
    else if (keypad && k == Qt::Key_0)
        cmdButton_Click(9);
    else if (keypad && (k == Qt::Key_Period || k == Qt::Key_Comma))
        cmdButton_Click(10);
    else if (k == Qt::Key_Enter || k == Qt::Key_Return)
        cmdEnter_Click();
    else if (k == Qt::Key_Backspace)
        cmdBackSpace_Click();
    else if (k == Qt::Key_Delete)
        cmdClear_Click();
}
