/*
 * Fills a table from PatchListModel and lets the operator select, invert, remove and print from
 * it. Table row 0 is the header, so a row's number is also its fixture's number, and the
 * selection, the inversion and the removal rely on that. Form_Load() has to run before the window
 * is used, as it fills the table and settles the printer. Actions change the selection or the
 * patch first and then call fillPatchGrid() to read everything again. Printing takes its texts and
 * row heights back from the table, so the sheets carry what was last filled in.
 */
#include "stage/ui/frmPatchDetails.h"
#include "core/ui/TableRows.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "patch/FixtureLocator.h"
#include "patch/FixtureRemoval.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "stage/PatchPrintLayout.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int GridWidth = 10150;   // twips
// The grid's 10150 twips plus the 150 of margin that build() sets on either side.
constexpr int WindowWidth = 10450;
constexpr int ExtraHeight = 850;

int px(double twips)
{
    return Twips::toPixels(twips);
}
} // namespace

frmPatchDetails::frmPatchDetails(Console &console, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_console(console), m_model(console.showModel())
{
    setObjectName(QStringLiteral("frmPatchDetails"));
    setWindowTitle(QStringLiteral("Patch List"));
    build();
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full class to delete it.
frmPatchDetails::~frmPatchDetails() = default;

void frmPatchDetails::build()
{
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(dark);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(150), 0, px(150), px(150));
    auto *bar = new QMenuBar(this);
    clkPrint = bar->addAction(QStringLiteral("Print Patch"));
    clkPrint->setObjectName(QStringLiteral("clkPrint"));
    column->setMenuBar(bar);
    msflexgrindPatchList = new QTableWidget(this);
    msflexgrindPatchList->setObjectName(QStringLiteral("msflexgrindPatchList"));
    msflexgrindPatchList->setColumnCount(PatchListModel::Columns);
    msflexgrindPatchList->horizontalHeader()->hide();
    msflexgrindPatchList->verticalHeader()->hide();
    msflexgrindPatchList->verticalHeader()->setDefaultSectionSize(px(240));
    // Cells are never edited in place; their texts change only when fillPatchGrid() writes them.
    msflexgrindPatchList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msflexgrindPatchList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both filters are needed: key presses go to the table itself, while context menu events
    // arrive at its viewport.
    msflexgrindPatchList->installEventFilter(this);
    msflexgrindPatchList->viewport()->installEventFilter(this);
    column->addWidget(msflexgrindPatchList);
    // The window placement makes room for a window by shrinking it, down to its minimum size: without
    // one the list opened as a sliver of three rows. The header and the first fixtures stay in sight.
    constexpr int RowsInSight = 8;
    const QMargins margins = column->contentsMargins();
    const QTableWidget &grid = *msflexgrindPatchList;
    setMinimumHeight(bar->sizeHint().height() + margins.top() + margins.bottom() +
                     grid.horizontalScrollBar()->sizeHint().height() + tableHeightForRows(grid, RowsInSight));

    // This menu is not in the menu bar; eventFilter() pops it up over the table.
    clkRemove = new QMenu(QStringLiteral("remove"), this);
    clkRemoveFixture = clkRemove->addAction(QStringLiteral("Remove Fixture"));
    connect(clkRemoveFixture, &QAction::triggered, this, &frmPatchDetails::removeRowFixture);
    connect(clkPrint, &QAction::triggered, this, &frmPatchDetails::clkPrint_Click);
    connect(msflexgrindPatchList, &QTableWidget::cellClicked, this, &frmPatchDetails::msflexgrindPatchList_Click);
}

// Takes ownership of the printer. Even a nullptr counts as a choice, which keeps Form_Load() from
// putting the system's printer in its place. Form_Load() also sets the orientation and enables the
// action, so hand the printer in before it.
void frmPatchDetails::setPrinter(std::unique_ptr<QPrinter> printer)
{
    m_printer = std::move(printer);
    m_printerChosen = true;
}

// May run again for a later showing: a printer found once is kept, while with none found the
// choice stays open and the next call looks again. Landscape is set each time because closeEvent()
// turns the printer back to portrait.
void frmPatchDetails::Form_Load()
{
    fillPatchGrid();
    // The system's printer, unless one was handed in; none installed is the "Printer error" case.
    if (!m_printerChosen && !QPrinterInfo::availablePrinters().isEmpty())
        setPrinter(std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter()));
    if (m_printer)
        m_printer->setPageOrientation(QPageLayout::Landscape);
    clkPrint->setEnabled(m_printer != nullptr);
}

void frmPatchDetails::closeEvent(QCloseEvent *event)
{
    if (m_printer)
        m_printer->setPageOrientation(QPageLayout::Portrait);
    QWidget::closeEvent(event);
}

