// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Windows (SDL windows, or bare ids in headless mode), the screen, hot keys and the cursor.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal/platform_internal.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Keeps the windows as numbered records in one shared state and answers the calls on them. Most
// calls look the id up first, then act on the SDL window, or use the stored description when the
// record has none. Headless decides which kind of window is made, and EnsureVideo starts SDL's
// video at the first need, so no separate start call comes first. The state has no lock, so calls
// must not overlap between threads. The picture geometry at the end is plain arithmetic and
// touches no state.
struct HotKey {
    int id = 0;
    int virtualKey = 0;
};

// One slot of the window list. A default record is a dead one, which is how DestroyWindow clears a
// slot.
struct WindowRecord {
    bool alive = false;
    SDL_Window* sdl = nullptr;  ///< null in headless mode
    // As given to CreateWindow. Later moves and resizes do not change it, so its rectangle only
    // answers for windows without an SDL window.
    WindowDesc desc;
    // Changed after a switch has succeeded; GetWindowRect reads it to leave the borders out.
    bool fullScreen = false;
    std::vector<HotKey> hotKeys;
};

struct WindowState {
    int forcedHeadless = -1;  ///< -1: decided by the environment
    // Makes Headless answer true from then on, so a failed start is not tried again at each call,
    // unless SetHeadless has forced a mode.
    bool videoFailed = false;
    bool videoUp = false;
    // Can be true while videoUp is false: without a display, the event queue is started alone.
    bool eventsUp = false;
    // Slots are never reused, so the list only grows and an old id cannot come to mean a newer
    // window.
    std::vector<WindowRecord> windows{1};  ///< id = index; slot 0 unused
    bool cursorShown = true;
    bool pointerCaptured = false;
    int cursorX = 0, cursorY = 0;  ///< headless pointer
};

// Created at the first call, so it does not depend on the order in which other files' globals are
// initialised.
WindowState& State() {
    static WindowState state;
    return state;
}

// Gives null for zero, negative, unknown and destroyed ids alike. The pointer leads into the
// vector, so do not keep it across CreateWindow, whose push_back may move the records.
WindowRecord* Find(int32_t window) {
    WindowState& s = State();
    if (window <= 0 || size_t(window) >= s.windows.size()) return nullptr;
    WindowRecord& w = s.windows[size_t(window)];
    return w.alive ? &w : nullptr;
}

