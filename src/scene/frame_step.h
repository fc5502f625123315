// The run-phase step: frame time, input, menu background, updates, in-game display, render.
#pragma once

#include <cstdint>

struct TBubbleRecord;
class TGame;

/// Seconds per performance-counter tick. Set with PerfLast and TickLast by the scene start-up.
extern long double PerfPeriod;
extern int64_t PerfLast, PerfNow;
extern uint32_t TickLast, TickNow;
/// Time of the last frame in units of 13 ms; every time-scaled step multiplies by it.
extern long double FrameFactor;
extern long double TimeBlinkPhase;
/// Seconds shown last by the in-game display (integer part of |clock| mod 60).
extern int32_t HudSeconds;

/// Called once per run phase by the main loop (between i3ImpactRunBegin and RunEnd).
void FrameStep();
/// The front end takes over from a game whose game-over countdown ran out (the level update
/// reported `TLevelOutcome::GameEnded`): the high-score check of the difficulty's table, then
/// the name entry (an entry beaten) or the main menu with its music (the game reset).
void FinishGame(TGame& game);
/// Frame-time measurement alone (step 1 of the frame step): sets FrameFactor and returns the
/// seconds measured. A counter difference over 1 s or under 1 us takes the tick counts.
long double MeasureFrameTime();
/// "mm:ss" with a leading "-" for a negative clock, as the in-game display prints it.
/// `out` holds at least 16 characters.
void FormatClock(long double clock, char* out, int size);

/// One frame of a side stream of bubbles: the spawn timer runs down by the frame time; when
/// it passes 0 the first free record of `pool` starts at `baseX` plus a small random offset,
/// and the timer is drawn again whether or not a record was free. Then every active record
/// moves. Uses FrameFactor.
void StepBubbleStream(TBubbleRecord* pool, int count, long double& timer, long double baseX);
/// One frame of an active bubble record (rises, wobbles, fades in, grows; ends above 13).
void AnimateBubble(TBubbleRecord& bubble);
/// The score, lives, missiles, speed, level and clock of the game in play. Uses FrameFactor.
void PrintInGameDisplay();
