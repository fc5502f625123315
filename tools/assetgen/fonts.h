// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's three fonts (.wid atlases) and text drawing onto rasters for labelled pictures.
// (Written by the packs-and-fonts generator files fonts.cpp, text_raster.cpp.)
#pragma once

#include "output.h"

namespace ag {

/// "data\_fontw\Orange LET.wid", "data\_fontw\Records.wid" and
/// "data\_fontg\University Roman LET.wid".
void GenerateFonts(Output& out);

}  // namespace ag
