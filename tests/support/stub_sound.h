// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A sound backend for headless tests: every load succeeds (ids counted from `first`), nothing
// plays. Tests derive from it and override Play, Stop or SetVolume to record the calls.
#pragma once

#include <string>

#include "engine/internal/backend.h"

class StubSound : public engine::SoundBackend {
public:
    explicit StubSound(int first = 0) : next_(first) {}
    bool Open() override { return true; }
    void Close() override {}
    int Load(const std::string&) override { return next_++; }
    void Play(int, int, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }

private:
    int next_;
};
