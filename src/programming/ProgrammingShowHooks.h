#pragma once
// What show loading, saving and clearing ask of playback programming (registered on the show-file
// flows by the programming install).
#include "core/ShowHooks.h"

class MainEventCollection;

class ProgrammingShowHooks : public ShowProgrammerHooks
{
public:
    explicit ProgrammingShowHooks(MainEventCollection &events) : m_events(events) {}

    void dropEventCollection() override;

private:
    MainEventCollection &m_events;
};
