/*
 * Holds the selection flags and colours per fixture icon, changes them through setters that
 * announce the icon with entryChanged, and steps a highlight through the selected fixtures. The
 * raw selected flag survives the stepping; isSelected narrows it to the highlighted icon by means
 * of anyHighlight, a copy in each entry of whether some icon has the wing highlight. That copy is
 * refreshed only when setSelected or setHighlightMode touches the entry, or set directly by
 * setIsAnyHighLight, so the order of the calls decides what isSelected answers afterwards.
 */
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "platform/IniFile.h"
#include <algorithm>
#include <cmath>
#include <limits>

FixtureSelection::FixtureSelection(ShowModel &show, QObject *parent, const MidiLamps *wing)
    : QObject(parent), m_show(show), m_wing(wing)
{
}

bool FixtureSelection::controlWingConnected() const
{
    return m_wing && m_wing->BrionneControlWing();
}

int32_t FixtureSelection::windowColour() const
{
    // The setting is a decimal colour number. ruz.ini may be edited by hand: a text that is no
    // number, or a number no colour can be ("1e20"), reads as none.
    const auto value = NumberText::wholeNumber(fixtureWindowBackColour);
    return value ? truncateToInt<int32_t>(*value).value_or(0) : 0;
}

void FixtureSelection::readWindowColours(const QString &ruzIni)
{
    const QString section = QStringLiteral("Fixture Window");
    fixtureWindowBackColour = IniFile::read(ruzIni, section, QStringLiteral("BackColor"), DefaultBackColour);
    fixtureWindowForeColour = IniFile::read(ruzIni, section, QStringLiteral("ForeColor"), DefaultForeColour);
}

// A fixture outside either table leaves all three values as they were, so they keep describing the
// same fixture together.
void FixtureSelection::setCurrentFixture(int fixture)
{
    const size_t f = size_t(fixture);
    if (fixture < 1 || f >= m_show.fixtureProfileIndex.size() || f >= m_show.fixtureStartChannel.size())
        return;
    selectedFixtureProfile = m_show.fixtureProfileIndex[f];
    selectedFixtureStartChannel = m_show.fixtureStartChannel[f];
    selectedFixture = fixture;
}

void FixtureSelection::resizeIcons(int n, int fresh)
{
    // Entry 0 is an unused place that lets a fixture number index the vector directly; n = 0 or
    // below leaves just that one and an iconCount() of 0.
    m_entries.resize(size_t(std::max(n, 0)) + 1);
    for (int f = std::max(fresh, 1); f <= n; ++f)
        m_entries[size_t(f)] = Entry{};
}

bool FixtureSelection::iconVisible(int f) const
{
    // With no layout window each icon counts as visible, so the stepping does not stall for want
    // of one.
    return !m_layout || m_layout->isIconVisible(f);
}

bool FixtureSelection::isSelected(int f) const
{
    if (!valid(f))
        return false;
    const Entry &e = m_entries[size_t(f)];
    // While the wing steps through the selection only the highlighted icon answers.
    if (controlWingConnected() && e.anyHighlight && !e.wingHighlight)
        return false;
    return e.selected;
}

void FixtureSelection::setSelected(int f, bool selected)
{
    // A fixture of the show that has no entry yet gets one here, and the existing entries are
    // kept: with 4 entries, 10 fixtures and f = 7, entries 5 to 10 are made fresh and 1 to 4 stay
    // untouched.
    if (f >= 1 && !valid(f) && f <= m_show.fixtureCount)
        resizeIcons(m_show.fixtureCount, iconCount() + 1);
    if (!valid(f))
        return;
    m_entries[size_t(f)].selected = selected;
    m_entries[size_t(f)].anyHighlight = anyFixturesHiglighted();
    emit entryChanged(f);
}

bool FixtureSelection::rawSelected(int f) const
{
    return valid(f) && m_entries[size_t(f)].selected;
}

bool FixtureSelection::isNewSelected(int f) const
{
    return controlWingConnected() && rawSelected(f);
}

bool FixtureSelection::isWingHighLight(int f) const
{
    return valid(f) && m_entries[size_t(f)].wingHighlight;
}

void FixtureSelection::setWingHighLight(int f, bool on)
{
    if (!valid(f))
        return;
    m_entries[size_t(f)].wingHighlight = on;
    m_entries[size_t(f)].frame = on ? WingColour : 0;
    emit entryChanged(f);
}

void FixtureSelection::setIsAnyHighLight(int f, bool on)
{
    if (valid(f))
        m_entries[size_t(f)].anyHighlight = on;
}

void FixtureSelection::setHighlightMode(int f, bool state)
{
    if (!valid(f))
        return;
    Entry &e = m_entries[size_t(f)];
    // The flag follows the frame colour: it changes only when the frame does.
    if (state && e.frame != HighlightColour) {
        e.frame = HighlightColour;
        e.highlight = true;
    } else if (!state && e.frame != 0) {
        e.frame = 0;
        e.highlight = false;
    }
    e.anyHighlight = anyFixturesHiglighted();
    emit entryChanged(f);
}

bool FixtureSelection::getHighLight(int f) const
{
    return valid(f) && m_entries[size_t(f)].highlight;
}

void FixtureSelection::setSoloMode(int f, bool on)
{
    if (!valid(f))
        return;
    m_entries[size_t(f)].solo = on;
    // The frame has one colour for the wing, highlight and solo states, so the last setter called
    // decides what is seen.
    m_entries[size_t(f)].frame = on ? SoloColour : 0;
    emit entryChanged(f);
}

