// Blocks in play: hits, materials and cooldown, score, their links and contact pairs.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

}  // namespace
