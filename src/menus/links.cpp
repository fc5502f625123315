// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// External links, all built from one site address: site.cfg's, or the about page installed
// with the game.
#include "menus/internal/links.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "menus/internal/help_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/menus.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/shell_flags.h"

namespace {

/// The page beside the data folders, and the file that names the site instead.
const char* const kAboutPagePath = "about.html";

/// Mail text, percent-encoded for a mailto address (RFC 6068): the desktop hands it to the
/// mail program as a URI, and the dash between the two halves of the subject is an en dash.
/// With `keepSlash` a file path for a file: address.
std::string PercentEncode(const std::string& text, bool keepSlash = false) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '!' || c == ',' || c == ':' || c == '\'' ||
                           (keepSlash && c == '/');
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
    if (fe.Scores.RecordsShown()) fe.Scores.HideRecords();
}

}  // namespace

std::string ParseSiteAddress(const std::string& text, std::string* problem) {
    std::istringstream lines(text);
    std::string line, site;
    problem->clear();
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line.erase(0, start);
        if (line.rfind("site=", 0) != 0) {
            *problem = "unknown line \"" + line + "\"";
            continue;
        }
        site = line.substr(5);
    }
    while (!site.empty() && site.back() == '/') site.pop_back();
    if (site.empty()) return "";
    const size_t scheme = site.rfind("https://", 0) == 0 ? 8 : site.rfind("http://", 0) == 0 ? 7 : 0;
    bool plain = scheme > 0 && site.size() > scheme && site[scheme] != '/';
    for (unsigned char c : site) plain = plain && c > ' ' && c < 127;
    if (!plain) {
        *problem = "\"" + site + "\" is no http:// or https:// address";
        return "";
    }
    return site;
}

std::string LoadSiteAddress() {
    const std::string path = platform::ResolveSavePath(kSiteConfigPath);
    if (!platform::NameTaken(path)) return "";  // a FIFO or a device there is refused below, with a word
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!platform::ReadFile(path, kMaxSiteFileBytes, &bytes, &problem)) {
        platform::LogWarning("%s cannot be read (%s); the links open the about page", path.c_str(), problem.c_str());
        return "";
    }
    const std::string site = ParseSiteAddress(std::string(bytes.begin(), bytes.end()), &problem);
    if (!problem.empty()) platform::LogWarning("%s: %s; the links open the about page", path.c_str(), problem.c_str());
    return site;
}

std::string AboutPageAddress(const std::string& fragment) {
    std::error_code error;
    const std::filesystem::path page = std::filesystem::absolute(platform::ResolvePath(kAboutPagePath), error);
    return "file://" + PercentEncode(page.lexically_normal().string(), true) + fragment;
}

std::string WebSiteAddress(const std::string& site) { return site.empty() ? AboutPageAddress("") : site; }
std::string SubscribeAddress(const std::string& site) {
    return site.empty() ? AboutPageAddress("#subscribe") : site + "/subscribe";
}
std::string OnlineRecordsAddress(const std::string& host, int difficulty) {
    return "http://" + host + "/?type=" + std::to_string(difficulty >= 0 && difficulty <= 2 ? difficulty : 0);
}
std::string TellAFriendAddress(const std::string& site) {
    // The site's host names the game; without a site the game names itself.
    const size_t host = site.find("://");
    const std::string name = site.empty() ? "Brindle Moss" : site.substr(host + 3, site.find('/', host + 3) - host - 3);
    const std::string subject = " The Best Free Games \xE2\x80\x93 Try it now!";
    const std::string body = "Hello, take a look at the real free games: " + name;
    return "mailto:" + PercentEncode("<>") + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

void MinimizeGame(TFrontEnd& fe) {
    const bool fullScreen = fe.Saved.LiveSettings.Windowed == 0;
    if (fullScreen) fe.Shell.MinimizeRequested = 1;
    if (fe.Window != 0) platform::MinimizeWindow(fe.Window);
    if (fullScreen) fe.Shell.LeaveEngineLoop = true;
}

void OpenWebSite(TFrontEnd& fe) { Open(fe, WebSiteAddress(fe.SiteAddress)); }
void OpenSubscribe(TFrontEnd& fe) { Open(fe, SubscribeAddress(fe.SiteAddress)); }
void TellAFriend(TFrontEnd& fe) { Open(fe, TellAFriendAddress(fe.SiteAddress)); }
void OpenOnlineRecords(TFrontEnd& fe) {
    Open(fe, OnlineRecordsAddress(fe.Scores.Server.Host, fe.State.Difficulty));
    fe.State.SetGameState(gsMainMenu);
}
