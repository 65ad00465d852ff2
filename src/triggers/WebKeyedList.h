#pragma once
// The web remote's ordered collections (pages of the server, buttons of a page): entries found by
// an identifier text and kept in the order they were added. Adding an identifier that is present
// replaces the old entry, and the new one takes the end of the order.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class WebKeyedList
{
public:
    T *add(const QString &id)
    {
        remove(id);
        m_entries.emplace_back(id, std::make_unique<T>());
        return m_entries.back().second.get();
    }
    void remove(const QString &id)
    {
        std::erase_if(m_entries, [&id](const auto &entry) { return entry.first == id; });
    }
    T *find(const QString &id) const
    {
        for (const auto &[key, value] : m_entries)
            if (key == id)
                return value.get();
        return nullptr;
    }
    void clear() { m_entries.clear(); }
    int count() const { return int(m_entries.size()); }
    const std::vector<std::pair<QString, std::unique_ptr<T>>> &entries() const { return m_entries; }

private:
    std::vector<std::pair<QString, std::unique_ptr<T>>> m_entries;
};
