// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The version reply and the payload codec on arbitrary bytes: the reply's p, the player's
// name and country all come from outside, and none may forge a field or leave the alphabet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "protocol/submission.h"
#include "scores/server_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string p;
    if (ParseVersionReply(bytes, &p)) {
        if (p.size() > kMaxPLength) std::abort();
        for (char c : p)
            if (c < 0x20 || c > 0x7e) std::abort();
    } else {
        p.clear();  // the worker sends nothing after a refused reply
    }

    // The same bytes as name and country, split where the input says.
    const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    TSubmission submission;
    submission.Difficulty = size > 1 ? data[1] % 3 : 0;
    submission.Name = bytes.substr(0, cut);
    submission.Country = bytes.substr(cut);
    submission.Score =
        size > 5
            ? int32_t(uint32_t(data[2]) | uint32_t(data[3]) << 8 | uint32_t(data[4]) << 16 | uint32_t(data[5]) << 24)
            : 0;
    const std::string payload = BuildPayload(submission, 'K', p);
    if (payload.size() % 5 != 0) std::abort();
    // Exactly the seven fields: nothing the player typed may add one.
    size_t bars = 0;
    for (char c : payload) bars += c == '|';
    if (bars != 6) std::abort();

    const std::string alphabet = DefaultServerConfig().Alphabet;
    const std::string bits = EncodeBits(payload);
    if (bits.size() != payload.size() * 8) std::abort();
    const std::string encoded = EncodeGroups(bits, alphabet);
    if (encoded.size() != bits.size() / 5) std::abort();
    for (char c : encoded)
        if (alphabet.find(c) == std::string::npos) std::abort();
    // Any digits at all, not only the encoder's own.
    EncodeGroups(bytes, alphabet);
    return 0;
}
