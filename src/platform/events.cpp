// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The SDL event source (SDL events -> platform::Event), the scripted source, and the switch
// between them. Game pads come through SDL's game-controller API: every pad SDL knows is
// opened when it appears (at start or plugged in later) and closed when it goes.
#include <SDL.h>

#include <array>

#include "platform/internal/platform_internal.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace platform {
namespace {

/// A fixed ring of translated events: one SDL event may give several of ours (focus gained,
/// text input), and Post queues without allocating.
class EventRing {
public:
    bool Empty() const { return count_ == 0; }
    void Push(const Event& e) {
        // A full ring drops the new event and keeps the 256 older ones, so what is already queued
        // stays in order.
        if (count_ == events_.size()) {
            LogWarning("event queue full: events dropped");
            return;
        }
        events_[(head_ + count_) % events_.size()] = e;
        ++count_;
    }
    // The ring must not be empty: count_ is unsigned and would wrap. Callers check Empty() first.
    Event Pop() {
        Event e = events_[head_];
        head_ = (head_ + 1) % events_.size();
        --count_;
        return e;
    }

private:
    std::array<Event, 256> events_{};
    size_t head_ = 0, count_ = 0;
};

// Both Poll and Wait empty the ring before asking SDL for more, so the events made from one SDL
// event come out together and in order, and posted events come out ahead of SDL events not yet
// read. Translate is the only step between the two: it turns an SDL event into none, one or
// several entries of the ring.
class SdlEventSource : public EventSource {
public:
    bool Poll(Event* out) override {
        if (!ring_.Empty()) {
            *out = ring_.Pop();
            return true;
        }
        if (!internal::EnsureEvents()) return false;
        EnsurePads();
        SDL_Event e;
        // Loops because many SDL events translate to nothing, such as key repeats; false is
        // returned only once SDL's queue is empty too.
        while (SDL_PollEvent(&e)) {
            Translate(e);
            if (!ring_.Empty()) {
                *out = ring_.Pop();
                return true;
            }
        }
        return false;
    }

    bool Wait(Event* out) override {
        if (!ring_.Empty()) {
            *out = ring_.Pop();
            return true;
        }
        if (!internal::EnsureEvents()) return false;
        EnsurePads();
        SDL_Event e;
        // An ignored SDL event must not end the wait, so it goes on until the ring has something.
        // False means SDL failed, not that there was no event.
        while (ring_.Empty()) {
            if (!SDL_WaitEvent(&e)) {
                LogWarning("waiting for events failed: %s", SDL_GetError());
                return false;
            }
            Translate(e);
        }
        *out = ring_.Pop();
        return true;
    }

    void Post(const Event& event) override { ring_.Push(event); }

private:
    /// Pads are optional: without the subsystem the game runs on keys and mouse alone.
    void EnsurePads() {
        if (padsTried_) return;
        // Set before the attempt, so a failure is logged once and not retried on every poll.
        padsTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            LogWarning("game pads are not available: %s", SDL_GetError());
    }

    // Takes a device index, which can shift as pads come and go; the instance id read from the
    // opened pad is what stays fixed, and it is what ClosePad gets. A pad already in a slot is
    // closed again at once to balance SDL's open count, and no second PadAdded is sent.
    void OpenPad(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            LogWarning("cannot open game pad %d: %s", deviceIndex, SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        for (SDL_GameController*& slot : pads_) {
            if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
                SDL_GameControllerClose(pad);  // SDL opens the same pad once, counted
                return;
            }
        }
        for (SDL_GameController*& slot : pads_) {
            if (!slot) {
                slot = pad;
                LogInfo("game pad: %s", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "(unnamed)");
                Add(EventType::PadAdded, internal::FirstWindow());
                return;
            }
        }
        // All eight slots are taken. The pad is closed here because no slot would hold it for a
        // later ClosePad.
        LogWarning("more than %zu game pads: the others are not read", pads_.size());
        SDL_GameControllerClose(pad);
    }

