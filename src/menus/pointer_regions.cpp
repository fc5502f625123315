// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The hit regions of the pointer and the contexts in which each menu's regions are live.
#include "menus/internal/pointer_regions.h"

#include "menus/menus.h"

#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/start_game_menu.h"
#include "state/game_state.h"

namespace {

// ---- Half-planes, written as the bounds read ------------------------------------------------
HalfPlane XAbove(double v) { return {1, 0, -v}; }                 // X > v
// A HalfPlane holds the points where A X + B Y + C is above 0, so an upper bound negates its axis.
// XBelow(7.6) is {-1, 0, 7.6}: X = 7 gives 0.6 and is inside, X = 8 gives -0.4 and is outside.
HalfPlane XBelow(double v) { return {-1, 0, v}; }                 // X < v
HalfPlane YAbove(double v) { return {0, 1, -v}; }                 // Y > v
HalfPlane YBelow(double v) { return {0, -1, v}; }                 // Y < v
HalfPlane YAboveLine(double m, double c) { return {-m, 1, -c}; }  // Y > m X + c
HalfPlane YBelowLine(double m, double c) { return {m, -1, c}; }   // Y < m X + c
// X > (Y + p) / q and X < (Y + p) / q; a negative q turns the inequality.
HalfPlane XRightOf(double q, double p) { return q > 0 ? HalfPlane{q, -1, -p} : HalfPlane{-q, 1, p}; }
// Multiplying by a negative q flips the comparison, hence two forms. The web site region's
// XLeftOf(-8.34, -14.34) becomes {-8.34, -1, 14.34}; at Y = -10 its edge lies at X = 2.918, so (0,
// -10) gives 24.34, inside, and (3, -10) gives -0.68, outside. q must not be 0.
HalfPlane XLeftOf(double q, double p) { return q > 0 ? HalfPlane{-q, 1, p} : HalfPlane{q, -1, -p}; }

// Bounds go low then high on each axis; swapped ones would make a region that contains no point.
// `side` tells apart regions sharing one button code, such as the two resolution arrows.
PointerRegion Rect(RegionGroup group, uint8_t button, const char* name, double x0, double x1, double y0, double y1,
                   uint8_t side = asLeft) {
    return PointerRegion{
        group, button, side, RegionUse::Both, name, 4, {XAbove(x0), XBelow(x1), YAbove(y0), YBelow(y1)}};
}

/// A line of the records table printed with its base at `base`: clicks only (the hover
/// selects no line).
PointerRegion Line(RegionGroup group, uint8_t button, const char* name, double base) {
    return PointerRegion{group,
                         button,
                         0,
                         RegionUse::ClickOnly,
                         name,
                         4,
                         {XAbove(-3), XBelow(7.6), YAbove(base - 0.12), YBelow(base + 0.62)}};
}

// A triangle needs three planes. The default fourth, {0, 0, 1}, evaluates to 1 at every point, so
// it excludes nothing and Count can stay 4.
PointerRegion Shape(RegionGroup group, uint8_t button, const char* name, RegionUse use, HalfPlane a, HalfPlane b,
                    HalfPlane c, HalfPlane d = {0, 0, 1}) {
    return PointerRegion{group, button, 0, use, name, 4, {a, b, c, d}};
}

// The right arrow's slanted lines meet near (2.0, -6.2), which with X > 0.52 closes a triangle.
// The left arrow has separate hover and click shapes under one button code, the click one reaching
// slightly further right: (-0.5, -6) is hit by a click but not by the hover.
std::vector<PointerRegion> MainControlsTable() {
    const RegionGroup g = RegionGroup::MainControls;
    return {
        Rect(g, mcFrontFace, "wheel front face", -3, 3, -4.4, -1.96),
        Rect(g, mcRightFace, "wheel right face", 5.56, 7, -3.44, -1.1),
        Rect(g, mcRightRearFace, "wheel right rear face", 1.32, 4.64, -1.96, -0.68),
        Rect(g, mcLeftFace, "wheel left face", -6.7, -5.26, -3.44, -1.1),
        Rect(g, mcLeftRearFace, "wheel left rear face", -4.34, -1.02, -1.96, -0.68),
        Shape(g, mcRightArrow, "right arrow", RegionUse::Both, XAbove(0.52), YAboveLine(0.54, -7.281),
              YBelowLine(-0.574, -5.05)),
        Shape(g, mcLeftArrow, "left arrow", RegionUse::HoverOnly, XBelow(-0.52), YAboveLine(-0.54, -7.281),
              YBelowLine(0.574, -5.05)),
        Shape(g, mcLeftArrow, "left arrow (click)", RegionUse::ClickOnly, XBelow(-0.46), YAboveLine(-0.54, -7.281),
              YBelowLine(0.574, -5.05)),
        Shape(g, mcTellAFriend, "tell a friend", RegionUse::Both, XRightOf(1.42, -4), YBelowLine(-0.1, -8.9),
              XLeftOf(2.34, -0.367), YAboveLine(-0.34, -13)),
        Shape(g, mcWebSite, "web site", RegionUse::Both, XRightOf(-24, 59.7), YBelowLine(0.06, -9.17),
              XLeftOf(-8.34, -14.34), YAboveLine(-0.04, -11.6)),
        Shape(g, mcSubscribe, "subscribe", RegionUse::Both, XRightOf(0.37, 10.88), YBelowLine(-1.1, 1.74),
              XLeftOf(0.68, 16), YAboveLine(-1, -4.5)),
    };
}

// Groups overlap in menu space, for instance Help and the question buttons, so a point has meaning
// only together with a group that is live. A group without a case gets an empty table and is never
// hit.
std::vector<PointerRegion> Table(RegionGroup g) {
    switch (g) {
        case RegionGroup::MainControls: return MainControlsTable();
        case RegionGroup::OptionsTabs:
            return {Rect(g, opDisplay, "tab 1", -3.4, 1, 9.9, 11), Rect(g, opKeys, "tab 2", 1.3, 5.5, 9.9, 11),
                    Rect(g, opSound, "tab 3", 5.9, 10, 9.9, 11)};
        case RegionGroup::OptionsPage1:
            return {Rect(g, odFullScreen, "full screen", -1.7, -0.3, 8.5, 9.4),
                    Rect(g, odWindowed, "window", 0, 1.4, 8.5, 9.4),
                    Rect(g, odOptionOn, "switch on", 7.1, 8.3, 8.5, 9.4),
                    Rect(g, odOptionOff, "switch off", 8.7, 10, 8.5, 9.4),
                    Rect(g, odResolution, "resolution left", -1.6, -0.8, 6.3, 7.4, asLeft),
                    Rect(g, odResolution, "resolution right", 3.4, 4.2, 6.3, 7.4, asRight),
                    Rect(g, odColorDepth, "colour left", -1.6, -0.8, 4.9, 6, asLeft),
                    Rect(g, odColorDepth, "colour right", 3.4, 4.2, 4.9, 6, asRight),
                    Rect(g, odApply, "apply", -0.7, 3, 3.3, 4.4)};
        case RegionGroup::OptionsPage2:
            return {Rect(g, okLeftKey, "move left key", 2.6, 7.3, 7.7, 8.5),
                    Rect(g, okRightKey, "move right key", 2.6, 7.3, 6.7, 7.6),
                    Rect(g, okFireKey, "fire key", 2.6, 7.3, 5.8, 6.6),
                    Rect(g, okMinimizeKey, "minimise key", 2.6, 7.3, 4.8, 5.7),
                    Rect(g, okDefaultKeys, "default keys", -0.7, 3, 3.3, 4.4)};
        case RegionGroup::OptionsPage3:
            return {Rect(g, osMusic, "music slider", -3.8, 7.6, 7.4, 8.6),
                    Rect(g, osSound, "sound slider", -3.8, 7.6, 5.6, 6.96)};
        case RegionGroup::Help:
            return {Rect(g, hiPrevious, "previous page", 0, 4.6, 2.9, 3.9),
                    Rect(g, hiNext, "next page", 4.6, 9.4, 2.9, 3.9)};
        // Both questions use the same places and button codes; only the group tells a caller which
        // question was answered. X = 0 is on the edge of both buttons and hits neither.
        case RegionGroup::QuitQuestion:
        case RegionGroup::ClearQuestion:
            return {Rect(g, qiYes, "yes", -5, 0, 3, 4.5), Rect(g, qiNo, "no", 0, 5, 3, 4.5)};
        // The line buttons are numbered consecutively from riFirstLine, so a line's index is its
        // button minus riFirstLine.
        case RegionGroup::Records:
            return {Rect(g, riClear, "clear", -9.6, -5.3, 5.3, 7.1),
                    Rect(g, riOnline, "online table", -9.6, -5.3, 3.4, 5),
                    Rect(g, riView, "view toggle", 2.6, 6.4, 3, 4), Rect(g, riEasyTab, "table 1", -6.6, -1.3, 9.6, 11),
                    Rect(g, riNormalTab, "table 2", -1, 4.1, 9.6, 11), Rect(g, riHardTab, "table 3", 4.6, 9.6, 9.6, 11),
                    // The five lines of the table, for watching an entry's replay.
                    Line(g, riFirstLine, "line 1", 7.74), Line(g, riFirstLine + 1, "line 2", 6.98),
                    Line(g, riFirstLine + 2, "line 3", 6.22), Line(g, riFirstLine + 3, "line 4", 5.46),
                    Line(g, riFirstLine + 4, "line 5", 4.7)};
        case RegionGroup::StartGame:
            // Play is pressed where it is drawn (the button's 4 x 2 panel at x -4.7), not over
            // the empty monitor to its right.
            return {Rect(g, siPlay, "play", -9.3, -3.75, 2.8, 5.5), Rect(g, siEasyMode, "mode 0", -6.5, -1.4, 7.6, 8.8),
                    Rect(g, siNormalMode, "mode 1", -1, 4.1, 6.3, 7.5),
                    Rect(g, siHardMode, "mode 2", 4.5, 9.6, 5, 6.1)};
        case RegionGroup::NameEntry:
            return {Rect(g, niName, "name field", -8.3, 9.13, -1.9, 1),
                    Rect(g, niCountry, "country field", -8.3, 9.13, -6.13, -3.3),
                    Rect(g, niOk, "OK", -4.6, 0.7, -7.8, -6.5), Rect(g, niCancel, "cancel", 0.7, 6, -7.8, -6.5)};
        case RegionGroup::ExitGame:
            return {Rect(g, giYes, "yes", -5, 0.2, -4, -2.5), Rect(g, giNo, "no", 0.2, 5, -4, -2.5)};
        // These bounds must follow the print positions: the arrows are printed at X -3.3 and 8.6,
        // the name at -2.5, all at Y 3.3. The three regions share siLevelSet and differ by side,
        // which gives the direction of the step.
        case RegionGroup::LevelSet:
            // Around the printed line (start_game_menu.cpp): its two arrows and the name between.
            return {Rect(g, siLevelSet, "set back", -3.6, -2.6, 2.9, 4.1, lsBack),
                    Rect(g, siLevelSet, "set name", -2.6, 8.4, 2.9, 4.1, lsLine),
                    Rect(g, siLevelSet, "set forward", 8.4, 9.4, 2.9, 4.1, lsForward)};
    }
    return {};
}

// Relies on LevelSet being the last enumerator. A group added after it would be left out of the
// loops and would index past byGroup.
constexpr int kGroups = int(RegionGroup::LevelSet) + 1;

// Regions are held twice: by group for hit tests, and by game state as the union of the groups
// possible there. The second copy ignores what is on the monitor, since that changes while the
// state stays the same.
struct Tables {
    std::vector<PointerRegion> byGroup[kGroups];
    std::vector<PointerRegion> byState[256];

