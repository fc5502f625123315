// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Keyboard, mouse and game pads: the state fed from platform events and latched at each
// i3ImpactMain.
//
// A press is seen by iKeyClick / iMouseButtonClick for the whole frame after the Main that
// follows it, even when the key went up again before that Main; iKeyDown and
// iMouseButtonDown answer the state held at the Main.
//
// A game pad presses keys: at the latch every pad control held (or pressed since the last
// Main) adds its keys to the frame's keys (input_feed.h has the table), so whatever reads
// the keys works with a pad alone and never knows which it was.
#include <algorithm>
#include <string>

#include "engine/input_feed.h"
#include "engine/internal/core_state.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace engine {
namespace core {
namespace {

constexpr int32_t kKeyUp = 200, kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205;
constexpr int32_t kKeyEnter = 28, kKeyEsc = 1, kKeyPause = 197, kKeyBackspace = 14;
constexpr char kTypedBackspace = 8, kTypedEnter = 13;

/// The keys a pad control presses: the fixed one, then the game's own (0 for none).
std::array<int32_t, 2> PadKeys(const InputState& in, int control) {
    switch (control) {
        case pcUp: return {kKeyUp, 0};
        case pcDown: return {kKeyDown, 0};
        case pcLeft: return {kKeyLeft, in.padLeftKey};
        case pcRight: return {kKeyRight, in.padRightKey};
        case pcConfirm: return {kKeyEnter, in.padConfirmKey};
        case pcBack: return {kKeyEsc, 0};
        case pcPause: return {kKeyPause, 0};
        default: return {0, 0};
    }
}

void SetKey(std::array<bool, 256>& keys, int32_t code) {
    if (code > 0 && code < 256) keys[size_t(code)] = true;
}

/// The control a pad button stands for; -1 for the buttons the game leaves alone.
int PadControlOf(int32_t button) {
    using platform::PadButton;
    switch (PadButton(button)) {
        case PadButton::A: return pcConfirm;
        case PadButton::B: return pcBack;
        case PadButton::Start: return pcPause;
        case PadButton::DpadUp: return pcUp;
        case PadButton::DpadDown: return pcDown;
        case PadButton::DpadLeft: return pcLeft;
        case PadButton::DpadRight: return pcRight;
        default: return -1;
    }
}

/// The stick holds a direction past half way and lets it go below a third, so that a
/// stick resting near the line does not chatter.
void StickAxis(InputState& in, int negative, int positive, float value) {
    auto hold = [&](int control, bool past, bool within) {
        if (!in.padStick[size_t(control)] && past) {
            in.padStick[size_t(control)] = true;
            in.pendingPadClick[size_t(control)] = true;
        } else if (in.padStick[size_t(control)] && within) {
            in.padStick[size_t(control)] = false;
        }
    };
    hold(negative, value<-0.5f, value> - 0.33f);
    hold(positive, value > 0.5f, value < 0.33f);
}

/// One typed character; beyond what is kept waiting the rest is dropped, with one warning.
void AddTyped(InputState& in, char c) {
    if (in.pendingTextLength == in.pendingText.size()) {
        platform::LogWarning("more typed than the program takes: characters dropped");
        return;
    }
    in.pendingText[in.pendingTextLength++] = c;
}

/// The frame takes what was typed up to its size; the rest waits for the next frame.
void LatchText(InputState& in) {
    const size_t n = in.pendingTextLength < kFrameTextSize ? in.pendingTextLength : kFrameTextSize;
    std::copy_n(in.pendingText.begin(), n, in.frameText.begin());
    in.frameText[n] = 0;
    std::copy(in.pendingText.begin() + std::ptrdiff_t(n), in.pendingText.begin() + std::ptrdiff_t(in.pendingTextLength),
              in.pendingText.begin());
    in.pendingTextLength -= n;
}

void ReleasePad(InputState& in) {
    in.padButton.fill(false);
    in.padStick.fill(false);
    in.pendingPadClick.fill(false);
}

}  // namespace

void LatchInput() {
    InputState& in = Get().input;
    in.frameKey = in.liveKey;
    in.frameKeyClick = in.pendingKeyClick;
    in.pendingKeyClick.fill(false);
    for (int control = 0; control < kPadControls; ++control) {
        const size_t c = size_t(control);
        for (int32_t code : PadKeys(in, control)) {
            if (in.padButton[c] || in.padStick[c]) SetKey(in.frameKey, code);
            if (in.pendingPadClick[c]) SetKey(in.frameKeyClick, code);
        }
    }
    LatchText(in);
    // The pad's confirm presses Enter, and in a text it is typed as Enter is.
    if (in.pendingPadClick[pcConfirm]) {
        const size_t end = std::char_traits<char>::length(in.frameText.data());
        if (end < kFrameTextSize) {
            in.frameText[end] = kTypedEnter;
            in.frameText[end + 1] = 0;
        }
    }
    in.pendingPadClick.fill(false);
    in.frameButton = in.liveButton;
    in.frameButtonClick = in.pendingButtonClick;
    in.pendingButtonClick.fill(false);
    in.frameX = in.liveX;
    in.frameY = in.liveY;
    in.frameMoveX = in.pendingMoveX;
    in.pendingMoveX = 0;
}

void ResetInputFrame() {
    InputState& in = Get().input;
    in.frameKey.fill(false);
    in.frameKeyClick.fill(false);
    in.frameButton.fill(false);
    in.frameButtonClick.fill(false);
    ReleasePad(in);
    in.frameText[0] = 0;
    in.pendingTextLength = 0;
    in.pendingMoveX = in.frameMoveX = 0;
    in.captureWanted = false;
    platform::CapturePointer(false);
}

}  // namespace core

