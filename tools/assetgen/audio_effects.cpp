// The game's sound effects.
#include "audio.h"

namespace audio {

std::vector<Clip> RenderEffects() { return {}; }

}  // namespace audio
