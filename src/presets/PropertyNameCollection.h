#pragma once
// One palette category's value-range names, in the order they were first met, each name once: "Red"
// and "RED" are one entry (written as first met), "Red" and "Red " two. Nothing else is kept with a
// name: generation finds its channels and levels again for each one.
#include <QSet>
#include <QString>
#include <QStringList>

class PropertyNameCollection
{
public:
    // Appends the name unless one equal to it without regard to case is there; true when appended.
    bool add(const QString &name);
    void clear();
    int count() const { return int(m_items.size()); }
    const QStringList &items() const { return m_items; }

private:
    QStringList m_items;
    QSet<QString> m_keys;
};
