#pragma once
// The edition the console runs as. One build carries all four; start-up selects the main one
// through the selector flags of MainState, and only branding depends on it.
#include "core/MainState.h"

enum class Edition { Calvero, Brionne, Morvell, Tavish };

// The editions are tried in the order the branding has always used (Brionne, Morvell, Calvero);
// with none selected the console runs as Tavish.
inline Edition editionOf(const MainState &state)
{
    if (state.brionneGo)
        return Edition::Brionne;
    if (state.MorvellGO)
        return Edition::Morvell;
    if (state.calveroGo)
        return Edition::Calvero;
    return Edition::Tavish;
}
