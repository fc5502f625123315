// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// frame_count.so: preloaded into a program (LD_PRELOAD), counts the frames it presents through
// SDL 1.2, SDL 2 or GLX and keeps the count in a file that another process reads while it runs:
//
//   BM_FRAME_COUNT_FILE=/tmp/frames LD_PRELOAD=build/bin/frame_count.so some-game
//
// The file holds one native 64-bit count (`od -An -t u8 FILE`), mapped shared, so a present
// costs one atomic add and no system call. Each call is passed on unchanged to the library that
// defines it; a present made inside another one (SDL_RenderPresent swapping through GL) counts once.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

/// Points into the shared mapping of BM_FRAME_COUNT_FILE, or at a private count without it.
std::atomic<uint64_t>* Counter() {
    static std::atomic<uint64_t>* counter = [] {
        static std::atomic<uint64_t> unshared{0};
        const char* path = std::getenv("BM_FRAME_COUNT_FILE");
        if (path == nullptr) return &unshared;
        const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return &unshared;
        void* map = MAP_FAILED;
        if (ftruncate(fd, sizeof(uint64_t)) == 0) {
            map = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        close(fd);
        return map == MAP_FAILED ? &unshared : static_cast<std::atomic<uint64_t>*>(map);
    }();
    return counter;
}

/// Counts one present for the life of the object; a present made inside another on the same thread
/// (SDL_RenderPresent swapping through GL, SDL 1.2 through SDL 2) is not counted again.
class CountedPresent {
public:
    CountedPresent() {
        if (depth_++ == 0) Counter()->fetch_add(1, std::memory_order_relaxed);
    }
    ~CountedPresent() { --depth_; }
    CountedPresent(const CountedPresent&) = delete;
    CountedPresent& operator=(const CountedPresent&) = delete;

private:
    static thread_local int depth_;
};
thread_local int CountedPresent::depth_ = 0;

/// The definition the program would have called without this library; null when none is loaded.
template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Mapped at load, so that the file exists (and reads 0) before the first present.
[[maybe_unused]] const auto* const kMappedAtLoad = Counter();

}  // namespace

// The libraries' types are opaque here: the calls pass them on as they came.
extern "C" {

void SDL_GL_SwapWindow(void* window) {
    static auto* const next = Next<void(void*)>("SDL_GL_SwapWindow");
    const CountedPresent counted;
    if (next != nullptr) next(window);
}

void SDL_RenderPresent(void* renderer) {
    static auto* const next = Next<void(void*)>("SDL_RenderPresent");
    const CountedPresent counted;
    if (next != nullptr) next(renderer);
}

void SDL_GL_SwapBuffers() {
    static auto* const next = Next<void()>("SDL_GL_SwapBuffers");
    const CountedPresent counted;
    if (next != nullptr) next();
}

int SDL_Flip(void* screen) {
    static auto* const next = Next<int(void*)>("SDL_Flip");
    const CountedPresent counted;
    return next != nullptr ? next(screen) : -1;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    static auto* const next = Next<void(void*, unsigned long)>("glXSwapBuffers");
    const CountedPresent counted;
    if (next != nullptr) next(display, drawable);
}

}  // extern "C"
