// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The window's close button while a result is being sent to a score server that takes the
// request and never answers: the game ends through its normal exit path straight away, the
// sending given up, instead of waiting for the network's time-outs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game_folder.h"
#include "platform/log.h"
#include "playtest/harness.h"
#include "playtest/script.h"
#include "scene/program.h"
#include "silent_server.h"
#include "state/game_state.h"

namespace {

TEST(CloseWhileSending, TheCloseButtonEndsTheGameWithoutWaitingForTheServer) {
    platform::SetLogFile("");
    TSilentServer server(std::chrono::seconds(60));  // far longer than the client's time-outs
    const std::filesystem::path folder = FolderWithGameData();
    std::ofstream(folder / "data" / "server.cfg")
        << "host=" << server.Host() << "\nalphabet=Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6\nkey=M\n";

    PlaytestOptions options;
    options.dir = folder.string();
    options.frames = 1000;
    std::string why;
    ASSERT_TRUE(ParseScript("at 12 close\n", &options.script, &why)) << why;
    std::chrono::steady_clock::time_point closing;
    uint8_t stateAtClose = 0;
    options.onFrame = [&](TProgram& program, int frame) {
        if (frame == 10) {
            // The player said yes to sending a result.
            program.Game.SetScore(4321);
            program.Scores.StartSendingResult();
        }
        if (frame == 11) {
            server.WaitForRequest();  // the request is out; the server keeps silent
            stateAtClose = program.State.GameState;
            closing = std::chrono::steady_clock::now();
        }
    };
    const PlaytestResult result = RunPlaytest(options);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closing).count();
    std::printf("the game ended %lld ms after the close\n", static_cast<long long>(took));

    EXPECT_EQ(stateAtClose, gsSendingResult);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_LT(result.framesRun, 20) << "the close was taken at once";
    server.Finish();
    EXPECT_TRUE(server.hungUp) << "the game hung up instead of waiting for the answer";
    // The client's own time-outs take several seconds; giving up on the close does not wait.
    EXPECT_LT(took, 3000);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
