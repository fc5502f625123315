// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// TGame: the game in play. It owns the level scene's engine objects, the game objects (bat,
// 20 balls, 51 bonuses, 9 enemies, the block pool), the effect pools, the level read from the
// level file and the masked counters. One TGame lives for the whole run (the scene start-up
// makes it); its engine objects are made by BuildLevelScene and made again by
// RebuildLevelScene after every engine reopening.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/level_sets.h"
#include "internal/ball.h"
#include "internal/bita.h"
#include "internal/block.h"
#include "internal/bonus.h"
#include "internal/effects.h"
#include "internal/enemy.h"
#include "internal/level_file.h"
#include "internal/masked_counter.h"
#include "state/frame_clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "state/replay_format.h"
#include "state/settings.h"
#include "state/shared_assets.h"

constexpr int kIndicators = 8;
/// The game panel's width in world units: it spans the screen at its height above the field.
constexpr float kGamePanelWidth = 84.6f;
/// How long the sign of a lost life lasts, in seconds of play.
constexpr long double kLifeSignSeconds = 1.5L;
constexpr int kTextureSlots = 25;  ///< 1..8 blocks by material, 9..25 bonuses by kind

/// A moving block's path, with the corner it is heading from.
struct TBlockPath {
    std::vector<TPathPoint> Points;  ///< file units; durations already x10
    long double Remaining = 0;       ///< level clock units left on the present segment
    int32_t Corner = 0;              ///< 0-based
    int32_t BlockIndex = 0;          ///< index in the level block list
};

/// The "LEVEL n" and "LEVEL COMPLETE!" banners.
struct TBanner {
    uint8_t Active = 0;
    uint8_t Growing = 0;
    long double Size = 0;  ///< 0..1
    long double Alpha = 0;
    long double Phase = 0;  ///< radians
    long double Visibility = 0;
};

/// Damping a block of `material` gets when placed (1: (0, 0.3, 0, 0); 2, 8: all 0;
/// 3: (10, 0.998, 0, 0)); false for the materials that keep the damping of their kind.
bool MaterialDamping(int32_t material, float damping[4]);

/// What a frame of the level update tells the front end.
enum class TLevelOutcome : uint8_t {
    None,
    GameEnded,  ///< the game-over countdown ran out: the high-score check and the way back
};

class TGame {
public:
    /// `assets`, `clock`, `random`, `state` and `saved` are the program's and outlive the game.
    TGame(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TProgramState& state, TSavedData& saved);
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // ---- Counters (masked in memory; these accessors are the only way in or out) ----------
    int32_t GetScore() const;
    void SetScore(int32_t value);  ///< a negative value is ignored
    int32_t GetLives() const;
    void SetLives(int32_t value);
    int32_t GetLevel() const;
    void SetLevel(int32_t value);
    int32_t GetMissiles() const;
    void SetMissiles(int32_t value);

    // ---- Scene ----------------------------------------------------------------------------
    /// Creates every engine and game object of the level scene; sets BuiltFlag. Engine open
    /// (initialise or run phase), BuiltFlag clear, the scene start-up done.
    void BuildLevelScene();
    /// The engine objects again after a reopening (scene start-up, BuiltFlag set); game
    /// objects keep their state, the block contact table keeps its size with every handle 0.
    void RebuildLevelScene();
    /// The level scene's objects exist (BuildLevelScene ran), from then on for good.
    bool SceneBuilt() const { return BuiltFlag != 0; }
    /// Empties the field: level block list, pooled blocks freed, contact pairs destroyed,
    /// bonuses off. Only while BuiltFlag is set.
    void ClearLevel();
    /// ClearLevel, then score 0, lives 3, level 0.
    void ResetGame();

    // ---- Flow -----------------------------------------------------------------------------
    /// Lives by difficulty, level 0, score 0, the first level, the game camera.
    void StartNewGame();
    /// The next level: counters, bat and balls, the level read from the file, its clock.
    void StartLevel();
    /// One frame in gsPlaying.
    TLevelOutcome UpdateLevel();
    /// After the last ball was lost (or the last life taken): the plain standard bat rises
    /// from z -270 with ball 1 on it; every other ball is dead. Lives are the caller's.
    void ServeAgain();
    /// One life less; on the last life the game is over instead (Game Over sprite, flag and
    /// sound).
    void LoseLife();
    /// Clears the game-over flag and sets the countdown for the next game (the front end, once
    /// it has taken over from an ended game).
    void CloseGameOver();
    /// Shows the engine objects of the level in play (after a loading or a reopening).
    void ShowLevelObjects();
    /// Hides the Congratulations, Game Over and Pause sprites.
    void HideGameSprites();
    /// Freezes the simulation (a pause or the in-game exit menu).
    void FreezePhysics();
    /// Lets the simulation run again after a freeze, every block and ball body restarted.
    void ResumePhysics();

