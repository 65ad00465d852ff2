#pragma once
// Keeps a hook registration for as long as an owner object lives: for implementations whose
// lifetime is that of a QObject they do not derive from.
#include "core/HookRegistry.h"
#include <QObject>
#include <utility>

class HookKeeper : public QObject
{
public:
    HookKeeper(HookRegistration registration, QObject &owner)
        : QObject(&owner), m_registration(std::move(registration))
    {
    }

private:
    HookRegistration m_registration;
};
