// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Body-to-body links: which pairs of bodies may collide, and how.
//
// Links live in one table that grows only when more are alive at once than ever before;
// destroyed slots are reused. Each body keeps an intrusive list of its links, so the pair
// lookup that the solver's callbacks make walks the shorter of the two lists and allocates
// nothing. Ids handed out carry a generation: an id of a destroyed link (or of a link that
// died with its body) is recognised as stale and ignored, even after its slot is reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics {

/// Slot index in the low 20 bits, generation in the 11 above; always >= 0.
inline constexpr int kSlotBits = 20;
inline constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
inline constexpr uint32_t kGenerationMask = 0x7ff;
inline int MakeId(int slot, uint32_t generation) {
    return static_cast<int>(((generation & kGenerationMask) << kSlotBits) | static_cast<uint32_t>(slot));
}
inline int IdSlot(int id) { return static_cast<int>(static_cast<uint32_t>(id) & kSlotMask); }
inline uint32_t IdGeneration(int id) { return (static_cast<uint32_t>(id) >> kSlotBits) & kGenerationMask; }

/// Restitution of a link until the game sets one: a ball glancing off an enemy keeps some of
/// its bounce, and blocks pushed into each other part again gently.
inline constexpr float kDefaultRestitution = 0.5f;

struct Link {
    int body[2] = {-1, -1};  ///< body slots
    uint32_t generation = 0;
    bool alive = false;
    bool enabled = true;
    bool feedback = false;  ///< LinkFeedback reports touches only when on
    bool response = true;   ///< off: the pair touches (and reports it) but passes through
    float restitution = kDefaultRestitution;
    uint32_t touchedStamp = 0;
    int next[2] = {-1, -1}, prev[2] = {-1, -1};  ///< in the lists of body[0] and body[1]
};

class LinkTable {
public:
    LinkTable();

    /// Reserves room so that the first `links` links and `bodies` bodies allocate nothing.
    void Reserve(int links, int bodies);
    /// Makes body slot `body` known (its list empty). Called when a body slot is first used.
    void AddBodySlot(int body);

    /// A new enabled link with response on, feedback off and the default restitution.
    /// Returns its id.
    int Create(int bodyA, int bodyB);
    /// The live link of an id, or null for an unknown or stale id.
    Link* Find(int id);
    const Link* Find(int id) const;
    void Destroy(int id);
    /// Destroys every link of a body; `onOther` is told the other body of each.
    template <class F>
    void DestroyAllOf(int body, F onOther);

    int CountOf(int body) const { return body >= 0 && body < static_cast<int>(heads_.size()) ? counts_[body] : 0; }

    /// Calls f(Link&) for every link joining a and b (either order) until f returns true.
    template <class F>
    bool AnyOfPair(int a, int b, F f);

    // Touches are stamped with the current period; ClearFeedback starts a new one.
    void MarkTouched(Link& link) { link.touchedStamp = stamp_; }
    bool Touched(const Link& link) const { return link.touchedStamp == stamp_; }
    void ClearTouches();

    void Clear();
    int LiveCount() const { return live_; }

private:
    void Unlink(int slot);

    std::vector<Link> links_;
    std::vector<int> free_;
    std::vector<int> heads_, counts_;
    uint32_t stamp_ = 1;
    int live_ = 0;
};

template <class F>
bool LinkTable::AnyOfPair(int a, int b, F f) {
    if (a < 0 || b < 0 || a >= static_cast<int>(heads_.size()) || b >= static_cast<int>(heads_.size())) return false;
    int walk = counts_[a] <= counts_[b] ? a : b;
    int other = walk == a ? b : a;
    for (int slot = heads_[walk]; slot >= 0;) {
        Link& link = links_[slot];
        int side = link.body[0] == walk ? 0 : 1;
        int next = link.next[side];
        if (link.body[1 - side] == other && f(link)) return true;
        slot = next;
    }
    return false;
}

template <class F>
void LinkTable::DestroyAllOf(int body, F onOther) {
    if (body < 0 || body >= static_cast<int>(heads_.size())) return;
    while (heads_[body] >= 0) {
        int slot = heads_[body];
        Link& link = links_[slot];
        int other = link.body[0] == body ? link.body[1] : link.body[0];
        Destroy(MakeId(slot, link.generation));
        onOther(other);
    }
}

}  // namespace engine::physics
