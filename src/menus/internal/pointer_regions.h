// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The pointer's hit regions in menu space (X -16..16 left to right, Y 12..-12 top to
// bottom), one table per menu, shared by the hover, the clicks and the playtest overlay.
#pragma once

#include <cstdint>
#include <vector>

class TFrontEnd;

/// Inside when A X + B Y + C > 0 (bounds are exclusive).
struct HalfPlane {
    double A = 0, B = 0, C = 0;
};

/// Which menu a region belongs to; each has its own context (see RegionGroupLive).
enum class RegionGroup : uint8_t {
    MainControls,
    OptionsTabs,
    OptionsPage1,
    OptionsPage2,
    OptionsPage3,
    Help,
    QuitQuestion,
    Records,
    ClearQuestion,
    StartGame,
    NameEntry,
    ExitGame,
    LevelSet,  ///< the start-game menu's set line, live only when there is a choice of sets
};

/// Control numbers of the main menu's own regions (the links are their items 6..8).
enum MainControl : uint8_t {
    mcFrontFace = 1,
    mcRightFace = 2,
    mcRightRearFace = 3,
    mcLeftFace = 4,
    mcLeftRearFace = 5,
    mcTellAFriend = 6,
    mcWebSite = 7,
    mcSubscribe = 8,
    mcRightArrow = 10,
    mcLeftArrow = 11,
};

/// Whether the hover, the clicks or both test a region (the left arrow is wider for clicks).
enum class RegionUse : uint8_t { Both, HoverOnly, ClickOnly };

struct PointerRegion {
    RegionGroup Group;
    uint8_t Button;  ///< the selection number it sets (main controls: MainControl)
    uint8_t Side;    ///< options rows 5 and 6: 0 the left arrow, 1 the right arrow
    RegionUse Use;
    const char* Name;
    uint8_t Count;  ///< half-planes used
    HalfPlane Planes[4];
    bool Contains(double x, double y) const;
};

/// Every region of a menu, in the order the dispatch tests them. Read-only, lives forever.
const std::vector<PointerRegion>& RegionTable(RegionGroup group);
/// Every region that can be live in a state: the main-menu controls in the menu group and
/// the regions of each menu whose context the state can hold. Read-only, lives forever.
const std::vector<PointerRegion>& PointerRegionsFor(uint8_t gameState);

/// The monitor is down (MonitorY below 15.3), the menu is on it (its shown flag) and its
/// context holds now: the state, the main menu's Item or WheelItem (main controls: the menu
/// group; name entry and exit game: their states, wherever the monitor is). A menu taken off
/// the monitor has no live regions: its buttons cannot be pressed unseen.
bool RegionGroupLive(TFrontEnd& fe, RegionGroup group);
/// The regions the hover would test now (options: the tabs and the page shown).
/// Allocates: for tools, not for the frame.
std::vector<const PointerRegion*> LivePointerRegions(TFrontEnd& fe);

/// The first region of `group` that holds (x, y) for that use, or null.
const PointerRegion* HitRegion(RegionGroup group, double x, double y, bool click);
