#pragma once
// Where the main window's commands find the later subsystems that answer them: one slot per
// interface type, each answered by one subsystem. A subsystem installs its implementation with an
// owner; when the owner goes away the slot falls back to the interface's own default, which does
// nothing, as if that window were not built.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <typeindex>

class Console;

class MainHookRegistry : public QObject
{
    Q_OBJECT
public:
    explicit MainHookRegistry(QObject *parent = nullptr);
    // The console's one registry, made on first use as its child.
    static MainHookRegistry &of(Console &console);

    // The registered implementation of T, else T's do-nothing default.
    template <class T> T &get() const
    {
        Slot &slot = m_slots[std::type_index(typeid(T))];
        if (slot.impl && slot.owner)
            return *static_cast<T *>(slot.impl);
        if (!slot.fallback)
            slot.fallback = std::make_shared<T>();
        return *static_cast<T *>(slot.fallback.get());
    }

    // impl answers T until owner is destroyed (or another install). Not owned; nullptr goes back
    // to the default.
    template <class T> void install(T *impl, QObject *owner)
    {
        Slot &slot = m_slots[std::type_index(typeid(T))];
        slot.impl = impl;
        slot.owner = impl ? owner : nullptr;
    }

private:
    struct Slot {
        void *impl = nullptr;
        QPointer<QObject> owner;
        std::shared_ptr<void> fallback;
    };
    mutable std::map<std::type_index, Slot> m_slots;
};
