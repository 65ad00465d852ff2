#include "automation/ui/Scheduler.h"
#include "platform/EngineLock.h"
#include "automation/ScheduleCellLists.h"
#include "automation/ScheduleFile.h"
#include "automation/ScheduleLengths.h"
#include "automation/ScheduleRowTimes.h"
#include "automation/ScheduleRun.h"
#include "automation/ui/ScheduleTimeEdit.h"
#include "automation/ui/frmTimeLine.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "live/MIDIEngine.h"
#include "pages/SequencePages.h"
#include "platform/DialogFilter.h"
#include "platform/MediaDurationReader.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "programming/MediaFileFilter.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QAbstractItemView>
#include <QBrush>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace
{
const QString ScheduleFilter = QStringLiteral("(*.ASC)|*.ASC");
const QString ScheduleCellFilter = QStringLiteral("(*.asc) Schedule files|*.asc|");
} // namespace

Scheduler::Scheduler(Console &console, ScheduleRun &run, MediaDurationReader &media, QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_run(run), m_media(media), m_rows(run.rows())
{
    setObjectName(QStringLiteral("Scheduler"));
    setWindowTitle(Caption);
    setAcceptDrops(true);
    buildControls();
    buildMenus();
    refreshGrid();
    fillMidiDeviceList();
    connectRun();
    showRunControls();
    for (int i = 0; i < ScheduleRun::LabelCount; ++i)
        showLabel(i);
    // The clocks and the status of a running show stay in sight: the window is never made lower
    // than its run controls.
    setMinimumHeight(heightShowingRunControls());
}

// Deleted as window work (SchedulerWindows): the run's timer is the engine's part.
Scheduler::~Scheduler()
{
    const EngineLock::EnginePart engine;
    m_run.setWindowShown(false);
}

void Scheduler::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    // The controls stand where the window's layout rules put them (layoutControls), in twips.
    m_client = new QWidget(this);
    m_client->installEventFilter(this);
    layout->addWidget(m_client, 1);

    ScheduleGrid = new QTableWidget(0, ScheduleColumn::Count, m_client);
    ScheduleGrid->setObjectName(QStringLiteral("ScheduleGrid"));
    ScheduleGrid->verticalHeader()->hide();
    ScheduleGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScheduleGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ScheduleGrid->setHorizontalHeaderLabels(ScheduleColumn::headers());
    ScheduleGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The files dropped on the grid are the window's (dropEvent), not the grid's.
    ScheduleGrid->setAcceptDrops(false);
    ScheduleGrid->viewport()->setAcceptDrops(false);
    ScheduleGrid->viewport()->installEventFilter(this);

    Combo1 = new QComboBox(ScheduleGrid->viewport());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // A drop-down list of 20 entries below (or above) its cell, not a menu over the whole screen:
    // the playback list has 102 entries.
    Combo1->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Combo1->setMaxVisibleItems(20);
    Combo1->hide();
    Combo1->installEventFilter(this);
    DTPicker1 = new ScheduleTimeEdit(ScheduleGrid->viewport());
    DTPicker1->hide();

    buildButtonFrame();
    cmdFIle = new QPushButton(QStringLiteral("File"), m_client);
    cmdFIle->setObjectName(QStringLiteral("cmdFIle"));

    connect(ScheduleGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ScheduleGrid_Click(row + 1, column); });
    connect(ScheduleGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Editscheduler->popup(ScheduleGrid->viewport()->mapToGlobal(at)); });
    // An editor stays over its cell while the grid scrolls.
    for (QScrollBar *bar : {ScheduleGrid->verticalScrollBar(), ScheduleGrid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &Scheduler::followCell);
    connect(Combo1, &QComboBox::activated, this, [this](int index) { Combo1_Click(Combo1->itemText(index)); });
    connect(DTPicker1, &ScheduleTimeEdit::timeEdited, this, &Scheduler::timeEdited);
    connect(DTPicker1, &ScheduleTimeEdit::keyPressed, this, &Scheduler::timeEditorKey);
    connect(DTPicker1, &ScheduleTimeEdit::enterPressed, this, [this] {
        if (m_console.prompter().message(AddRowQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes)
            addeventclick();
        else
            DTPicker1->hide();
    });
    connect(cmdOpenTimeLine, &QPushButton::clicked, this, &Scheduler::cmdOpenTimeLine_Click);
    connect(cmdFIle, &QPushButton::clicked, this,
            [this] { FileClick->popup(cmdFIle->mapToGlobal(QPoint(0, cmdFIle->height()))); });
}

// The frame of run controls beside the grid; they scroll when the window is lower than they are.
void Scheduler::buildButtonFrame()
{
    frmButtons = new QFrame(m_client);
    frmButtons->setObjectName(QStringLiteral("frmButtons"));
    frmButtons->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frmButtons);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(frmButtons);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *controls = new QWidget(scroll);
    m_runControls = controls;
    scroll->setWidget(controls);
    frameLayout->addWidget(scroll);
    auto *buttons = new QVBoxLayout(controls);
    buildRunControls(*buttons);
    cmdOpenTimeLine = new QPushButton(QStringLiteral("Open TimeLine"), frmButtons);
    cmdOpenTimeLine->setObjectName(QStringLiteral("cmdOpenTimeLine"));
    buttons->addWidget(cmdOpenTimeLine);
    buttons->addStretch(1);
}

