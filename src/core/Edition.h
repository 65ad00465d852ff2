#pragma once
// The edition the console runs as. One build carries all four; start-up selects the main one
// through the selector flags of MainState, and only branding depends on it.
#include "core/MainState.h"

enum class Edition { Calvero, Brionne, Morvell, Tavish };

// The first selected flag wins; with none selected the console runs as Tavish.
inline Edition editionOf(const MainState &state)
{
    if (state.calveroGo)
        return Edition::Calvero;
    if (state.brionneGo)
        return Edition::Brionne;
    if (state.MorvellGO)
        return Edition::Morvell;
    return Edition::Tavish;
}
