// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/physics/link_table.h"

#include <cassert>
#include <cstddef>

namespace engine::physics {

// Keeps links between body slots in one vector, with a doubly linked list per body threaded
// through the links by index, where -1 ends a list. Creating a link takes a freed slot or appends
// one and puts it at the front of both bodies' lists; destroying it unhooks it and frees the slot.
// AddBodySlot must have covered both bodies before Create, which indexes heads_ unchecked.
// Appending can move the vector, so a Link pointer from Find must not be held across Create.
LinkTable::LinkTable() { Reserve(8192, 1024); }

void LinkTable::Reserve(int links, int bodies) {
    links_.reserve(static_cast<size_t>(links));
    free_.reserve(static_cast<size_t>(links));
    heads_.reserve(static_cast<size_t>(bodies));
    counts_.reserve(static_cast<size_t>(bodies));
}

void LinkTable::AddBodySlot(int body) {
    if (body < 0) return;
    if (body >= static_cast<int>(heads_.size())) {
        heads_.resize(static_cast<size_t>(body) + 1, -1);
        counts_.resize(static_cast<size_t>(body) + 1, 0);
    }
    assert(heads_[body] < 0 && "a body slot is reused while it still has links");
}

int LinkTable::Create(int bodyA, int bodyB) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // Slots run from 0 to kSlotMask, so a full table answers -1, which Find rejects as an id.
        if (links_.size() > kSlotMask) return -1;
        slot = static_cast<int>(links_.size());
        links_.emplace_back();
    }
    Link& link = links_[slot];
    uint32_t generation = link.generation;
    // The reset wipes old settings and list positions, but the generation carries over because it
    // tells this slot's earlier ids apart.
    link = Link{};
    link.generation = generation;
    link.alive = true;
    link.body[0] = bodyA;
    link.body[1] = bodyB;
    for (int side = 0; side < 2; ++side) {
        int body = link.body[side];
        link.prev[side] = -1;
        link.next[side] = heads_[body];
        if (heads_[body] >= 0) {
            Link& head = links_[heads_[body]];
            head.prev[head.body[0] == body ? 0 : 1] = slot;
        }
        heads_[body] = slot;
        ++counts_[body];
        if (bodyA == bodyB) break;  // a link of a body with itself sits in one list once
    }
    ++live_;
    return MakeId(slot, generation);
}

Link* LinkTable::Find(int id) {
    if (id < 0) return nullptr;
    int slot = IdSlot(id);
    if (slot >= static_cast<int>(links_.size())) return nullptr;
    Link& link = links_[slot];
    if (!link.alive || (link.generation & kGenerationMask) != IdGeneration(id)) return nullptr;
    return &link;
}

const Link* LinkTable::Find(int id) const { return const_cast<LinkTable*>(this)->Find(id); }

void LinkTable::Unlink(int slot) {
    Link& link = links_[slot];
    for (int side = 0; side < 2; ++side) {
        int body = link.body[side];
        // A neighbour may hold this body on its other side, so its side is looked up by body.
        int prev = link.prev[side], next = link.next[side];
        if (prev >= 0) {
            Link& p = links_[prev];
            p.next[p.body[0] == body ? 0 : 1] = next;
        } else {
            heads_[body] = next;
        }
        if (next >= 0) {
            Link& n = links_[next];
            n.prev[n.body[0] == body ? 0 : 1] = prev;
        }
        --counts_[body];
        if (link.body[0] == link.body[1]) break;
    }
}

void LinkTable::Destroy(int id) {
    Link* link = Find(id);
    if (!link) return;
    int slot = IdSlot(id);
    Unlink(slot);
    link->alive = false;
    link->generation = (link->generation + 1) & kGenerationMask;
    free_.push_back(slot);
    --live_;
}

void LinkTable::ClearTouches() {
    // New links carry stamp 0, so the counter skips 0 when it wraps, and old stamps are wiped lest
    // one match a reused value.
    if (++stamp_ == 0) {
        for (Link& link : links_) link.touchedStamp = 0;
        stamp_ = 1;
    }
}

void LinkTable::Clear() {
    // Generations survive, so ids from before stay stale.
    free_.clear();
    // Going down leaves slot 0 last in free_: with three slots it holds 2, 1, 0, and Create takes
    // 0 first.
    for (int slot = static_cast<int>(links_.size()) - 1; slot >= 0; --slot) {
        Link& link = links_[slot];
        if (link.alive) link.generation = (link.generation + 1) & kGenerationMask;
        link.alive = false;
        free_.push_back(slot);
    }
    for (size_t b = 0; b < heads_.size(); ++b) {
        heads_[b] = -1;
        counts_[b] = 0;
    }
    live_ = 0;
}

}  // namespace engine::physics