    /// True when the pad was one of ours (an unplugged pad we never opened is nobody's business).
    bool ClosePad(SDL_JoystickID id) {
        for (SDL_GameController*& slot : pads_) {
            if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
                SDL_GameControllerClose(slot);
                // Emptying the slot lets a pad plugged in later take it.
                slot = nullptr;
                return true;
            }
        }
        return false;
    }

    // The meaning of value and x depends on the type: a key code, button or character in value,
    // and for PadAxis the axis in value with its position in x.
    void Add(EventType type, int32_t window, int32_t value = 0, float x = 0, float y = 0, float dx = 0) {
        Event e;
        e.dx = dx;
        e.type = type;
        e.window = window;
        e.value = value;
        e.x = x;
        e.y = y;
        ring_.Push(e);
    }

    void Pointer(int32_t window, int px, int py, float* x, float* y) {
        int w = 0, h = 0;
        // Without a client size there is nothing to scale by, so the position becomes 0, 0; the
        // event itself is still sent.
        if (!internal::ClientSize(window, &w, &h)) {
            *x = *y = 0;
            return;
        }
        // Over the picture, not the window: a window made larger keeps the picture's shape
        // with bars beside it, and menu space follows the picture.
        PointerOverPicture(w, h, float(px), float(py), x, y);
    }