// Writes the model's rows into the table, reusing the items already there. Items are made only for
// new rows or after clearContents() has deleted them, and the table owns them.
void frmPatchDetails::fillPatchGrid()
{
    const std::vector<QStringList> rows = m_model.fillPatchGrid();
    QTableWidget *grid = msflexgrindPatchList;
    grid->setRowCount(int(rows.size()));
    for (int c = 0; c < PatchListModel::Columns; ++c)
        grid->setColumnWidth(c, px(PatchListModel::Widths[size_t(c)]));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < PatchListModel::Columns; ++c) {
            QTableWidgetItem *item = grid->item(r, c);
            if (!item)
                grid->setItem(r, c, item = new QTableWidgetItem);
            // value() gives an empty text for a row with fewer entries than columns, where plain
            // indexing would run past its end.
            item->setText(rows[size_t(r)].value(c));
        }
    }
    // The header row stays put at the top, as a fixed row.
    if (grid->rowCount() > 0)
        for (int c = 0; c < PatchListModel::Columns; ++c)
            grid->item(0, c)->setFlags(Qt::ItemIsEnabled);
    grid->setFixedWidth(px(GridWidth));
    resize(px(WindowWidth), grid->height() + px(ExtraHeight));
}

// The row's fixture joins the rows selected in the fixture list, and the layout selection is made
// from those rows. The list keeps its rows while the selection is cleared and rebuilt, as it does for
// a press in the list itself.
void frmPatchDetails::addRowToSelection(int row)
{
    // Without a locator the selection stays as it is, and the callers carry on.
    FixtureLocator *locator = FixtureLocator::of(m_console);
    if (!locator)
        return;
    FixtureSelection &selection = FixtureSelection::of(m_console);
    // The earlier value is put back afterwards, so a press already under way in the fixture list
    // keeps its mark.
    const bool pressing = selection.fixtureListMouseDown;
    selection.fixtureListMouseDown = true;
    // The list counts from 0 and the table's fixtures from 1: table row 5 is list row 4.
    locator->listselect(true, row - 1);
    selection.fixtureListMouseDown = pressing;
}

// A click in any column selects; the model gets row and column to settle whether an inversion is
// switched as well. The refill then shows the result.
void frmPatchDetails::msflexgrindPatchList_Click(int row, int column)
{
    addRowToSelection(row);
    m_model.toggleInversion(row, column);
    fillPatchGrid();
}

// Serves both the Delete key and the pop-up, and works on the table's current row. An exception
// from any step inside the try ends in a message box instead of leaving the event handler.
void frmPatchDetails::removeRowFixture()
{
    const int row = msflexgrindPatchList->currentRow();
    const ShowModel &s = m_console.showModel();
    // currentRow() is -1 when there is no current cell, and 0 is the header; neither is a fixture.
    if (row < 1 || row > s.fixtureCount)
        return;
    try {
        // The row's fixture goes with the rest of the selection: the question names them all.
        addRowToSelection(row);
        FixtureRemoval *removal = FixtureRemoval::of(m_console);
        // With no FixtureRemoval at hand the question names just the current row's fixture.
        const QStringList names = removal ? removal->selectedFixtureNames() : QStringList{s.fixtureName[size_t(row)]};
        const auto answer = m_console.prompter().message(PatchListModel::removalQuestion(names),
                                                         Prompter::Buttons::YesNoCancel);
        // No and Cancel both end here. The row has joined the selection by then and stays in it.
        if (answer != Prompter::Answer::Yes)
            return;
        // The refill below reads the model straight after this signal, so the connected slot has
        // to finish the removal before it returns, as a direct connection does.
        emit removeSelectedFixtures();
        msflexgrindPatchList->clearContents();
        fillPatchGrid();
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral(" Error Deleting Fixture:") + QString::fromLocal8Bit(e.what()));
    }
}

