// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The main loop's shared flags.
#include "state/shell_flags.h"

namespace {
// Holds 0 or -1; GetLeaveEngineLoop takes any nonzero value as a request to leave.
int32_t leaveEngineLoop = 0;
}

uint8_t MinimizeRequested = 0;
uint8_t WndProcEnabled = 1;
uint8_t QuitRequested = 0;

void SetLeaveEngineLoop(bool leave) { leaveEngineLoop = leave ? -1 : 0; }
bool GetLeaveEngineLoop() { return leaveEngineLoop != 0; }
