// The DMXRefresh and Hardware sections: the frame rate, the timing box, the USB-to-DMX interfaces with
// their universe numbers and timing, the interface search and the switched outputs (a row of boxes
// each, from their settings faces).
#include "core/Console.h"
#include "core/OptionsPorts.h"
#include "core/OptionsRules.h"
#include "core/OutputSettings.h"
#include "core/ui/Options.h"
#include "platform/EngineLock.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The switched outputs' rows follow the interfaces' controls.
constexpr int FirstOutputRow = 5;

// An empty style sheet hands the button back to its default look, so passing false is what takes
// the red away again.
QString buttonColour(bool red)
{
    return red ? QStringLiteral("QPushButton { color: #FF0000; }") : QString();
}
} // namespace

// Both panes get their timing button here and both buttons run the same slot; index, which must be
// 0 or 1, only picks the array slot and the object name, so index 1 gives "cmdSetDMXTiming_1". The
// caller still has to put the returned button into its layout.
QPushButton *Options::makeTimingButton(int index, QWidget *pane)
{
    auto *button = new QPushButton(QStringLiteral("DMX time"), pane);
    button->setObjectName(QStringLiteral("cmdSetDMXTiming_%1").arg(index));
    connect(button, &QPushButton::clicked, this, &Options::cmdSetDMXTiming_Click);
    cmdSetDMXTiming[index] = button;
    return button;
}

// Builds the controls only: the rates are put in by fillRateList. Two paths lead from the list to
// applyRefreshRate: itemChanged through List1_ItemCheck when a tick is made, and the filter on the
// viewport when the mouse is released over any part of the list.
QWidget *Options::buildRefreshPane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QGridLayout(pane);
    layout->addWidget(new QLabel(QStringLiteral("DMX Refresh Rate"), pane), 0, 0);
    fixitcombo = new QComboBox(pane);
    fixitcombo->setObjectName(QStringLiteral("fixitcombo"));
    fixitcombo->setEditable(true);
    fixitcombo->setMaximumWidth(90);
    layout->addWidget(fixitcombo, 0, 1, Qt::AlignRight);
    List1 = new QListWidget(pane);
    List1->setObjectName(QStringLiteral("List1"));
    layout->addWidget(List1, 1, 0, 1, 2);
    layout->addWidget(makeTimingButton(1, pane), 2, 0, 1, 2);
    connect(List1, &QListWidget::itemChanged, this, &Options::List1_ItemCheck);
    // Mouse events of an item view arrive at its viewport, not at the list widget itself, so the
    // filter has to sit there to see the release.
    List1->viewport()->installEventFilter(this);
    connect(fixitcombo, &QComboBox::activated, this, &Options::fixitcombo_Click);
    return pane;
}

