// The name entry of a new high score: name, country, OK and cancel.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, state kept); Show, Hide; Update runs one frame.
#pragma once

#include <cstdint>
#include <string>

class TRecordInputMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    std::string Country;  ///< the country field
};

/// Rank (1..10) of the new record in its table, read by the name entry.
extern int32_t NewRecordRank;
