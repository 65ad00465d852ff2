/*
 * Creates the shared table and lets an implementation take an entry only while the entry's default
 * still answers.
 */
#include "core/HookRegistry.h"
#include <QDebug>

HookRegistry::HookRegistry() : m_table(std::make_shared<hookRegistryDetail::Table>())
{
}

bool HookRegistry::claim(hookRegistryDetail::Entry &entry, void *impl, const char *typeName)
{
    // Installing the same object a second time is refused too.
    if (entry.current != entry.fallback) {
        qWarning("HookRegistry: %s is already answered by another subsystem; the second install is refused",
                 typeName);
        return false;
    }
    entry.current = impl;
    return true;
}
