// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Building, rebuilding, clearing and resetting the level scene.
#include <string>

#include "game/game.h"
#include "state/frame_time.h"
#include "state/game_state.h"
#include "state/music.h"
#include "state/packs.h"

namespace {

// Makes the level scene's engine objects, makes them again after the engine has been reopened, and
// clears, shows, freezes and resumes them. The first build and the rebuild share MakeSceneObjects
// and part afterwards: the first builds balls, bonuses and enemies from scratch, while the rebuild
// gives the existing objects new handles and keeps their state. Flags such as InUse, Active, Alive
// and BackgroundChoice outlive the engine objects, so ShowLevelObjects can work out from them what
// has to be drawn. The order of the creation calls is part of a replay and must not change.
const char* const kWallTextures[3] = {"data\\Wall1.jpg", "data\\Wall2.bmp", "data\\Wall3.jpg"};

// The sprite starts hidden, so loading it puts nothing on the screen. The code that needs it shows
// it later, as LoseLife does with the game over sprite.
iHandle MakeGameSprite(iHandle camera, const char* picture) {
    const iHandle sprite = iSpriteCreate("data\\sprite.x", camera);
    iSpriteTextureSet(sprite, iTextureCreate(picture));
    iSpriteScaleSet(sprite, MakeVec2(20, 15));
    iSpriteHide(sprite);
    return sprite;
}

}  // namespace

// Sets owners and list positions without making engine objects itself; the handles come with
// BuildLevelScene. Effects shares the program's random generator, so its draws and the game's come
// from one sequence.
TGame::TGame(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TProgramState& state, TSavedData& saved)
    : Assets(assets), Clock(clock), Random(random), State(state), Saved(saved), Effects(random) {
    Bat.Owner = this;
    for (TBitaMissile& missile : Bat.Missiles) missile.Owner = this;
    for (TBall& ball : Balls) ball.Owner = this;
    for (TBonus& bonus : Bonuses) bonus.Owner = this;
    for (TEnemy& enemy : Enemies) enemy.Owner = this;
    for (int i = 0; i < kEnemyCount; ++i) Enemies[i].Number = i;
    for (int i = 0; i < kBallCount; ++i) Balls[i].Number = i + 1;
    // Integer division puts three neighbours in each kind: positions 0 to 2 give kind 1, and
    // position 4 gives 4 / 3 + 1 = 2. BuildLevelScene uses the same formula, so the two must
    // change together.
    for (int i = 0; i < kBonusCount; ++i) Bonuses[i].Kind = i / 3 + 1;
    for (int i = 0; i < kEnemyCount; ++i) Enemies[i].Kind = i / 3 + 1;
}

// Block materials and bonus kinds share TextureSlots, materials first. A material outside
// 1..kBlockMaterials gives handle 0 instead of reading a bonus slot or past the array.
iHandle TGame::BlockTexture(int material) const {
    return material >= 1 && material <= kBlockMaterials ? TextureSlots[material] : 0;
}

iHandle TGame::BonusTexture(int kind) const {
    return kind >= 1 && kind <= kBonusKinds ? TextureSlots[kBlockMaterials + kind] : 0;
}

// Overwrites the cells without destroying the pairs they hold, so live pairs must be destroyed
// first, as ClearLevel does. For 3 blocks it makes 9 cells, of which KeepBlockContacts uses those
// with the second index below the first.
void TGame::SizeContactTable(size_t n) {
    BlockContactSize = n;
    BlockContacts.assign(n * n, 0);
    BlockVelocities.assign(n, TVec3{0, 0, 0});
}

// Steps 1 to 9 of the build, shared by the first build and the rebuilds.
void TGame::MakeSceneObjects(bool first) {
    if (first) StopMusic(Assets);
    // The loading screen is rendered once before the slow loading starts, so it is what the player
    // sees meanwhile.
    ShowLoadingScreen(Assets);
    iRender();
    Effects.MakeEnemyBursts(first);
    Effects.MakeBubbleMeshes();
    MakeGameSprites();
    MakeGamePanel();
    MakeSceneSounds();
    Effects.MakeDebris();
    Effects.MakeHitSparkles();
    LoadBlockAndBonusTextures();
    MakeTerrainAndWalls();
    MakeBatAndAutoBat(first);
}

