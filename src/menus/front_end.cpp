// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "menus/menus.h"

#include "menus/internal/links.h"

TFrontEnd::TFrontEnd(TSharedAssets& assets, TFrameClock& clock, TRandom& random, TShellFlags& shell, TGame& game,
                     TScores& scores)
    : Assets(assets),
      Clock(clock),
      Random(random),
      Shell(shell),
      Game(game),
      Scores(scores),
      State(game.State),
      Saved(game.Saved) {
    // Scores keeps the address of a member of this object, so the front end must stay in place for
    // as long as Scores uses Monitor.
    Scores.Monitor = &MainMenu;
}

std::array<TMenu*, 6> TFrontEnd::Menus() {
    // These are addresses, so calls through the list act on the live menus.
    return {&MainMenu, &ExitMenu, &Scores.RecordsMenu, &HelpMenu, &StartGameMenu, &OptMenu};
}

void TFrontEnd::ReadSiteAddress() { SiteAddress = LoadSiteAddress(); }
