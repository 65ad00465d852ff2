/*
 * Shows the recorder's channel range and offset and passes the operator's edits back to it.
 * Form_Load copies the settings into the controls, and the change handlers carry edits the other
 * way, reloading the window when a channel is accepted. The window itself holds just the recording
 * state of its button, which Form_Load leaves alone, so showing the window again does not reset a
 * running recording.
 */
#include "engine/ui/Dmxrecord.h"
#include "core/NumberText.h"
#include "engine/DmxRecorder.h"
#include "platform/Prompter.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

Dmxrecord::Dmxrecord(DmxRecorder &recorder, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window), m_recorder(recorder), m_prompter(prompter)
{
    setObjectName(QStringLiteral("Dmxrecord"));
    setWindowTitle(Caption);
    // The controls must exist before Form_Load fills them.
    buildControls();
    Form_Load();
}

void Dmxrecord::buildControls()
{
    auto *grid = new QGridLayout(this);
    Label1[0] = new QLabel(QStringLiteral("Record Start Channel w/ offset     = "), this);
    Label1[1] = new QLabel(QStringLiteral("Offset record at channel?"), this);
    Label1[2] = new QLabel(QStringLiteral("Stop Recording at Channel"), this);
    Label1[3] = new QLabel(QStringLiteral("Start Recording at Channel"), this);
    Label1[4] = new QLabel(this);
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }
    Text1[0]->setToolTip(QStringLiteral("Start recording from this dmx channel."));
    Text1[1]->setToolTip(QStringLiteral("The last channel to record."));
    offsetlist = new QListWidget(this);
    offsetlist->setToolTip(QStringLiteral("Where to offset the dmx data. For example, say you start recording from "
                                          "channel 20 to 30. The offset of -19 would move the data from channel 1 to 10."));
    Command1 = new QPushButton(QStringLiteral("Start Recording"), this);
    Command1->setToolTip(QStringLiteral("Start Recording Data."));
    Command1->setAutoFillBackground(true);
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setToolTip(QStringLiteral("Stop Recording and close window."));
    grid->addWidget(Label1[3], 0, 0);
    grid->addWidget(Text1[0], 0, 1);
    grid->addWidget(Label1[2], 1, 0);
    grid->addWidget(Text1[1], 1, 1);
    grid->addWidget(Label1[1], 2, 0);
    grid->addWidget(offsetlist, 2, 1);
    grid->addWidget(Label1[0], 3, 0);
    grid->addWidget(Label1[4], 3, 1);
    grid->addWidget(Command1, 4, 0);
    grid->addWidget(Command2, 4, 1);
    // Bound to the press, so recording switches as the button goes down, not on its release.
    connect(Command1, &QPushButton::pressed, this, &Dmxrecord::Command1_MouseDown);
    // Follows the current row, so moving through the list with the keyboard changes the offset as
    // well as a click.
    connect(offsetlist, &QListWidget::currentRowChanged, this, &Dmxrecord::offsetlist_MouseUp);
}

void Dmxrecord::Form_Load()
{
    // Unblocked, setText would run Text1_Change, which stops a recording and can call back into
    // this method, and rebuilding the list could store a passing row's offset over the kept one.
    const QSignalBlocker blockStart(Text1[0]), blockStop(Text1[1]), blockList(offsetlist);
    offsetlist->clear();
    for (const int offset : m_recorder.offsetEntries())
        offsetlist->addItem(QString::number(offset));
    Text1[0]->setText(QString::number(m_recorder.recordStartChannel));
    Text1[1]->setText(QString::number(m_recorder.recordStopChannel));
    // An offset that is not among the entries leaves no row selected, but the recorder keeps it
    // and the sum below still uses it.
    const QList<QListWidgetItem *> current =
        offsetlist->findItems(QString::number(m_recorder.recordOffset), Qt::MatchExactly);
    offsetlist->setCurrentItem(current.isEmpty() ? nullptr : current.first());
    // The channel where the data lands: start channel 20 with offset -19 shows 1.
    Label1[4]->setText(QString::number(m_recorder.recordOffset + m_recorder.recordStartChannel));
}

void Dmxrecord::paintCommand1()
{
    QPalette palette = Command1->palette();
    palette.setColor(QPalette::Button, m_red ? QColor(255, 0, 0) : style()->standardPalette().color(QPalette::Button));
    Command1->setPalette(palette);
    Command1->setText(m_red ? QStringLiteral("Stop Recording") : QStringLiteral("Start Recording"));
}

void Dmxrecord::Command1_MouseDown()
{
    // The state flips before the recorder is called, so one handler serves for both starting and
    // stopping.
    m_red = !m_red;
    if (m_red)
        m_recorder.startRecording();
    else
        m_recorder.stopRecording();
    paintCommand1();
}

void Dmxrecord::Text1_Change(int index)
{
    // An edit ends a running recording before the text is even checked, so the range does not
    // change under it. Going through the button's handler keeps the state, the recorder and the
    // button's look in step.
    if (m_red)
        Command1_MouseDown();
    const std::optional<double> number = NumberText::wholeNumber(Text1[index]->text());
    // Text that is no whole number leaves the recorder's setting as it was and stays in the field
    // for correction.
    if (!number) {
        m_prompter.message(ChannelRefused);
        return;
    }
    const int channel = roundToIntClamped<int32_t>(*number);
    const bool taken = index == 0 ? m_recorder.setStartChannel(channel) : m_recorder.setStopChannel(channel);
    // Reloading refreshes the offset entries and the sum after the new channel. A refused channel
    // skips this, so the typed text remains while the recorder keeps its old value.
    if (taken)
        Form_Load();
}

void Dmxrecord::offsetlist_MouseUp()
{
    const QListWidgetItem *item = offsetlist->currentItem();
    if (!item)
        return;
    // The row's text is the number Form_Load wrote there, so it converts straight back to the
    // offset.
    m_recorder.recordOffset = int16_t(item->text().toInt());
    Label1[4]->setText(QString::number(m_recorder.recordOffset + m_recorder.recordStartChannel));
}
