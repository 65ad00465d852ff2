#pragma once
// The loaded-playback list: the captions of the visible playback windows, in window order, each
// keyed by its playback number written as a blank and the digits (" 3"). A key is held once: the
// first window to bring it wins. Readers take the entries by position; the main desk's playback
// chooser carries the number with each entry.
#include <QString>
#include <vector>

class LoadedPlaybackList
{
public:
    struct Entry {
        QString key;
        QString caption;
        int number = 0;
    };

    // " 3" for playback 3 (a minus takes the blank's place).
    static QString keyFor(int number);

    // False, and nothing added, when the number's key is already held.
    bool add(int number, const QString &caption);
    void clear() { m_entries.clear(); }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool containsKey(const QString &key) const;
    // Position 1 .. count().
    const Entry &at(int position) const { return m_entries.at(size_t(position - 1)); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};
