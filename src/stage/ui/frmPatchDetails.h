#pragma once
// The "Patch List" window: the whole patch as a table (PatchListModel). A click on a row adds its
// fixture to the selection; a click in the pan or tilt column switches that channel's inversion;
// Delete or the pop-up's "Remove Fixture" removes the selected fixtures after the question, and
// "Print Patch" prints the table over as many sheets as it needs (PatchPrintLayout).
//
// The printer is the system's default one; with no printer installed "Print Patch" is disabled.
// Tests hand in their own printer (a PDF file).
#include "stage/PatchListModel.h"
#include <QWidget>
#include <memory>

class Console;
class QAction;
class QMenu;
class QPainter;
class QPrinter;
class QTableWidget;

class frmPatchDetails : public QWidget
{
    Q_OBJECT
public:
    explicit frmPatchDetails(Console &console, QWidget *parent = nullptr);
    ~frmPatchDetails() override;

    QTableWidget *msflexgrindPatchList;
    QAction *clkPrint;
    QMenu *clkRemove;
    QAction *clkRemoveFixture;

    // The printer "Print Patch" prints on; nullptr (the default with no printer installed) disables it.
    void setPrinter(std::unique_ptr<QPrinter> printer);
    QPrinter *printer() const { return m_printer.get(); }

    void Form_Load();
    void fillPatchGrid();
    void msflexgrindPatchList_Click(int row, int column);
    void removeRowFixture();
    void clkPrint_Click();

signals:
    // Remove the selected fixtures (the install connects the main window's removal command).
    void removeSelectedFixtures();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void addRowToSelection(int row);
    bool printSheets(QPainter &painter);

    Console &m_console;
    PatchListModel m_model;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerChosen = false;
};
