/*
 * Watches the levels arriving at chosen DMX interfaces and hands them to a table of trigger rows.
 * Starting switches the selected interfaces to input; when that has finished, a timer polls them
 * and passes them to m_triggers. The rows live in m_triggers.rows and the table widget only
 * mirrors them, so a change to the rows must go through setCell or be followed by refreshGrid,
 * both of which call rowsChanged. The window's methods count rows and interface lines from 1,
 * while the widgets and vectors count from 0. There is at least one row at all times.
 */
#include "programming/ui/frmDmxInput.h"
#include "core/ShowModel.h"
#include "engine/FrameSender.h"
#include "engine/clsCarrowDongle.h"
#include "platform/DialogFilter.h"
#include "platform/Prompter.h"
#include "programming/MediaFileFilter.h"
#include "platform/Twips.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const QString ProfileFilter = QStringLiteral("(*.ADI)|*.ADI");
constexpr int ShortcutEntries = 511;

// The links with a do-nothing answer in place of missing services.
frmDmxInput::Links withServices(frmDmxInput::Links links)
{
    if (!links.services)
        links.services = std::make_shared<frmDmxInput::Services>();
    return links;
}
} // namespace

// The later members are built from m_links, so it has to stay declared ahead of them in the class:
// C++ initialises members in the order of declaration, not in the order written here.
frmDmxInput::frmDmxInput(Links links, QWidget *parent)
    : QWidget(parent, Qt::Window), m_links(withServices(std::move(links))), m_engine(m_links.targets),
      m_triggers(m_links.show, m_engine),
      m_switch([this](bool on) { m_links.services->clockSwitch(on); }, this)
{
    setObjectName(QStringLiteral("frmDmxInput"));
    setWindowTitle(Caption);
    // Qt's default timer type may drift by some percent of the interval; the precise type keeps to
    // milliseconds, which suits regular polling.
    m_poll.setTimerType(Qt::PreciseTimer);
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &frmDmxInput::tmrDmxInput_Timer);
    connect(&m_switch, &InterfaceModeSwitch::switched, this, [this](int line, bool input) {
        if (QListWidgetItem *item = lstDmxDevices->item(line - 1))
            item->setText(lineText(line, input));
    });
    // m_running is tested again because input may have been stopped, or the window closed, before
    // the switch finished; polling must not start then.
    connect(&m_switch, &InterfaceModeSwitch::finished, this, [this](bool input) {
        if (input && m_running)
            m_poll.start();
    });
    buildControls();
    buildMenus();
    m_triggers.rows.assign(1, DmxInputTriggers::Row{});
    m_triggers.rowsChanged();
    refreshGrid();
    listInputInterfaces();
    setGridHeadings(false);
    // With no interface known yet, a search is asked for once and the list is filled again from
    // its result.
    if (lstDmxDevices->count() == 0) {
        m_links.services->enumerate();
        listInputInterfaces();
    }
}

void frmDmxInput::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    lstDmxDevices = new QListWidget(this);
    lstDmxDevices->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdActivate = new QPushButton(QStringLiteral("Start DMX Input"), this);
    cmdActivate->setAutoFillBackground(true);
    lblInstuctions = new QLabel(
        QStringLiteral("Select the interface(s) To use as input devices above and press the start DMX input button."), this);
    lblInstuctions->setWordWrap(true);
    flxgrdScheduleGrid = new QTableWidget(0, 5, this);
    flxgrdScheduleGrid->verticalHeader()->hide();
    flxgrdScheduleGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both editors are children of the table's viewport, because visualItemRect gives its
    // positions in viewport coordinates and placeEditor uses them unchanged.
    Combo1 = new QComboBox(flxgrdScheduleGrid->viewport());
    Combo1->hide();
    Text1 = new QLineEdit(flxgrdScheduleGrid->viewport());
    Text1->hide();
    layout->addWidget(lstDmxDevices);
    layout->addWidget(lblInstuctions);
    layout->addWidget(cmdActivate);
    layout->addWidget(flxgrdScheduleGrid, 1);
    paintButton();
    connect(cmdActivate, &QPushButton::clicked, this, &frmDmxInput::cmdActivate_Click);
    connect(flxgrdScheduleGrid, &QTableWidget::cellClicked, this,
            [this](int row, int col) { flxgrdScheduleGrid_Click(row + 1, col); });
    // textActivated and textEdited fire for the user's input only. Filling Combo1 or presetting
    // Text1 when an editor opens therefore writes nothing into the rows.
    connect(Combo1, &QComboBox::textActivated, this, &frmDmxInput::Combo1_Click);
    connect(Text1, &QLineEdit::textEdited, this, &frmDmxInput::Text1_Change);
    connect(Text1, &QLineEdit::returnPressed, this, &frmDmxInput::Text1_Enter);
}