// Lays out the interface controls in grid rows 0 to 4 and leaves the rows from FirstOutputRow on
// to buildOutputRows, which needs m_hardwareGrid and so can run only after this.
QWidget *Options::buildHardwarePane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QGridLayout(pane);
    layout->addWidget(new QLabel(QStringLiteral("Hardware"), pane), 0, 0);
    cmdHardwareList = new QToolButton(pane);
    cmdHardwareList->setObjectName(QStringLiteral("cmdHardwareList"));
    cmdHardwareList->setText(QStringLiteral("DMX Hardware List"));
    cmdHardwareList->setPopupMode(QToolButton::InstantPopup);
    cmdHardwareList->setMenu(new QMenu(cmdHardwareList));
    cmdHardwareList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(cmdHardwareList, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Serial Number"), pane), 1, 0);
    txtSerialNumber = new QLineEdit(QStringLiteral("000000000"), pane);
    txtSerialNumber->setObjectName(QStringLiteral("txtSerialNumber"));
    layout->addWidget(txtSerialNumber, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Assigned Universe"), pane), 2, 0);
    txtUniverse = new QLineEdit(QStringLiteral("01"), pane);
    txtUniverse->setObjectName(QStringLiteral("txtUniverse"));
    layout->addWidget(txtUniverse, 2, 1);
    UdUniverse = new QScrollBar(Qt::Vertical, pane);
    UdUniverse->setObjectName(QStringLiteral("UdUniverse"));
    UdUniverse->setRange(1, 99);
    // Up raises the number, as on an up-down control.
    UdUniverse->setInvertedControls(true);
    UdUniverse->setInvertedAppearance(true);
    UdUniverse->setFixedHeight(txtUniverse->sizeHint().height());
    layout->addWidget(UdUniverse, 2, 2, Qt::AlignLeft);
    cmdApply = new QPushButton(QStringLiteral("Apply Universe Number"), pane);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    layout->addWidget(cmdApply, 3, 0, 1, 3);
    cmdReDetectHardware = new QPushButton(QStringLiteral("Detect DMX"), pane);
    cmdReDetectHardware->setObjectName(QStringLiteral("cmdReDetectHardware"));
    layout->addWidget(cmdReDetectHardware, 4, 0, 1, 2);
    layout->addWidget(makeTimingButton(0, pane), 4, 2);
    // Until there are output rows, this empty row takes the spare height; buildOutputRows moves
    // the stretch below the last row it makes.
    layout->setRowStretch(FirstOutputRow, 1);
    m_hardwareGrid = layout;

    // The menu is filled again each time it opens, so interfaces found by a later search appear
    // without any other refresh.
    connect(cmdHardwareList->menu(), &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { fillHardwareList(); }));
    connect(cmdHardwareList->menu(), &QMenu::triggered, this,
            [this](QAction *entry) { chooseInterface(entry->data().toInt()); });
    // Each step of the up-down rewrites the box and turns the Apply button red; nothing reaches
    // the interface until cmdApply_Click.
    connect(UdUniverse, &QScrollBar::valueChanged, this, [this](int value) {
        txtUniverse->setText(QString::number(value));
        setApplyPending(true);
    });
    connect(txtUniverse, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Without the blocker, valueChanged would write the number back into the box while it is
        // being typed: "05" would turn into "5". The scroll bar also holds its value within 1 to
        // 99, so an empty box moves it to 1 while the text stays empty.
        const QSignalBlocker quiet(UdUniverse);
        UdUniverse->setValue(text.toInt());
    });
    connect(cmdApply, &QPushButton::clicked, this, &Options::cmdApply_Click);
    connect(cmdReDetectHardware, &QPushButton::clicked, this, &Options::cmdReDetectHardware_Click);
    return pane;
}

// --- frame rate ------------------------------------------------------------------------------------------------

void Options::fillRateList()
{
    // Setting a tick emits itemChanged. The flag makes List1_ItemCheck ignore those signals, as
    // otherwise merely showing the rate in force would apply it and write it to ruz.ini.
    m_fillingRates = true;
    List1->clear();
    const QString inForce = OptionsRules::rateTextForInterval(output().frameInterval());
    for (const QString &text : OptionsRules::rateEntries()) {
        auto *item = new QListWidgetItem(text, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(text == inForce ? Qt::Checked : Qt::Unchecked);
        if (text == inForce)
            List1->setCurrentItem(item);
    }
    // When the interval in force matches none of the entries, no entry is ticked and none is made
    // current, so the list doesn't suggest a rate that isn't set.
    if (List1->findItems(inForce, Qt::MatchExactly).isEmpty())
        List1->setCurrentRow(-1);
    m_fillingRates = false;
}

// A tick made by the operator (a click on the tick box, Space) chooses that rate: the box is no
// current entry of the list by itself (a click on it leaves the current entry where it was), so the
// ticked entry becomes the current one and its rate is applied.
void Options::List1_ItemCheck(QListWidgetItem *item)
{
    // Unticking is ignored here. If a click unticks the current entry, the mouse release that
    // caused it goes on to applyRefreshRate, which ticks the entry again.
    if (m_fillingRates || item->checkState() != Qt::Checked)
        return;
    // Clearing the other ticks emits itemChanged for each one; the flag keeps those signals from
    // coming back into this method, and the loop leaves exactly one entry ticked.
    m_fillingRates = true;
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row) != item)
            List1->item(row)->setCheckState(Qt::Unchecked);
    List1->setCurrentItem(item);
    m_fillingRates = false;
    applyRefreshRate();
}

