// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The watched level source: its stamp, its compile and check, the level started again.
#include "internal/level_watch.h"

#include <system_error>

#include "levels/level_binary.h"
#include "levels/level_check.h"
#include "levels/level_text.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace {

/// "what: first message", or "what (1 of n): first message": the count comes first, where a
/// line cut to the screen's width keeps it.
std::string FirstOf(const char* what, const std::vector<std::string>& messages) {
    const std::string count = messages.size() < 2 ? "" : " (1 of " + std::to_string(messages.size()) + ")";
    return what + count + ": " + (messages.empty() ? std::string() : messages.front());
}

/// A level the game could not take whole: the checker's limit is also what the block contact
/// table is sized for, and it grows with the square of the count.
void RefuseCrowdedLevels(const levels::LevelSet& set, const std::string& name, std::vector<std::string>& errors) {
    const size_t limit = levels::FieldRules{}.maxBlocks;
    for (size_t n = 0; n < set.size(); ++n) {
        if (set[n].blocks.size() <= limit) continue;
        errors.push_back(name + ": level " + std::to_string(n + 1) + " has " + std::to_string(set[n].blocks.size()) +
                         " blocks, more than the " + std::to_string(limit) + " a level can hold");
    }
}

}  // namespace

void ScreenLine(const std::string& text, char* out, size_t size) {
    if (size == 0) return;
    const size_t room = size - 1;
    const bool cut = text.size() > room;
    const size_t kept = cut ? (room < 3 ? room : room - 3) : text.size();
    for (size_t i = 0; i < kept; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out[i] = c >= 0x20 && c < 0x7F ? char(c) : '?';
    }
    size_t end = kept;
    while (cut && end < room) out[end++] = '.';
    out[end] = 0;
}

TLevelWatch::TLevelWatch(TProgramState& state, TGame& game, TReplayDirector& director)
    : state_(state), game_(game), director_(director) {}

bool TLevelWatch::Watch(const std::string& path) {
    file_ = path;
    name_ = file_.filename().string();
    std::error_code error;
    time_ = std::filesystem::last_write_time(file_, error);
    size_ = error ? 0 : std::filesystem::file_size(file_, error);
    seen_ = !error;
    sinceLook_ = 0;
    return Reload() == TWatchLook::Reloaded;
}

void TLevelWatch::Step(uint32_t frameUnits) {
    if (!Watching() || state_.GameState != gsPlaying || director_.Playing() || director_.GameStartsThisFrame() ||
        game_.IsGameOver())
        return;
    sinceLook_ += frameUnits;
    if (sinceLook_ < kLookUnits) return;
    sinceLook_ = 0;
    // The director's own level start: a new game at this level on the new set, recorded from
    // its first frame, with balls, bonuses, enemies and the clock as a level starts them.
    if (Look() == TWatchLook::Reloaded) director_.RequestStartLevel(game_.GetLevel(), state_.Difficulty);
}

TWatchLook TLevelWatch::Look() {
    if (!Watching()) return TWatchLook::Unchanged;
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file_, error);
    const uintmax_t size = error ? 0 : std::filesystem::file_size(file_, error);
    const bool there = !error;
    if (there == seen_ && (!there || (time == time_ && size == size_))) return TWatchLook::Unchanged;
    seen_ = there;
    time_ = time;
    size_ = size;
    // Gone, perhaps only for the moment an editor saves: it is read again when it is back.
    if (!there) {
        Refuse("error: " + name_ + ": " + error.message());
        return TWatchLook::Refused;
    }
    return Reload();
}

TWatchLook TLevelWatch::Reload() {
    std::vector<uint8_t> text;
    std::string problem;
    if (!platform::ReadFile(file_.string(), kMaxSourceBytes, &text, &problem)) {
        Refuse("error: " + name_ + ": " + problem);
        return TWatchLook::Refused;
    }
    levels::LevelSet set;
    levels::SetInfo info;
    std::vector<std::string> errors;
    levels::ParseLevelText(std::string(text.begin(), text.end()), name_, set, errors, &info);
    if (errors.empty() && set.empty()) errors.push_back(name_ + ": no level in the file");
    if (errors.empty()) RefuseCrowdedLevels(set, name_, errors);
    if (!errors.empty()) {
        Refuse(FirstOf("error", errors));
        return TWatchLook::Refused;
    }
    // An unfair set plays all the same: the designer sees the verdict and the level, and the
    // game's reader drops on its own what it cannot place (docs/level-file.md, "Bad input").
    KeepVerdict(levels::CheckLevelSet(set));
    game_.PlayWatchedSet(file_.string(), info.name.empty() ? file_.stem().string() : info.name,
                         levels::EncodeLevelFile(set), int(set.size()));
    error_[0] = 0;
    ++reloads_;
    platform::LogInfo("watch: %s compiled, %zu levels; %s", file_.string().c_str(), set.size(), verdict_);
    return TWatchLook::Reloaded;
}

void TLevelWatch::Refuse(const std::string& error) {
    ScreenLine(error, error_, sizeof error_);
    platform::LogWarning("watch: %s; the last good set plays on", error.c_str());
}

void TLevelWatch::KeepVerdict(const std::vector<std::string>& problems) {
    fair_ = problems.empty();
    ScreenLine(problems.empty() ? name_ + ": fair" : FirstOf("unfair", problems), verdict_, sizeof verdict_);
}

void TLevelWatch::Print(iHandle font) const {
    if (!Watching()) return;
    // Just under the score panel, inside the walls: above the top row of blocks, where the
    // bat never is. A line starts at its top: y is its upper edge.
    const TVec2 size{0.42f, 0.42f};
    constexpr float kLeft = -14.6f, kFirstY = 9.7f, kLineStep = 0.5f;
    // Dimmed with the rest of the display in a pause.
    const float dim = state_.GameState == gsPaused ? 0.5f : 1;
    float y = kFirstY;
    if (verdict_[0] != 0) {
        if (fair_)
            iPrintColorSet(0.75f * dim, dim, 0.7f * dim, 1);
        else
            iPrintColorSet(dim, 0.9f * dim, 0.45f * dim, 1);
        iPrint(verdict_, MakeVec2(kLeft, y), size, 0.08f, font);
        y -= kLineStep;
    }
    if (error_[0] != 0) {
        iPrintColorSet(dim, 0.55f * dim, 0.2f * dim, 1);
        iPrint(error_, MakeVec2(kLeft, y), size, 0.08f, font);
    }
    iPrintColorSet(1, 1, 1, 1);
}
