/*
 * Pairs an ordered list with a set of case-folded keys for duplicate checks; both change together.
 */
#include "presets/PropertyNameCollection.h"

bool PropertyNameCollection::add(const QString &name)
{
    const QString key = name.toCaseFolded();
    if (m_keys.contains(key))
        return false;
    m_keys.insert(key);
    m_items.append(name);
    return true;
}

void PropertyNameCollection::clear()
{
    m_items.clear();
    m_keys.clear();
}