/// Windows virtual-key code -> SDL scancode, for the keys a hot key may use.
SDL_Scancode ScancodeOfVirtualKey(int vk) {
    // SDL numbers the letters consecutively, so an offset is enough: 'C' is 'A' + 2 and gives
    // SDL_SCANCODE_A + 2, which is SDL_SCANCODE_C.
    if (vk >= 'A' && vk <= 'Z') return SDL_Scancode(SDL_SCANCODE_A + (vk - 'A'));
    if (vk >= '1' && vk <= '9') return SDL_Scancode(SDL_SCANCODE_1 + (vk - '1'));
    // SDL places 0 after 9 rather than before 1, so the offset used for 1 to 9 cannot reach it.
    if (vk == '0') return SDL_SCANCODE_0;
    // F1 to F12 are consecutive on both sides: 120 gives SDL_SCANCODE_F1 + 8, which is F9.
    if (vk >= 112 && vk <= 123) return SDL_Scancode(SDL_SCANCODE_F1 + (vk - 112));
    switch (vk) {
        case 8: return SDL_SCANCODE_BACKSPACE;
        case 9: return SDL_SCANCODE_TAB;
        case 13: return SDL_SCANCODE_RETURN;
        case 27: return SDL_SCANCODE_ESCAPE;
        case 32: return SDL_SCANCODE_SPACE;
        case 33: return SDL_SCANCODE_PAGEUP;
        case 34: return SDL_SCANCODE_PAGEDOWN;
        case 35: return SDL_SCANCODE_END;
        case 36: return SDL_SCANCODE_HOME;
        case 37: return SDL_SCANCODE_LEFT;
        case 38: return SDL_SCANCODE_UP;
        case 39: return SDL_SCANCODE_RIGHT;
        case 40: return SDL_SCANCODE_DOWN;
        case 45: return SDL_SCANCODE_INSERT;
        case 46: return SDL_SCANCODE_DELETE;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

/// The picture of a game path (a BMP, 32-bit with alpha) as the window's icon. A missing or
/// unreadable picture leaves the desktop's default icon, with a line in the log.
void SetIcon(SDL_Window* window, const std::string& gamePath) {
    // Must outlive the load below, as SDL reads the picture straight from this memory. The final 1
    // in that call makes SDL close the stream, also when loading fails.
    std::vector<uint8_t> bytes;
    SDL_Surface* icon = nullptr;
    if (ReadFile(ResolvePath(gamePath), &bytes))
        icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!icon) {
        LogWarning("no window icon from %s", gamePath.c_str());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface is released here.
    SDL_FreeSurface(icon);
}

}  // namespace

namespace internal {

// Starts SDL's video at most once and tells whether a display can be used. The headless test comes
// first, so a forced headless mode gives false even after video has started.
bool EnsureVideo() {
    WindowState& s = State();
    if (Headless()) return false;
    if (s.videoUp) return true;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing is the window's Close
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Set before returning, so that Headless turns true and the program carries on with bare
        // window ids.
        s.videoFailed = true;
        LogWarning("no video (%s): running without a display", SDL_GetError());
        return false;
    }
    s.videoUp = true;
    s.eventsUp = true;  // video brings the event queue with it
    return true;
}

// Tries video first because that brings the events too; in headless mode, or when video fails, the
// event queue is started by itself.
bool EnsureEvents() {
    WindowState& s = State();
    if (s.eventsUp) return true;
    if (!Headless() && EnsureVideo()) return true;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    s.eventsUp = true;
    return true;
}

// Returns 0 for an id that no living record holds, which covers events arriving late for a
// destroyed window.
int32_t WindowFromSdlId(uint32_t sdlWindowId) {
    WindowState& s = State();
    for (size_t i = 1; i < s.windows.size(); ++i) {
        const WindowRecord& w = s.windows[i];
        if (w.alive && w.sdl && SDL_GetWindowID(w.sdl) == sdlWindowId) return int32_t(i);
    }
    return 0;
}

// The lowest living id, which is the oldest window because ids are handed out in rising order.
int32_t FirstWindow() {
    WindowState& s = State();
    for (size_t i = 1; i < s.windows.size(); ++i)
        if (s.windows[i].alive) return int32_t(i);
    return 0;
}

// Size of the drawing area without caption. Without an SDL window it comes from the description: a
// rectangle 800 wide and 619 high gives 800x600. An unknown id leaves the outputs untouched, and
// an empty area returns false after writing them.
bool ClientSize(int32_t window, int* width, int* height) {
    WindowRecord* w = Find(window);
    if (!w) return false;
    if (w->sdl) {
        SDL_GetWindowSize(w->sdl, width, height);
    } else {
        *width = w->desc.right - w->desc.left;
        *height = w->desc.bottom - w->desc.top - CaptionHeight();
    }
    return *width > 0 && *height > 0;
}

bool IsMinimized(int32_t window) {
    WindowRecord* w = Find(window);
    return w && w->sdl && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

// Compares by scancode, translating each stored virtual key on the way. If two ids share a key,
// the one registered first wins; -1 means no hot key matches.
int HotKeyFor(int32_t window, int sdlScancode) {
    WindowRecord* w = Find(window);
    if (!w) return -1;
    for (const HotKey& h : w->hotKeys)
        if (int(ScancodeOfVirtualKey(h.virtualKey)) == sdlScancode) return h.id;
    return -1;
}

}  // namespace internal

// The order matters: a mode forced by SetHeadless outranks a failed video start, which outranks
// the environment. The environment is read anew on each call, and a variable set to an empty
// string counts as unset.
bool Headless() {
    WindowState& s = State();
    if (s.forcedHeadless >= 0) return s.forcedHeadless != 0;
    if (s.videoFailed) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

// Passing false also overrides an earlier video failure, so the next EnsureVideo tries again.
void SetHeadless(bool headless) { State().forcedHeadless = headless ? 1 : 0; }

namespace {

/// SDL falls back on a driver that shows nothing (offscreen, dummy) when the display that
/// DISPLAY or WAYLAND_DISPLAY names cannot be reached: the game would then run unseen until
/// killed. Such a driver counts only when SDL_VIDEODRIVER asked for it by name.
bool ShowsOnAScreen(const char* driver) {
    if (driver == nullptr) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

}  // namespace

// Starts video and checks that the driver SDL chose really shows something. If not, video is shut
// down again and the state falls back to headless. Ask before creating windows, since shutting
// video down takes SDL's windows with it.
bool DisplayAvailable() {
    if (Headless() || !internal::EnsureVideo()) return false;
    if (ShowsOnAScreen(SDL_GetCurrentVideoDriver())) return true;
    LogWarning("no display could be opened (SDL's video driver is \"%s\")", SDL_GetCurrentVideoDriver());
    WindowState& s = State();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Clearing eventsUp as well lets EnsureEvents start the queue by itself later; it came up as
    // part of video.
    s.videoUp = s.eventsUp = false;
    s.videoFailed = true;
    return false;
}

// Returns the new id, or 0 on failure. The window starts hidden and appears with ShowWindow.
// Without video the record is still made and the id works, with a null SDL window.
int32_t CreateWindow(const WindowDesc& desc) {
    WindowState& s = State();
    WindowRecord record;
    record.alive = true;
    record.desc = desc;
    const int width = desc.right - desc.left;
    // The description's rectangle includes the caption, while SDL wants the inner size: 0,0 to
    // 806,625 gives 806x606.
    const int height = desc.bottom - desc.top - CaptionHeight();
    if (width <= 0 || height <= 0) {
        LogWarning("window \"%s\": empty rectangle %dx%d", desc.title.c_str(), width, height);
        return 0;
    }
    if (internal::EnsureVideo()) {
        // The player may make the window larger (or smaller, down to half the classic
        // size): the picture keeps its shape inside it.
        record.sdl = SDL_CreateWindow(desc.title.c_str(), desc.left, desc.top, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!record.sdl) {
            LogWarning("cannot create the window: %s", SDL_GetError());
            return 0;
        }
        SDL_SetWindowMinimumSize(record.sdl, 403, 303);
        if (!desc.icon.empty()) SetIcon(record.sdl, desc.icon);
    }
    // Added last, so a failed creation uses up no id. Slot 0 is already there, so the first window
    // gets id 1.
    s.windows.push_back(std::move(record));
    return int32_t(s.windows.size() - 1);
}

// The slot is cleared but stays in the list, so other ids keep their positions; the window's hot
// keys go with it.
void DestroyWindow(int32_t window) {
    WindowRecord* w = Find(window);
    if (!w) return;
    if (w->sdl) SDL_DestroyWindow(w->sdl);
    *w = WindowRecord{};
}

/// Shown normally: a minimised window is restored too.
void ShowWindow(int32_t window) {
    WindowRecord* w = Find(window);
    if (!w || !w->sdl) return;
    SDL_ShowWindow(w->sdl);
    if (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w->sdl);
    SDL_RaiseWindow(w->sdl);
}

void HideWindow(int32_t window) {
    if (WindowRecord* w = Find(window); w && w->sdl) SDL_HideWindow(w->sdl);
}

/// A hidden window is shown minimised, so that the user can bring it back from the taskbar.
void MinimizeWindow(int32_t window) {
    WindowRecord* w = Find(window);
    if (!w || !w->sdl) return;
    if (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_HIDDEN) SDL_ShowWindow(w->sdl);
    SDL_MinimizeWindow(w->sdl);
}

void RestoreWindow(int32_t window) {
    if (WindowRecord* w = Find(window); w && w->sdl) SDL_RestoreWindow(w->sdl);
}

// The class name lives only in the record. Of several living windows with the same name, the
// lowest id is returned; 0 means none.
int32_t FindWindow(const std::string& className) {
    WindowState& s = State();
    for (size_t i = 1; i < s.windows.size(); ++i)
        if (s.windows[i].alive && s.windows[i].desc.className == className) return int32_t(i);
    return 0;
}

void* NativeWindow(int32_t window) {
    WindowRecord* w = Find(window);
    return w ? w->sdl : nullptr;
}

// Width and height are the wanted display mode when entering full screen, and the size of the
// drawing area when leaving it.
bool SetFullScreen(int32_t window, bool fullScreen, int width, int height) {
    WindowRecord* w = Find(window);
    if (!w) return false;
    if (!w->sdl) {
        w->fullScreen = fullScreen;
        return true;
    }
    if (fullScreen) {
        int display = SDL_GetWindowDisplayIndex(w->sdl);
        // A negative index is SDL's error answer; the first display is used instead.
        if (display < 0) display = 0;
        SDL_DisplayMode want{};
        want.w = width;
        want.h = height;
        SDL_DisplayMode closest{};
        if (!SDL_GetClosestDisplayMode(display, &want, &closest)) {
            LogWarning("no display mode near %dx%d: %s", width, height, SDL_GetError());
            return false;
        }
        // The mode is set before the switch because SDL_WINDOW_FULLSCREEN takes its resolution
        // from the window's display mode.
        if (SDL_SetWindowDisplayMode(w->sdl, &closest) != 0 ||
            SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN) != 0) {
            LogWarning("cannot switch to full screen %dx%d: %s", closest.w, closest.h, SDL_GetError());
            return false;
        }
    } else {
        if (SDL_SetWindowFullscreen(w->sdl, 0) != 0) return false;
        SDL_SetWindowSize(w->sdl, width, height);
    }
    // Reached only after success, so a failed switch leaves the flag as it was.
    w->fullScreen = fullScreen;
    return true;
}

// The outer rectangle in screen coordinates. SDL reports position and size of the inner area, so
// the borders are added around it.
bool GetWindowRect(int32_t window, int* left, int* top, int* right, int* bottom) {
    WindowRecord* w = Find(window);
    if (!w) return false;
    if (!w->sdl) {
        *left = w->desc.left;
        *top = w->desc.top;
        *right = w->desc.right;
        *bottom = w->desc.bottom;
        return true;
    }
    int x = 0, y = 0, cw = 0, ch = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &cw, &ch);
    int bt = 0, bl = 0, bb = 0, br = 0;
    // Full screen has no borders. When the window manager cannot tell them, the caption alone is
    // assumed: an inner area at 100,100 of 800x600 gives 100,81 to 900,700.
    if (w->fullScreen || SDL_GetWindowBordersSize(w->sdl, &bt, &bl, &bb, &br) != 0) {
        bt = w->fullScreen ? 0 : CaptionHeight();
        bl = bb = br = 0;
    }
    *left = x - bl;
    *top = y - bt;
    *right = x + cw + br;
    *bottom = y + ch + bb;
    return true;
}

// The largest centred 4:3 box inside the given area. 1920x1080 gives a box 1440 wide at x 240, and
// 1280x1024 gives one 960 high at y 32.
PictureBox PictureRect(int width, int height) {
    PictureBox box{0, 0, width, height};
    // Returned unchanged, which also keeps a zero height out of the division below.
    if (width <= 0 || height <= 0) return box;
    const double aspect = double(width) / double(height), picture = 4.0 / 3.0;
    // Within one percent of 4:3 the picture fills the whole area instead of leaving thin bars:
    // 806x606 is about 0.25 percent off.
    if (std::fabs(aspect / picture - 1) <= 0.01) return box;
    if (aspect > picture) {
        box.w = int(std::lround(height * picture));
        box.x = (width - box.w) / 2;
    } else {
        box.h = int(std::lround(width / picture));
        box.y = (height - box.h) / 2;
    }
    return box;
}

// Gives the pointer as fractions of the picture, 0 to 1 from edge to edge. Nothing is clamped, so
// a pointer over the bars falls outside that range: at 1920x1080, px 960 gives 0.5 and px 0 gives
// about -0.17.
void PointerOverPicture(int width, int height, float px, float py, float* x, float* y) {
    const PictureBox box = PictureRect(width, height);
    if (box.w <= 0 || box.h <= 0) {
        *x = *y = 0;
        return;
    }
    *x = (px - float(box.x)) / float(box.w);
    *y = (py - float(box.y)) / float(box.h);
}

// Unlike GetWindowRect, no borders are added. Without an SDL window the caption height is taken
// off the bottom, so the size agrees with ClientSize.
bool GetClientRect(int32_t window, int* left, int* top, int* right, int* bottom) {
    WindowRecord* w = Find(window);
    if (!w) return false;
    if (!w->sdl) {
        *left = w->desc.left;
        *top = w->desc.top;
        *right = w->desc.right;
        *bottom = w->desc.bottom - CaptionHeight();
        return true;
    }
    int x = 0, y = 0, cw = 0, ch = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &cw, &ch);
    *left = x;
    *top = y;
    *right = x + cw;
    *bottom = y + ch;
    return true;
}