void Scheduler::buildMenus()
{
    FileClick = menuBar->addMenu(QStringLiteral("File"));
    FileClick->setObjectName(QStringLiteral("FileClick"));
    FileClick->addAction(QStringLiteral("Open Schedule"), QKeySequence(QStringLiteral("Ctrl+O")), this,
                         &Scheduler::openscheduleclick)
        ->setObjectName(QStringLiteral("openscheduleclick"));
    FileClick->addAction(QStringLiteral("Save Schedule"), QKeySequence(QStringLiteral("Ctrl+S")), this,
                         &Scheduler::savescheduleclick)
        ->setObjectName(QStringLiteral("savescheduleclick"));
    FileClick->addAction(QStringLiteral("Exit Scheduler"), QKeySequence(QStringLiteral("Ctrl+X")), this,
                         &Scheduler::exitschedulerclick)
        ->setObjectName(QStringLiteral("exitschedulerclick"));
    FileClick->addSeparator();
    // The entries below it switch MIDI time code from that device on and off.
    QAction *midiEnabled = FileClick->addAction(QStringLiteral("Midi TimeCode Enabled"));
    midiEnabled->setObjectName(QStringLiteral("midiEnabled"));
    m_midiDevices = FileClick;

    Editscheduler = menuBar->addMenu(QStringLiteral("Edit"));
    Editscheduler->setObjectName(QStringLiteral("Editscheduler"));
    Editscheduler->addAction(QStringLiteral("Insert Event"), QKeySequence(QStringLiteral("Ctrl+I")), this,
                             &Scheduler::insertevent)
        ->setObjectName(QStringLiteral("insertevent"));
    Editscheduler->addAction(QStringLiteral("Add Event"), QKeySequence(QStringLiteral("Ctrl+A")), this,
                             &Scheduler::addeventclick)
        ->setObjectName(QStringLiteral("addeventclick"));
    Editscheduler->addAction(QStringLiteral("Remove Event"), QKeySequence(Qt::Key_Delete), this,
                             &Scheduler::removeeventclick)
        ->setObjectName(QStringLiteral("removeeventclick"));
    Editscheduler->addAction(QStringLiteral("Clear Scheduler"), this, &Scheduler::clearSchedulerClick)
        ->setObjectName(QStringLiteral("clearSchedulerClick"));
    Editscheduler->addAction(QStringLiteral("Midi Time Code"))->setObjectName(QStringLiteral("useMidiTimeCodecLICK"));
}

// The MIDI input devices, one entry each (midiDeviceList), or the one entry that says there is none.
void Scheduler::fillMidiDeviceList()
{
    qDeleteAll(m_midiEntries);
    m_midiEntries.clear();
    QStringList names;
    try {
        if (auto *engine = m_console.find<MIDIEngine>())
            names = engine->GetMIDIInDevice();
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral("no Midi Devices FOund:") + QString::fromLocal8Bit(e.what()));
        names.clear();
    }
    if (names.isEmpty())
        names << NoMidiDevices;
    const bool none = names.size() == 1 && names.front() == NoMidiDevices;
    for (const QString &name : names) {
        QAction *entry = m_midiDevices->addAction(QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setObjectName(QStringLiteral("midiDeviceList"));
        entry->setEnabled(!none);
        entry->setCheckable(!none);
        const int index = int(m_midiEntries.size());
        connect(entry, &QAction::triggered, this, [this, index] { midiDeviceList_Click(index); });
        m_midiEntries << entry;
    }
    showRunControls();
}

// --- layout --------------------------------------------------------------------------------------------

