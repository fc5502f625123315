// High scores: the table menu, the name entry, the in-game exit menu, the online submission.
#pragma once

#include <cstdint>
#include <string>

class TRecordsMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
};

class TRecordInputMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
    std::string Country;  ///< the country field
};

class TExitGameMenu {
public:
    void Init();
    void Build();
    void Show();
    void Hide();
    void Update();
};

/// The HTTP client used by the submission thread.
class THttpClient {};

/// The online submission thread (created suspended at start-up).
class TConnThrd {
public:
    TConnThrd(THttpClient* client) : Client(client) {}
    THttpClient* Client;
};

/// Rank (1..10) of the new record in its table, read by the name entry.
extern int32_t NewRecordRank;
