// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The score protocol's text work, free of threads, I/O and the engine, shared by the game (its
// online submission) and the score server (server/): the version reply, the payload, its 5-bit
// encoding and decoding, and the checks of every field. docs/score-server.md describes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// "/cgi/version.pl?version&prg=Brindlemoss"
extern const char* const kVersionQuery;
/// "/cgi/version.pl?hs&prg=Brindlemoss&inf=", followed by the encoded payload.
extern const char* const kSubmissionQuery;

/// The longest p sent back to the server.
constexpr size_t kMaxPLength = 64;
/// The longest name and country a submission may carry (the game's fields hold 10).
constexpr size_t kMaxNameLength = 10;
/// The highest score a submission may carry: far above what thirty levels can give.
constexpr int32_t kMaxScore = 99'999'999;
/// The longest payload a valid submission can have: every field at its longest, padded.
constexpr size_t kMaxPayloadLength = 130;
/// Its encoded length (8/5 of it).
constexpr size_t kMaxEncodedLength = kMaxPayloadLength * 8 / 5;

/// The value p of a version reply: false unless the reply starts with "OK" (case-sensitive).
/// The fifth "|"-separated field is p, taken only when a "|" follows it; empty otherwise. Only
/// its printable ASCII characters are kept, at most kMaxPLength of them.
bool ParseVersionReply(const std::string& reply, std::string* p);

/// Player text made safe for the payload: '|' and '=' (which would start a forged field) and
/// every character outside printable ASCII are removed.
std::string PayloadSafe(const std::string& text);

/// The inputs of one submission, copied on the main thread when the sending starts.
struct TSubmission {
    int32_t Difficulty = 0;
    std::string Name;
    int32_t Score = 0;
    std::string Country;
};

/// "type=D|name=N|score=S|key=K|p=P|add=C|z=" with N and C made PayloadSafe, padded with "0"
/// to a multiple of 5 characters.
std::string BuildPayload(const TSubmission& submission, char key, const std::string& p);

/// The bits of every byte as '0'/'1', most significant first, 8 per byte.
std::string EncodeBits(const std::string& text);
/// "0"s put in front up to a multiple of 5, then per group of 5 (every character other than
/// '0' counting as 1, most significant first) the alphabet character of its value.
/// `alphabet` holds 32 characters.
std::string EncodeGroups(const std::string& digits, const std::string& alphabet);

/// What can be wrong with a submission, in the order the checks run.
enum class TPayloadError : uint8_t {
    None = 0,
    Length,    ///< empty, or longer than a valid submission can be
    Alphabet,  ///< a character outside the alphabet
    Encoding,  ///< the bits do not make whole bytes
    Layout,    ///< not the seven fields in their order, or the "0" padding wrong
    Type,      ///< the difficulty is not 0, 1 or 2
    Name,      ///< longer than 10, or a character outside printable ASCII, or '|' or '='
    Score,     ///< not a decimal number without leading zeros in 0..kMaxScore
    Key,       ///< not the agreed key letter
    P,         ///< empty, longer than kMaxPLength, or not printable
    Country,   ///< as the name
};
/// A short English text for the log ("wrong key letter").
const char* PayloadErrorText(TPayloadError error);

/// The inverse of EncodeGroups(EncodeBits(text)) for a text whose length is a multiple of 5:
/// each character back to its 5 bits, cut into bytes. Alphabet when a character is not in
/// `alphabet`, Encoding when the bits do not make whole bytes.
TPayloadError DecodeGroups(const std::string& encoded, const std::string& alphabet, std::string* text);

/// The fields of a decoded, checked submission.
struct TSubmissionFields {
    int32_t Difficulty = 0;
    std::string Name;
    int32_t Score = 0;
    std::string P;
    std::string Country;
};

/// Checks a decoded payload: exactly the layout BuildPayload makes (the seven fields in order,
/// the padding to a multiple of 5 and no more) and every field (see TPayloadError).
TPayloadError CheckPayload(const std::string& payload, char key, TSubmissionFields* fields);

/// The server's side of a submission's `inf`: the length, the decoding, then CheckPayload.
TPayloadError ReadSubmission(const std::string& encoded, const std::string& alphabet, char key,
                             TSubmissionFields* fields);
