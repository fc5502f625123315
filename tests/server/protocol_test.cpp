// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The server's reading of a submission: what the game sends comes back field for field, and
// every kind of bad payload is refused with its reason.
#include <gtest/gtest.h>

#include "protocol/server_settings.h"
#include "protocol/submission.h"

namespace {

// Two tables drive ReadSubmission from opposite sides: payloads from BuildPayload must decode to
// the fields they were made of, and hand-written ones must be refused with one exact error. A
// third table checks how ServerNeverSet judges host names. The tests share this constant, so
// writer and reader use the same alphabet and key unless a case swaps one on purpose. The
// hand-written payloads spell key=M and rely on the default key accepting it.
const TServerConfig kConfig = DefaultServerConfig();

// Takes the raw payload text, so a test can encode text that BuildPayload would not produce.
std::string Encode(const std::string& payload, const std::string& alphabet = kConfig.Alphabet) {
    // The alphabet enters only in the second step: another one changes the characters sent, not
    // the bits they stand for.
    return EncodeGroups(EncodeBits(payload), alphabet);
}

TEST(ReadSubmission, WhatTheGameSendsComesBack) {
    const struct {
        TSubmission in;
        std::string p;
    } cases[] = {
        {{0, "Ann", 4321, "Chile"}, "0123456789abcdef0123456789abcdef"},
        {{2, "", 0, ""}, "x"},                                                       // empty name and country
        {{1, "ABCDEFGHIJ", kMaxScore, "<b>&\"' ~"}, std::string(kMaxPLength, 'p')},  // every field at its longest
    };
    for (const auto& c : cases) {
        const std::string encoded = Encode(BuildPayload(c.in, kConfig.Key, c.p));
        // The case with the longest name, score and p keeps the length limit honest: if it were
        // set too low, real submissions would be refused with the Length error.
        ASSERT_LE(encoded.size(), kMaxEncodedLength);
        TSubmissionFields got;
        // An assertion that ends the test, since the fields compared below mean nothing after a
        // refusal.
        ASSERT_EQ(ReadSubmission(encoded, kConfig.Alphabet, kConfig.Key, &got), TPayloadError::None) << c.in.Name;
        EXPECT_EQ(got.Difficulty, c.in.Difficulty);
        EXPECT_EQ(got.Name, c.in.Name);
        EXPECT_EQ(got.Score, c.in.Score);
        // The p value is no part of TSubmission; it is handed to BuildPayload separately, so it is
        // compared with the case's own copy.
        EXPECT_EQ(got.P, c.p);
        EXPECT_EQ(got.Country, c.in.Country);
    }
}

/// A payload padded as the game pads it, from its text before the padding.
std::string Padded(std::string text) {
    while (text.size() % 5 != 0) text.push_back('0');
    // Zero to four zeros were added: 49 characters become 50, while 50 stay as they are.
    return text;
}

TEST(ReadSubmission, RefusesEveryKindOfBadPayload) {
    // This text has 49 characters, so Padded adds one zero. Adding six zeros gives 55 and adding x
    // gives 50, both still multiples of five, which leaves the padding itself as the only fault in
    // those two cases.
    const std::string good = "type=1|name=Ann|score=50|key=M|p=abc|add=Chile|z=";
    std::string otherAlphabet = kConfig.Alphabet;
    // Swapping two letters keeps the same set of characters, so the alphabet check still passes
    // and the fault shows only once the decoded text fails the layout check.
    std::swap(otherAlphabet[0], otherAlphabet[1]);
    const struct {
        const char* name;
        std::string encoded;
        TPayloadError error;
    } cases[] = {
        {"empty", "", TPayloadError::Length},
        {"too long", std::string(kMaxEncodedLength + 8, kConfig.Alphabet[0]), TPayloadError::Length},
        {"small letters", "qqqqqqqq", TPayloadError::Alphabet},
        {"a character outside the alphabet", Encode(Padded(good)).replace(3, 1, "!"), TPayloadError::Alphabet},
        {"not whole bytes", Encode(Padded(good)).substr(1), TPayloadError::Encoding},
        {"another alphabet", Encode(Padded(good), otherAlphabet), TPayloadError::Layout},
        {"no z field", Encode(Padded(good.substr(0, good.size() - 1))), TPayloadError::Layout},
        {"padding too long", Encode(good + "000000"), TPayloadError::Layout},
        {"padding not zeros", Encode(good + "x"), TPayloadError::Layout},
        {"fields out of order", Encode(Padded("name=Ann|type=1|score=50|key=M|p=abc|add=Chile|z=")),
         TPayloadError::Layout},
        {"a field more", Encode(Padded("type=1|name=Ann|score=50|key=M|p=abc|add=Chile|x=1|z=")),
         TPayloadError::Layout},
        {"a forged field in the name", Encode(Padded("type=1|name=A|score=9|score=50|key=M|p=abc|add=C|z=")),
         TPayloadError::Layout},
        {"type 3", Encode(Padded("type=3|name=Ann|score=50|key=M|p=abc|add=Chile|z=")), TPayloadError::Type},
        {"type -1", Encode(Padded("type=-1|name=Ann|score=50|key=M|p=abc|add=Chile|z=")), TPayloadError::Type},
        {"name of 11", Encode(Padded("type=1|name=ABCDEFGHIJK|score=50|key=M|p=abc|add=Chile|z=")),
         TPayloadError::Name},
        {"name with =", Encode(Padded("type=1|name=A=B|score=50|key=M|p=abc|add=Chile|z=")), TPayloadError::Name},
        {"name with a control byte", Encode(Padded("type=1|name=A\tB|score=50|key=M|p=abc|add=Chile|z=")),
         TPayloadError::Name},
        {"score negative", Encode(Padded("type=1|name=Ann|score=-5|key=M|p=abc|add=Chile|z=")), TPayloadError::Score},
        {"score too high", Encode(Padded("type=1|name=Ann|score=100000000|key=M|p=abc|add=Chile|z=")),
         TPayloadError::Score},
        {"score with a leading zero", Encode(Padded("type=1|name=Ann|score=050|key=M|p=abc|add=Chile|z=")),
         TPayloadError::Score},
        {"score empty", Encode(Padded("type=1|name=Ann|score=|key=M|p=abc|add=Chile|z=")), TPayloadError::Score},
        {"wrong key letter", Encode(Padded("type=1|name=Ann|score=50|key=Q|p=abc|add=Chile|z=")), TPayloadError::Key},
        {"no p", Encode(Padded("type=1|name=Ann|score=50|key=M|p=|add=Chile|z=")), TPayloadError::P},
        {"country of 11", Encode(Padded("type=1|name=Ann|score=50|key=M|p=abc|add=ABCDEFGHIJK|z=")),
         TPayloadError::Country},
        {"z with a value", Encode(Padded("type=1|name=Ann|score=50|key=M|p=abc|add=Chile|z=1")), TPayloadError::Layout},
    };
    for (const auto& c : cases) {
        TSubmissionFields got;
        // The exact reason is compared, so a payload refused for some other fault fails too. The
        // second call runs only on a mismatch, to put the actual reason in words.
        EXPECT_EQ(ReadSubmission(c.encoded, kConfig.Alphabet, kConfig.Key, &got), c.error)
            << c.name << ": " << PayloadErrorText(ReadSubmission(c.encoded, kConfig.Alphabet, kConfig.Key, &got));
    }
}

// The table asks for a match on the last label alone, whatever its case, with a port and a closing
// dot set aside: a.Invalid.:8080 counts, while invalid.example.org and notinvalid do not.
TEST(ServerSettings, OnlyAnInvalidHostMeansNoServer) {
    const struct {
        const char* host;
        bool neverSet;
    } cases[] = {
        {"scores.brindlemoss.invalid", true},
        {"INVALID", true},
        {"a.Invalid.:8080", true},
        {"scores.example.org", false},
        {"127.0.0.1:8080", false},
        {"invalid.example.org", false},
        {"notinvalid", false},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that only the host differs from the defaults.
        TServerConfig config = DefaultServerConfig();
        config.Host = c.host;
        EXPECT_EQ(ServerNeverSet(config), c.neverSet) << c.host;
    }
}

}  // namespace