bool Scheduler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_client)
        layoutControls();
    if (event->type() == QEvent::Resize && ScheduleGrid && watched == ScheduleGrid->viewport())
        layoutColumns();
    // A "Loop" row is triggered by its loop: its trigger follows once its list is left.
    if (watched == Combo1 && event->type() == QEvent::FocusOut &&
        cell(m_row, ScheduleColumn::EventType) == QLatin1String("Loop"))
        setCell(m_row, ScheduleColumn::Trigger, QStringLiteral("Loop"));
    return QWidget::eventFilter(watched, event);
}

void Scheduler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// In twips of the window's client area: the grid at the left, 0.9 of the height, the frame of run
// controls beside it on the right, the File button above the frame. A window too small for the
// frame keeps every size at zero or more.
void Scheduler::layoutControls()
{
    const double dpi = logicalDpiX();
    const double W = Twips::fromPixels(m_client->width(), dpi);
    const double H = Twips::fromPixels(m_client->height(), dpi);
    const double F = ButtonFrameWidth;
    const double top = 300;
    const double gridHeight = std::max(0.0, std::min(0.9 * H, H - top - 120));
    const double frameLeft = std::max(0.0, W - F - 300);
    const auto px = [dpi](double twips) { return Twips::toPixels(twips, dpi); };
    ScheduleGrid->setGeometry(px(120), px(top), px(std::max(0.0, W - F - 600)), px(gridHeight));
    frmButtons->setGeometry(px(frameLeft), px(top), px(F), px(gridHeight));
    cmdFIle->setGeometry(px(frameLeft), px(40), px(F), px(top - 60));
    ScheduleGrid->setHorizontalHeaderLabels(ScheduleColumn::headers());
    layoutColumns();
}

// The columns share the width that shows rows, so no part of the grid hides behind a scroll bar.
void Scheduler::layoutColumns()
{
    const double dpi = logicalDpiX();
    const double gridTwips = Twips::fromPixels(ScheduleGrid->viewport()->width(), dpi);
    for (int c = 0; c < ScheduleColumn::Count; ++c)
        ScheduleGrid->setColumnWidth(
            c, Twips::toPixels(std::nearbyint(ScheduleColumn::WidthFractions[size_t(c)] * gridTwips), dpi));
    followCell();
}

// The frame of run controls is as high as the grid, 0.9 of the client area and at most all of it
// below the grid's top; the height that lets it show its controls without scrolling.
int Scheduler::heightShowingRunControls() const
{
    const double dpi = logicalDpiX();
    const int content = m_runControls->sizeHint().height() + 2 * frmButtons->frameWidth();
    const int client = std::max(int(std::ceil(content / 0.9)), content + Twips::toPixels(300 + 120, dpi));
    return client + menuBar->sizeHint().height();
}

// The column is a tenth of the grid's rows: the grid, its frame and scroll bar, and the frame of run
// controls beside it follow from the width of one start time and the cell's margins.
int Scheduler::widthShowingStartTimes() const
{
    const double dpi = logicalDpiX();
    const QStyle *style = ScheduleGrid->style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ScheduleGrid) + 1;
    const int column = QFontMetrics(ScheduleGrid->font()).horizontalAdvance(QStringLiteral("00:00:00.00")) +
                       2 * textMargin + 1;
    const int rows = int(std::ceil(column / ScheduleColumn::WidthFractions[ScheduleColumn::Start]));
    const int grid = rows + 2 * ScheduleGrid->frameWidth() +
                     style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScheduleGrid);
    return grid + Twips::toPixels(ButtonFrameWidth + 600, dpi);
}

QSize Scheduler::sizeFor(const QSize &freeArea) const
{
    const int width = std::max(freeArea.width() * 2 / 3, widthShowingStartTimes());
    const int height = std::max(freeArea.height() * 2 / 3, minimumHeight());
    return {std::min(width, freeArea.width()), std::min(height, freeArea.height())};
}

void Scheduler::followCell()
{
    for (QWidget *editor : {static_cast<QWidget *>(Combo1), static_cast<QWidget *>(DTPicker1)})
        if (editor->isVisible())
            placeEditor(editor);
}

// --- the grid ------------------------------------------------------------------------------------------

void Scheduler::refreshGrid()
{
    ScheduleGrid->setRowCount(m_rows.count());
    for (int r = 0; r < m_rows.count(); ++r)
        for (int c = 0; c < ScheduleColumn::Count; ++c) {
            QTableWidgetItem *item = ScheduleGrid->item(r, c);
            if (!item)
                ScheduleGrid->setItem(r, c, item = new QTableWidgetItem);
            item->setText(m_rows.rows[size_t(r)][size_t(c)]);
        }
    for (int r = 1; r <= m_rows.count(); ++r)
        markIdle(r);
}