void frmDmxInput::buildMenus()
{
    QMenu *file = menuBar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open Dmx Input Profile"), this, &frmDmxInput::clkOpenDmxInputProfile);
    file->addAction(QStringLiteral("Save Dmx Input Profile"), this, &frmDmxInput::clkSaveDmxInputProfile);
    file->addAction(QStringLiteral("Close DMX input"), this, &frmDmxInput::clkCloseMe);
    QMenu *edit = menuBar->addMenu(QStringLiteral("Edit"));
    edit->addAction(QStringLiteral("Insert Event"), QKeySequence(QStringLiteral("Ctrl+I")), this,
                    &frmDmxInput::clkInsertEvent);
    edit->addAction(QStringLiteral("Add Event"), QKeySequence(QStringLiteral("Ctrl+A")), this, &frmDmxInput::clkAddEvent);
    edit->addAction(QStringLiteral("Remove Event"), QKeySequence(Qt::Key_Delete), this, &frmDmxInput::clkRemoveEvent);
    edit->addAction(QStringLiteral("Clear All"), this, &frmDmxInput::clkClearAll);
}

// The colour is taken from m_running, so the flag has to be set before this is called.
void frmDmxInput::paintButton()
{
    const QColor colour = m_running ? QColor(255, 0, 0) : QColor(0xE0, 0xE0, 0xE0);
    QPalette palette = cmdActivate->palette();
    palette.setColor(QPalette::Button, colour);
    cmdActivate->setPalette(palette);
}

// --- the interfaces ----------------------------------------------------------------------------------

std::shared_ptr<clsCarrowDongle> frmDmxInput::interfaceAt(int line) const
{
    if (!m_links.sender)
        return {};
    const FrameSender::Collection &all = m_links.sender->dmxDongleCollection();
    return line >= 1 && size_t(line) <= all.size() ? all[size_t(line - 1)] : nullptr;
}

void frmDmxInput::listInputInterfaces()
{
    lstDmxDevices->clear();
    if (!m_links.sender)
        return;
    for (const std::shared_ptr<clsCarrowDongle> &d : m_links.sender->dmxDongleCollection())
        lstDmxDevices->addItem(QStringLiteral("Serial Number: ") + d->mySerialNumber + QStringLiteral("      Universe") +
                               QString::number(d->myUniverseNumber));
}

QString frmDmxInput::lineText(int line, bool input) const
{
    // An interface that is no longer there leaves the serial number and universe blank, and the
    // line still shows its mode.
    const std::shared_ptr<clsCarrowDongle> d = interfaceAt(line);
    const QString serial = d ? d->mySerialNumber : QString();
    const QString universe = d ? QString::number(d->myUniverseNumber) : QString();
    return input ? QStringLiteral("Serial Number:") + serial + QStringLiteral("      Universe:") + universe +
                       QStringLiteral("     In DMX Record Mode")
                 : QStringLiteral("Serial Number:") + serial + QStringLiteral("       Universe:") + universe +
                       QStringLiteral("     In DMX Output Mode");
}

std::vector<InterfaceModeSwitch::Item> frmDmxInput::selectedInterfaces() const
{
    std::vector<InterfaceModeSwitch::Item> items;
    for (int i = 0; i < lstDmxDevices->count(); ++i)
        if (lstDmxDevices->item(i)->isSelected())
            items.push_back({interfaceAt(i + 1), i, i + 1});
    return items;
}

void frmDmxInput::cmdActivate_Click()
{
    if (m_running)
        stopDmxInput();
    else
        startDmxInput();
}

void frmDmxInput::startDmxInput()
{
    // The flag goes up before the switch begins, since the handler for its end starts the poll
    // only when the flag is set.
    m_running = true;
    paintButton();
    m_switch.toInput(selectedInterfaces()); // the poll starts once every one listens
}

void frmDmxInput::stopDmxInput()
{
    // Polling stops first, so no timer tick reads an interface while it is being turned back to
    // output.
    m_poll.stop();
    m_running = false;
    m_switch.toOutput(selectedInterfaces());
    paintButton();
}

