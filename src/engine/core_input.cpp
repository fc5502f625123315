// Keyboard and mouse: the state fed from platform events and latched at each i3ImpactMain.
//
// A press is seen by iKeyClick / iMouseButtonClick for the whole frame after the Main that
// follows it, even when the key went up again before that Main; iKeyDown and
// iMouseButtonDown answer the state held at the Main.
#include "engine/core_state.h"
#include "engine/input_feed.h"
#include "platform/platform.h"

namespace engine {
namespace core {

void LatchInput() {
    InputState& in = Get().input;
    in.frameKey = in.liveKey;
    in.frameKeyClick = in.pendingKeyClick;
    in.pendingKeyClick.fill(false);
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
        case platform::EventType::AppActivate:
            // Without the focus the pointer is given back; it is held again on return.
            in.focused = event.value != 0;
            if (event.value == 0) ReleaseAllInput();
            platform::CapturePointer(in.focused && in.captureWanted);
            break;
        default:
            break;
    }
}

void ReleaseAllInput() {
    core::InputState& in = core::Get().input;
    in.liveKey.fill(false);
    in.pendingKeyClick.fill(false);
    in.liveButton.fill(false);
    in.pendingButtonClick.fill(false);
}

}  // namespace engine

namespace {
const engine::core::InputState& Input() { return engine::core::Get().input; }
bool ValidKey(int32_t code) { return code > 0 && code < 256; }
bool ValidButton(int32_t button) { return button >= 0 && button < 3; }
}  // namespace

iBool iKeyDown(int32_t code) {
    return ValidKey(code) && Input().frameKey[size_t(code)] ? iTrue : iFalse;
}

iBool iKeyClick(int32_t code) {
    return ValidKey(code) && Input().frameKeyClick[size_t(code)] ? iTrue : iFalse;
}

iBool iMouseButtonDown(int32_t button) {
    return ValidButton(button) && Input().frameButton[size_t(button)] ? iTrue : iFalse;
}

iBool iMouseButtonClick(int32_t button) {
    return ValidButton(button) && Input().frameButtonClick[size_t(button)] ? iTrue : iFalse;
}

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

void iMouseResolutionSet(int32_t resolution) { engine::core::Get().input.resolution = resolution; }