void Scheduler::setCell(int row, int column, const QString &text)
{
    m_rows.setCell(row, column, text);
    if (QTableWidgetItem *item = ScheduleGrid->item(row - 1, column))
        item->setText(m_rows.cell(row, column));
    markIdle(row);
}

// A row that will never run on its own shows it where it lacks: that cell tinted, the reason its tip.
void Scheduler::markIdle(int row)
{
    if (row < 1 || row > m_rows.count())
        return;
    const std::optional<ScheduleRowTimes::Idle> idle = ScheduleRowTimes::idle(m_rows.rows[size_t(row - 1)]);
    for (const int column : {ScheduleColumn::Trigger, ScheduleColumn::Day, ScheduleColumn::Start}) {
        QTableWidgetItem *item = ScheduleGrid->item(row - 1, column);
        if (!item)
            continue;
        const bool marked = idle && idle->column == column;
        item->setBackground(marked ? QBrush(IdleCellColour) : QBrush());
        item->setToolTip(marked ? IdleRowTip + idle->reason : QString());
    }
}

void Scheduler::hideEditors()
{
    Combo1->hide();
    DTPicker1->hide();
}

void Scheduler::placeEditor(QWidget *editor)
{
    const QModelIndex index = ScheduleGrid->model()->index(m_row - 1, m_column);
    if (!index.isValid()) {
        editor->hide();
        return;
    }
    const QRect rect = ScheduleGrid->visualRect(index);
    editor->setGeometry(rect.left(), rect.top(), rect.width(), std::max(rect.height(), editor->sizeHint().height()));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void Scheduler::fillList(const QStringList &entries, int preselected)
{
    Combo1->clear();
    Combo1->addItems(entries);
    Combo1->setCurrentIndex(preselected);
    // A list wider than its cell shows its entries whole.
    QAbstractItemView *list = Combo1->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * list->frameWidth() + 8);
}

// --- row commands ----------------------------------------------------------------------------------------

void Scheduler::addeventclick()
{
    m_rows.addEvent();
    refreshGrid();
    hideEditors();
}

void Scheduler::insertevent()
{
    m_run.insertEvent(ScheduleGrid->currentRow() + 1);
    refreshGrid();
    hideEditors();
}

void Scheduler::removeeventclick()
{
    hideEditors();
    if (!m_run.removeEvent(ScheduleGrid->currentRow() + 1)) {
        m_console.prompter().message(FirstRowRefused);
        return;
    }
    refreshGrid();
}

void Scheduler::clearSchedulerClick()
{
    hideEditors();
    m_rows.clearScheduler();
    refreshGrid();
    layoutControls();
    fillMidiDeviceList();
}

void Scheduler::dropFiles(const QStringList &paths)
{
    if (m_run.dropFiles(paths) == 0)
        return;
    // The rows moved under the editors' cell.
    hideEditors();
    refreshGrid();
}

void Scheduler::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Scheduler::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    dropFiles(paths);
}

// --- cell editing --------------------------------------------------------------------------------------

void Scheduler::ScheduleGrid_Click(int row, int column)
{
    if (row < 1 || row > m_rows.count() || column < 0 || column >= ScheduleColumn::Count)
        return;
    m_run.setRowSel(row);
    // While a schedule runs, a click on a row makes it happen at once.
    if (m_run.scheduleRunning)
        m_run.executeRow(row);
    // The list opens over the clicked cell; a second click on the cell whose list is open closes it.
    const bool showList = !(row == m_row && column == m_column && Combo1->isVisible());
    m_row = row;
    m_column = column;
    ScheduleGrid->setCurrentCell(row - 1, column);
    switch (column) {
    case ScheduleColumn::EventType:
        DTPicker1->hide();
        fillList(ScheduleCellLists::eventTypes(), 0);
        // Every event plays on a playback: the row has one from the start.
        if (cell(row, ScheduleColumn::Playback).isEmpty())
            setCell(row, ScheduleColumn::Playback, QStringLiteral("1"));
        break;
    case ScheduleColumn::EventToExecute:
        DTPicker1->hide();
        columnOneClick(showList);
        return;
    case ScheduleColumn::Trigger:
        DTPicker1->hide();
        fillList(ScheduleCellLists::triggers(), 0);
        break;
    case ScheduleColumn::Day:
        DTPicker1->hide();
        fillList(ScheduleCellLists::days(), 0);
        break;
    case ScheduleColumn::Start:
        Combo1->hide();
        showTimeEditor();
        return;
    case ScheduleColumn::Length:
        hideEditors();
        return;
    case ScheduleColumn::Playback:
        DTPicker1->hide();
        fillList(ScheduleCellLists::playbacks(), -1);
        placeEditor(Combo1);
        return;
    }
    if (showList)
        placeEditor(Combo1);
    else
        Combo1->hide();
}