// Applies the current entry, not the ticked one, which is why List1_ItemCheck makes the ticked
// entry current first. Ticking an unticked entry here runs List1_ItemCheck and, through it, this
// method once more; that inner call finds the tick already set, so no further signal follows.
void Options::applyRefreshRate()
{
    QListWidgetItem *current = List1->currentItem();
    if (const auto interval = OptionsRules::intervalForRateEntry(current ? current->text() : QString())) {
        output().setFrameInterval(*interval);
        // The tick shows the rate in force.
        current->setCheckState(Qt::Checked);
    }
    // Written from the output's own interval, not from the entry's text, so when no entry gives a
    // rate the value already in force is stored.
    writeSetting(QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate"), QString::number(output().frameInterval()));
}

void Options::fixitcombo_Click(int index)
{
    // The combo box is editable, and text that is no whole number becomes 0 here. The value goes
    // into the main state as well as ruz.ini.
    const int32_t timing = fixitcombo->itemText(index).toInt();
    m_console.mainState().hardwareTiming = timing;
    writeSetting(QStringLiteral("HTiming"), QStringLiteral("Timing"), QString::number(timing));
}

// --- the interfaces ---------------------------------------------------------------------------------------------

void Options::fillHardwareList()
{
    QMenu *list = cmdHardwareList->menu();
    list->clear();
    OptionsOutputPort &port = output();
    // Interfaces are numbered from 1, and the number is kept as the entry's data so that
    // chooseInterface gets it back without searching by serial number. A selectedInterfaceIndex of
    // 0 therefore means that none is chosen.
    for (int n = 1; n <= port.interfaceCount(); ++n) {
        QAction *entry = list->addAction(port.serialNumber(n));
        entry->setObjectName(QStringLiteral("Calvero%1").arg(n));
        entry->setData(n);
    }
}

// Makes interface n the one that Apply and the timing buttons work on, and shows its serial number
// and the universe read from it. A number out of range, as from a menu entry whose interface has
// gone, changes nothing.
void Options::chooseInterface(int n)
{
    OptionsOutputPort &port = output();
    if (n < 1 || n > port.interfaceCount())
        return;
    cmdHardwareList->setText(port.serialNumber(n));
    selectedInterfaceIndex = n;
    const int32_t universe = port.readUniverse(n);
    txtSerialNumber->setText(port.serialNumber(n));
    txtUniverse->setText(QString::number(universe));
    // The up-down steps from the number shown; showing it is no change of the number.
    const QSignalBlocker quiet(UdUniverse);
    UdUniverse->setValue(universe);
}

// Goes back to the first interface whenever there is one, dropping an earlier choice;
// applyUniverse has to pick its interface again for this reason. With no interfaces the old index
// stays, so its users must check it against interfaceCount.
void Options::refreshHardwareChoice()
{
    fillHardwareList();
    if (output().interfaceCount() > 0)
        chooseInterface(1);
}

void Options::showHardwareSection()
{
    refreshHardwareChoice();
    buildOutputRows();
    showOutputRows();
}

void Options::buildOutputRows()
{
    // Rows are kept while the outputs are the same objects in the same order, so showing the
    // section again doesn't recreate the boxes.
    const std::vector<OutputSettings *> outputs = output().outputs();
    bool same = outputs.size() == m_outputRows.size();
    for (size_t n = 0; same && n < outputs.size(); ++n)
        same = outputs[n] == m_outputRows[n].output;
    if (same)
        return;
    // Deleting the widgets also removes them from the grid and ends their connections. That
    // matters because the handlers know a row only by its index, which would point at a different
    // output after the rebuild.
    for (const OutputRow &row : m_outputRows) {
        delete row.enable;
        delete row.label;
        delete row.destination;
    }
    m_outputRows.clear();
    QWidget *pane = m_hardwareGrid->parentWidget();
    int gridRow = FirstOutputRow;
    m_hardwareGrid->setRowStretch(gridRow, 0);
    for (OutputSettings *out : outputs) {
        // The row's index is its place in m_outputRows once it is pushed at the end of the loop;
        // the handlers capture this index, so the vector must not be reordered while the widgets
        // live.
        const size_t n = m_outputRows.size();
        const OutputSettings::PaneTexts texts = out->paneTexts();
        OutputRow row{out, new QCheckBox(texts.enableBox, pane), nullptr, nullptr};
        row.enable->setObjectName(texts.enableBoxName);
        m_hardwareGrid->addWidget(row.enable, gridRow++, 0, 1, 3);
        connect(row.enable, &QCheckBox::toggled, this, [this, n](bool ticked) { chkEnableOutput_Click(n, ticked); });
        // An output without a destination key gets only the tick box: its label and destination
        // stay null, and code using the row must test for that.
        if (!out->iniKeys().destination.isEmpty()) {
            row.label = new QLabel(texts.destinationLabel, pane);
            m_hardwareGrid->addWidget(row.label, gridRow, 0);
            row.destination = new QLineEdit(pane);
            row.destination->setObjectName(texts.destinationBoxName);
            row.destination->setToolTip(texts.destinationTip);
            m_hardwareGrid->addWidget(row.destination, gridRow++, 1, 1, 2);
            connect(row.destination, &QLineEdit::editingFinished, this, [this, n] { txtOutputDestination_Change(n); });
        }
        // A widget added to a parent that is already on screen stays hidden until it is shown
        // explicitly.
        for (QWidget *made : {static_cast<QWidget *>(row.enable), static_cast<QWidget *>(row.label),
                              static_cast<QWidget *>(row.destination)})
            if (made)
                made->show();
        m_outputRows.push_back(row);
    }
    m_hardwareGrid->setRowStretch(gridRow, 1);
}

void Options::showOutputRows()
{
    for (size_t n = 0; n < m_outputRows.size(); ++n) {
        OutputSettings *out = outputOfRow(n);
        if (!out)
            continue;
        const OutputSettings::IniKeys keys = out->iniKeys();
        const bool enabled = readSetting(keys.section, keys.enabled, QStringLiteral("False")) == QLatin1String("True");
        // The destination is shown before the box is ticked: a ticked box (re)starts the output, and
        // what that start tells (a box that waits for the operator) is read beside the address it went to.
        if (m_outputRows[n].destination)
            m_outputRows[n].destination->setText(out->destination());
        // toggled fires only on a change. A new box with "True" stored becomes ticked and so runs
        // chkEnableOutput_Click, which starts the output; when the section is shown again, the box
        // is already ticked and nothing restarts.
        m_outputRows[n].enable->setChecked(enabled);
    }
}

// The pointer kept in the row may belong to an output that has gone, so it is only compared with
// the present outputs and returned when found; callers must use this instead of reading the row's
// pointer themselves.
OutputSettings *Options::outputOfRow(size_t n) const
{
    if (n >= m_outputRows.size())
        return nullptr;
    const std::vector<OutputSettings *> outputs = output().outputs();
    OutputSettings *out = m_outputRows[n].output;
    return std::find(outputs.begin(), outputs.end(), out) != outputs.end() ? out : nullptr;
}

void Options::txtOutputDestination_Change(size_t n)
{
    OutputSettings *out = outputOfRow(n);
    QLineEdit *box = out ? m_outputRows[n].destination : nullptr;
    if (!box)
        return;
    const QString typed = box->text().trimmed();
    // editingFinished comes on Enter and again when the box loses focus. Once a destination is
    // taken, this comparison makes the second signal do nothing.
    if (typed == out->destination())
        return;
    const QString error = out->setDestination(typed);
    if (!error.isEmpty()) {
        // The box is put back before the message appears, so losing the focus to the message
        // doesn't submit the refused text again.
        box->setText(out->destination());
        message(out->paneTexts().destinationError + error);
        return;
    }
    const OutputSettings::IniKeys keys = out->iniKeys();
    writeSetting(keys.section, keys.destination, typed);
}

void Options::chkEnableOutput_Click(size_t n, bool ticked)
{
    OutputSettings *out = outputOfRow(n);
    if (!out)
        return;
    const OutputSettings::IniKeys keys = out->iniKeys();
    writeSetting(keys.section, keys.enabled, ticked ? QStringLiteral("True") : QStringLiteral("False"));
    if (ticked)
        out->start();
    else
        out->stop();
}

void Options::setApplyPending(bool pending)
{
    m_applyPending = pending;
    cmdApply->setStyleSheet(buttonColour(pending));
}

void Options::cmdApply_Click()
{
    QString error;
    if (!applyUniverse(&error))
        message(QStringLiteral(" Error in DMX Universe Apply: ") + error);
}

// The universe goes into the interface shown, whatever entry the list was last filled with; the
// search that follows reads it back.
bool Options::applyUniverse(QString *error)
{
    // The steps depend on their order: the serial number and the typed universe are used before
    // the search, because the search may number the interfaces differently and showing the section
    // overwrites the box. Every failure returns before setApplyPending(false), so a red Apply
    // button stays red.
    OptionsOutputPort &port = output();
    const int n = selectedInterfaceIndex;
    if (n < 1 || n > port.interfaceCount()) {
        *error = QStringLiteral("no USB to DMX interface is chosen");
        return false;
    }
    const QString serial = port.serialNumber(n);
    port.writeToUserMemory(n, QString());
    // Only this second write decides success; a result of 0 or less counts as refused.
    if (port.writeToUserMemory(n, OptionsRules::universeText(txtUniverse->text())) <= 0) {
        *error = QStringLiteral("the interface %1 did not take the universe number").arg(serial);
        return false;
    }
    port.clkCarrowDmxDongle_Click();
    showSection(Hardware);
    // The interface is looked up by serial number, since its old number may now belong to another
    // one. If it was number 2 and comes back as number 1, again becomes 1; 0 means it wasn't
    // found.
    int again = 0;
    for (int k = 1; k <= port.interfaceCount() && !again; ++k)
        if (port.serialNumber(k) == serial)
            again = k;
    if (!again) {
        *error = QStringLiteral("the interface %1 was not found again").arg(serial);
        return false;
    }
    chooseInterface(again);
    setApplyPending(false);
    return true;
}

void Options::cmdReDetectHardware_Click()
{
    // The search lets go of every interface before it opens them again.
    output().clkCarrowDmxDongle_Click();
    midi().initMidi();
}

void Options::cmdSetDMXTiming_Click()
{
    // With no interface chosen the index is 0, and a false result from showTiming brings up the
    // message.
    if (!output().showTiming(selectedInterfaceIndex))
        message(QStringLiteral(" No Hardware Detected:") + QStringLiteral("no USB to DMX interface is chosen"));
}

bool Options::eventFilter(QObject *watched, QEvent *event)
{
    // The release applies the current entry once the list has taken the release itself: a release
    // over a tick box ticks (or unticks) it only then.
    if (List1 && watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease && !m_listTakingRelease) {
        // sendEvent passes through this filter again; the flag lets that second pass fall through
        // to the list. Returning true afterwards stops the original event, so the list handles the
        // release once.
        m_listTakingRelease = true;
        QCoreApplication::sendEvent(watched, event);
        m_listTakingRelease = false;
        applyRefreshRate();
        return true;
    }
    if (watched == Text2 && event->type() == QEvent::MouseButtonDblClick)
        SelectStartup_Click();
    return QWidget::eventFilter(watched, event);
}
