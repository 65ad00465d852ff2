/*
 * Holds the fixture list's rows in memory and announces changes to them by signal, so a view can
 * follow. Form_Load fills the rows from the show and unload empties them; in between,
 * setRowSelected and setRowText change single rows. Rows count from 0 and fixtures from 1, so the
 * code shifts by one wherever it crosses between them.
 */
#include "stage/FixtureListModel.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "patch/FixtureLocator.h"

FixtureListModel::FixtureListModel(Console &console)
    : QObject(&console), m_console(console), m_registration(console.hooks().install<FixtureListRows>(*this))
{
    setObjectName(QStringLiteral("fixtureList"));
    // The layout's selection mirror writes the rows (it leaves them alone during a press in the list).
    connect(&FixtureSelection::of(console), &FixtureSelection::listRowSelected, this,
            [this](int f, bool selected) { setRowSelected(f - 1, selected); });
}

FixtureListModel *FixtureListModel::of(Console &console)
{
    return console.find<FixtureListModel>();
}

void FixtureListModel::Form_Load()
{
    const ShowModel &show = m_console.showModel();
    m_rows.clear();
    // Entry 0 of fixtureName is skipped, and the size check keeps the loop inside the array: a
    // count of 5 with 4 entries gives rows for fixtures 1 to 3.
    for (int f = 1; f <= show.fixtureCount && size_t(f) < show.fixtureName.size(); ++f)
        m_rows.push_back({show.fixtureName[size_t(f)], false});
    currentRow = -1;
    m_loaded = true;
    emit rowsChanged();
}

void FixtureListModel::unload()
{
    m_rows.clear();
    currentRow = -1;
    m_loaded = false;
    emit rowsChanged();
}

QString FixtureListModel::rowText(int row) const
{
    return valid(row) ? m_rows[size_t(row)].text : QString();
}

bool FixtureListModel::isRowSelected(int row) const
{
    return valid(row) && m_rows[size_t(row)].selected;
}

void FixtureListModel::setRowSelected(int row, bool selected)
{
    // An unchanged row emits nothing, so a listener that hands the same state back cannot start a
    // loop.
    if (!valid(row) || m_rows[size_t(row)].selected == selected)
        return;
    m_rows[size_t(row)].selected = selected;
    emit rowSelectionChanged(row, selected);
}

void FixtureListModel::setRowText(int row, const QString &text)
{
    if (!valid(row))
        return;
    m_rows[size_t(row)].text = text;
    emit rowTextChanged(row);
}

void FixtureListModel::clearAllSelected()
{
    for (int r = 0; r < rowCount(); ++r)
        setRowSelected(r, false);
}

int FixtureListModel::returnFixtureNumber(const QString &name) const
{
    // A blank name is matched like any other and finds the first blank row.
    const QString wanted = name.trimmed();
    for (int r = 0; r < rowCount(); ++r)
        if (m_rows[size_t(r)].text.trimmed() == wanted)
            return r + 1;
    return 0;
}

void FixtureListModel::List1_Click()
{
    if (FixtureLocator *locator = FixtureLocator::of(m_console))
        locator->listselect(FixtureSelection::of(m_console).fixtureListMouseDown, -1);
}

void FixtureListModel::cmdLocateFixture_MouseDown()
{
    FixtureSelection &sel = FixtureSelection::of(m_console);
    // The colour is compared before it is overwritten; mode, caption and highlight all follow from
    // this one result.
    const bool entering = locateColour == RestingColour;
    locateColour = entering ? LocateColour : RestingColour;
    sel.findFixtureMode = entering;
    locateCaption = entering ? LocateCaption : RestingCaption;
    emit locateChanged();
    FixtureLocator *locator = FixtureLocator::of(m_console);
    if (currentRow >= 0 && locator)
        locator->highLightFixture(currentRow + 1, !entering);
}
