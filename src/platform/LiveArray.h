#pragma once
// A table the frame clock's thread writes in its frame (the live levels, who owns each channel): any
// other thread, and the user-interface thread with the engine lock let go (a paint, window work), may
// see it half written. So in a debug build every element reached through it, and the whole table
// lent as a vector, asks EngineLock::assertHeld first (one thread-local read, nothing allocated),
// naming the table in the log. A release build forwards to the vector and nothing more.
//
// Unchecked, on purpose: the size (set only by the user-interface thread's resizes, under the lock or
// with the clock paused, like the patch tables) and data(), the raw pointer the frame's hot loops
// walk (they run inside the frame, holding the lock anyway, and take the pointer once).
#include "platform/EngineLock.h"
#include <cstddef>
#include <vector>

template <class T> class LiveArray
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // name: the table's own name, for the log.
    explicit LiveArray(const char *name) : m_name(name) {}

    size_type size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    void resize(size_type n) { m_values.resize(n); }
    void resize(size_type n, const T &value) { m_values.resize(n, value); }
    void assign(size_type n, const T &value)
    {
        held();
        m_values.assign(n, value);
    }

    T &operator[](size_type i)
    {
        held();
        return m_values[i];
    }
    const T &operator[](size_type i) const
    {
        held();
        return m_values[i];
    }

    iterator begin()
    {
        held();
        return m_values.begin();
    }
    iterator end() { return m_values.end(); }
    const_iterator begin() const
    {
        held();
        return m_values.begin();
    }
    const_iterator end() const { return m_values.end(); }

    T *data() { return m_values.data(); }
    const T *data() const { return m_values.data(); }

    // The whole table, for code written for a vector (a copy, a comparison).
    const std::vector<T> &values() const
    {
        held();
        return m_values;
    }
    friend bool operator==(const LiveArray &live, const std::vector<T> &other) { return live.values() == other; }
    friend bool operator==(const LiveArray &a, const LiveArray &b) { return a.values() == b.values(); }

private:
    void held() const { EngineLock::assertHeld(m_name); }

    const char *m_name;
    std::vector<T> m_values;
};
