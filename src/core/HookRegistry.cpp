#include "core/HookRegistry.h"
#include <QDebug>
#include <utility>

HookRegistry::HookRegistry() : m_table(std::make_shared<hookRegistryDetail::Table>())
{
}

bool HookRegistry::claim(hookRegistryDetail::Entry &entry, void *impl, const char *typeName)
{
    if (entry.current != entry.fallback) {
        qWarning("HookRegistry: %s is already answered by another subsystem; the second install is refused",
                 typeName);
        return false;
    }
    entry.current = impl;
    return true;
}

HookRegistration::HookRegistration(std::weak_ptr<hookRegistryDetail::Table> table, std::type_index type,
                                   void *impl)
    : m_table(std::move(table)), m_type(type), m_impl(impl)
{
}

HookRegistration::HookRegistration(HookRegistration &&other) noexcept
    : m_table(std::move(other.m_table)), m_type(other.m_type), m_impl(std::exchange(other.m_impl, nullptr))
{
}

HookRegistration &HookRegistration::operator=(HookRegistration &&other) noexcept
{
    if (this != &other) {
        reset();
        m_table = std::move(other.m_table);
        m_type = other.m_type;
        m_impl = std::exchange(other.m_impl, nullptr);
    }
    return *this;
}

HookRegistration::~HookRegistration()
{
    reset();
}

void HookRegistration::reset()
{
    if (!m_impl)
        return;
    if (auto table = m_table.lock()) {
        const auto it = table->entries.find(m_type);
        if (it != table->entries.end() && it->second->current == m_impl)
            it->second->current = it->second->fallback;
    }
    m_impl = nullptr;
    m_table.reset();
}
