// The local high-score table on the monitor.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame.
#pragma once

#include <cstdint>

class TRecordsMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
};
