// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The front end as the program owns it: the five menus of the wheel and the monitor, the
// pointer's state, and what they reach (the game, the high scores, the shared engine
// objects, the frame clock). The input dispatch works on it.
#pragma once

#include <array>
#include <string>

#include "game/game.h"
#include "internal/exit_menu.h"
#include "internal/help_menu.h"
#include "internal/main_menu.h"
#include "internal/opt_menu.h"
#include "internal/start_game_menu.h"
#include "menus/key_pass.h"
#include "scores/scores.h"
#include "state/frame_clock.h"
#include "state/random.h"
#include "state/shared_assets.h"
#include "state/shell_flags.h"
#include "ui/menu.h"

class TFrontEnd {
public:
    /// Everything passed in is the program's and outlives the front end.
    TFrontEnd(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TShellFlags& shell, TGame& game,
              TScores& scores);
    TFrontEnd(const TFrontEnd&) = delete;
    TFrontEnd& operator=(const TFrontEnd&) = delete;

    /// The menus in the order the frame step updates them: main, quit question, high scores,
    /// help, start game, options.
    std::array<TMenu*, 6> Menus();
    /// SiteAddress := the site of "data\site.cfg" (a bad one with a warning); the first
    /// start-up's.
    void ReadSiteAddress();

    TSharedAssets& Assets;
    TFrameClock& Clock;
    TRandom& Random;
    TShellFlags& Shell;
    TGame& Game;
    TScores& Scores;
    /// The game's: the program's state.
    TProgramState& State;
    /// The game's: the program's saved files.
    TSavedData& Saved;

    TMainMenu MainMenu{*this};
    TExitMenu ExitMenu{*this};
    THelpMenu HelpMenu{*this};
    TOptMenu OptMenu{*this};
    TStartGameMenu StartGameMenu{*this};

    /// Menu-space pointer position of the frame on which the hover last ran.
    long double LastPointerX = 0, LastPointerY = 0;
    /// Degrees; the 3D cursor's spin.
    long double CursorSpin = 0;
    /// The window the program runs in (the main loop sets it for each of its passes; 0
    /// between them).
    int32_t Window = 0;
    /// The keyboard dispatch's pass of this frame.
    TKeyPass Keys;
    /// The web site the links open (site.cfg, read at the first start-up); "" the about page.
    std::string SiteAddress;
};

/// Hides the exit, records, start-game, help and options menus.
void HideMonitorMenus(TFrontEnd& fe);
