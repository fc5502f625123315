// The game's music.
#include "audio.h"

namespace audio {

Clip RenderMusic(int index) { return Clip{}; }

}  // namespace audio
