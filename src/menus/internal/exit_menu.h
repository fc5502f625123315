// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The yes/no questions on the monitor: quit the game ("Exit The Game?") and clear the high
// scores. Init resets the state then builds; Build makes the engine objects (again after an
// engine reopening, state kept); Show, Hide; Update runs one frame in the menu states.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "ui/menu.h"

class TFrontEnd;

/// SelectedItem of a question, and its regions' Button (0: none).
enum TQuestionItem : uint8_t {
    qiYes = 1,
    qiNo = 2,
};

class TExitMenu : public TMenu {
public:
    /// `frontEnd` owns the menu.
    explicit TExitMenu(TFrontEnd& frontEnd) : Fe(frontEnd) {}

    void Init() override;
    void Build() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    /// Swaps yes and no (0 stays); plays MonitorClickSound.
    void Toggle();
    /// The yes of the clear question: the tables go back to "Anonymous" 10000..1000 and are
    /// written; the records table comes on the monitor with the focus.
    void ClearRecords();

    uint8_t SelectedItem = qiYes;  ///< TQuestionItem
    iHandle YesBase = 0, NoBase = 0, YesLit = 0, NoLit = 0;
    long double Fade[2] = {};  ///< yes, no
    uint8_t Confirmed = 0;     ///< the quit is confirmed: input frozen until the program ends
    /// On the monitor: set by Show, cleared by Hide and Build. The questions' texts, their
    /// pointer regions and the Up key into them need it, so that a question taken off the
    /// monitor (by a link, or while the wheel turns) cannot be answered unseen.
    uint8_t Shown = 0;

private:
    TFrontEnd& Fe;
};
