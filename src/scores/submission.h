// The submission's text work, free of threads and I/O: the version reply, the payload and its
// 5-bit encoding.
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
