// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Operating-system services: window, events, cursor, clocks, sleep, message box, opening a
// file or address, and files. SDL2 underneath.
//
// The clock and the event source are replaceable (SetClock, SetEventSource) so that tests and
// the playtest harness drive the whole program with a fake clock and scripted input.
// Everything here is for the main thread, except the Clock, which may be read anywhere.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// ---- Clock -------------------------------------------------------------------------------
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t Counter() = 0;           ///< performance counter
    virtual int64_t CounterFrequency() = 0;  ///< counts per second
    virtual uint32_t Ticks() = 0;            ///< milliseconds since start, wraps
    virtual void Sleep(uint32_t ms) = 0;
};

/// A clock that moves only when told (or when slept on).
class FakeClock : public Clock {
public:
    int64_t Counter() override { return counter_; }
    int64_t CounterFrequency() override { return 1000000; }
    uint32_t Ticks() override { return uint32_t(counter_ / 1000); }
    void Sleep(uint32_t ms) override { counter_ += int64_t(ms) * 1000; }
    void AdvanceMicroseconds(int64_t us) { counter_ += us; }
    /// Moves the counter only (the tick count follows it): tests set odd pairs with SetRaw.
    void SetRaw(int64_t counter) { counter_ = counter; }

private:
    int64_t counter_ = 1000000;
};

Clock& GetClock();
/// Replaces the clock; null restores the system clock. Not owned.
void SetClock(Clock* clock);

inline int64_t PerformanceCounter() { return GetClock().Counter(); }
inline int64_t PerformanceFrequency() { return GetClock().CounterFrequency(); }
inline uint32_t TickCount() { return GetClock().Ticks(); }
inline void SleepMs(uint32_t ms) { GetClock().Sleep(ms); }

// ---- Events ------------------------------------------------------------------------------
enum class EventType : uint8_t {
    None,
    Close,        ///< the window's close button (WM_CLOSE)
    Activate,     ///< window activated (WM_ACTIVATE)
    AppActivate,  ///< application gained (value 1) or lost (value 0) focus (WM_ACTIVATEAPP)
    Paint,        ///< window needs repainting (WM_PAINT)
    HotKey,       ///< registered hot key pressed; value = hot key id (WM_HOTKEY)
    Minimized,
    Restored,
    KeyDown,  ///< value = DirectInput scan code
    KeyUp,
    MouseMove,        ///< x, y: pointer position 0..1 over the window (left-top = 0, 0)
    MouseButtonDown,  ///< value = 0 left, 1 right, 2 middle
    MouseButtonUp,
    TextInput,      ///< value = character code (8-bit)
    Quit,           ///< the event queue's quit message (PostQuitMessage)
    PadButtonDown,  ///< a game pad's button; value = PadButton
    PadButtonUp,
    PadAxis,     ///< a game pad's stick moved; value = PadAxis, x = position -1..1
    PadAdded,    ///< a game pad was plugged in (or was there at start)
    PadRemoved,  ///< a game pad was unplugged
    /// The engine was opened again on a new window in the middle of a game (the program's own
    /// event, never the system's: a replay keeps it to open the engine where its game did).
    EngineOpened,
};

/// A game pad's buttons, laid out as SDL's game-controller database names them (A at the
/// bottom of the right-hand four, whatever the maker prints on it).
enum class PadButton : int32_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
/// The left stick's two axes (the only ones the game reads): X right, Y down.
enum class PadAxis : int32_t { LeftX, LeftY };

struct Event {
    EventType type = EventType::None;
    int32_t window = 0;
    int32_t value = 0;
    float x = 0, y = 0;
    float dx = 0;  ///< MouseMove: horizontal motion in window pixels since the previous move
};

class EventSource {
public:
    virtual ~EventSource() = default;
    /// Takes the next pending event; false when none (PeekMessage with remove).
    virtual bool Poll(Event* out) = 0;
    /// Waits for the next event (GetMessage); false on failure.
    virtual bool Wait(Event* out) = 0;
    /// Queues an event to be returned by Poll/Wait (PostQuitMessage and friends).
    virtual void Post(const Event& event) = 0;
};

