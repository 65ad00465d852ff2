/*
 * Turns moves of the submaster faders and buttons into calls on the playbacks. An operator's move
 * enters at VSlider1_Scroll, which lets VSlider1_Change store the value and set the dimmer, then
 * starts or stops the playback; a change by the program uses VSlider1_Change alone, so this class
 * starts and stops nothing for it. Numbers are looked up through column(), which answers null
 * where no column is loaded.
 */
#include "live/SubmasterPanel.h"
#include <algorithm>

namespace {
// More playbacks than this are not a console's: a bad number never grows the table.
constexpr int MaxColumns = 999;
} // namespace

SubmasterPanel::SubmasterPanel(SubmasterPlaybacks &playbacks, QObject *parent) : QObject(parent), m_playbacks(playbacks)
{
    setObjectName(QStringLiteral("submasterPanel"));
    m_columns[0].left = TemplateLeft;
}

const SubmasterPanel::Column *SubmasterPanel::column(int n) const
{
    return n >= 1 && n < int(m_columns.size()) && m_columns[size_t(n)].loaded ? &m_columns[size_t(n)] : nullptr;
}

SubmasterPanel::Column *SubmasterPanel::editable(int n)
{
    return const_cast<Column *>(column(n));
}

void SubmasterPanel::loadAnotherFader(int n, const QString &name, const QString &number)
{
    if (n < 1 || n > MaxColumns || column(n))
        return;
    if (n >= int(m_columns.size()))
        m_columns.resize(size_t(n) + 1);
    // Both references are taken after the resize, because growing the vector can move its columns
    // in memory.
    const Column &previous = m_columns[size_t(m_lastLoaded)];
    Column &c = m_columns[size_t(n)];
    c.loaded = true;
    c.name = name;
    c.number = number;
    // Places follow the order of loading, not the number: loading 1 and then 5 puts them at 120
    // and 870, with 2 to 4 left unloaded.
    c.left = previous.left + (n == 1 ? 0 : ColumnSpacing);
    m_lastLoaded = n;
    emit columnAdded(n);
}

QString SubmasterPanel::levelText(int n) const
{
    const Column *c = column(n);
    if (!c || !c->moved)
        return QStringLiteral("100%");
    return QString::number(c->value) + QStringLiteral(" %");
}

void SubmasterPanel::showActivePlayback(int n)
{
    m_active = n;
    for (int i = 1; i < int(m_columns.size()); ++i)
        if (m_columns[size_t(i)].loaded)
            emit columnChanged(i);
}

void SubmasterPanel::VSlider1_Change(int n, int value)
{
    Column *c = editable(n);
    if (!c)
        return;
    c->value = std::clamp(value, 0, 100);
    c->moved = true;
    m_playbacks.setDimmerValue(c->value, n);
    emit columnChanged(n);
}

void SubmasterPanel::VSlider1_Scroll(int n, int value)
{
    VSlider1_Change(n, value);
    Column *c = editable(n);
    if (!c)
        return;
    if (c->value == 0) {
        if (m_playbacks.running(n)) {
            m_playbacks.stop(n);
            c->started = false;
        }
    } else if (!c->started && !m_playbacks.running(n)) {
        // The started flag keeps a further move, say from 30 to 60, from calling play again while
        // the playback does not report running.
        m_playbacks.play(n, true);
        c->started = true;
    }
}

void SubmasterPanel::cmdGo_Click(int n)
{
    if (!column(n))
        return;
    m_playbacks.play(n, false);
    m_playbacks.setAutoTrigger(n);
}

void SubmasterPanel::cmdPlayPause_Click(int n)
{
    if (column(n))
        m_playbacks.showPlaybackMenu(n);
}
