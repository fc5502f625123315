// The main menu: the wheel, the chest, the link buttons and the monitor.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame.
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