/// Events queued by the program or a test, in order; no operating system behind it.
class ScriptedEventSource : public EventSource {
public:
    void Push(const Event& event) { queue_.push_back(event); }
    bool Poll(Event* out) override;
    /// With nothing queued answers a Quit event (true), as if the user had closed the
    /// program: a script that runs out ends a waiting loop instead of blocking it.
    bool Wait(Event* out) override;
    void Post(const Event& event) override { queue_.push_back(event); }
    size_t Pending() const { return queue_.size(); }

private:
    std::deque<Event> queue_;
};

EventSource& GetEventSource();
/// Replaces the event source; null restores the SDL one. Not owned.
void SetEventSource(EventSource* source);

/// SDL scancode -> DirectInput scan code (0 where none).
int32_t ScancodeToDik(int sdlScancode);
/// DirectInput scan code -> SDL scancode (0 where none).
int DikToScancode(int32_t dik);

// ---- Window ------------------------------------------------------------------------------
struct WindowDesc {
    int left = 0, top = 0, right = 806, bottom = 606;  ///< outer rectangle in screen pixels
    std::string className = "Brindlemoss";
    std::string title = "Brindle Moss";
    std::string icon;  ///< game path of the window's icon (a BMP); empty: the desktop's default
};

/// Creates the window (hidden until shown). Returns its id, 0 on failure.
int32_t CreateWindow(const WindowDesc& desc);
void DestroyWindow(int32_t window);
/// Shows the window normally (restoring it when minimised).
void ShowWindow(int32_t window);
void HideWindow(int32_t window);
/// Minimises the window, showing it minimised when it was hidden.
void MinimizeWindow(int32_t window);
void RestoreWindow(int32_t window);
/// Id of the live window created with that class name, 0 if none.
int32_t FindWindow(const std::string& className);
/// The SDL_Window* behind an id (for the renderer), or null (headless, destroyed).
void* NativeWindow(int32_t window);
/// Full-screen switch for the window, at the given size.
bool SetFullScreen(int32_t window, bool fullScreen, int width, int height);
/// Outer rectangle of the window in screen pixels.
bool GetWindowRect(int32_t window, int* left, int* top, int* right, int* bottom);

/// The game's picture in an area of width x height pixels (a window's inside, a drawable):
/// 4:3, as large as fits, centred, with bars on the other axis. An area within 1 % of 4:3
/// (the classic 806 x 606 window, the full-screen modes) is the picture whole.
struct PictureBox {
    int x = 0, y = 0, w = 0, h = 0;  ///< from the area's top-left corner
};
PictureBox PictureRect(int width, int height);
/// A pointer at pixel (px, py) of such an area as 0..1 over its picture (0, 0 its top-left
/// corner); on a bar, beyond 0..1.
void PointerOverPicture(int width, int height, float px, float py, float* x, float* y);
/// Client area (what is drawn) in screen pixels.
bool GetClientRect(int32_t window, int* left, int* top, int* right, int* bottom);
/// Hot keys (full screen only): Alt + virtual key. Returns false if it cannot be registered.
bool RegisterHotKey(int32_t window, int id, int virtualKey);
void UnregisterHotKey(int32_t window, int id);
/// True when no display is available (headless runs use the headless backends).
bool Headless();
/// Forces headless mode (tests, the playtest harness without --render).
void SetHeadless(bool headless);
/// True when a window can be shown: a display is named and the video system starts on it.
/// Starts the video system as a side effect.
bool DisplayAvailable();

int ScreenWidth();
int ScreenHeight();
int CaptionHeight();  ///< height of a window's title bar

// ---- Cursor ------------------------------------------------------------------------------
void ShowCursor(bool show);
bool CursorShown();
bool GetCursorPos(int* x, int* y);  ///< screen pixels
void SetCursorPos(int x, int y);
/// Holds the pointer inside the window and hides it, reporting motion only (SDL's relative
/// mouse mode), or gives it back. Nothing headless.
void CapturePointer(bool capture);
bool PointerCaptured();

// ---- Shell -------------------------------------------------------------------------------
enum class MessageBoxAnswer { Yes, No };
/// A topmost Yes/No box with a warning icon. Headless: answers No and logs the text.
MessageBoxAnswer AskYesNo(const std::string& caption, const std::string& text);
/// Opens a file or address with the desktop's default program (xdg-open, no shell).
/// Returns false if it could not be started.
bool OpenWithDefaultProgram(const std::string& target);
/// Replaces what OpenWithDefaultProgram runs (tests record instead). Null restores.
void SetOpenHandler(bool (*handler)(const std::string& target));