    // ---- What the program shows of the game -------------------------------------------------
    void ShowPauseSprite() const { iSpriteShow(PauseSprite); }
    void HidePauseSprite() const { iSpriteHide(PauseSprite); }
    void HideGameOverSprite() const { iSpriteHide(GameOverSprite); }
    /// The game is over, its countdown to the front end running.
    bool IsGameOver() const { return GameOverFlag != 0; }
    /// Level clock units (about 1.0254 per second); negative in overtime.
    long double GetLevelClock() const { return LevelClock; }
    /// The bat's x in world units.
    long double BatX() const { return Bat.X; }
    /// Seconds of play left of the sign of a lost life; 0 or less: none.
    long double LifeSignLeft() const { return LifeSignSeconds; }
    void RunDownLifeSign(long double seconds) { LifeSignSeconds -= seconds; }

    // ---- Level file -----------------------------------------------------------------------
    /// Reads the level GetLevel() names from the level file and places its blocks. The caller
    /// has run ClearLevel. A missing file or a bad record: see docs/level-file.md.
    void LoadLevel();
    /// The level count at the head of the level file; -1 when the file cannot be read.
    int32_t ReadLevelCount() const;
    /// True when no level follows the present one (also when the file cannot be read, so a
    /// game without a level file ends as won instead of looping on empty levels).
    bool IsLastLevel() const;
    /// Where the level file is read from (a game path under the working folder), at every
    /// level start, while no other set is in play.
    std::string LevelFilePath = kLevelFilePath;
    /// The level set in play as the bytes of a level file, when it is not the file at
    /// LevelFilePath (a player's set, compiled or converted when it was chosen). Empty: the
    /// file is read. Changed only between games or at a level restart, never within a frame
    /// of play.
    std::vector<uint8_t> LevelSetBytes;
    /// The name of the set in play, as replays record it and the menus show it.
    std::string LevelSetName = kShippedSetName;
    /// The sets to choose from (the shipped one first).
    TLevelSets Sets;
    /// Puts set `index` of Sets in play: read and judged now, its high-score tables read.
    /// Between games only (a start-game menu choice). A set that cannot be played changes
    /// nothing: false, with its one-line reason in `refusal` and in the log.
    bool ChooseLevelSet(int index, std::string* refusal = nullptr);
    /// Puts set `index`, already read and playable, in play.
    void PlayLoadedSet(int index, levels::LoadedSet&& set);
    /// Puts a watched level source's new compile in play (the designer's loop): listed under
    /// its path like a chosen set, so its high scores and replays stay its own. `name` is the
    /// set's own name (or its file's); `levelCount` the levels in `bytes`.
    void PlayWatchedSet(const std::string& path, const std::string& name, std::vector<uint8_t>&& bytes, int levelCount);
    /// The bytes of the level set in play: LevelSetBytes itself (no copy), else the file read
    /// now into `scratch`. Null, with `problem`, when the file cannot be read.
    const std::vector<uint8_t>* LevelSetInPlay(std::vector<uint8_t>* scratch, std::string* problem = nullptr) const;

    // ---- Clock and indicators -------------------------------------------------------------
    /// Time limit of level n: 20 / n x 1.5 + 260.
    static long double TimeLimit(int32_t level);
    /// One frame of the level clock: f is the frame factor, hudSeconds the seconds the in-game
    /// display printed last. Plays the out-of-time warning, charges the overtime penalty.
    void ClockStep(long double f, int32_t hudSeconds);
    /// Lights or dims the eight indicators of the game panel from the bat, ball 1, the
    /// auto-bat and the help wall.
    void UpdateIndicators();

    // ---- Releases (a breaking block) -------------------------------------------------------
    /// Drops the first inactive bonus of `kind` at (x, z), passing through the bat but seen by
    /// its catch test. False when the three of that kind are falling.
    bool ReleaseBonus(int32_t kind, long double x, long double z);
    /// Starts the first inactive enemy of `kind` at (x, z) at speed sqrt(200) in a random
    /// direction. False when the three of that kind roam.
    bool ReleaseEnemy(int32_t kind, long double x, long double z);

    // ---- Lookups --------------------------------------------------------------------------
    iHandle BlockTexture(int material) const;
    iHandle BonusTexture(int kind) const;
    /// Cell [l][m] of the block contact table (l, m < ContactTableSize()).
    iHandle& ContactAt(size_t l, size_t m) { return BlockContacts[l * BlockContactSize + m]; }
    size_t ContactTableSize() const { return BlockContactSize; }
    /// Ball 1's speed level (for the in-game display).
    int32_t Ball1SpeedLevel() const;

