// TGame: the game in play. (Interface agreed between the scene and the level code; the
// level code fills in the rest.)
#pragma once

#include <cstdint>

class TGame {
public:
    // Counters (masked in memory; these accessors are the only way in or out).
    int32_t GetScore() const;
    void SetScore(int32_t value);  ///< a negative value is ignored
    int32_t GetLives() const;
    void SetLives(int32_t value);
    int32_t GetLevel() const;
    void SetLevel(int32_t value);
    int32_t GetMissiles() const;
    void SetMissiles(int32_t value);

    void BuildLevelScene();
    void RebuildLevelScene();
    void ClearLevel();
    void ResetGame();
    void StartNewGame();
    void UpdateLevel();

    long double LevelClock = 0;
    uint8_t BuiltFlag = 0;
    uint8_t GameOverFlag = 0;
    uint8_t BackgroundChoice = 0;
    /// Ball 1's speed level (for the in-game display).
    int32_t Ball1SpeedLevel() const;
};
