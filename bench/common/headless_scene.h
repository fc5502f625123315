// The game's scene, started once on the headless engine for the benchmarks that time frames
// of it. The binary's folder (with the generated data) becomes the working folder.
#pragma once

#include "platform/platform.h"

namespace bench {

/// Opens the headless engine and runs the scene start-up, the first time only.
void StartHeadlessScene();
/// The fake clock the scene runs on (advance it to make time pass between frames).
platform::FakeClock& SceneClock();

}  // namespace bench
