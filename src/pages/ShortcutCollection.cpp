/*
 * Holds the running buttons' records in a vector searched from the front, comparing page and name
 * trimmed, so lookups and removals take the first match.
 */
#include "pages/ShortcutCollection.h"
#include "pages/ButtonStatusFile.h"
#include <algorithm>

namespace {
bool matches(const clsSequence &s, const QString &page, const QString &name)
{
    return s.myPage.trimmed() == page.trimmed() && s.theName.trimmed() == name.trimmed();
}
} // namespace

bool ShortcutCollection::add(Entry record)
{
    // The null test comes first because contains() is handed the record's own fields.
    if (!record || contains(record->myPage, record->theName))
        return false;
    m_entries.push_back(std::move(record));
    return true;
}

ShortcutCollection::Entry ShortcutCollection::find(const QString &page, const QString &name) const
{
    for (const Entry &e : m_entries)
        if (matches(*e, page, name))
            return e;
    return {};
}

void ShortcutCollection::remove(const QString &page, const QString &name, const ButtonStatusFile &status)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry &e) { return matches(*e, page, name); });
    if (it == m_entries.end())
        return;
    // This copy keeps the record alive after the erase, as its name and page are still read below.
    const Entry gone = *it;
    m_entries.erase(it);
    status.saveButtonStatus(gone->theName.trimmed(), gone->myPage.trimmed(), QStringLiteral("off"));
}

bool ShortcutCollection::anyOnPage(const QString &page) const
{
    // Only the record's side is trimmed: "Main " finds nothing here, though find() would match it.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry &e) { return e->myPage.trimmed() == page; });
}
