/*
 * Builds the auto-pilot controls inside a given frame and keeps them in step with an AutoPilot,
 * which holds the state they show. Clicks, typed text and list releases go straight to the
 * AutoPilot; nothing on screen is changed by those handlers themselves. The way back is its
 * panelChanged signal, on which refresh copies captions, colours, numbers and list lines into the
 * widgets. The panel keeps only a reference, so the AutoPilot must outlive it.
 */
#include "triggers/ui/AutoPilotPanel.h"
#include "core/ui/ButtonPlus.h"
#include "triggers/AutoPilot.h"
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {
ButtonPlus *modeButton(const QString &caption, const QString &name, QFrame &frame)
{
    auto *button = new ButtonPlus(&frame);
    button->setText(caption);
    button->setObjectName(name);
    return button;
}

// The AutoPilot's colours: 255 marks the running panel and the selected mode, anything else is off.
int faceOf(int colour)
{
    return colour == AutoPilot::ActiveColour ? ButtonPlus::Red : ButtonPlus::DarkGrey;
}
} // namespace

AutoPilotPanel::AutoPilotPanel(AutoPilot &autoPilot, QFrame &frame) : QObject(&frame), m_autoPilot(autoPilot)
{
    setObjectName(QStringLiteral("autoPilotPanel"));
    frame.setToolTip(QStringLiteral("This allows you to manage auto-pilot buttons"));
    // The panel's own controls take the place of the frame's title.
    for (QLabel *title : frame.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        title->hide();
    // The cast also gives null when the frame has no layout yet. numberBox adds to this layout, so
    // it must be in place before the first box is made.
    auto *layout = qobject_cast<QBoxLayout *>(frame.layout());
    if (!layout)
        layout = new QHBoxLayout(&frame);
    cmdStart = modeButton(QStringLiteral("Start"), QStringLiteral("cmdStart"), frame);
    cmdStart->setToolTip(QStringLiteral("This allows you to save Changes to auto-pilot buttons"));
    cmdTime = modeButton(QStringLiteral("Time"), QStringLiteral("cmdTime"), frame);
    cmdBeats = modeButton(QStringLiteral("Beats"), QStringLiteral("cmdBeats"), frame);
    layout->addWidget(cmdStart);
    layout->addWidget(cmdTime);
    // numberBox appends its box and arrows itself, so the order of these calls is the order on
    // screen: Time, its box, Beats, its box, then the list.
    txtTime = numberBox(frame, QStringLiteral("txtTime"), UdTime, true);
    layout->addWidget(cmdBeats);
    txtBeats = numberBox(frame, QStringLiteral("txtBeats"), UdBeat, false);
    lstSequences = new QListWidget(&frame);
    lstSequences->setObjectName(QStringLiteral("lstSequences"));
    lstSequences->setToolTip(QStringLiteral("List of buttons in the auto-pilot running"));
    // Mouse events of an item view arrive at its viewport; a filter on the list itself would not
    // see the releases.
    lstSequences->viewport()->installEventFilter(this);
    layout->addWidget(lstSequences, 1);
    clkAutoPilotMenu = new QMenu(lstSequences);
    clkAutoPilotMenu->setObjectName(QStringLiteral("clkAutoPilotMenu"));
    clkDeleteAutoEvent = clkAutoPilotMenu->addAction(QStringLiteral("Delete Event"));
    clkInsertAutoEvent = clkAutoPilotMenu->addAction(QStringLiteral("Insert Event"));
    connect(clkDeleteAutoEvent, &QAction::triggered, &m_autoPilot, &AutoPilot::clkDeleteAutoEvent_Click);
    connect(clkInsertAutoEvent, &QAction::triggered, &m_autoPilot, &AutoPilot::clkInsertAutoEvent_Click);
    connect(cmdStart, &ButtonPlus::Click, &m_autoPilot, &AutoPilot::cmdStart_Click);
    connect(cmdTime, &ButtonPlus::Click, &m_autoPilot, &AutoPilot::cmdTime_Click);
    connect(cmdBeats, &ButtonPlus::Click, &m_autoPilot, &AutoPilot::cmdBeats_Click);
    connect(&m_autoPilot, &AutoPilot::panelChanged, this, &AutoPilotPanel::refresh);
    refresh();
}

// A box and its up-down pair; a typed value counts from the next tick or step.
QLineEdit *AutoPilotPanel::numberBox(QFrame &frame, const QString &name, QToolButton *(&upDown)[2], bool time)
{
    auto *box = new QLineEdit(&frame);
    box->setObjectName(name);
    box->setMaximumWidth(44);
    frame.layout()->addWidget(box);
    auto *pair = new QVBoxLayout;
    pair->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        upDown[i] = new QToolButton(&frame);
        upDown[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        upDown[i]->setFixedSize(16, 12);
        pair->addWidget(upDown[i]);
        // The loop's index is turned into a flag captured by value: button 0 steps up, button 1
        // down.
        connect(upDown[i], &QToolButton::clicked, this, [this, time, up = i == 0] {
            time ? m_autoPilot.UdTime_Click(up) : m_autoPilot.UdBeat_Click(up);
        });
    }
    // The static cast rests on the constructor having made sure of a box layout.
    static_cast<QBoxLayout *>(frame.layout())->addLayout(pair);
    // textEdited fires for typing only, not for setText, so a refresh does not write its own text
    // back.
    connect(box, &QLineEdit::textEdited, this, [this, time](const QString &text) {
        (time ? m_autoPilot.txtTime : m_autoPilot.txtBeats) = text;
    });
    return box;
}

void AutoPilotPanel::refresh()
{
    const AutoPilot &a = m_autoPilot;
    cmdStart->setText(a.cmdStartCaption);
    cmdStart->setFaceColor(faceOf(a.cmdStartColour));
    cmdTime->setFaceColor(faceOf(a.cmdTimeColour));
    cmdBeats->setFaceColor(faceOf(a.cmdBeatsColour));
    cmdBeats->setText(a.cmdBeatsCaption);
    // Setting equal text would still send the cursor to the end, disturbing someone typing in the
    // middle of a number.
    if (txtTime->text() != a.txtTime)
        txtTime->setText(a.txtTime);
    if (txtBeats->text() != a.txtBeats)
        txtBeats->setText(a.txtBeats);
    // The lines are rebuilt only when they differ, so a refresh that changes just a colour or the
    // current line leaves the items alone.
    QStringList shown;
    for (int i = 0; i < lstSequences->count(); ++i)
        shown << lstSequences->item(i)->text();
    if (shown != a.lstSequences) {
        lstSequences->clear();
        lstSequences->addItems(a.lstSequences);
    }
    // Set every time, since a rebuild or a click may have moved the current row; -1 leaves none
    // current.
    lstSequences->setCurrentRow(a.listIndex);
}

bool AutoPilotPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != lstSequences->viewport() || event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A release below the last line gives an invalid index, so the line passed on is -1.
    const int line = lstSequences->indexAt(mouse->position().toPoint()).row();
    const bool left = mouse->button() == Qt::LeftButton;
    // The AutoPilot hears of the line before the menu opens, as the menu's actions carry none. Any
    // button but the left counts as 2.
    m_autoPilot.lstSequences_MouseUp(left ? 1 : 2, line);
    if (!left)
        clkAutoPilotMenu->popup(mouse->globalPosition().toPoint());
    // The release ends here; the list still gets the press.
    return true;
}
