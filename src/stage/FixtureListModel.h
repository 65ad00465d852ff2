#pragma once
// The fixture list's model: one row per patched fixture in fixture order (row r is fixture r + 1,
// holding its name as stored), the rows' selection, the focus row and the locate button. It
// answers the patch's FixtureListRows, so the list selection reads the rows even while the window
// is hidden, and it follows the layout's selection mirror (listRowSelected).
//
// Loading the list fills it from the show; unloading empties it. A show load, a patch and a removal
// unload and load it again, so row r stands for fixture r + 1 once more.
#include "core/HookRegistry.h"
#include "patch/FixtureListRows.h"
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class Console;

class FixtureListModel : public QObject, public FixtureListRows
{
    Q_OBJECT
public:
    static constexpr int32_t RestingColour = 0x404040; // dark grey (64, 64, 64)
    static constexpr int32_t LocateColour = 0x0000FF;  // red, the console's colour numbers (red low)
    static inline const QString RestingCaption = QStringLiteral("Locate Fixture");
    static inline const QString LocateCaption = QStringLiteral("Select one Fixture Above");

    explicit FixtureListModel(Console &console);

    static FixtureListModel *of(Console &console);

    bool loaded() const { return m_loaded; }
    // Form_Load's rows: fixtureName(1) .. fixtureName(fixtureCount).
    void Form_Load();
    void unload();

    // --- FixtureListRows --------------------------------------------------------------------------------
    int rowCount() const override { return int(m_rows.size()); }
    QString rowText(int row) const override;
    bool isRowSelected(int row) const override;
    void setRowSelected(int row, bool selected) override;

    void setRowText(int row, const QString &text);
    int currentRow = -1; // the list's focus row (-1: none)

    // Deselects every row.
    void clearAllSelected();
    // Fixture number of the first row whose trimmed text equals the trimmed name; 0 when none does.
    int returnFixtureNumber(const QString &name) const;

    // --- the locate button: its colour is its state ---------------------------------------------------
    int32_t locateColour = RestingColour;
    QString locateCaption = RestingCaption;
    void cmdLocateFixture_MouseDown();

    // The list's click (mouse or keyboard), after the rows took their new selection.
    void List1_Click();

signals:
    void rowsChanged();                             // filled or emptied
    void rowSelectionChanged(int row, bool selected);
    void rowTextChanged(int row);
    void locateChanged();

private:
    struct Row {
        QString text;
        bool selected = false;
    };
    bool valid(int row) const { return row >= 0 && row < int(m_rows.size()); }

    Console &m_console;
    std::vector<Row> m_rows;
    bool m_loaded = false;
    HookRegistration m_registration;
};
