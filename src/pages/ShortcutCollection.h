#pragma once
// shortcutCollection: the running buttons, one clsSequence each, keyed by page and button name
// (both trimmed), so that buttons of one name on two pages are tracked apart.
//
// Leaving the collection is explicit: remove() records the button "off" in shortcutsStatus.ini,
// clear() records nothing (rebuilding the page list must not forget what runs for the next start).
#include "pages/clsSequence.h"
#include <QString>
#include <memory>
#include <vector>

class ButtonStatusFile;

class ShortcutCollection
{
public:
    using Entry = std::shared_ptr<clsSequence>;

    // Adds the record unless one of that page and name is held already; true when added.
    bool add(Entry record);
    Entry find(const QString &page, const QString &name) const;
    bool contains(const QString &page, const QString &name) const { return bool(find(page, name)); }
    // Takes the button out and writes "off" for it (section = name, key = page, both trimmed).
    void remove(const QString &page, const QString &name, const ButtonStatusFile &status);
    // Forgets every record and writes nothing.
    void clear() { m_entries.clear(); }

    bool anyOnPage(const QString &page) const;
    const std::vector<Entry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }

private:
    std::vector<Entry> m_entries;
};
