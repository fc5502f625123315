// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Reads a replay on standard input and prints its verdict as one line (docs/score-server.md).
#include <cstdio>

int main() {
    std::puts("refused unavailable the verifier is not built yet");
    return 1;
}
