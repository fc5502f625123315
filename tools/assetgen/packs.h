// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The texture packs and the help pages: button, panel, tab and mark pictures of the menus,
// the loading frames, the bonus capsules and indicators, the six help pages.
// (Written by the packs-and-fonts generator files packs_*.cpp, help_pages.cpp.)
#pragma once

#include "output.h"

namespace ag {

/// "data\Loading.dat", "data\Forms.dat", "data\OptMenu.dat", "data\BonInd.dat",
/// "data\Bonuses.dat".
void GeneratePacks(Output& out);
/// "data\Over1.png" .. "data\Over6.png".
void GenerateHelpPages(Output& out);

/// The packs one at a time (GeneratePacks runs all four).
void GenerateLoadingPack(Output& out);  ///< "data\Loading.dat"
void GenerateFormsPack(Output& out);    ///< "data\Forms.dat"
void GenerateOptionsPack(Output& out);  ///< "data\OptMenu.dat"
void GenerateBonusPacks(Output& out);   ///< "data\BonInd.dat" and "data\Bonuses.dat"

}  // namespace ag
