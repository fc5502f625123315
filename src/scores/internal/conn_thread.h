// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The online submission: one worker thread per attempt that asks the score server for its
// value p and sends the encoded result, then the game's replay bound to the same p. The worker touches no engine or scene object: its
// inputs are copied when the attempt starts and its outcome goes back through an atomic that
// the exit-game menu's frame reads (ApplyOutcome), so the state changes happen on the main
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "http_client.h"
#include "protocol/server_settings.h"
#include "protocol/submission.h"
#include "state/game_state.h"

class TConnThrd {
public:
    enum Outcome : uint8_t { Idle = 0, Running = 1, Failed = 2, Done = 3 };

    /// Made suspended: nothing runs until Resume. `client` is borrowed (the high scores own it);
    /// `server` is copied (the high scores pass the settings read from "data\server.cfg").
    explicit TConnThrd(THttpClient* client, const TServerConfig& server = DefaultServerConfig());
    /// Joins the worker (at most the client's time-outs; Abort first to not wait).
    ~TConnThrd();
    TConnThrd(const TConnThrd&) = delete;
    TConnThrd& operator=(const TConnThrd&) = delete;

    /// Main thread: starts Execute on the worker with the inputs in Input. Once per object.
    void Resume();
    /// The exchange, once: version query, payload, submission, the outcome set, then the replay
    /// when there is one (its outcome, like the submission's, changes nothing). Runs on the worker; a test may
    /// call it directly. Sets the outcome before the replay is sent, so that nobody waits for it.
    void Execute();
    /// Main thread, each frame in gsSendingResult: when the worker has finished, carries out
    /// its outcome (gsSendFailed, or the return to the main menu) once. True when it did.
    bool ApplyOutcome(TProgramState& state);
    /// Waits for the worker to end.
    void Join();
    /// At exit: aborts the request in progress (the client takes no more) and joins the
    /// worker, which then sends nothing more.
    void Abort();

    THttpClient* Client;
    TServerConfig Server;
    TSubmission Input;
    /// The entry's replay file (empty: none is sent) and the level the game reached, the claim
    /// the server checks the replay against with the submission's difficulty and score.
    std::vector<uint8_t> Replay;
    int32_t LevelReached = 0;
    std::atomic<uint8_t> Result{Idle};
    /// Set when the worker took the result (Failed/Done) into the game.
    bool Applied = false;

private:
    std::thread Worker;
};