void Scheduler::columnOneClick(bool showList)
{
    using ScheduleCellLists::ColumnOne;
    const ColumnOne editor = ScheduleCellLists::columnOneEditor(cell(m_row, ScheduleColumn::EventType));
    switch (editor) {
    case ColumnOne::SequenceList:
    case ColumnOne::MultiList: {
        const bool sequence = editor == ColumnOne::SequenceList;
        QStringList entries{QString()};
        if (SequencePages *p = pages())
            entries << ScheduleCellLists::pageButtons(p->store(), p->currentPage,
                                                      sequence ? PageStore::Kind::Sequence : PageStore::Kind::Multi);
        fillList(entries, 0);
        fillDefaultsForButtonRow(sequence ? QStringLiteral("1") : QStringLiteral("N/A"));
        break;
    }
    case ColumnOne::MediaDialog:
        Combo1->hide();
        chooseMediaFile();
        return;
    case ColumnOne::ScheduleDialog:
        Combo1->hide();
        chooseScheduleFile();
        return;
    case ColumnOne::VolumeList: fillList(ScheduleCellLists::volumeLevels(), 0); break;
    case ColumnOne::NotApplicable: fillList({ScheduleCellLists::NotApplicable}, 0); break;
    }
    if (showList)
        placeEditor(Combo1);
    else
        Combo1->hide();
}

void Scheduler::fillDefaultsForButtonRow(const QString &playback)
{
    if (cell(m_row, ScheduleColumn::Playback).isEmpty())
        setCell(m_row, ScheduleColumn::Playback, playback);
    if (cell(m_row, ScheduleColumn::Trigger).isEmpty())
        setCell(m_row, ScheduleColumn::Trigger, m_rows.defaultTrigger(m_row));
}

void Scheduler::Combo1_Click(const QString &picked)
{
    const int row = m_row, column = m_column;
    if (column == ScheduleColumn::EventToExecute &&
        cell(row, ScheduleColumn::EventType) == QLatin1String("Sequence Button")) {
        const QString path = Paths::resolveIn(programFolder() + QStringLiteral("/Sequences"), picked);
        m_console.showModel().setCurrentFilePath(path);
        // A sequence that cannot be read leaves the length as it was; the pick is taken all the same.
        if (const std::optional<float> seconds = ScheduleLengths::sequenceSeconds(path))
            setCell(row, ScheduleColumn::Length, ScheduleLengths::sequenceLengthText(*seconds));
    }
    setCell(row, column, picked);
    Combo1->hide();
    m_rows.scheduleChanged = true;
}

void Scheduler::chooseMediaFile()
{
    const std::optional<QString> chosen = m_console.prompter().openFileName(
        QStringLiteral("Select Media File"), programFolder(), DialogFilter::toQt(MediaFileFilter));
    if (!chosen || chosen->isEmpty())
        return; // cancelled: the row stays as it was
    const int row = m_row;
    m_console.showModel().setCurrentFilePath(*chosen);
    setCell(row, ScheduleColumn::EventToExecute, *chosen);
    m_rows.scheduleChanged = true;
    // A length the player cannot tell in time stays empty rather than show another file's.
    const std::optional<double> seconds = m_media.seconds(*chosen);
    setCell(row, ScheduleColumn::Length, seconds ? ScheduleLengths::mediaLengthText(*seconds) : QString());
    if (seconds && cell(row, ScheduleColumn::Playback).isEmpty())
        setCell(row, ScheduleColumn::Playback, QStringLiteral("1"));
}

void Scheduler::chooseScheduleFile()
{
    const std::optional<QString> chosen = m_console.prompter().openFileName(
        QStringLiteral("Select Schedule File"), programFolder(), DialogFilter::toQt(ScheduleCellFilter));
    if (!chosen || chosen->isEmpty())
        return; // cancelled: the row stays as it was
    m_console.showModel().setCurrentFilePath(*chosen);
    setCell(m_row, ScheduleColumn::EventToExecute, *chosen);
    ScheduleGrid->setToolTip(*chosen);
    m_rows.scheduleChanged = true;
}

