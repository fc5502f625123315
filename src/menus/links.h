// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The four ways out of the game to the desktop: the maker's web site, its subscribe page, the
// online high-score table (the score server's page of the table of the current difficulty)
// and a tell-a-friend mail. Each minimises the game first so that the
// browser or mail program comes to the front, then hands the address to the desktop, then
// takes the menus off the monitor that would otherwise greet the returning player.
// Main thread, from the keyboard and click dispatch.
#pragma once

#include <string>

class TFrontEnd;

void OpenWebSite(TFrontEnd& fe);
void OpenSubscribe(TFrontEnd& fe);
/// The page of the table of the current difficulty on the score server of "data\server.cfg".
/// Also gives the focus back to the wheel (gsMainMenu).
void OpenOnlineRecords(TFrontEnd& fe);
void TellAFriend(TFrontEnd& fe);

/// The addresses the four open (the tests read them).
std::string WebSiteAddress();
std::string SubscribeAddress();
/// The score server's page of one table: "http://HOST/?type=D", HOST from "data\server.cfg".
std::string OnlineRecordsAddress(const std::string& host, int difficulty);
std::string TellAFriendAddress();

/// Minimises the game's window. In full screen the main loop is also asked to close the
/// engine and wait, minimised, until the window is activated again.
void MinimizeGame(TFrontEnd& fe);