    // byGroup is filled first because byState copies from it. The 256 entries cover every uint8_t,
    // so PointerRegionsFor needs no range check.
    Tables() {
        for (int g = 0; g < kGroups; ++g) byGroup[g] = Table(RegionGroup(g));
        for (int s = 0; s < 256; ++s) {
            for (int g = 0; g < kGroups; ++g)
                if (GroupPossibleIn(RegionGroup(g), uint8_t(s)))
                    byState[s].insert(byState[s].end(), byGroup[g].begin(), byGroup[g].end());
        }
    }

    // The state half of RegionGroupLive, without the monitor and Shown tests. It must accept every
    // state that function accepts, or a live region would be absent from byState. gsMainMenu is in
    // each monitor group because there the wheel decides which menu is live.
    static bool GroupPossibleIn(RegionGroup g, uint8_t s) {
        switch (g) {
            case RegionGroup::MainControls: return InMenuGroup(s);
            case RegionGroup::OptionsTabs:
            case RegionGroup::OptionsPage1:
            case RegionGroup::OptionsPage2:
            case RegionGroup::OptionsPage3:
                return s == gsMainMenu || s == gsOptionsMenu || s == gsBindMinimizeKey ||
                       (s >= gsBindLeftKey && s <= gsBindFireKey);
            case RegionGroup::Help: return s == gsMainMenu || s == gsHelpMenu;
            case RegionGroup::QuitQuestion: return s == gsMainMenu || s == gsExitConfirm;
            case RegionGroup::Records: return s == gsMainMenu || s == gsRecordsMenu;
            case RegionGroup::ClearQuestion: return s == gsMainMenu || s == gsClearRecordsConfirm;
            case RegionGroup::StartGame:
            case RegionGroup::LevelSet: return s == gsMainMenu || s == gsStartGameMenu;
            case RegionGroup::NameEntry: return InNameEntryGroup(s);
            case RegionGroup::ExitGame: return s == gsExitGameMenu || s == gsAskSendResult || s == gsSendFailed;
        }
        return false;
    }
};

// Built on the first call and not changed afterwards, so references and pointers into the tables
// stay valid between frames.
const Tables& AllTables() {
    static const Tables tables;
    return tables;
}

bool MonitorDown(TFrontEnd& fe) { return fe.MainMenu.MonitorY < kMonitorBottom; }

/// gsMainMenu with the wheel on `face` (Item or WheelItem).
bool WheelOn(TFrontEnd& fe, uint8_t face) {
    return fe.State.GameState == gsMainMenu && (fe.MainMenu.Item == face || fe.MainMenu.WheelItem == face);
}

bool RecordsShown(TFrontEnd& fe) { return fe.Scores.RecordsShown(); }
bool OptionsShown(TFrontEnd& fe) { return fe.OptMenu.Shown != 0; }
bool HelpShown(TFrontEnd& fe) { return fe.HelpMenu.Shown != 0; }
// One flag serves both the quit and the clear question; RegionGroupLive separates them by state or
// wheel face.
bool QuestionShown(TFrontEnd& fe) { return fe.ExitMenu.Shown != 0; }
bool StartGameShown(TFrontEnd& fe) { return fe.StartGameMenu.Shown != 0; }

}  // namespace