void TGame::MakeGameSprites() {
    PauseSprite = MakeGameSprite(Assets.Camera, "data\\Pause.png");
    CongratulationsSprite = MakeGameSprite(Assets.Camera, "data\\Congratulations.png");
    GameOverSprite = MakeGameSprite(Assets.Camera, "data\\Game Over.png");
}

void TGame::MakeGamePanel() {
    GamePanel = iMeshCreate("data\\Sprite.x");
    iMeshTextureSet(GamePanel, iTextureCreate("data\\Game panels.png"));
    // StartNewGame puts the camera at height 105 looking down at the field, so at height 50 the
    // panel lies between the two.
    iMeshLocationSet(GamePanel, MakeVec3(0, 50, -171.5f));
    // Across the whole screen, so that the lives, the level number and the last indicator
    // stand on it as the display's other values do.
    iMeshScaleSet(GamePanel, kGamePanelWidth, 4, 0);
    iMeshEulerOrientationSet(GamePanel, 90, 0, 0, "xyz");
    iMeshRenderPrioritySet(GamePanel, 2);

    for (int i = 1; i <= kIndicators; ++i)
        IndicatorTextures[i - 1] = LoadPackedTexture("data\\BonInd.dat", uint16_t(i - 1), 1004212 + i);
    for (int i = 1; i <= kIndicators; ++i) {
        const iHandle mesh = iMeshCreate("data\\Sprite.x");
        iMeshTextureSet(mesh, IndicatorTextures[i - 1]);
        // The indicators stand in a row 3.2 apart: the first at x 4.2, the second at 7.4. At 50.1
        // they lie just above the panel, and their render priority of 3 against its 2 matches
        // that.
        iMeshLocationSet(mesh, MakeVec3(1 + 3.2f * i, 50.1f, -171.5f));
        iMeshScaleSet(mesh, 2.2f, 2, 0);
        iMeshEulerOrientationSet(mesh, 90, 0, 0, "xyz");
        iMeshRenderPrioritySet(mesh, 3);
        IndicatorMeshes[i - 1] = mesh;
    }
}

void TGame::MakeSceneSounds() {
    LevelCompleteSound = iSoundCreate("sound\\level_complete.wav", 0);
    GameOverSound = iSoundCreate("sound\\game_over.wav", 0);
    OutOfTimeSound = iSoundCreate("sound\\out_time.wav", 0);
}

// Fills the slots that BlockTexture and BonusTexture read. Bonus kind k is record k - 1 of its
// pack and goes into the slot k places after the last material.
void TGame::LoadBlockAndBonusTextures() {
    for (int k = 1; k <= kBonusKinds; ++k)
        TextureSlots[kBlockMaterials + k] = LoadPackedTexture("data\\Bonuses.dat", uint16_t(k - 1), 1004179 + k);
    for (int m = bmFirstBrittle; m <= bmLastHard; ++m) {
        const std::string path = "data\\Block" + std::to_string(m) + ".jpg";
        TextureSlots[m] = iTextureCreate(path.c_str());
    }
    // The unbreakable material has a file name without a number, so the loop above cannot load it.
    TextureSlots[bmUnbreakable] = iTextureCreate("data\\BlockA.jpg");
}

