// The start-game menu on the monitor: the difficulty and play.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame.
#pragma once

#include <cstdint>

class TStartGameMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    uint8_t Confirmed = 0;  ///< a confirmed start is being animated
};

/// The difficulty chosen in the start-game menu: 0, 1 or 2.
extern uint8_t Difficulty;
