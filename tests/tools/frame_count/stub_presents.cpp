// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Stands in for SDL and GLX under frame_count.so: each present is only counted here, and
// SDL_RenderPresent swaps through SDL_GL_SwapWindow by the dynamic linker, as SDL's GL renderer
// would, so that the preloaded library sees a present inside a present.
#include "stub_presents.h"

namespace {
StubCalls calls;
}

const StubCalls& StubCallsMade() { return calls; }

extern "C" {
void SDL_GL_SwapWindow(void* /*window*/) { ++calls.swapWindow; }
void SDL_RenderPresent(void* renderer) {
    ++calls.renderPresent;
    SDL_GL_SwapWindow(renderer);
}
void SDL_GL_SwapBuffers() { ++calls.swapBuffers; }
int SDL_Flip(void* /*screen*/) {
    ++calls.flip;
    return 0;
}
void glXSwapBuffers(void* /*display*/, unsigned long /*drawable*/) { ++calls.glxSwap; }
}
