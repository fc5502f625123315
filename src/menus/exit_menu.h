// The yes/no questions on the monitor: quit the game, clear the high scores.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame.
#pragma once

#include <cstdint>

class TExitMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    uint8_t Confirmed = 0;  ///< a confirmed quit is being animated
};