bool FixtureSelection::soloMode(int f) const
{
    return valid(f) && m_entries[size_t(f)].solo;
}

int32_t FixtureSelection::frameColour(int f) const
{
    return valid(f) ? m_entries[size_t(f)].frame : 0;
}

int32_t FixtureSelection::nameColour(int f) const
{
    return valid(f) ? m_entries[size_t(f)].name : 0;
}

void FixtureSelection::setBackcolor(int f, int32_t colour)
{
    if (!valid(f) || m_entries[size_t(f)].name == colour)
        return;
    m_entries[size_t(f)].name = colour;
    emit entryChanged(f);
}

int32_t FixtureSelection::BackColor(int f) const
{
    return valid(f) ? m_entries[size_t(f)].backColorVariable : 0;
}

QString FixtureSelection::returnFixtureSelectList() const
{
    QString list;
    for (int i = 1; i <= iconCount(); ++i) {
        if (isSelected(i))
            list += QLatin1Char(' ') + QString::number(i) + QLatin1Char(',');
    }
    return list;
}

int FixtureSelection::returnFirstFixture() const
{
    for (int i = 1; i <= iconCount(); ++i) {
        if (isSelected(i))
            return i;
    }
    return 0;
}

int FixtureSelection::returnLastFixture() const
{
    // Asks isNewSelected, not isSelected: during stepping it must still find the end of the whole
    // selection rather than the highlighted icon. Without a connected wing the answer is 0.
    for (int i = iconCount(); i >= 1; --i) {
        if (isNewSelected(i))
            return i;
    }
    return 0;
}

// Looks at the wing highlight alone; the flag that setHighlightMode keeps does not count.
bool FixtureSelection::anyFixturesHiglighted() const
{
    for (int i = 1; i <= iconCount(); ++i) {
        if (m_entries[size_t(i)].wingHighlight)
            return true;
    }
    return false;
}

int FixtureSelection::returnSelectCount() const
{
    int count = 0;
    // Fixtures beyond the last entry count as unselected. During stepping only the highlighted one
    // is counted, because isSelected is asked.
    for (int i = 1; i <= m_show.fixtureCount; ++i) {
        if (isSelected(i))
            ++count;
    }
    return count;
}

void FixtureSelection::getOutOfHighLightForPresetSave()
{
    for (int i = 1; i <= m_show.fixtureCount; ++i) {
        if (!isNewSelected(i))
            continue;
        setSelected(i, true);
        setWingHighLight(i, false);
        setHighlightMode(i, false);
        // Has to come last: setHighlightMode has just recomputed anyHighlight from all entries,
        // and it is true again while a later icon still has its wing highlight.
        setIsAnyHighLight(i, false);
    }
}

int FixtureSelection::returnFirstWingHighlightedFixture() const
{
    for (int i = 1; i <= iconCount(); ++i) {
        if (isWingHighLight(i) && isSelected(i))
            return i;
    }
    return 0;
}

// With 3, 5 and 8 selected, successive calls highlight 3, 5 and 8; the next finds a = 8 and last =
// 8, below 9, and gives the whole selection back, after which a is 0 and the round starts at 3
// again.
void FixtureSelection::selectNextFixture()
{
    const int a = returnFirstWingHighlightedFixture();
    const int last = returnLastFixture();
    if (a != 0 && last < a + 1) {
        // The highlight was on the last selected fixture: the whole selection is active again.
        getOutOfHighLightForPresetSave();
        emit paletteRefreshRequested();
        return;
    }
    for (int i = a + 1; i <= m_show.fixtureCount; ++i) {
        if (isNewSelected(i) && iconVisible(i)) {
            setWingHighLight(i, true);
            // The new highlight is set before the others are released, because releasing writes
            // anyHighlight from the table: on the first step no icon would be highlighted yet and
            // the rest would go on answering as selected.
            releaseAllHighlight(i);
            return;
        }
    }
}

void FixtureSelection::selectPreviousFixture()
{
    const int a = returnFirstWingHighlightedFixture();
    // There is no wrap: with no highlight a is 0 and the loop does not run, and on the first
    // selected fixture the highlight stays where it is.
    for (int n = a - 1; n >= 1; --n) {
        if (isNewSelected(n) && iconVisible(n)) {
            setWingHighLight(n, true);
            releaseAllHighlight(n);
            return;
        }
    }
}

void FixtureSelection::releaseAllHighlight(int keep)
{
    for (int i = 1; i <= m_show.fixtureCount; ++i) {
        // Icons already set aside by an earlier step answer false here and are skipped.
        if (i == keep || !isSelected(i))
            continue;
        setHighlightMode(i, false);
        setWingHighLight(i, false);
    }
}

void FixtureSelection::clearSelection()
{
    if (m_layout) {
        m_layout->Form_MouseDown(1, 0, 0, 0);
        m_layout->Form_MouseUp(1, 0, 0, 0);
        return;
    }
    // No layout window: the same outcome as a press and release on its empty origin.
    const int32_t colour = windowColour();
    // The colour is read once before the loop, since windowColour() parses its text on each call.
    for (int i = iconCount(); i >= 1; --i) {
        setBackcolor(i, colour);
        setSelected(i, false);
        setHighlightMode(i, false);
        if (!fixtureListMouseDown)
            emit listRowSelected(i, false);
    }
    emit strobeCaptionsChanged(QStringLiteral("Strobe All"), QStringLiteral("Chase All"));
    emit groupTicksCleared();
    emit paletteRefreshRequested();
}
