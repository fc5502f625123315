// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The scene start-up: the first run and a run after the engine was reopened.
#include <gtest/gtest.h>

#include <fstream>

#include "engine_fixture.h"
#include "menus/menus.h"
#include "state/game_state.h"

namespace {

/// A texture pack of `count` images of a few bytes each.
void WritePack(const char* path, int count) {
    std::vector<uint8_t> bytes(size_t(count) * 8);
    for (int i = 0; i < count; ++i) {
        const uint32_t offset = uint32_t(bytes.size());
        const uint8_t image[4] = {uint8_t(i), 1, 2, 3};
        bytes.insert(bytes.end(), image, image + 4);
        for (int b = 0; b < 4; ++b) {
            bytes[size_t(i) * 8 + size_t(b)] = uint8_t(offset >> (8 * b));
            bytes[size_t(i) * 8 + 4 + size_t(b)] = uint8_t(4u >> (8 * b));
        }
    }
    std::filesystem::create_directories("data");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class StartUp : public TLevelTest {
protected:
    /// Loading frames shown by the renders since the last call, as frame numbers (-1: other).
    std::vector<int> FramesShown() {
        std::vector<int> frames;
        for (iHandle texture : indicatorTextures) {
            int frame = -1;
            for (int k = 0; k < 10; ++k)
                if (texture != 0 && program.Assets.LoadingFrames[k] == texture) frame = k;
            frames.push_back(frame);
        }
        indicatorTextures.clear();
        return frames;
    }
};

TEST_F(StartUp, FirstRunThenARunAfterReopening) {
    WritePack("data/Loading.dat", 11);
    program.State.GameState = gsPlaying;
    indicatorTextures.clear();

    program.StartUp();

    EXPECT_EQ(program.State.GameState, gsMainMenu);
    EXPECT_EQ(program.SceneBuilt, 1);
    EXPECT_FALSE(program.Game.BuiltFlag);
    EXPECT_EQ(FramesShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(program.Assets.LoadingStep, 1);
    EXPECT_FALSE(World().sprites.at(size_t(program.Assets.LoadingBackdrop)).shown);
    EXPECT_FALSE(World().sprites.at(size_t(program.Assets.LoadingIndicator)).shown);
    EXPECT_EQ(World().sprites.at(size_t(program.Assets.LoadingIndicator)).texture, program.Assets.LoadingFrames[0]);
    EXPECT_EQ(program.Menus.MainMenu.MonitorY, 22.91L);
    for (const TBubbleRecord& bubble : program.Background.LeftBubbles) EXPECT_FALSE(bubble.Active);

    // A game is paused when the engine is reopened: the state stays, the level comes back.
    TGame* const running = &program.Game;
    running->BuildLevelScene();
    running->BackgroundChoice = 2;
    running->SetScore(55);
    program.State.GameState = gsPaused;
    ReopenTheEngine();
    indicatorTextures.clear();

    program.StartUp();

    EXPECT_EQ(program.State.GameState, gsPaused);
    EXPECT_EQ(running->GetScore(), 55);
    const engine::WorldState& w = World();
    EXPECT_EQ(w.cameras.at(size_t(program.Assets.Camera)).location.y, 105.0f);
    EXPECT_EQ(w.cameras.at(size_t(program.Assets.Camera)).location.z, -200.5f);
    EXPECT_TRUE(w.meshes.at(size_t(running->WallMeshes[1])).shown);
    EXPECT_TRUE(w.sprites.at(size_t(running->PauseSprite)).shown);
    EXPECT_FALSE(w.sprites.at(size_t(program.Assets.LoadingIndicator)).shown);
    EXPECT_EQ(program.Assets.LoadingStep, 1);
}

}  // namespace
