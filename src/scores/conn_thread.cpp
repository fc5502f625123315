// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The submission thread: its exchange with the score server on the worker, and the hand-over
// of the outcome to the main thread.
#include "scores/internal/conn_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "protocol/replay_upload.h"
#include "state/game_state.h"

namespace {

/// The sending runs at the lowest priority, as a background chore beside the game.
void LowerThisThreadsPriority() {
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), 19);  // failure only means normal priority
}

}  // namespace

TConnThrd::TConnThrd(THttpClient* client, const TServerConfig& server) : Client(client), Server(server) {}

TConnThrd::~TConnThrd() { Join(); }

void TConnThrd::Resume() {
    if (Worker.joinable() || Result.load() != Idle) return;  // one run per object
    Result.store(Running);
    Worker = std::thread([this] {
        LowerThisThreadsPriority();
        Execute();
    });
}

void TConnThrd::Execute() {
    if (Client == nullptr) {
        Result.store(Failed, std::memory_order_release);
        return;
    }
    const std::string base = "http://" + Server.Host;
    std::string reply;
    if (!Client->Get(base + kVersionQuery, &reply)) reply.clear();
    std::string p;
    if (Client->Aborted() || !ParseVersionReply(reply, &p)) {
        Result.store(Failed, std::memory_order_release);
        return;
    }
    const std::string payload = BuildPayload(Input, Server.Key, p);
    const std::string encoded = EncodeGroups(EncodeBits(payload), Server.Alphabet);
    std::string ignored;
    Client->Get(base + kSubmissionQuery + encoded, &ignored);  // its outcome changes nothing
    // The player goes back to the menus now; the replay follows on this thread. A server that
    // did not store the submission refuses it, an old server has no such address: either way
    // nothing changes for the player.
    Result.store(Done, std::memory_order_release);
    if (!Replay.empty() && Replay.size() <= kMaxReplayUploadBytes && !Client->Aborted())
        Client->Post(base + ReplayUploadTarget(p, LevelReached), Replay, &ignored);
}

bool TConnThrd::ApplyOutcome(TProgramState& state) {
    if (Applied) return false;
    const uint8_t result = Result.load(std::memory_order_acquire);
    if (result != Failed && result != Done) return false;
    Applied = true;
    // A done worker may still be sending the replay: it is joined at the next attempt or at the
    // exit (which aborts it), never here, where the main thread would wait for it.
    if (result == Failed) Join();
    // A sent result takes the program back to the menus (the steps of that change wheel the
    // records in); a failed one asks again.
    state.SetGameState(result == Failed ? gsSendFailed : gsMainMenu);
    return true;
}

void TConnThrd::Join() {
    if (Worker.joinable() && Worker.get_id() != std::this_thread::get_id()) Worker.join();
}

void TConnThrd::Abort() {
    if (Client) Client->Abort();
    Join();
}
