// The front-end menus. Each has Init (reset its state, then Build), Build (create its engine
// objects; run again after an engine reopening without Init), Show, Hide and Update (one frame).
#pragma once

#include <cstdint>

class TMainMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    long double MonitorY = 22.91L;  ///< height of the monitor
    uint8_t MonitorRising = 0;
};

class TExitMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    uint8_t Confirmed = 0;  ///< a confirmed quit is being animated
};

class THelpMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
};

class TStartGameMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    uint8_t Confirmed = 0;  ///< a confirmed start is being animated
};

class TOptMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    uint8_t DisplayChanged = 0;  ///< the display settings changed: the engine must reopen
};

/// The difficulty chosen in the start-game menu: 0, 1 or 2.
extern uint8_t Difficulty;