void Scheduler::showTimeEditor()
{
    // An empty cell leaves the editor at the time it showed last.
    if (const std::optional<ScheduleTime> time = ScheduleTime::fromText(cell(m_row, ScheduleColumn::Start)))
        DTPicker1->setTime(*time);
    placeEditor(DTPicker1);
}

void Scheduler::timeEdited(const ScheduleTime &time)
{
    if (m_row < 1 || m_row > m_rows.count() || m_column != ScheduleColumn::Start ||
        cell(m_row, ScheduleColumn::Start) == time.text())
        return;
    setCell(m_row, ScheduleColumn::Start, time.text());
    m_rows.scheduleChanged = true;
    // An edited start may run again.
    m_run.startEdited(m_row);
}

// A key on the editor first takes what it shows into the cell.
void Scheduler::timeEditorKey(int)
{
    if (const std::optional<ScheduleTime> time = DTPicker1->time())
        timeEdited(*time);
}

void Scheduler::listButtonsForCurrentPage()
{
    // Only the list of a sequence row's "Event To Execute " cell holds the page's sequences; any
    // other list would take a sequence into a cell that does not hold one.
    if (m_column != ScheduleColumn::EventToExecute ||
        cell(m_row, ScheduleColumn::EventType) != QLatin1String("Sequence Button"))
        return;
    SequencePages *p = pages();
    if (!p)
        return;
    const QStringList entries = ScheduleCellLists::pageButtons(p->store(), p->currentPage, PageStore::Kind::Sequence);
    fillList(entries, entries.isEmpty() ? -1 : 0);
    if (cell(m_row, ScheduleColumn::Playback).isEmpty())
        setCell(m_row, ScheduleColumn::Playback, QStringLiteral("1"));
}

// --- files ---------------------------------------------------------------------------------------------

bool Scheduler::saveSchedule()
{
    hideEditors();
    SequencePages *p = pages();
    const QString folder = p && !p->currentPage.isEmpty() ? p->store().pageFolder(p->currentPage)
                                                         : programFolder() + QStringLiteral("/Sequences");
    const std::optional<QString> chosen = m_console.prompter().saveFileName(
        QStringLiteral("Save Schedule File"), folder, DialogFilter::toQt(ScheduleFilter), QStringLiteral("*.ASC"));
    // No name, or the pattern the dialog started with: nothing was chosen.
    if (!chosen || QFileInfo(*chosen).fileName().isEmpty() || chosen->contains(QLatin1Char('*')) ||
        chosen->contains(QLatin1Char('?')))
        return false;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ASC");
    m_console.showModel().setCurrentFilePath(path);
    QString reason;
    if (!ScheduleFile::save(path, m_rows.rows, &reason)) {
        m_console.prompter().message(SaveFailed + reason);
        return false;
    }
    m_rows.scheduleChanged = false;
    makePageButton(path);
    return true;
}

// A schedule saved into the current page's folder is a timeline button of that page: it is placed in
// the page's new-button area, flashes there, and the page is built again to show it.
void Scheduler::makePageButton(const QString &path)
{
    SequencePages *p = pages();
    if (!p || p->currentPage.isEmpty())
        return;
    const QString pageFolder = QFileInfo(p->store().pageFolder(p->currentPage)).canonicalFilePath();
    if (pageFolder.isEmpty() || QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != pageFolder)
        return;
    p->mouse().saveNewButtonPosition(QFileInfo(path).completeBaseName(), false);
    p->mouse().setFlashButton();
    p->refreshCurrentPage();
}

void Scheduler::loadschedule(const QString &whichone)
{
    QString path = whichone;
    if (path.isEmpty()) {
        const std::optional<QString> chosen = m_console.prompter().openFileName(
            QStringLiteral("Open Schedule File"), programFolder(), DialogFilter::toQt(ScheduleFilter));
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
    }
    // A name stored in a row or a page may hold "\" and another letter case.
    path = Paths::resolve(path);
    m_console.showModel().setCurrentFilePath(path);
    if (!QFileInfo(path).isFile())
        return;
    QString reason;
    hideEditors();
    if (!m_run.loadScheduleFile(path, &reason)) {
        m_console.prompter().message(LoadFailed + reason);
        return;
    }
    ScheduleGrid->setCurrentCell(-1, -1);
    m_row = m_column = 0;
}

