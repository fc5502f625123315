// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's scene, started once on the headless engine for the benchmarks that time frames
// of it. The binary's folder (with the generated data) becomes the working folder.
#pragma once

#include "platform/platform.h"

class TProgram;

namespace bench {

/// Opens the headless engine and starts the program up, the first time only; the program,
/// which lives until the process ends.
TProgram& StartHeadlessScene();
/// The fake clock the scene runs on (advance it to make time pass between frames).
platform::FakeClock& SceneClock();

}  // namespace bench