void FeedEvent(const platform::Event& event) {
    core::InputState& in = core::Get().input;
    switch (event.type) {
        case platform::EventType::KeyDown:
            if (event.value > 0 && event.value < 256) {
                in.liveKey[size_t(event.value)] = true;
                in.pendingKeyClick[size_t(event.value)] = true;
            }
            // The text input gives no character for these two; they are typed where they fall.
            if (event.value == core::kKeyBackspace) core::AddTyped(in, core::kTypedBackspace);
            if (event.value == core::kKeyEnter) core::AddTyped(in, core::kTypedEnter);
            break;
        case platform::EventType::TextInput:
            if (event.value > 0 && event.value < 256) core::AddTyped(in, char(uint8_t(event.value)));
            break;
        case platform::EventType::KeyUp:
            if (event.value > 0 && event.value < 256) in.liveKey[size_t(event.value)] = false;
            break;
        case platform::EventType::MouseButtonDown:
            if (event.value >= 0 && event.value < 3) {
                in.liveButton[size_t(event.value)] = true;
                in.pendingButtonClick[size_t(event.value)] = true;
            }
            in.liveX = event.x;
            in.liveY = event.y;
            break;
        case platform::EventType::MouseButtonUp:
            if (event.value >= 0 && event.value < 3) in.liveButton[size_t(event.value)] = false;
            in.liveX = event.x;
            in.liveY = event.y;
            break;
        case platform::EventType::MouseMove:
            in.liveX = event.x;
            in.liveY = event.y;
            in.pendingMoveX += event.dx;
            break;
        case platform::EventType::PadButtonDown:
        case platform::EventType::PadButtonUp: {
            const int control = core::PadControlOf(event.value);
            if (control < 0) break;
            const bool down = event.type == platform::EventType::PadButtonDown;
            in.padButton[size_t(control)] = down;
            if (down) in.pendingPadClick[size_t(control)] = true;
            break;
        }
        case platform::EventType::PadAxis:
            if (event.value == int32_t(platform::PadAxis::LeftX))
                core::StickAxis(in, core::pcLeft, core::pcRight, event.x);
            else if (event.value == int32_t(platform::PadAxis::LeftY))
                core::StickAxis(in, core::pcUp, core::pcDown, event.x);
            break;
        case platform::EventType::PadRemoved:
            // Whatever the pad held is let go; a press not yet seen still counts.
            in.padButton.fill(false);
            in.padStick.fill(false);
            break;
        case platform::EventType::AppActivate:
            // Without the focus the pointer is given back; it is held again on return.
            in.focused = event.value != 0;
            if (event.value == 0) ReleaseAllInput();
            platform::CapturePointer(in.focused && in.captureWanted);
            break;
        default: break;
    }
}

void ReleaseAllInput() {
    core::InputState& in = core::Get().input;
    in.liveKey.fill(false);
    in.pendingKeyClick.fill(false);
    in.liveButton.fill(false);
    in.pendingButtonClick.fill(false);
    core::ReleasePad(in);
}

}  // namespace engine

namespace {
const engine::core::InputState& Input() { return engine::core::Get().input; }
bool ValidKey(int32_t code) { return code > 0 && code < 256; }
bool ValidButton(int32_t button) { return button >= 0 && button < 3; }
}  // namespace

iBool iKeyDown(int32_t code) { return ValidKey(code) && Input().frameKey[size_t(code)] ? iTrue : iFalse; }

iBool iKeyClick(int32_t code) { return ValidKey(code) && Input().frameKeyClick[size_t(code)] ? iTrue : iFalse; }

iBool iMouseButtonDown(int32_t button) {
    return ValidButton(button) && Input().frameButton[size_t(button)] ? iTrue : iFalse;
}

iBool iMouseButtonClick(int32_t button) {
    return ValidButton(button) && Input().frameButtonClick[size_t(button)] ? iTrue : iFalse;
}

const char* iKeyText() { return Input().frameText.data(); }

float iMouseX() { return Input().frameX; }
float iMouseMoveX() { return Input().frameMoveX; }

void iMouseCapture(iBool capture) {
    engine::core::InputState& in = engine::core::Get().input;
    in.captureWanted = capture != 0;
    platform::CapturePointer(in.focused && in.captureWanted);
}
float iMouseY() { return Input().frameY; }

void iMouseReset(const TVec2& position) {
    engine::core::Core& c = engine::core::Get();
    float x = position.x < 0 ? 0 : (position.x > 1 ? 1 : position.x);
    float y = position.y < 0 ? 0 : (position.y > 1 ? 1 : position.y);
    int l, t, r, b;
    if (c.opened && platform::GetClientRect(c.window, &l, &t, &r, &b))
        platform::SetCursorPos(l + int(x * float(r - l)), t + int(y * float(b - t)));
    c.input.liveX = c.input.frameX = x;
    c.input.liveY = c.input.frameY = y;
}

void iPadKeysSet(int32_t left, int32_t right, int32_t confirm) {
    engine::core::InputState& in = engine::core::Get().input;
    in.padLeftKey = left;
    in.padRightKey = right;
    in.padConfirmKey = confirm;
}

void iMouseResolutionSet(int32_t resolution) { engine::core::Get().input.resolution = resolution; }