    /// The program's shared engine objects and frame clock.
    TSharedAssets& Assets;
    TFrameClock& Clock;
    TRandom& Random;
    TProgramState& State;
    TSavedData& Saved;

    // ---- Members, in the order of the game's design ----------------------------------------
private:
    TMaskedCounter Score{7}, Level{13}, Lives{19}, Missiles{27};

public:
    TBita Bat;
    TBall Balls[kBallCount];                         ///< Number 1..20 at index 0..19
    std::vector<TBlock*> LevelBlocks;                ///< the present level's blocks, file order
    TEnemy Enemies[kEnemyCount];                     ///< kind k at 3(k-1)..3(k-1)+2
    std::vector<std::unique_ptr<TBlock>> BlockPool;  ///< grows only; emptied by the build
    TBonus Bonuses[kBonusCount];                     ///< kind k at 3(k-1)..3(k-1)+2
    iHandle IndicatorTextures[kIndicators] = {};
    iHandle IndicatorMeshes[kIndicators] = {};
    std::vector<TBlockPath> BlockPaths;
    /// The effect pools: the game's start, level start and frames drive them, the bat, the
    /// blocks and the enemies start them.
    TEffects Effects;
    iHandle TextureSlots[kTextureSlots + 1] = {};  ///< [1..25]
    iHandle AutoBatBody = 0;
    long double AutoBatX = 0, AutoBatZ = -250;
    iHandle AutoBatMesh = 0;

private:
    std::vector<iHandle> BlockContacts;  ///< BlockContactSize squared, row l, column m
    size_t BlockContactSize = 0;
    std::vector<TVec3> BlockVelocities;  ///< scratch for the contact pairs, sized with the table
public:
    iHandle PauseSprite = 0, CongratulationsSprite = 0, GameOverSprite = 0;
    iHandle TerrainBody = 0, TerrainMesh = 0;
    iHandle WallBody = 0;
    iHandle WallMeshes[3] = {};
    iHandle HelpWallBody = 0;
    iHandle HelpWallMeshes[3] = {};
    uint8_t BuiltFlag = 0;
    uint8_t BackgroundChoice = 0;  ///< 1..3 while a level is on
    iHandle BackgroundTextures[3] = {};
    uint8_t GameOverFlag = 0;
    iHandle GameOverSound = 0, LevelCompleteSound = 0, OutOfTimeSound = 0;
    uint8_t AutoBatFlag = 0;
    long double AutoBatTimer = 0;
    uint8_t HelpWallFlag = 0;
    uint8_t BatEntryFlag = 0;
    TBanner CompletionBanner;
    TBanner LevelBanner;
    long double GameOverCountdown = 3.0L;
    long double LevelClock = 0;  ///< level clock units (about 1.0254 per second)
    /// Second of overtime last charged (compared with the in-game display's seconds).
    int32_t OvertimeSecond = 0;
    /// Seconds of play left of the sign that a life was lost (the lives blink, "-1 LIFE"
    /// rises from the bat); the in-game display shows and counts it, 0: none.
    long double LifeSignSeconds = 0;
    iHandle GamePanel = 0;

private:
    TBlock* TakePooledBlock(uint8_t kind);
    void SizeContactTable(size_t n);
    // The steps of the scene build (MakeSceneObjects), in their order.
    void MakeSceneObjects(bool first);
    void MakeGameSprites();
    void MakeGamePanel();
    void MakeSceneSounds();
    void LoadBlockAndBonusTextures();
    void MakeTerrainAndWalls();
    void MakeBatAndAutoBat(bool first);
    // The steps of StartLevel, in their order.
    void ResetLevelCounters();
    /// Draws the level's background from the random generator.
    void ChooseBackground();
    void PlaceBatForLevel();
    void PlaceBallsForLevel();
    /// Every bonus and enemy of the last level taken off the field.
    void TakeBackReleases();
    void StartLevelClock();
    /// The loading screen's last pauses, then the screen hidden.
    void FinishLoading();
    void RebuildLevelPhysics();
    // The steps of UpdateLevel: the bat bodies held every frame, then one of the banners, the
    // bat's entry or a frame of play.
    void HoldBatBodies();
    void RunLevelBanner(long double f);
    /// The banner, the time left counted into the score; at its end the next level or the
    /// congratulations.
    void RunCompletionBanner();
    void RunBatEntry(long double f);
    void PlayFrame(long double f);
    void CheckLevelComplete();
    void MoveBlocksOnPaths(long double f);
    /// Update of every live ball, the bat, the missiles, every block in use, every active
    /// enemy and bonus, in that order.
    void UpdateGameObjects();
    void DriveAutoBat(long double f);
    void KeepBlockContacts();
};
