// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main menu: the wheel of five faces with its two arrows, the three link buttons, the
// chest with its lid, glint and bubbles, and the monitor that comes down to show the menu of
// the chosen face and goes up to return to the wheel, start a game or quit.
// Init resets the state then builds; Build makes the engine objects (again after an engine
// reopening, with the wheel kept on its face); Show, Hide; Update runs one frame in the menu
// states.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "ui/bubbles.h"
#include "ui/menu.h"

/// Main-menu items: 1..5 the wheel's faces, 6..8 the link buttons.
enum TMainMenuItem : uint8_t {
    miStartGame = 1,
    miHelp = 2,
    miRecords = 3,
    miExit = 4,
    miOptions = 5,
    miTellAFriend = 6,
    miWebSite = 7,
    miSubscribe = 8,
};

/// Monitor bounds: parked above the top, down below the bottom (world units).
constexpr long double kMonitorTop = 22.9L;
constexpr long double kMonitorBottom = 15.3L;

class TFrontEnd;

class TMainMenu : public TMenu, public TMonitorView {
public:
    /// `frontEnd` owns the menu.
    explicit TMainMenu(TFrontEnd& frontEnd) : Fe(frontEnd) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    /// One face forward or back; nothing unless the wheel is at rest. The doubled forms test
    /// the rest once and step twice.
    void RotateNext();
    void RotatePrev();
    void RotateNext2();
    void RotatePrev2();
    /// From the top only: the monitor starts down.
    void LowerMonitor();
    /// From anywhere: the monitor starts up; GameState := gsMainMenu.
    void RaiseMonitor();
    /// The wheel is within 0.8 degrees of its target.
    bool WheelAtRest() const;
    /// WheelAtRest and the monitor down.
    bool MonitorReady() const override;
    /// Item or WheelItem is the records face.
    bool RecordsFaceOn() const override;
    /// After an engine reopening in the menu states (the menus rebuilt, all hidden): the menu
    /// that has the focus comes back on a monitor that is down; a monitor that is not down
    /// shows nothing and the focus is on the wheel.
    void ShowAfterReopening();

    uint8_t Item = miStartGame;  ///< 1..8
    iHandle WheelMesh = 0, WheelTexture = 0;
    long double WheelAngle = 0;      ///< degrees, the wheel's present turn
    long double WheelTarget = 0;     ///< degrees, (face - 1) x 72
    long double WheelBobPhase = 10;  ///< radians; above 2 pi means at rest
    uint8_t WheelBob = 0;            ///< set while the pointer rests on a face
    iHandle WebSiteMesh = 0, WebSiteTexture = 0;
    iHandle SubscribeMesh = 0, SubscribeTexture = 0;
    iHandle TellAFriendMesh = 0, TellAFriendTexture = 0;
    /// The link buttons' faces while they hold the focus: web site, subscribe, tell a friend.
    iHandle WebSiteLit = 0, SubscribeLit = 0, TellAFriendLit = 0;
    long double WebSitePhase = 10, TellAFriendPhase = 10, SubscribePhase = 10;  ///< radians
    iHandle LeftArrowMesh = 0, RightArrowMesh = 0, ArrowTexture = 0;
    long double ArrowPhase = 0;       ///< radians
    uint8_t WheelItem = miStartGame;  ///< the face behind the wheel while Item is a link
    iHandle ChestBaseMesh = 0, ChestBaseTexture = 0;
    iHandle ChestLidMesh = 0, ChestLidTexture = 0;
    long double LidAngle = -0.01L;  ///< degrees; below 0 closed, from 110 open
    uint8_t LidOpening = 1;
    long double LidTimer = 2;       ///< seconds left at the present end
    long double MonitorY = 22.91L;  ///< height of the monitor
    uint8_t MonitorRising = 0;      ///< 1 while the monitor moves up
    /// The chest's bubbles (their meshes made by the scene start-up) and the glint on its lid.
    TBubbleRecord ChestBubbles[10];
    long double GlintFade = 0;
    /// Seconds until the glint may move to a new place on the lid.
    long double GlintTimer = 0;

private:
    void Step(bool forward);
    void StepGlint(long double f);
    void StepLid(long double f);
    void StepMonitor(long double f);
    void StepWheel(long double f);
    void StepSwings(long double f);
    void StartChestBurst();
    /// Shows the menu of face `item` (1..5). With `focus` the state follows; otherwise only
    /// when that menu's selection is not 0.
    void ShowFaceMenu(uint8_t item, bool focus);
    TFrontEnd& Fe;
};
