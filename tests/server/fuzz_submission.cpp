// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// libFuzzer target for the server's reading of a submission (the decoding and every field
// check). Built and run by scripts/scores-fuzz with clang's -fsanitize=fuzzer,address,undefined.
// Beyond "no crash" it checks that a submission taken as valid is exactly what the game would
// have sent for its fields, so that two different texts never pass as one record.
// Built with -DBM_FUZZ_SEEDS it is instead a program writing a few valid inputs into a folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "protocol/server_settings.h"
#include "protocol/submission.h"

namespace {

const TServerConfig& Config() {
    static const TServerConfig config = DefaultServerConfig();
    return config;
}

}  // namespace

#ifndef BM_FUZZ_SEEDS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    TSubmissionFields fields;
    const TPayloadError error = ReadSubmission(input, Config().Alphabet, Config().Key, &fields);
    if (error == TPayloadError::None) {
        const TSubmission again{fields.Difficulty, fields.Name, fields.Score, fields.Country};
        const std::string encoded =
            EncodeGroups(EncodeBits(BuildPayload(again, Config().Key, fields.P)), Config().Alphabet);
        if (encoded != input) std::abort();  // a second spelling of one record
        if (fields.Difficulty < 0 || fields.Difficulty > 2 || fields.Score < 0 || fields.Score > kMaxScore ||
            fields.Name.size() > kMaxNameLength || fields.Country.size() > kMaxNameLength || fields.P.empty())
            std::abort();
    }
    // The field checks straight on the bytes too (what a decoder bug could hand them).
    TSubmissionFields direct;
    (void)CheckPayload(input, Config().Key, &direct);
    (void)PayloadErrorText(error);
    return 0;
}

#else

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const TSubmission seeds[] = {{0, "Ann", 4321, "Chile"}, {2, "", 0, ""}, {1, "ABCDEFGHIJ", kMaxScore, "<b>&x"}};
    int n = 0;
    for (const TSubmission& s : seeds) {
        const std::string encoded = EncodeGroups(
            EncodeBits(BuildPayload(s, Config().Key, "0123456789abcdef0123456789abcdef")), Config().Alphabet);
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(++n);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 1;
        std::fwrite(encoded.data(), 1, encoded.size(), f);
        std::fclose(f);
    }
    return 0;
}

#endif