// The region is the intersection of its planes. The comparison is strict, so a point on an edge is
// outside, and regions that share an edge never both contain a point.
bool PointerRegion::Contains(double x, double y) const {
    for (uint8_t i = 0; i < Count; ++i)
        if (!(Planes[i].A * x + Planes[i].B * y + Planes[i].C > 0)) return false;
    return true;
}

const std::vector<PointerRegion>& RegionTable(RegionGroup group) { return AllTables().byGroup[int(group)]; }

const std::vector<PointerRegion>& PointerRegionsFor(uint8_t gameState) { return AllTables().byState[gameState]; }

// A monitor group is live when the monitor is down, its menu is shown, and either its own state is
// active or the main menu's wheel is on its face. The last case lets the pointer reach a menu that
// does not have the focus yet. The options pages are not told apart here; LivePointerRegions does
// that by page.
bool RegionGroupLive(TFrontEnd& fe, RegionGroup group) {
    const uint8_t s = fe.State.GameState;
    switch (group) {
        case RegionGroup::MainControls: return InMenuGroup(s);
        case RegionGroup::OptionsTabs:
        case RegionGroup::OptionsPage1:
        case RegionGroup::OptionsPage2:
        case RegionGroup::OptionsPage3:
            return MonitorDown(fe) && OptionsShown(fe) &&
                   (s == gsOptionsMenu || s == gsBindMinimizeKey || s == gsBindLeftKey || s == gsBindRightKey ||
                    s == gsBindFireKey || WheelOn(fe, miOptions));
        case RegionGroup::Help: return MonitorDown(fe) && HelpShown(fe) && (s == gsHelpMenu || WheelOn(fe, miHelp));
        case RegionGroup::QuitQuestion:
            return MonitorDown(fe) && QuestionShown(fe) && (s == gsExitConfirm || WheelOn(fe, miExit));
        case RegionGroup::Records:
            return MonitorDown(fe) && RecordsShown(fe) && (s == gsRecordsMenu || WheelOn(fe, miRecords));
        // On the records face the table and the clear question take turns, so the question is live
        // only once the table is hidden.
        case RegionGroup::ClearQuestion:
            return MonitorDown(fe) && !RecordsShown(fe) && QuestionShown(fe) &&
                   (s == gsClearRecordsConfirm || WheelOn(fe, miRecords));
        case RegionGroup::StartGame:
            return MonitorDown(fe) && StartGameShown(fe) && (s == gsStartGameMenu || WheelOn(fe, miStartGame));
        case RegionGroup::NameEntry: return InNameEntryGroup(s);
        case RegionGroup::ExitGame: return s == gsExitGameMenu || s == gsAskSendResult || s == gsSendFailed;
        case RegionGroup::LevelSet:
            return RegionGroupLive(fe, RegionGroup::StartGame) && fe.StartGameMenu.HasLevelSetLine();
    }
    return false;
}

