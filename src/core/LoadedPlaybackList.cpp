/*
 * Builds the text keys and turns away a second entry under a held key, searching linearly so that
 * window order is kept.
 */
#include "core/LoadedPlaybackList.h"
#include <algorithm>

QString LoadedPlaybackList::keyFor(int number)
{
    // QString::number writes the minus itself: -3 gives "-3".
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

bool LoadedPlaybackList::containsKey(const QString &key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&key](const Entry &e) { return e.key == key; });
}

bool LoadedPlaybackList::add(int number, const QString &caption)
{
    const QString key = keyFor(number);
    if (containsKey(key))
        return false;
    m_entries.push_back({key, caption, number});
    return true;
}
