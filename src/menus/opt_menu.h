// The options menu on the monitor: display, keys, volumes.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame.
#pragma once

#include <cstdint>

class TOptMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    uint8_t DisplayChanged = 0;  ///< the display settings changed: the engine must reopen
};
