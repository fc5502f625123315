// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The generator's steps, one per concern. Each writes its files through the Output.
// (The packs, help pages and fonts are declared in packs.h and fonts.h.)
#pragma once

#include "output.h"

namespace ag {

void GenerateMenuMeshes(Output& out);     ///< sprite quad, wheel, arrows, link buttons, chest, monitor, cursor
void GenerateFieldMeshes(Output& out);    ///< blocks and their debris, balls, bonus, walls, terrain
void GenerateBatMeshes(Output& out);      ///< the thirteen bats and the four fragments
void GenerateMonsters(Output& out);       ///< the three skinned monsters
void GenerateShapes(Output& out);         ///< .spg and .ply body shapes
void GenerateMenuTextures(Output& out);   ///< backdrop, title, beams, bubble, glint, cursor, menu objects
void GenerateFieldTextures(Output& out);  ///< backgrounds, walls, blocks, balls, panel, banners, particle
void GenerateDesktopIcon(Output& out);    ///< the icon: desktop/hicolor/ at every size, data\icon.bmp

}  // namespace ag