bool frmPatchDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == msflexgrindPatchList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Returning true keeps the key from the table's own handling.
        removeRowFixture();
        return true;
    }
    if (watched == msflexgrindPatchList->viewport() && event->type() == QEvent::ContextMenu) {
        // popup() returns at once and gets only a position; removeRowFixture() later goes by the
        // current row, not by where the menu opened.
        clkRemove->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPatchDetails::clkPrint_Click()
{
    // The disabled action does not cover direct calls, since this method is public.
    if (!m_printer)
        return;
    // The sheet is the patch list as this window shows it (nothing the frame clock writes): the whole
    // print job, which may wait for a spooler or a slow printer, runs with the engine let go.
    const EngineLock::SlowWork printing;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the drawing occupies this thread.
    QApplication::processEvents();
    QPainter painter;
    // When begin() fails, printSheets() is skipped and the painter is inactive, so end() is
    // skipped too.
    bool printed = painter.begin(m_printer.get()) && printSheets(painter);
    // end() stands first in the condition so that it runs even after a failed sheet; its own
    // failure also counts as a failed print.
    if (painter.isActive())
        printed = painter.end() && printed;
    if (!printed) {
        m_printer->abort();
        m_console.prompter().message(QStringLiteral("Printer error"));
    }
    // Pairs with setOverrideCursor() above. Override cursors stack, so a return added in between
    // would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
}

// Every sheet of PatchPrintLayout, drawn in twips converted to the printer's pixels.
bool frmPatchDetails::printSheets(QPainter &painter)
{
    QPrinter &printer = *m_printer;
    // Printer pixels per twip: at 600 dots per inch this is 600 / 1440, about 0.417, so 1440 twips
    // become 600 pixels.
    const double perTwip = printer.resolution() / Twips::PerInch;
    painter.setFont(msflexgrindPatchList->font());
    // Measured for the printer, not the screen, because text widths and ascents are needed in the
    // printer's pixels.
    const QFontMetricsF metrics(painter.font(), &printer);
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    // Only the size of the printable area is passed, with origin 0, 0, because the painter's own
    // origin is that area's corner. At 600 dots per inch, 6600 pixels give 15840 twips.
    const PatchPrintLayout::Margins m =
        PatchPrintLayout::getPrintMargins(0, 0, area.width() / perTwip, area.height() / perTwip);
    const QTableWidget *grid = msflexgrindPatchList;
    std::vector<double> heights, widths;
    // Row heights come back from screen pixels to twips; the column widths below are in twips
    // already.
    for (int r = 0; r < grid->rowCount(); ++r)
        heights.push_back(Twips::fromPixels(grid->rowHeight(r)));
    for (int w : PatchListModel::Widths)
        widths.push_back(w);
    auto at = [perTwip](double x, double y) { return QPointF(x * perTwip, y * perTwip); };
    auto text = [&](double x, double y, const QString &t) {
        // Callers give the top of the text and drawText() wants the baseline. The ascent is in
        // printer pixels, so it is added after at() has converted the point.
        painter.drawText(at(x, y) + QPointF(0, metrics.ascent()), t);
    };
    bool first = true;
    for (const PatchPrintLayout::Sheet &sheet : PatchPrintLayout::sheets(heights, widths, m)) {
        // The first sheet uses the page begin() opened; asking for a new one there would leave a
        // blank page in front. A refused page ends the job, and clkPrint_Click() then aborts it
        // and reports the error.
        if (!first && !printer.newPage())
            return false;
        first = false;
        const QString header = PatchPrintLayout::headerText(m_console.showModel().showFilePath, sheet.band, sheet.block);
        // Right-aligned by subtracting the text's width in twips: at 600 dots per inch a header
        // 2500 pixels wide takes 6000 twips, so with a right edge of 15000 it starts at 9000.
        text(m.headerRight - metrics.horizontalAdvance(header) / perTwip, m.headerTop, header);
        double y = m.top;
        // First and last are both included, for rows and columns alike, and they index the whole
        // table, not the sheet.
        for (int r = sheet.firstRow; r <= sheet.lastRow; ++r) {
            double cx = m.left;
            for (int k = sheet.firstColumn; k <= sheet.lastColumn; ++k) {
                const QTableWidgetItem *item = grid->item(r, k);
                text(cx + PatchPrintLayout::TextInsetX, y + PatchPrintLayout::TextInsetY, item ? item->text() : QString());
                // The same step as for the vertical lines below; the two must change together or
                // the texts drift out of their columns.
                cx += widths[size_t(k)] + PatchPrintLayout::CellPadX;
            }
            painter.drawLine(at(m.left, y), at(sheet.right, y));
            y += heights[size_t(r)] + PatchPrintLayout::CellPadY;
        }
        // Each row drew the line above itself, so this one closes the bottom of the last row.
        painter.drawLine(at(m.left, y), at(sheet.right, y));
        double cx = m.left;
        for (int k = sheet.firstColumn; k <= sheet.lastColumn; ++k) {
            painter.drawLine(at(cx, m.top), at(cx, sheet.bottom));
            cx += widths[size_t(k)] + PatchPrintLayout::CellPadX;
        }
        // After the loop cx is at the right edge of the last column, so three columns get four
        // lines.
        painter.drawLine(at(cx, m.top), at(cx, sheet.bottom));
    }
    return true;
}
