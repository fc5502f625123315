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

/// "data\site.cfg": `site=https://HOST[/PATH]` names the web site the links open; '#' starts a
/// comment. Read through the save folder, so a player's (or a packager's shipped) file counts.
inline constexpr const char kSiteConfigPath[] = "data\\site.cfg";
/// The most that file may hold: one line of text, anything longer is no site file.
constexpr uint64_t kMaxSiteFileBytes = 64 << 10;
/// The site address of the file's text, without a trailing slash; "" for none (no line, an
/// empty value, or one that is no http:// or https:// address: then `problem` says why).
std::string ParseSiteAddress(const std::string& text, std::string* problem);
/// The site address of kSiteConfigPath ("" without the file), a bad one with a warning.
std::string LoadSiteAddress();
/// The about page installed beside the data ("about.html") as a file: address, with
/// `fragment` ("#subscribe") after it: where the links go while no site is set.
std::string AboutPageAddress(const std::string& fragment);

/// The addresses the four open for a site address ("" none: the about page; the tests read
/// them).
std::string WebSiteAddress(const std::string& site);
std::string SubscribeAddress(const std::string& site);
/// The score server's page of one table: "http://HOST/?type=D", HOST from "data\server.cfg".
std::string OnlineRecordsAddress(const std::string& host, int difficulty);
std::string TellAFriendAddress(const std::string& site);

/// Minimises the game's window. In full screen the main loop is also asked to close the
/// engine and wait, minimised, until the window is activated again.
void MinimizeGame(TFrontEnd& fe);