// The regions the hover can select now, in group order, without click-only ones such as the table
// lines. The pointers refer to the static tables, so the caller must not free them.
std::vector<const PointerRegion*> LivePointerRegions(TFrontEnd& fe) {
    std::vector<const PointerRegion*> live;
    const uint8_t page = fe.OptMenu.Page;
    for (int g = 0; g < kGroups; ++g) {
        const RegionGroup group = RegionGroup(g);
        if (group == RegionGroup::OptionsPage1 && page != opDisplay) continue;
        if (group == RegionGroup::OptionsPage2 && page != opKeys) continue;
        if (group == RegionGroup::OptionsPage3 && page != opSound) continue;
        if (!RegionGroupLive(fe, group)) continue;
        for (const PointerRegion& r : RegionTable(group))
            if (r.Use != RegionUse::ClickOnly) live.push_back(&r);
    }
    return live;
}

// Tests one group without asking whether it is live; the caller has to check that. The first
// region in table order that serves the given use and contains the point wins, and null means no
// hit.
const PointerRegion* HitRegion(RegionGroup group, double x, double y, bool click) {
    for (const PointerRegion& r : RegionTable(group)) {
        if (r.Use == (click ? RegionUse::HoverOnly : RegionUse::ClickOnly)) continue;
        if (r.Contains(x, y)) return &r;
    }
    return nullptr;
}
