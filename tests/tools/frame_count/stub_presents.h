// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The stand-in presents of stub_presents.cpp and what they were called.
#pragma once

struct StubCalls {
    int swapWindow = 0, renderPresent = 0, swapBuffers = 0, flip = 0, glxSwap = 0;
};
/// Every call the stand-ins received in this process, nested ones included.
const StubCalls& StubCallsMade();

extern "C" {
void SDL_GL_SwapWindow(void* window);
void SDL_RenderPresent(void* renderer);
void SDL_GL_SwapBuffers();
int SDL_Flip(void* screen);
void glXSwapBuffers(void* display, unsigned long drawable);
}