// ---- Files -------------------------------------------------------------------------------
bool FileExists(const std::string& path);
/// Something has that name: a file, a folder, a FIFO, a device, a link (even one to nothing).
bool NameTaken(const std::string& path);
/// Opens a regular file for reading, one of at most `maxBytes`. Never a FIFO, a device, a
/// folder or a socket (nothing is opened that could wait for a writer or answer for ever),
/// nor a file larger than its reader can sanely take. The descriptor (the caller closes it),
/// with the file's size in `size`; -1 on failure, with why in `problem` when given ("is a
/// FIFO, not a regular file", "is 4294967296 bytes, more than the 16777216 ..."). A missing
/// file says "does not exist".
int OpenRegularFile(const std::string& path, uint64_t maxBytes, uint64_t* size, std::string* problem = nullptr);
/// Reads the whole of a regular file of at most `maxBytes`; false (why in `problem`) when it
/// is missing, not a regular file, too large or cannot be read.
bool ReadFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>* out, std::string* problem = nullptr);
/// The same for a reader without a size of its own: at most kAnyFileMaxBytes.
bool ReadFile(const std::string& path, std::vector<uint8_t>* out);
constexpr uint64_t kAnyFileMaxBytes = uint64_t(256) << 20;
/// The first `count` bytes of a regular file of any size (all of it when it is shorter):
/// what a reader of fixed records takes.
bool ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* out, std::string* problem = nullptr);
/// Writes a temporary file beside `path` and renames it over it, so a crash or a full disk
/// never leaves half a file. A symbolic link is written through: the temporary file goes
/// beside the file it points to, which is replaced, and the link stays. False on any failure
/// (the old file is left as it was).
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

/// An exclusive lock on a file (made if missing) for the object's life, between processes:
/// two copies of the game on one save folder take turns at their saves. Waits while the
/// other holds it; without a lock file (a folder that cannot be written) holds nothing.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
bool DeleteFile(const std::string& path);
/// A game path ("data\Sprite.x": backslashes, any case) as a path under the working folder
/// that exists, matched case-insensitively part by part. When nothing matches, the path
/// with slashes (so that writers create it there).
std::string ResolvePath(const std::string& gamePath);

/// Where the files the game writes live (settings, high scores, server settings). Empty, the
/// default: beside the data, under the working folder, as ResolvePath has them (a game run
/// from its build folder). Otherwise a folder of the player's own, with the files side by
/// side under their names. Set once at start, before the saved files are read.
void SetSaveFolder(const std::string& folder);
const std::string& SaveFolder();
/// Off: nothing is written this run (there is no folder of the player's to write in); the
/// saved files are read where ResolveSavePath finds them, their writers write and delete
/// nothing. On by default.
void SetSavingOn(bool on);
bool SavingOn();
/// A game path of a file the game writes ("data\settings.dat") as a path in the save folder.
/// When the save folder lacks the file and the data has one, the data's copy is made there
/// first (shipped settings become the player's starting point). Without a save folder the
/// same as ResolvePath.
std::string ResolveSavePath(const std::string& gamePath);
/// The folder of the running binary, ending in '/'; empty when it cannot be known.
std::string ProgramFolder();
/// The folder of the player's data files by the XDG rules: `xdgDataHome` when it is an
/// absolute path (empty or relative is ignored), else ".local/share" in the home folder, the
/// first absolute one of `home` ($HOME) and `passwdHome` (the password database's). Ends in
/// '/'; empty without any home. Null stands for unset.
std::string DataHome(const char* xdgDataHome, const char* home, const char* passwdHome);
/// The player's folder for the game's files (DataHome's brindlemoss/, by default
/// ~/.local/share/brindlemoss/), made if missing; empty (with one warning) when there is no
/// home or it cannot be made.
std::string PlayerFolder();

// ---- Memory ------------------------------------------------------------------------------
/// Gives the allocator's free pages back to the system (glibc's malloc_trim), after a burst
/// of loading has freed its file buffers and decoded pictures. Seconds of work are not spent
/// here: call it once after a load, never per frame.
void ReturnFreeMemory();

}  // namespace platform