    static int32_t Button(uint8_t sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT: return 0;
            case SDL_BUTTON_RIGHT: return 1;
            case SDL_BUTTON_MIDDLE: return 2;
            // Other buttons give -1, and Translate drops their presses and releases.
            default: return -1;
        }
    }

    /// UTF-8 text -> one event per character that fits in 8 bits.
    void Text(int32_t window, const char* text) {
        // The lead byte tells how many continuation bytes follow, each adding six bits. C3 A9
        // gives 3, then 3 * 64 + 41 = 233, which is sent; E2 82 AC gives 8364, which does not fit
        // in 8 bits and is left out. The inner loop stops at a byte that is not a continuation, so
        // it cannot run past the terminating zero.
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        while (*p) {
            uint32_t code = 0;
            int extra = 0;
            if (*p < 0x80)
                code = *p;
            else if ((*p & 0xE0) == 0xC0)
                code = *p & 0x1F, extra = 1;
            else if ((*p & 0xF0) == 0xE0)
                code = *p & 0x0F, extra = 2;
            else
                code = *p & 0x07, extra = 3;
            ++p;
            for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) code = (code << 6) | (*p & 0x3F);
            if (code > 0 && code < 256) Add(EventType::TextInput, window, int32_t(code));
        }
    }

    void Translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Add(EventType::Close, internal::FirstWindow()); break;
            case SDL_WINDOWEVENT: {
                int32_t w = internal::WindowFromSdlId(e.window.windowID);
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Add(EventType::Close, w); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // A window manager may hand the focus to a window that is being
                        // minimised; only a window the user can see is activated (the
                        // minimised wait ends on activation).
                        if (!internal::IsMinimized(w)) Add(EventType::Activate, w);
                        // Sent even for a minimised window, so a focus gain gives two events,
                        // Activate then AppActivate, or just the second.
                        Add(EventType::AppActivate, w, 1);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Add(EventType::AppActivate, w, 0); break;
                    case SDL_WINDOWEVENT_EXPOSED: Add(EventType::Paint, w); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Add(EventType::Minimized, w); break;
                    case SDL_WINDOWEVENT_RESTORED: Add(EventType::Restored, w); break;
                    default: break;
                }
                break;
            }
            case SDL_KEYDOWN: {
                // Held keys send one KeyDown; typed text still repeats, as it comes through
                // SDL_TEXTINPUT.
                if (e.key.repeat) break;
                const int sc = int(e.key.keysym.scancode);
                int32_t w = internal::WindowFromSdlId(e.key.windowID);
                // A hot key replaces the KeyDown. Its scancode is remembered so that the release
                // is held back as well; otherwise the game would see a KeyUp without its KeyDown.
                // With Alt held but no hot key registered, the key goes on as an ordinary one.
                if (e.key.keysym.mod & KMOD_ALT) {
                    int id = internal::HotKeyFor(w, sc);
                    if (id >= 0) {
                        if (sc >= 0 && sc < int(swallowed_.size())) swallowed_[size_t(sc)] = true;
                        Add(EventType::HotKey, w, id);
                        break;
                    }
                }
                if (int32_t dik = ScancodeToDik(sc)) Add(EventType::KeyDown, w, dik);
                break;
            }
            case SDL_KEYUP: {
                const int sc = int(e.key.keysym.scancode);
                // Tested by scancode and not by Alt, since Alt may be let go before the key.
                if (sc >= 0 && sc < int(swallowed_.size()) && swallowed_[size_t(sc)]) {
                    swallowed_[size_t(sc)] = false;  // the hot key's release
                    break;
                }
                int32_t w = internal::WindowFromSdlId(e.key.windowID);
                if (int32_t dik = ScancodeToDik(sc)) Add(EventType::KeyUp, w, dik);
                break;
            }
            case SDL_MOUSEMOTION: {
                int32_t w = internal::WindowFromSdlId(e.motion.windowID);
                float x, y;
                Pointer(w, e.motion.x, e.motion.y, &x, &y);
                // The position is scaled to the picture, but dx stays SDL's raw relative motion in
                // its own units.
                Add(EventType::MouseMove, w, 0, x, y, float(e.motion.xrel));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int32_t b = Button(e.button.button);
                if (b < 0) break;
                int32_t w = internal::WindowFromSdlId(e.button.windowID);
                float x, y;
                Pointer(w, e.button.x, e.button.y, &x, &y);
                Add(e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp, w, b, x, y);
                break;
            }
            case SDL_TEXTINPUT: Text(internal::WindowFromSdlId(e.text.windowID), e.text.text); break;
            case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A removal names the instance id, unlike the device index of an addition.
                // PadRemoved is sent only for a pad that had a slot, so it pairs with an earlier
                // PadAdded.
                if (ClosePad(e.cdevice.which)) Add(EventType::PadRemoved, internal::FirstWindow());
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // SDL numbers the d-pad's right button after the face, stick and shoulder buttons;
                // codes above it are ignored.
                if (e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                    Add(e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::PadButtonDown : EventType::PadButtonUp,
                        internal::FirstWindow(), int32_t(e.cbutton.button));
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    // The axis range is lopsided, -32768 to 32767, so each sign has its own
                    // divisor and both ends reach exactly -1 and 1. No dead zone is applied here.
                    const float v =
                        e.caxis.value < 0 ? float(e.caxis.value) / 32768.0f : float(e.caxis.value) / 32767.0f;
                    Add(EventType::PadAxis, internal::FirstWindow(),
                        int32_t(e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY), v);
                }
                break;
            default: break;
        }
    }

    EventRing ring_;
    std::array<bool, SDL_NUM_SCANCODES> swallowed_{};
    std::array<SDL_GameController*, 8> pads_{};
    bool padsTried_ = false;
};

SdlEventSource& SdlSource() {
    static SdlEventSource source;
    return source;
}

// Null stands for the SDL source, which SdlSource builds on its first use.
EventSource* currentSource = nullptr;

}  // namespace

bool ScriptedEventSource::Poll(Event* out) {
    if (queue_.empty()) return false;
    *out = queue_.front();
    queue_.pop_front();
    return true;
}

// When the script runs out it answers Quit instead of blocking, since nothing else would wake the
// caller. Each further call gives Quit again.
bool ScriptedEventSource::Wait(Event* out) {
    if (Poll(out)) return true;
    *out = Event{};
    out->type = EventType::Quit;
    return true;
}

EventSource& GetEventSource() { return currentSource ? *currentSource : SdlSource(); }

// The source is not owned: it must outlive its use here, and passing null returns to the SDL
// source.
void SetEventSource(EventSource* source) { currentSource = source; }

}  // namespace platform