// Refuses a key that has no scancode here, since HotKeyFor could not match it, and an id already
// in use on this window.
bool RegisterHotKey(int32_t window, int id, int virtualKey) {
    WindowRecord* w = Find(window);
    if (!w || ScancodeOfVirtualKey(virtualKey) == SDL_SCANCODE_UNKNOWN) return false;
    for (const HotKey& h : w->hotKeys)
        if (h.id == id) return false;
    w->hotKeys.push_back(HotKey{id, virtualKey});
    return true;
}

void UnregisterHotKey(int32_t window, int id) {
    WindowRecord* w = Find(window);
    if (!w) return;
    for (size_t i = 0; i < w->hotKeys.size(); ++i) {
        if (w->hotKeys[i].id == id) {
            w->hotKeys.erase(w->hotKeys.begin() + long(i));
            // Ids are unique within a window, so nothing is left to look for after the erase.
            return;
        }
    }
}

// Desktop width of SDL's first display. Asking may start video; without a display the answer is
// 1024, which pairs with the 768 of ScreenHeight.
int ScreenWidth() {
    SDL_DisplayMode mode;
    if (internal::EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.w;
    return 1024;
}

int ScreenHeight() {
    SDL_DisplayMode mode;
    if (internal::EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
    return 768;
}

/// Always the classic 19 pixels: the window manager's real border is known only after a
/// window is shown, and the window rectangle must come out the same in every pass.
int CaptionHeight() { return 19; }

// The wish is recorded in either mode, so CursorShown reports the last request, not what SDL is
// doing.
void ShowCursor(bool show) {
    State().cursorShown = show;
    if (State().videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool CursorShown() { return State().cursorShown; }

void CapturePointer(bool capture) {
    WindowState& s = State();
    // A repeated request stops here and does not reach SDL again.
    if (s.pointerCaptured == capture) return;
    s.pointerCaptured = capture;
    if (s.videoUp && !Headless()) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

bool PointerCaptured() { return State().pointerCaptured; }

// Desktop coordinates from SDL once video is up, otherwise the position last stored by
// SetCursorPos, 0,0 at the start. It does not start video itself.
bool GetCursorPos(int* x, int* y) {
    WindowState& s = State();
    if (s.videoUp && !Headless()) {
        SDL_GetGlobalMouseState(x, y);
        return true;
    }
    *x = s.cursorX;
    *y = s.cursorY;
    return true;
}

void SetCursorPos(int x, int y) {
    WindowState& s = State();
    s.cursorX = x;
    s.cursorY = y;
    if (s.videoUp && !Headless()) SDL_WarpMouseGlobal(x, y);
}

}  // namespace platform
