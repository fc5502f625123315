// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// frame_count_presenter: makes the presents its arguments name (swap, render, swap1, flip, glx),
// in order, then prints what the stand-in library received, e.g. "swap=1 render=1 swap1=0 ...".
#include <cstdio>
#include <cstring>

#include "stub_presents.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "swap") == 0) SDL_GL_SwapWindow(nullptr);
        if (std::strcmp(argv[i], "render") == 0) SDL_RenderPresent(nullptr);
        if (std::strcmp(argv[i], "swap1") == 0) SDL_GL_SwapBuffers();
        if (std::strcmp(argv[i], "flip") == 0) SDL_Flip(nullptr);
        if (std::strcmp(argv[i], "glx") == 0) glXSwapBuffers(nullptr, 0);
    }
    const StubCalls& calls = StubCallsMade();
    std::printf("swap=%d render=%d swap1=%d flip=%d glx=%d\n", calls.swapWindow, calls.renderPresent, calls.swapBuffers,
                calls.flip, calls.glxSwap);
    return 0;
}
