// The receipt of an install: gives the hook back to its "not there" answer when it ends, unless
// another install has taken the hook since.
#include "core/HookRegistry.h"
#include <utility>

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