void TGame::MakeTerrainAndWalls() {
    TerrainBody = iBodySGCreate("data\\Terrain_100.00.ply", 0);
    TerrainMesh = iBodyMeshCreate("data\\Terrain.x", TerrainBody);
    iMeshTextureSet(TerrainMesh, iTextureCreate("data\\MenuZadnik.jpg"));
    iBodyLocationSet(TerrainBody, MakeVec3(0, -0.2f, -200), iTrue);
    iBodyEnable(TerrainBody);

    static const char* const kWallMeshes[3] = {"data\\Wall1.x", "data\\Wall2.x", "data\\Wall3.x"};
    WallBody = iBodySGCreate("data\\Wall_5.00.ply", 0);
    // Three looks share one body, so changing the background changes the visible mesh and leaves
    // the collision shape alone.
    for (int i = 0; i < 3; ++i) {
        WallMeshes[i] = iBodyMeshCreate(kWallMeshes[i], WallBody);
        iMeshTextureSet(WallMeshes[i], iTextureCreate(kWallTextures[i]));
    }
    iBodyLocationSet(WallBody, MakeVec3(0, -0.3f, -200), iTrue);

    HelpWallBody = iBodySGCreate("data\\Help_wall_5.00.ply", 0);
    for (int i = 0; i < 3; ++i) {
        HelpWallMeshes[i] = iBodyMeshCreate("data\\Help_wall.x", HelpWallBody);
        iMeshTextureSet(HelpWallMeshes[i], iTextureCreate(kWallTextures[i]));
    }
    iBodyEnable(HelpWallBody);
    iBodyLocationSet(HelpWallBody, MakeVec3(0, -0.3f, -255), iTrue);
    // The help wall ends the build out of the physics. RebuildLevelScene turns it on again if
    // HelpWallFlag was set.
    iBodyDisable(HelpWallBody);

    // Kept for ChooseBackground, which puts one of the three on the terrain in place of the
    // texture set above.
    BackgroundTextures[0] = iTextureCreate("data\\Background1.jpg");
    BackgroundTextures[1] = iTextureCreate("data\\Background2.jpg");
    BackgroundTextures[2] = iTextureCreate("data\\Background3.jpg");
    iBodyEnable(WallBody);
}

void TGame::MakeBatAndAutoBat(bool first) {
    if (first)
        Bat.Build();
    else
        Bat.Rebuild();
    AutoBatBody = iBodySGCreate("data\\Stand_bita_.spg", 10000);
    AutoBatMesh = iBodyMeshCreate("data\\Bita4.x", AutoBatBody);
    // These must agree with the location given to the new body below, because DriveAutoBat moves
    // on from AutoBatX. A rebuild therefore brings the auto-bat back to the middle, even one that
    // was on.
    AutoBatX = 0;
    AutoBatZ = -250;
    iBodyLocationSet(AutoBatBody, MakeVec3(0, 0, -250), iTrue);
}

// Balls come before enemies because an enemy's Build links it with the 20 balls, which must exist
// by then.
void TGame::BuildLevelScene() {
    MakeSceneObjects(true);
    for (int i = 0; i < kBallCount; ++i) {
        Balls[i].Build();
        Balls[i].Number = i + 1;
    }
    for (int i = 0; i < kBonusCount; ++i) Bonuses[i].Build(i / 3 + 1);
    for (int i = 0; i < kEnemyCount; ++i) {
        Enemies[i].Build(i / 3 + 1);
        // Number is set after Build, as TEnemy asks of its caller; the enemy's burst is found from
        // it.
        Enemies[i].Number = i;
    }
    LevelBlocks.clear();
    BlockPool.clear();
    BuiltFlag = 1;
}

void TGame::RebuildLevelScene() {
    MakeSceneObjects(false);
    for (TBall& ball : Balls) ball.Rebuild();
    for (TBonus& bonus : Bonuses) bonus.Rebuild();
    for (TEnemy& enemy : Enemies) enemy.Rebuild();
    // Goes through the whole pool and not just LevelBlocks: blocks out of use need valid handles
    // too, since ClearLevel resets and disables each pooled body.
    for (auto& block : BlockPool) block->Rebuild();
    // An auto-bat or help wall that was on stays on: its new body takes part in the physics
    // and its mesh is drawn, as the bonus that turned it on had made them.
    if (AutoBatFlag) {
        iBodyEnable(AutoBatBody);
        iMeshShow(AutoBatMesh);
    }
    // The range check guards the index below: choice 2 picks mesh 1, while a choice of 0 would
    // read before the array.
    if (HelpWallFlag && BackgroundChoice >= 1 && BackgroundChoice <= 3) {
        iBodyEnable(HelpWallBody);
        iMeshShow(HelpWallMeshes[BackgroundChoice - 1]);
    }
    // The engine's pairs died with it: the table keeps its size, the next frames of play
    // make the pairs they need again.
    for (iHandle& cell : BlockContacts) cell = 0;
}

