// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The scan-code to virtual-key table.
#include "app/internal/scan_keys.h"

#include <array>
#include <cstddef>

namespace {

// `count` says how many of `keys` are used; the array is sized for the longest run, 13 keys from
// scan code 71.
struct Run {
    uint8_t firstScan;
    uint8_t count;
    uint8_t keys[13];  ///< virtual keys of firstScan, firstScan + 1, ...
};

// Runs of consecutive scan codes; a run of one is a single pair.
constexpr Run kRuns[] = {
    {1, 1, {27}},
    {2, 9, {49, 50, 51, 52, 53, 54, 55, 56, 57}},
    {11, 5, {48, 189, 187, 8, 9}},
    {16, 10, {81, 87, 69, 82, 84, 89, 85, 73, 79, 80}},
    {26, 4, {219, 221, 13, 162}},
    {30, 9, {65, 83, 68, 70, 71, 72, 74, 75, 76}},
    {39, 5, {186, 222, 192, 160, 220}},
    {44, 7, {90, 88, 67, 86, 66, 78, 77}},
    {51, 8, {188, 190, 191, 161, 106, 164, 32, 20}},
    {59, 10, {112, 113, 114, 115, 116, 117, 118, 119, 120, 121}},
    {69, 2, {144, 145}},
    {71, 13, {103, 104, 105, 109, 100, 101, 102, 107, 97, 98, 99, 96, 110}},
    {87, 2, {122, 123}},
    {156, 2, {13, 163}},
    {181, 1, {111}},
    {183, 2, {42, 165}},
    {197, 1, {19}},
    {199, 3, {36, 38, 33}},
    {203, 1, {37}},
    {205, 1, {39}},
    {207, 5, {35, 40, 34, 45, 46}},
    {219, 3, {91, 92, 93}},
    {223, 1, {95}},
};

constexpr std::array<uint8_t, 256> BuildTable() {
    std::array<uint8_t, 256> table{};
    for (const Run& run : kRuns)
        for (int i = 0; i < run.count; ++i) table[std::size_t(run.firstScan + i)] = run.keys[i];
    return table;
}

constexpr std::array<uint8_t, 256> kScanToVirtualKey = BuildTable();

}  // namespace

uint8_t ScanToVirtualKey(uint8_t scan) { return kScanToVirtualKey[scan]; }