void frmDmxInput::tmrDmxInput_Timer()
{
    // The selection is read afresh on each tick, so selecting or deselecting a line while input
    // runs changes what is polled from the next tick on. A text returned by poll is a failure and
    // goes to the status line.
    m_reading.clear();
    for (int i = 0; i < lstDmxDevices->count(); ++i)
        if (lstDmxDevices->item(i)->isSelected())
            m_reading.push_back(interfaceAt(i + 1));
    if (const QString failure = m_triggers.poll(m_reading); !failure.isEmpty())
        m_links.services->status(failure);
}

void frmDmxInput::closeEvent(QCloseEvent *event)
{
    // Polling ends with the window; the interfaces stay as they are until input is stopped.
    m_poll.stop();
    // The window object can be shown again after closing, so the flag and the button return to
    // idle and the next click starts input.
    m_running = false;
    paintButton();
    hideEditors();
    event->accept();
}

// --- the table -----------------------------------------------------------------------------------------

void frmDmxInput::setGridHeadings(bool patch)
{
    static const char *const normal[] = {"Event Type", "Event To Execute ", "Threshold", "Channel", "Playback"};
    static const char *const patched[] = {"Event Type", "Not Apllicable ", "Start Channel", "End Channel", "Input Start"};
    static const int normalWidths[] = {2000, 3850, 1000, 900, 1000};
    static const int patchWidths[] = {2000, 3550, 1075, 1075, 1050};
    QStringList headings;
    for (int c = 0; c < 5; ++c) {
        headings << QString::fromLatin1(patch ? patched[c] : normal[c]);
        flxgrdScheduleGrid->setColumnWidth(c, Twips::toPixels(patch ? patchWidths[c] : normalWidths[c]));
    }
    flxgrdScheduleGrid->setHorizontalHeaderLabels(headings);
}

// A row outside the table reads as empty text. The column is not checked and must be 0 to 4.
QString frmDmxInput::cell(int row, int col) const
{
    const auto &rows = m_triggers.rows;
    return row >= 1 && size_t(row) <= rows.size() ? rows[size_t(row - 1)][size_t(col)] : QString();
}

// The single way for one cell's text to change: lists, number box and file dialogs all end here.
// It keeps the row, m_triggers and the visible table in step, and ignores a row that does not
// exist. Row 1 is rows[0] and table row 0.
void frmDmxInput::setCell(int row, int col, const QString &text)
{
    if (row < 1 || size_t(row) > m_triggers.rows.size())
        return;
    m_triggers.rows[size_t(row - 1)][size_t(col)] = text;
    m_triggers.rowsChanged();
    if (QTableWidgetItem *item = flxgrdScheduleGrid->item(row - 1, col))
        item->setText(text);
}

void frmDmxInput::refreshGrid()
{
    const auto &rows = m_triggers.rows;
    flxgrdScheduleGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem *item = flxgrdScheduleGrid->item(r, c);
            // Items are made once and then reused, and the table owns them. No cell may be left
            // without one, because placeEditor measures the cell by its item.
            if (!item)
                flxgrdScheduleGrid->setItem(r, c, item = new QTableWidgetItem);
            item->setText(rows[size_t(r)][size_t(c)]);
        }
    m_triggers.rowsChanged();
}

void frmDmxInput::hideEditors()
{
    Combo1->hide();
    Text1->hide();
}