// Blocks go back to the pool with their engine objects kept, hidden and disabled. Enemies are not
// touched here; StartLevel takes them back through TakeBackReleases.
void TGame::ClearLevel() {
    StopMusic(Assets);
    LevelBlocks.clear();
    for (auto& block : BlockPool) {
        block->InUse = 0;
        iBodyVelocitySet(block->Body, MakeVec3(0, 0, 0));
        iBodyPhysicsReset(block->Body);
        iBodyDisable(block->Body);
        iMeshHide(block->Mesh);
    }
    // The pairs must be destroyed before the table is resized, which would lose their handles.
    for (iHandle cell : BlockContacts)
        if (cell != 0) iBodyBodyDestroy(cell);
    SizeContactTable(0);
    for (TBonus& bonus : Bonuses) {
        bonus.Active = 0;
        iBodyVelocitySet(bonus.Body, MakeVec3(0, 0, 0));
        iMeshHide(bonus.Mesh);
        iBodyPhysicsReset(bonus.Body);
        iBodyDisable(bonus.Body);
    }
    for (TBall& ball : Balls) iBodyPhysicsReset(ball.Body);
    StopMusic(Assets);
}

void TGame::ResetGame() {
    ClearLevel();
    SetScore(0);
    SetLives(3);
    // Level 0 means none has started: ResetLevelCounters adds 1, so the next StartLevel plays
    // level 1.
    SetLevel(0);
}

// Draws what the flags say is in play and can be called again at any point of a level. It leaves
// the help wall and the auto-bat alone, so their own code must show them.
void TGame::ShowLevelObjects() {
    if (State.GameState == gsPaused) iSpriteShow(PauseSprite);
    iMeshShow(TerrainMesh);
    // Only this level's walls: a wall an earlier level or game showed would otherwise stay
    // drawn over it (a replay watched after another game showed the wrong walls).
    for (int i = 0; i < 3; ++i) {
        if (BackgroundChoice == i + 1)
            iMeshShow(WallMeshes[i]);
        else
            iMeshHide(WallMeshes[i]);
    }
    iMeshShow(GamePanel);
    Bat.ShowMeshes();
    for (const TBall& ball : Balls)
        if (ball.Alive) iMeshShow(ball.KindMesh());
    for (const TBlock* block : LevelBlocks)
        if (block->InUse) iMeshShow(block->Mesh);
    for (const TBonus& bonus : Bonuses)
        if (bonus.Active) iMeshShow(bonus.Mesh);
    for (const TEnemy& enemy : Enemies)
        if (enemy.Active) iSkinMeshShow(enemy.SkinMesh);
}

void TGame::HideGameSprites() {
    iSpriteHide(CongratulationsSprite);
    iSpriteHide(GameOverSprite);
    iSpriteHide(PauseSprite);
}

// Changes only the simulation setting and no body, so ResumePhysics can still read the velocities.
void TGame::FreezePhysics() { iSimulationFrqSet(0); }

namespace {

/// The body restarts with the velocity it had; only the physics engine's own state
/// (contacts, forces) is dropped.
void RestartBody(iHandle body) {
    TVec3 velocity{0, 0, 0};
    // Read before the reset, because afterwards there would be no old velocity left to put back.
    iBodyVelocity(body, &velocity);
    iBodyPhysicsReset(body);
    iBodyVelocitySet(body, velocity);
}

}  // namespace

// Restarts the level's blocks and all balls, including those out of play; bonuses and enemies are
// not restarted.
void TGame::ResumePhysics() {
    iSimulationFrqSet(kResumedPhysicsStep);
    for (const TBlock* block : LevelBlocks) RestartBody(block->Body);
    for (const TBall& ball : Balls) RestartBody(ball.Body);
}
