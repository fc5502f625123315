// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The five steps every menu has, so that the program can walk its menus as a list, and the
// main menu's monitor as the menus shown on it see it.
#pragma once

class TMenu {
public:
    virtual ~TMenu() = default;
    /// Resets the menu's state, then Build. Once, at the first scene start-up.
    virtual void Init() = 0;
    /// Makes the menu's engine objects; again after every engine reopening, state kept.
    virtual void Build() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// One frame.
    virtual void Update() = 0;
};

/// The main menu's wheel and monitor, as the menus that come down on the monitor see them.
class TMonitorView {
public:
    virtual ~TMonitorView() = default;
    /// The wheel at rest and the monitor fully down: monitor menus print their texts only then.
    virtual bool MonitorReady() const = 0;
    /// The wheel's item, or the face it turns to, is the high-score table.
    virtual bool RecordsFaceOn() const = 0;
};
