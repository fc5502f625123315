// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A renderer wrapped for measuring: every call goes to the real one; the wrapper notes when
// the first picture was presented and counts the pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/internal/backend.h"

struct PresentLog {
    int64_t firstPresentNs = 0;  ///< steady-clock time of the first presented picture, 0: none yet
    long long presents = 0;      ///< pictures presented (frames and wipes)
};

/// Wraps `inner`; `log` must outlive the renderer (the engine keeps it until it is replaced).
std::unique_ptr<engine::RenderBackend> WrapForTiming(std::unique_ptr<engine::RenderBackend> inner, PresentLog* log);
