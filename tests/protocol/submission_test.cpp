// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "protocol/submission.h"

#include <gtest/gtest.h>

namespace {

// Checks how a score submission is built, encoded and answered. BuildPayload joins the fields with
// bars and pads with zeros to a multiple of five characters; EncodeBits writes each byte as eight
// binary digits, and EncodeGroups turns five digits at a time into one alphabet character. Decode
// reverses the last two steps, so a test can compare the result with the payload.
// ParseVersionReply takes the value p out of the server's reply, and the payload carries p in its
// own field.
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // value v -> character v

/// Decodes what EncodeGroups(EncodeBits(text)) made of a text whose length is a multiple of 5.
std::string Decode(const std::string& encoded) {
    std::string bits;
    for (const char c : encoded) {
        // A character outside the alphabet gives npos, which would read as five one bits; the
        // payload test therefore checks the alphabet before it decodes.
        const size_t v = kAlphabet.find(c);
        for (int bit = 4; bit >= 0; --bit) bits.push_back(((v >> bit) & 1) ? '1' : '0');
    }
    std::string text;
    // Five characters are 40 bits, exactly eight groups, so a text of such a length has no front
    // padding that would shift the bytes here.
    for (size_t i = 0; i + 8 <= bits.size(); i += 8) text.push_back(char(std::stoi(bits.substr(i, 8), nullptr, 2)));
    return text;
}

TEST(Encoding, WorkedExampleAbc) {
    const std::string bits = EncodeBits("abc");
    EXPECT_EQ(bits, "011000010110001001100011");
    // One "0" goes in front: groups 00110 00010 11000 10011 00011.
    const std::string groups = EncodeGroups(bits, kAlphabet);
    // 24 digits become 25 with the zero in front, hence five groups; fatal, as the next check
    // relies on the length.
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups, std::string({kAlphabet[6], kAlphabet[2], kAlphabet[24], kAlphabet[19], kAlphabet[3]}));
}

TEST(Encoding, HighBytesAndNonZeroDigits) {
    // The length is given because the zero byte inside would otherwise end the string after one
    // character.
    EXPECT_EQ(EncodeBits(std::string("\xff\x00\x80", 3)), "111111110000000010000000");
    // Any character other than '0' counts as a one bit.
    EXPECT_EQ(EncodeGroups("1x0a0", kAlphabet), std::string(1, kAlphabet[0b11010]));
    EXPECT_EQ(EncodeGroups("", kAlphabet), "");
}

TEST(Payload, PaddedToFiveAndEncodedEightFifths) {
    // type=1|name=|score=0|key=M|p=|add=|z= is 37 characters; a name fills it up to 57.
    const std::string base = BuildPayload(TSubmission{1, "", 0, ""}, 'M', "");
    EXPECT_EQ(base, "type=1|name=|score=0|key=M|p=|add=|z=000");  // an empty name: "|name=" then "|score="

    const std::string payload = BuildPayload(TSubmission{2, "Abcdefghij", 123456, "Peru"}, 'M', "7");
    const std::string unpadded = "type=2|name=Abcdefghij|score=123456|key=M|p=7|add=Peru|z=";
    ASSERT_EQ(unpadded.size(), 57u);
    EXPECT_EQ(payload, unpadded + "000");
    const std::string encoded = EncodeGroups(EncodeBits(payload), kAlphabet);
    // 57 characters are padded to 60; 60 * 8 = 480 bits, and 480 / 5 = 96.
    EXPECT_EQ(encoded.size(), 96u);
    EXPECT_EQ(encoded.find_first_not_of(kAlphabet), std::string::npos);
    EXPECT_EQ(Decode(encoded), payload);
}

// Bars and equals signs in the name or country would start new fields, so they are dropped, as are
// control and non-ASCII characters: "Bob|key=Z" becomes "BobkeyZ". Spaces, dots and hyphens stay.
// The third name is split into two literals because B is a hex digit and would join the escape
// before it.
TEST(Payload, PlayerTextCannotForgeFields) {
    struct Case {
        const char* name;
        const char* country;
        const char* expected;
    } cases[] = {
        {"Bob|key=Z", "Peru", "type=0|name=BobkeyZ|score=5|key=M|p=9|add=Peru|z="},
        {"Al", "x|score=99999", "type=0|name=Al|score=5|key=M|p=9|add=xscore99999|z="},
        {"A\x01\n\x7f\xe9"
         "B",
         "=|=", "type=0|name=AB|score=5|key=M|p=9|add=|z="},
        {"Ann Lee", "St.-Kitts", "type=0|name=Ann Lee|score=5|key=M|p=9|add=St.-Kitts|z="},
    };
    for (const Case& c : cases) {
        std::string expected = c.expected;
        while (expected.size() % 5 != 0) expected.push_back('0');
        EXPECT_EQ(BuildPayload(TSubmission{0, c.name, 5, c.country}, 'M', "9"), expected) << c.name;
    }
}

// OK counts as the first field, so p is what follows the fourth bar, and it needs a closing bar to
// be taken. The reply is accepted on its first two characters alone, which is why "OKx" passes,
// and a missing p is not a failure. Unlike the name, p keeps an equals sign.
TEST(VersionReply, FifthFieldIsP) {
    struct Case {
        std::string reply;
        bool ok;
        std::string p;
    } cases[] = {
        {"OK|a|b|c|d|e", true, "d"},
        {"OK|a|b|c|d", true, ""},  // no "|" after the fifth field
        {"OK|a|b|c|d|", true, "d"},
        {"OKx|a|b|c|1234|e|f", true, "1234"},
        {"OK", true, ""},
        {"OK||||", true, ""},
        {"ok|a|b|c|d|e", false, ""},  // case-sensitive
        {"Ok|a|b|c|d|e", false, ""},
        {"", false, ""},
        {"O", false, ""},
        {"<html>OK|a|b|c|d|e", false, ""},
        // p is sent back in the submission URL: capped, and only printable ASCII.
        {"OK|a|b|c|" + std::string(5000, '7') + "|e", true, std::string(kMaxPLength, '7')},
        {"OK|a|b|c|" + std::string(kMaxPLength, 'x') + "|e", true, std::string(kMaxPLength, 'x')},
        {"OK|a|b|c|d\x01\n\x7f\xe9=e|f", true, "d=e"},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that p is overwritten in each case, refused replies included.
        std::string p = "stale";
        EXPECT_EQ(ParseVersionReply(c.reply, &p), c.ok) << c.reply;
        EXPECT_EQ(p, c.p) << c.reply;
    }
}

}  // namespace
