// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The demo's own assets, written into a folder so that the engine loads them as it loads the
// game's: meshes as DirectX text files, PNG and DDS pictures, a .wid font.
#pragma once

#include <string>

namespace demo {

/// Writes data/quad.x, data/cube.x, data/checker.png, data/glass.png, data/badge.png,
/// data/spark.dds and data/font.wid under `folder`. False if a file cannot be written.
bool WriteDemoAssets(const std::string& folder);

}  // namespace demo
