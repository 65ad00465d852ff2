#pragma once
// How an earlier subsystem asks a later one. The earlier subsystem declares a small interface (a class
// whose virtual members answer "not there"); the later subsystem answers it by installing its own
// implementation here in its install function and keeping the registration for as long as it lives.
// Until then, and after it goes, get<T>() answers with a default instance owned by the registry.
//
// One implementation per interface: a second install while one is registered is a programming error
// and is refused (logged), because two subsystems answering one question cannot both be right.
//
// Hot paths keep a HookSlot<T> (taken once) instead of calling get<T>() each time: it follows the
// registrations without a lookup.
//
// Every interface names, in its header, the folder under src/ that answers it:
//     static constexpr std::string_view answeredBy = "programming";
// An interface that waits for a part of a folder still to come names the part after the folder
// ("live/topbar"); the part, once there, answers the interface and the tag becomes the folder.
// The program's start-up census (app/HookCensus.h) checks that an interface is installed exactly when
// its owner is built, and the interface table of ARCHITECTURE.md is printed from these tags.
#include <QObject>
#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

class HookRegistry;

namespace hookRegistryDetail {

// One interface's entry: the answering implementation (the default when none is installed).
struct Entry {
    void *current = nullptr;
    void *fallback = nullptr;
    std::shared_ptr<void> ownedFallback;
};

struct Table {
    std::map<std::type_index, std::unique_ptr<Entry>> entries;
};

inline bool isWidget(const QObject *object)
{
    return object && object->isWidgetType();
}

} // namespace hookRegistryDetail

// The answer to one interface, kept by a caller: dereferencing it costs one pointer read.
template <class T> class HookSlot
{
public:
    HookSlot() = default;
    T &operator*() const { return *static_cast<T *>(m_entry->current); }
    T *operator->() const { return static_cast<T *>(m_entry->current); }
    // The answer to a member the frame clock's half calls ("clock thread" in its interface): never a
    // widget, which belongs to the user-interface thread (checked in a debug build).
    T *onClockThread() const
    {
        T *answer = static_cast<T *>(m_entry->current);
        Q_ASSERT_X(!hookRegistryDetail::isWidget(dynamic_cast<const QObject *>(answer)), "HookSlot::onClockThread",
                   "a widget answers a member the frame clock calls");
        return answer;
    }
    // False for a slot taken from no registry (default-constructed): it must not be used.
    bool bound() const { return m_entry != nullptr; }

private:
    friend class HookRegistry;
    explicit HookSlot(const hookRegistryDetail::Entry *entry) : m_entry(entry) {}
    const hookRegistryDetail::Entry *m_entry = nullptr;
};

// Unregisters on destruction. Safe whichever of the registry and the registration goes first.
class [[nodiscard]] HookRegistration
{
public:
    HookRegistration() = default;
    HookRegistration(HookRegistration &&other) noexcept;
    HookRegistration &operator=(HookRegistration &&other) noexcept;
    HookRegistration(const HookRegistration &) = delete;
    HookRegistration &operator=(const HookRegistration &) = delete;
    ~HookRegistration();

    // False for a refused install (or a moved-from registration).
    bool active() const { return m_impl != nullptr; }
    void reset();

private:
    friend class HookRegistry;
    HookRegistration(std::weak_ptr<hookRegistryDetail::Table> table, std::type_index type, void *impl);

    std::weak_ptr<hookRegistryDetail::Table> m_table;
    std::type_index m_type = typeid(void);
    void *m_impl = nullptr;
};

class HookRegistry
{
public:
    HookRegistry();
    HookRegistry(const HookRegistry &) = delete;
    HookRegistry &operator=(const HookRegistry &) = delete;

    // The installed implementation of T, or the registry's default instance of T.
    template <class T> T &get() { return *slot<T>(); }
    template <class T> HookSlot<T> slot() { return HookSlot<T>(&entryFor<T>()); }

    // impl answers T until the returned registration is destroyed. Refused (an inactive
    // registration, and a log line) while another implementation of T is installed.
    template <class T> [[nodiscard]] HookRegistration install(T &impl)
    {
        hookRegistryDetail::Entry &entry = entryFor<T>();
        if (!claim(entry, static_cast<void *>(&impl), typeid(T).name()))
            return {};
        return HookRegistration(m_table, typeid(T), static_cast<void *>(&impl));
    }

    // True while an implementation of T is installed.
    template <class T> bool isInstalled()
    {
        const hookRegistryDetail::Entry &entry = entryFor<T>();
        return entry.current != entry.fallback;
    }

    // How many times an interface was looked up (get, slot, install, isInstalled) since the registry
    // was made: the frame tick must not add to it.
    std::size_t lookupCount() const { return m_lookups; }

private:
    template <class T> hookRegistryDetail::Entry &entryFor()
    {
        static_assert(requires { std::string_view(T::answeredBy); },
                      "a hook interface names the folder that answers it: "
                      "static constexpr std::string_view answeredBy = \"<folder>\";");
        ++m_lookups;
        std::unique_ptr<hookRegistryDetail::Entry> &entry = m_table->entries[typeid(T)];
        if (!entry) {
            entry = std::make_unique<hookRegistryDetail::Entry>();
            auto fallback = std::make_shared<T>();
            entry->fallback = entry->current = static_cast<void *>(fallback.get());
            entry->ownedFallback = std::move(fallback);
        }
        return *entry;
    }
    static bool claim(hookRegistryDetail::Entry &entry, void *impl, const char *typeName);

    std::shared_ptr<hookRegistryDetail::Table> m_table;
    std::size_t m_lookups = 0;
};
