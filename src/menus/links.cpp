// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// External links, all built from one site address.
#include "menus/links.h"

#include "menus/help_menu.h"
#include "menus/menus.h"
#include "menus/opt_menu.h"
#include "platform/platform.h"
#include "scores/records_menu.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/shell_flags.h"

namespace {

/// The maker's web site: scheme and host. Every link is built from these two.
const char* const kSiteScheme = "https://";
const char* const kSiteHost = "www.brindlemoss.example";

/// Mail text, percent-encoded for a mailto address (RFC 6068): the desktop hands it to the
/// mail program as a URI, and the dash between the two halves of the subject is an en dash.
std::string PercentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '!' || c == ',' || c == ':' || c == '\'';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void Open(TFrontEnd& fe, const std::string& address) {
    MinimizeGame(fe);
    platform::OpenWithDefaultProgram(address);
    if (fe.OptMenu.Shown) fe.OptMenu.Hide();
    if (fe.HelpMenu.Shown) fe.HelpMenu.Hide();
    if (fe.Scores.RecordsMenu.Shown) fe.Scores.RecordsMenu.Hide();
}

}  // namespace

std::string WebSiteAddress() { return std::string(kSiteScheme) + kSiteHost; }
std::string SubscribeAddress() { return WebSiteAddress() + "/subscribe"; }
std::string OnlineRecordsAddress(const std::string& host, int difficulty) {
    return "http://" + host + "/?type=" + std::to_string(difficulty >= 0 && difficulty <= 2 ? difficulty : 0);
}
std::string TellAFriendAddress() {
    const std::string subject = " The Best Free Games \xE2\x80\x93 Try it now!";
    const std::string body = std::string("Hello, take a look at the real free games: ") + kSiteHost;
    return "mailto:" + PercentEncode("<>") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

void MinimizeGame(TFrontEnd& fe) {
    const bool fullScreen = LiveSettings.Windowed == 0;
    if (fullScreen) MinimizeRequested = 1;
    if (fe.Window != 0) platform::MinimizeWindow(fe.Window);
    if (fullScreen) SetLeaveEngineLoop(true);
}

void OpenWebSite(TFrontEnd& fe) { Open(fe, WebSiteAddress()); }
void OpenSubscribe(TFrontEnd& fe) { Open(fe, SubscribeAddress()); }
void TellAFriend(TFrontEnd& fe) { Open(fe, TellAFriendAddress()); }
void OpenOnlineRecords(TFrontEnd& fe) {
    Open(fe, OnlineRecordsAddress(fe.Scores.Server.Host, Difficulty));
    SetGameState(gsMainMenu);
}