void frmDmxInput::placeEditor(QWidget *editor, int row, int col)
{
    const QRect rect = flxgrdScheduleGrid->visualItemRect(flxgrdScheduleGrid->item(row - 1, col));
    // The editor takes the cell's width but at least its own preferred height: in a row 20 pixels
    // high, an editor that wants 24 gets 24 and overlaps the row below.
    editor->setGeometry(rect.left(), rect.top(), rect.width(), std::max(rect.height(), editor->sizeHint().height()));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void frmDmxInput::flxgrdScheduleGrid_Click(int row, int col)
{
    if (row < 1 || size_t(row) > m_triggers.rows.size() || col < 0 || col > 4)
        return;
    // The position is stored before an editor opens, because Combo1_Click and Text1_Change write
    // to m_editRow and m_editCol and are not told the cell themselves.
    m_editRow = row;
    m_editCol = col;
    hideEditors();
    flxgrdScheduleGrid->setCurrentCell(row - 1, col);
    if (col <= 1)
        showCellComboBox(row, col);
    else
        showCellTextBox(row, col);
}

void frmDmxInput::showCellComboBox(int row, int col)
{
    Combo1->clear();
    if (col == 0) {
        for (const QString &type : DmxInputTriggers::eventTypes())
            Combo1->addItem(type);
    } else {
        // What column 1 offers depends on the type in column 0, compared by its exact text. The
        // two file types open a dialog and return, leaving the list hidden.
        const QString type = cell(row, 0);
        if (type == QLatin1String("Start Media File")) {
            chooseFileForCell(row, QStringLiteral("Select Media File"), MediaFileFilter, false);
            return;
        }
        if (type == QLatin1String("Load Schedule")) {
            chooseFileForCell(row, QStringLiteral("Select Schedule File"),
                              QStringLiteral("(*.asc) MIDI Schedule files|*.asc|"), true);
            return;
        }
        fillColumnOneList(row);
    }
    // Preselecting the first entry only shows it; the cell changes when the user picks one.
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    placeEditor(Combo1, row, col);
}

void frmDmxInput::fillColumnOneList(int row)
{
    const QString type = cell(row, 0);
    const ShowModel &show = m_links.show;
    // Offers the names from index 1 up, leaving out entry 0 and blank ones, so a position in the
    // list is not the shortcut's number. Both limits are needed: for an empty multiChaseNames,
    // size() - 1 wraps to a huge value and the test against names.size() ends the loop at once.
    const auto addNamed = [this](const auto &names, size_t last) {
        for (size_t i = 1; i <= last && i < names.size(); ++i)
            if (!names[i].isEmpty())
                Combo1->addItem(names[i]);
    };
    if (type == QLatin1String("Sequence Shortcut"))
        addNamed(show.sequenceShortcutFiles, ShortcutEntries);
    else if (type == QLatin1String("ZID-Iziva Shortcut"))
        addNamed(show.dmxPilotShortcutFiles, ShortcutEntries);
    else if (type == QLatin1String("Multi-Chaser Shortcut"))
        addNamed(show.multiChaseNames, show.multiChaseNames.size() - 1);
    else {
        // Other types have nothing to choose in this column, and returning here leaves the
        // headings as they are.
        Combo1->addItem(QStringLiteral("Not Applicable"));
        return;
    }
    setGridHeadings(false);
}

void frmDmxInput::chooseFileForCell(int row, const QString &title, const QString &filter, bool tip)
{
    const std::optional<QString> chosen = m_links.prompter.openFileName(title, m_links.programFolder,
                                                                        DialogFilter::toQt(filter));
    if (!chosen)
        return; // cancelled: the cell stays as it was
    setCell(row, 1, *chosen);
    // The tooltip belongs to the whole table, so it shows the schedule file chosen last.
    if (tip)
        flxgrdScheduleGrid->setToolTip(*chosen);
    setGridHeadings(false);
}

void frmDmxInput::showCellTextBox(int row, int col)
{
    Text1->setText(cell(row, col));
    placeEditor(Text1, row, col);
}

void frmDmxInput::Combo1_Click(const QString &picked)
{
    const int row = m_editRow;
    // The type is tested before the pick is written, so the presets come with the choice of the
    // shortcut, not with the first choice of the type. Picking a shortcut in column 1 sets
    // playback 1 and threshold 128, replacing what stood there.
    if (cell(row, 0) == QLatin1String("Sequence Shortcut")) {
        setCell(row, 4, QStringLiteral("1"));
        setCell(row, 2, QStringLiteral("128"));
    }
    setCell(row, m_editCol, picked);
    // Comes after setCell, since the pick may just have changed the type that decides the
    // headings.
    setGridHeadings(cell(row, 0) == DmxInputTriggers::PatchType);
    Combo1->hide();
}

void frmDmxInput::Text1_Change()
{
    const QString text = Text1->text();
    // Each accepted keystroke goes into the row at once: typing 128 stores 1, then 12, then 128,
    // and a running poll works with the values in between.
    if (DmxInputTriggers::acceptsCellNumber(text)) {
        setCell(m_editRow, m_editCol, text);
        return;
    }
    if (text.isEmpty())
        return; // the cell keeps its last accepted value
    Text1->clear();
    m_links.prompter.message(NumberRefused);
}

// Enter walks through the number columns 2, 3 and 4. From column 4 it adds a row and opens the
// type list of the next one: on row 3 of 3, row 4 is added and its column 0 opens.
void frmDmxInput::Text1_Enter()
{
    if (m_editCol < 4) {
        flxgrdScheduleGrid_Click(m_editRow, m_editCol + 1);
        return;
    }
    clkAddEvent();
    flxgrdScheduleGrid_Click(m_editRow + 1, 0);
}

void frmDmxInput::clkAddEvent()
{
    m_triggers.rows.push_back(DmxInputTriggers::Row{});
    refreshGrid();
    Combo1->hide();
}

void frmDmxInput::clkInsertEvent()
{
    // The new row goes above the current one: table row 2 gives 3, and the insertion is at index
    // 2. With no current row (-1) the clamp gives 1, the top. The clamp relies on there being at
    // least one row.
    const int row = std::clamp(flxgrdScheduleGrid->currentRow() + 1, 1, int(m_triggers.rows.size()));
    m_triggers.rows.insert(m_triggers.rows.begin() + (row - 1), DmxInputTriggers::Row{});
    refreshGrid();
}

void frmDmxInput::clkRemoveEvent()
{
    hideEditors();
    const int row = flxgrdScheduleGrid->currentRow() + 1;
    // This also catches the case of no current row, where -1 + 1 gives 0. Keeping the first row is
    // what guarantees that the table is never empty.
    if (row <= 1) {
        m_links.prompter.message(FirstRowRefused);
        return;
    }
    if (size_t(row) > m_triggers.rows.size())
        return;
    m_triggers.rows.erase(m_triggers.rows.begin() + (row - 1));
    refreshGrid();
}

void frmDmxInput::clkClearAll()
{
    hideEditors();
    if (m_triggers.rows.empty())
        return;
    // Clearing goes back to one blank row, not to none. The headings are blanked as well, until a
    // later pick in the table sets them again.
    m_triggers.rows.assign(1, DmxInputTriggers::Row{});
    refreshGrid();
    flxgrdScheduleGrid->setHorizontalHeaderLabels({QString(), QString(), QString(), QString(), QString()});
}

// --- profiles ------------------------------------------------------------------------------------------

void frmDmxInput::loadDmxInputProfile(const QString &theFilename)
{
    QString path = theFilename;
    if (path.isEmpty()) {
        const std::optional<QString> chosen = m_links.prompter.openFileName(
            QStringLiteral("Open Dmx Input Profile"), m_links.programFolder, DialogFilter::toQt(ProfileFilter));
        if (!chosen)
            return;
        path = *chosen;
    }
    m_links.show.setCurrentFilePath(path);
    m_links.show.setSequenceChanged(false);
    // The file is read into a separate list, so a failed load leaves the present rows in use.
    std::vector<DmxInputTriggers::Row> rows;
    if (!DmxInputProfile::load(path, rows))
        return;
    // A row naming a slot outside the frames would address nothing: it is left out.
    const size_t before = rows.size();
    std::erase_if(rows, [](const DmxInputTriggers::Row &row) { return !DmxInputTriggers::addressable(row); });
    // The difference in size is the number of rows dropped: 10 read and 8 kept reports 2.
    if (rows.size() < before)
        m_links.services->status(QString::number(before - rows.size()) +
                       QStringLiteral(" row(s) of the profile name a channel outside 1 to 512 and were left out"));
    // A profile with no usable row still leaves one blank row, which clkInsertEvent and the
    // editors depend on.
    if (rows.empty())
        rows.assign(1, DmxInputTriggers::Row{});
    m_triggers.rows = std::move(rows);
    refreshGrid();
}

void frmDmxInput::clkSaveDmxInputProfile()
{
    const std::optional<QString> chosen = m_links.prompter.saveFileName(
        QStringLiteral("Save DmxInput Profile"), m_links.programFolder, DialogFilter::toQt(ProfileFilter),
        QStringLiteral("*.ADI"));
    if (!chosen)
        return;
    QString reason;
    // The rows already hold what was typed, as cells are stored while editing. The file path and
    // the changed mark are updated only after the save succeeded, so a failure leaves both as they
    // were.
    if (!DmxInputProfile::save(*chosen, m_triggers.rows, &reason)) {
        m_links.prompter.message(QStringLiteral("Error saving file ") + reason);
        return;
    }
    m_links.show.setCurrentFilePath(*chosen);
    m_links.show.setSequenceChanged(false);
}
