// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "engine/physics/link_table.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::physics;

namespace {

// The callback returns false to ask for the next link, so AnyOfPair runs through all links of the
// pair. Returning true would stop it at the first.
int CountPair(LinkTable& table, int a, int b) {
    int n = 0;
    table.AnyOfPair(a, b, [&](Link&) {
        ++n;
        return false;
    });
    return n;
}

TEST(LinkTable, FindsEveryLinkOfAPairFromEitherSideAndOnlyThose) {
    LinkTable table;
    // Each body needs its slot before a link can name it.
    for (int b = 0; b < 4; ++b) table.AddBodySlot(b);
    int ab = table.Create(0, 1);
    // A second link for the same pair, made from the other side, is a separate link and is not
    // merged with the first.
    int ab2 = table.Create(1, 0);
    int ac = table.Create(0, 2);
    table.Create(2, 3);
    EXPECT_EQ(CountPair(table, 0, 1), 2);
    EXPECT_EQ(CountPair(table, 1, 0), 2);
    EXPECT_EQ(CountPair(table, 0, 3), 0);
    EXPECT_EQ(table.CountOf(0), 3);

    table.Destroy(ab);
    EXPECT_EQ(CountPair(table, 0, 1), 1);
    table.Destroy(ab2);
    table.Destroy(ac);
    EXPECT_EQ(table.CountOf(0), 0);
    EXPECT_EQ(CountPair(table, 2, 3), 1);
    EXPECT_EQ(table.LiveCount(), 1);
}

TEST(LinkTable, StaleIdsStayDeadWhenTheirSlotIsReused) {
    LinkTable table;
    table.AddBodySlot(0);
    table.AddBodySlot(1);
    int old = table.Create(0, 1);
    table.Destroy(old);
    // The freed slot is used again, but the id differs because it also carries a generation. That
    // is how an old id is told apart from the new link in the same slot.
    int fresh = table.Create(0, 1);
    ASSERT_NE(fresh, old);
    EXPECT_EQ(IdSlot(fresh), IdSlot(old));
    EXPECT_EQ(table.Find(old), nullptr);
    table.Destroy(old);  // must not touch the new link
    EXPECT_NE(table.Find(fresh), nullptr);
    EXPECT_EQ(table.Find(-1), nullptr);
    // A slot number beyond the table must give null rather than an out-of-range read.
    EXPECT_EQ(table.Find(MakeId(12345, 0)), nullptr);
}

TEST(LinkTable, DestroyingABodysLinksUnhooksThemFromTheOtherBodies) {
    LinkTable table;
    for (int b = 0; b < 5; ++b) table.AddBodySlot(b);
    std::vector<int> ids;
    for (int b = 1; b < 5; ++b) ids.push_back(table.Create(0, b));
    int kept = table.Create(1, 2);
    std::vector<int> others;
    // The callback receives the body at the far end of each dropped link, so a caller can update
    // those bodies too.
    table.DestroyAllOf(0, [&](int other) { others.push_back(other); });
    EXPECT_EQ(others.size(), 4u);
    for (int id : ids) EXPECT_EQ(table.Find(id), nullptr);
    for (int b = 1; b < 5; ++b) EXPECT_EQ(CountPair(table, 0, b), 0);
    // Body 1 loses its link to body 0 but keeps the one to body 2, so removal must unhook single
    // links and not empty the other body's list.
    EXPECT_EQ(table.CountOf(1), 1);
    EXPECT_NE(table.Find(kept), nullptr);
}

TEST(LinkTable, TouchesLastUntilCleared) {
    LinkTable table;
    table.AddBodySlot(0);
    table.AddBodySlot(1);
    // The pointer is used while no links are added or destroyed, so it stays valid for the whole
    // test.
    Link* link = table.Find(table.Create(0, 1));
    EXPECT_FALSE(table.Touched(*link));
    table.MarkTouched(*link);
    EXPECT_TRUE(table.Touched(*link));
    table.ClearTouches();
    EXPECT_FALSE(table.Touched(*link));
}

}  // namespace