void Scheduler::cmdOpenTimeLine_Click()
{
    if (!m_timeLine) {
        m_timeLine = new frmTimeLine(m_console.prompter(), programFolder(), this);
        m_timeLine->setAttribute(Qt::WA_DeleteOnClose);
        // Over the Scheduler's grid, as wide as the Scheduler: the schedule and its picture together.
        m_timeLine->resize(std::max(width(), 600), m_timeLine->height());
        m_timeLine->move(mapToGlobal(m_client->geometry().topLeft() + ScheduleGrid->geometry().topLeft()));
        m_timeLine->Form_Load();
    }
    m_timeLine->show();
    m_timeLine->raise();
    m_timeLine->activateWindow();
}

// --- closing -------------------------------------------------------------------------------------------

void Scheduler::closeEvent(QCloseEvent *event)
{
    hideEditors();
    if (m_run.timeCodeOn())
        m_run.toggleMidiTimeCode(m_run.midiDeviceIndex());
    if (m_rows.scheduleChanged) {
        if (m_console.prompter().message(SaveQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes) {
            // A save that does not happen (cancelled or failed) keeps the window and its edits.
            if (!saveSchedule()) {
                event->ignore();
                return;
            }
        } else {
            m_rows.scheduleChanged = false;
        }
    }
    event->accept();
    // A schedule that runs or records goes on without its window; any other is gone with it.
    if (!m_run.scheduleRunning && !m_run.myRecordMode)
        m_run.resetRows();
}

SequencePages *Scheduler::pages() const
{
    return m_console.find<SequencePages>();
}

QString Scheduler::programFolder() const
{
    return m_console.dataRoot().path();
}

// --- the run -------------------------------------------------------------------------------------------

const QString &Scheduler::currentScheduleFile() const
{
    return m_run.currentScheduleFile();
}

// In the frame on the right: start and stop, pause, the steps under "Manual GO", recording, and the
// clocks with their captions.
void Scheduler::buildRunControls(QVBoxLayout &buttons)
{
    const auto button = [this, &buttons](const QString &name, const QString &caption) {
        auto *b = new ButtonPlus(frmButtons);
        b->setObjectName(name);
        b->setText(caption);
        buttons.addWidget(b);
        return b;
    };
    auto *startStop = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Command2[size_t(i)] = new ButtonPlus(frmButtons);
        Command2[size_t(i)]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        Command2[size_t(i)]->setText(i == 0 ? QStringLiteral("Start") : QStringLiteral("Stop"));
        startStop->addWidget(Command2[size_t(i)]);
        connect(Command2[size_t(i)], &ButtonPlus::Click, this, [this, i] { Command2_Click(i); });
    }
    buttons.addLayout(startStop);
    Pause_button = button(QStringLiteral("Pause_button"), QStringLiteral("Pause"));
    lblManualTrigger = new QLabel(QStringLiteral("Manual GO"), frmButtons);
    buttons.addWidget(lblManualTrigger);
    auto *steps = new QHBoxLayout;
    StepPrevious = button(QStringLiteral("StepPrevious"), QStringLiteral("<<"));
    StepFoward = button(QStringLiteral("StepFoward"), QStringLiteral(">>"));
    steps->addWidget(StepPrevious);
    steps->addWidget(StepFoward);
    buttons.addLayout(steps);
    cmdRealTimeRecord = button(QStringLiteral("cmdRealTimeRecord"), QStringLiteral("Record"));
    cmdRealTimeRecord->setToolTip(RecordTip);
    connect(Pause_button, &ButtonPlus::Click, this, &Scheduler::Pause_button_Click);
    connect(StepPrevious, &ButtonPlus::Click, this, &Scheduler::StepPrevious_Click);
    connect(StepFoward, &ButtonPlus::Click, this, &Scheduler::StepFoward_Click);
    connect(cmdRealTimeRecord, &ButtonPlus::Click, this, &Scheduler::cmdRealTimeRecord_Click);

    auto *clocks = new QGridLayout;
    for (int i = 0; i < ScheduleRun::LabelCount; ++i) {
        Label1[size_t(i)] = new QLabel(frmButtons);
        Label1[size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        QFont bold = Label1[size_t(i)]->font();
        bold.setBold(true);
        Label1[size_t(i)]->setFont(bold);
    }
    Label1[ScheduleRun::Status]->setWordWrap(true);
    Label2_1 = new QLabel(frmButtons);
    Label2_1->setObjectName(QStringLiteral("Label2_1"));
    lblTimeFormat = new QLabel(QStringLiteral("SMPTE 30(Drop-Frame)"), frmButtons);
    lblTimeFormat->setObjectName(QStringLiteral("lblTimeFormat"));
    lblTimeFormat->hide();
    auto *media = new QWidget(frmButtons);
    auto *mediaRow = new QHBoxLayout(media);
    mediaRow->setContentsMargins(0, 0, 0, 0);
    mediaRow->setSpacing(0);
    Label1[ScheduleRun::MediaTime]->setParent(media);
    Label1[ScheduleRun::MediaFraction]->setParent(media);
    mediaRow->addWidget(Label1[ScheduleRun::MediaTime]);
    mediaRow->addWidget(Label1[ScheduleRun::MediaFraction], 1);
    // Each caption above its value: the frame is narrow.
    const auto caption = [this](const char *text) { return new QLabel(QString::fromLatin1(text), frmButtons); };
    clocks->setVerticalSpacing(0);
    int line = 0;
    const auto add = [&](QWidget *captionLabel, QWidget *value) {
        clocks->addWidget(captionLabel, line++, 0);
        clocks->addWidget(value, line++, 0);
    };
    add(caption("System Day:"), Label1[ScheduleRun::SystemDay]);
    add(caption("System Time:"), Label1[ScheduleRun::SystemTime]);
    add(Label2_1, Label1[ScheduleRun::RelativeClock]);
    clocks->addWidget(lblTimeFormat, line++, 0);
    add(caption("Media Time:"), media);
    add(caption("Status:"), Label1[ScheduleRun::Status]);
    buttons.addLayout(clocks);
}

void Scheduler::connectRun()
{
    connect(&m_run, &ScheduleRun::labelChanged, this, &Scheduler::showLabel);
    connect(&m_run, &ScheduleRun::controlsChanged, this, &Scheduler::showRunControls);
    connect(&m_run, &ScheduleRun::rowsChanged, this, [this] {
        if (ScheduleGrid->rowCount() != m_rows.count())
            hideEditors();
        refreshGrid();
    });
    connect(&m_run, &ScheduleRun::rowSelected, this, &Scheduler::selectRow);
    connect(&m_run, &ScheduleRun::hideEditors, this, &Scheduler::hideEditors);
}

void Scheduler::showLabel(int index)
{
    // A hidden window is brought up to date when it is shown again.
    if (isVisible())
        Label1[size_t(index)]->setText(m_run.label(index));
}

void Scheduler::showRunControls()
{
    Command2[0]->setBackColor(m_run.command2Colour(0));
    Command2[1]->setBackColor(m_run.command2Colour(1));
    Pause_button->setBackColor(m_run.pauseColour());
    cmdRealTimeRecord->setBackColor(m_run.myRecordMode ? ScheduleRun::Red : ButtonPlus::White);
    Label2_1->setText(m_run.relativeCaption());
    Label2_1->setToolTip(m_run.relativeCaptionTip());
    lblTimeFormat->setText(m_run.timeFormatText());
    lblTimeFormat->setVisible(m_run.timeFormatShown());
    ScheduleGrid->setEnabled(m_run.gridEnabled());
    for (int i = 0; i < int(m_midiEntries.size()); ++i)
        m_midiEntries[i]->setChecked(m_run.timeCodeOn() && m_run.midiDeviceIndex() == i);
}

// The executed row at the top of the grid, selected.
void Scheduler::selectRow(int row)
{
    if (row < 1 || row > ScheduleGrid->rowCount())
        return;
    ScheduleGrid->setCurrentCell(row - 1, 0);
    if (QTableWidgetItem *item = ScheduleGrid->item(row - 1, 0))
        ScheduleGrid->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void Scheduler::Command2_Click(int index)
{
    m_run.Command2_Click(index);
}

void Scheduler::Pause_button_Click()
{
    m_run.pauseSchedule();
}

void Scheduler::StepFoward_Click()
{
    m_run.StepFoward_Click();
}

void Scheduler::StepPrevious_Click()
{
    m_run.StepPrevious_Click();
}

void Scheduler::cmdRealTimeRecord_Click()
{
    m_run.cmdRealTimeRecord_Click();
}

void Scheduler::midiDeviceList_Click(int index)
{
    m_run.toggleMidiTimeCode(index);
    showRunControls();
}

void Scheduler::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_run.setWindowShown(true);
    for (int i = 0; i < ScheduleRun::LabelCount; ++i)
        Label1[size_t(i)]->setText(m_run.label(i));
}

void Scheduler::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_run.setWindowShown(false);
}
