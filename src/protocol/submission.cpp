// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Version reply, payload, the 5-bit encoding of the submission and its decoding and checks.
#include "protocol/submission.h"

#include <cstdio>

// Carries a score from the game to the server and back out of its text form. ParseVersionReply
// takes p from the server's reply, BuildPayload joins it with the submission's fields, and
// EncodeBits followed by EncodeGroups turns the result into alphabet characters. ReadSubmission
// reverses this: it limits the length, has DecodeGroups restore the bytes and CheckPayload take
// them apart. No state is kept between calls, so both sides must pass the same alphabet and key
// letter.
const char* const kVersionQuery = "/cgi/version.pl?version&prg=Brindlemoss";
const char* const kSubmissionQuery = "/cgi/version.pl?hs&prg=Brindlemoss&inf=";

bool ParseVersionReply(const std::string& reply, std::string* p) {
    p->clear();
    if (reply.size() < 2 || reply[0] != 'O' || reply[1] != 'K') return false;
    // Five passes: each takes the text before the first "|" and keeps the rest; with no "|"
    // left the field is empty and the text stays.
    std::string rest = reply;
    std::string field;
    // "OK|a|b|c|d|e" gives "OK", a, b, c and d in turn, so p is "d". "OK|a|b|c|d" finds no bar on
    // the fifth pass and leaves p empty.
    for (int pass = 0; pass < 5; ++pass) {
        const size_t bar = rest.find('|');
        if (bar == std::string::npos) {
            field.clear();
        } else {
            field = rest.substr(0, bar);
            rest.erase(0, bar + 1);
        }
    }
    // p goes back to the server inside the submission URL: a broken or hostile reply must not
    // make that URL huge or put control bytes into it.
    for (const char c : field) {
        // The limit counts the characters kept, so dropped control bytes do not use it up.
        if (p->size() >= kMaxPLength) break;
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u <= 0x7E) p->push_back(c);
    }
    // An empty p still counts as a good reply here, although CheckPayload refuses a submission
    // that carries one.
    return true;
}

std::string PayloadSafe(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '|' || c == '=') continue;
        out.push_back(c);
    }
    return out;
}

std::string BuildPayload(const TSubmission& submission, char key, const std::string& p) {
    std::string payload = "type=" + std::to_string(submission.Difficulty);
    payload += "|name=" + PayloadSafe(submission.Name);
    payload += "|score=" + std::to_string(submission.Score);
    payload += "|key=";
    payload += key;
    // p goes in unfiltered, unlike the name and country, so the caller has to pass one that is
    // already cleaned, as ParseVersionReply returns it.
    payload += "|p=" + p;
    payload += "|add=" + PayloadSafe(submission.Country);
    // The empty z field separates the padding from the country, which may itself end in "0". A
    // text of 128 characters up to here gets two zeros and becomes 130 long.
    payload += "|z=";
    while (payload.size() % 5 != 0) payload.push_back('0');
    return payload;
}

std::string EncodeBits(const std::string& text) {
    std::string bits;
    bits.reserve(text.size() * 8);
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        for (int bit = 7; bit >= 0; --bit) bits.push_back(((b >> bit) & 1) ? '1' : '0');
    }
    return bits;
}

// A payload from BuildPayload has a multiple of 5 bytes, hence of 40 bits, and gets no zeros in
// front. Digits of another length would be shifted by them, and DecodeGroups does not undo that
// shift.
std::string EncodeGroups(const std::string& digits, const std::string& alphabet) {
    std::string padded(digits);
    while (padded.size() % 5 != 0) padded.insert(padded.begin(), '0');
    std::string out;
    out.reserve(padded.size() / 5);
    for (size_t i = 0; i < padded.size(); i += 5) {
        unsigned v = 0;
        // The group "01001" gives 9 and so the character alphabet[9].
        for (size_t j = 0; j < 5; ++j) v = (v << 1) | (padded[i + j] != '0' ? 1u : 0u);
        out.push_back(v < alphabet.size() ? alphabet[v] : '?');
    }
    return out;
}

const char* PayloadErrorText(TPayloadError error) {
    switch (error) {
        case TPayloadError::None: return "valid";
        case TPayloadError::Length: return "empty or too long";
        case TPayloadError::Alphabet: return "a character outside the alphabet";
        case TPayloadError::Encoding: return "broken encoding";
        case TPayloadError::Layout: return "fields or padding out of place";
        case TPayloadError::Type: return "difficulty out of range";
        case TPayloadError::Name: return "bad name";
        case TPayloadError::Score: return "score out of range";
        case TPayloadError::Key: return "wrong key letter";
        case TPayloadError::P: return "bad p";
        case TPayloadError::Country: return "bad country";
    }
    return "unknown";
}

TPayloadError DecodeGroups(const std::string& encoded, const std::string& alphabet, std::string* text) {
    text->clear();
    int8_t value[256];
    for (int8_t& v : value) v = -1;
    // Stopping at 32 keeps each value within 5 bits. If a character occurred twice, its later
    // position would win.
    for (size_t i = 0; i < alphabet.size() && i < 32; ++i) value[static_cast<unsigned char>(alphabet[i])] = int8_t(i);
    // 8 characters make 40 bits, 5 whole bytes; any other count leaves a partial byte.
    if (encoded.size() % 8 != 0) {
        // A foreign character is reported ahead of the bad length, so Encoding means that all
        // characters were in the alphabet.
        for (const char c : encoded)
            if (value[static_cast<unsigned char>(c)] < 0) return TPayloadError::Alphabet;
        return TPayloadError::Encoding;
    }
    text->reserve(encoded.size() * 5 / 8);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : encoded) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0) {
            text->clear();
            return TPayloadError::Alphabet;
        }
        bits = (bits << 5) | uint32_t(v);
        count += 5;
        // At most 7 bits wait from before, so one character completes at most one byte. After two
        // characters count is 10: the upper 8 bits go out and 2 stay. Bits already used remain
        // above them in `bits`, which is why the mask is needed.
        if (count >= 8) {
            count -= 8;
            text->push_back(char((bits >> count) & 0xFF));
        }
    }
    return TPayloadError::None;
}

namespace {

bool Printable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x20 && u <= 0x7E;
}

/// Text of at most `longest` printable characters without '|' and '='.
bool PlainText(const std::string& text, size_t longest) {
    if (text.size() > longest) return false;
    for (const char c : text)
        if (!Printable(c) || c == '|' || c == '=') return false;
    return true;
}

/// A decimal number without leading zeros (0 itself allowed) in 0..highest.
bool ReadNumber(const std::string& text, int64_t highest, int64_t* value) {
    // Ten digits fit easily in 64 bits, so the sum below cannot overflow before it is compared
    // with `highest`.
    if (text.empty() || text.size() > 10) return false;
    if (text.size() > 1 && text[0] == '0') return false;
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > highest) return false;
    *value = v;
    return true;
}

}  // namespace

TPayloadError CheckPayload(const std::string& payload, char key, TSubmissionFields* fields) {
    *fields = TSubmissionFields{};
    if (payload.empty() || payload.size() > kMaxPayloadLength || payload.size() % 5 != 0) return TPayloadError::Layout;
    // The padding: the "0"s after the last field, exactly as many as make a multiple of 5.
    const size_t lastBar = payload.rfind('|');
    if (lastBar == std::string::npos || payload.compare(lastBar, 3, "|z=") != 0) return TPayloadError::Layout;
    const size_t end = lastBar + 3;
    for (size_t i = end; i < payload.size(); ++i)
        if (payload[i] != '0') return TPayloadError::Layout;
    // With `end` at 128 two zeros are due, and at 130 none, the outer remainder turning 5 into 0.
    // This refuses five surplus zeros, which the multiple-of-5 test above lets through.
    if (payload.size() - end != (5 - end % 5) % 5) return TPayloadError::Layout;

    // The seven fields, each "name=value", in their order.
    static const char* const kNames[7] = {"type", "name", "score", "key", "p", "add", "z"};
    std::string values[7];
    size_t at = 0;
    for (int f = 0; f < 7; ++f) {
        // The last field stops at `end` and not at a bar, which keeps the padding out of its
        // value.
        const size_t bar = f < 6 ? payload.find('|', at) : end;
        if (bar == std::string::npos || bar > end) return TPayloadError::Layout;
        const std::string field = payload.substr(at, bar - at);
        const size_t nameLength = std::char_traits<char>::length(kNames[f]);
        // The size test comes first, so that reading the character after the name stays inside the
        // field.
        if (field.size() < nameLength + 1 || field.compare(0, nameLength, kNames[f]) != 0 || field[nameLength] != '=')
            return TPayloadError::Layout;
        values[f] = field.substr(nameLength + 1);
        at = bar + 1;
    }
    // Catches extra fields: "|z=x|z=" passes the loop, but leaves "x|z=" as the value of z.
    if (!values[6].empty()) return TPayloadError::Layout;

    // The fields are filled as their checks pass, so after an error `fields` may hold the earlier
    // ones; only None means that it is complete.
    int64_t number = 0;
    if (values[0].size() != 1 || !ReadNumber(values[0], 2, &number)) return TPayloadError::Type;
    fields->Difficulty = int32_t(number);
    if (!PlainText(values[1], kMaxNameLength)) return TPayloadError::Name;
    fields->Name = values[1];
    if (!ReadNumber(values[2], kMaxScore, &number)) return TPayloadError::Score;
    fields->Score = int32_t(number);
    if (values[3].size() != 1 || values[3][0] != key) return TPayloadError::Key;
    if (values[4].empty() || !PlainText(values[4], kMaxPLength)) return TPayloadError::P;
    fields->P = values[4];
    if (!PlainText(values[5], kMaxNameLength)) return TPayloadError::Country;
    fields->Country = values[5];
    return TPayloadError::None;
}

TPayloadError ReadSubmission(const std::string& encoded, const std::string& alphabet, char key,
                             TSubmissionFields* fields) {
    *fields = TSubmissionFields{};
    // Tested before decoding, so an oversized request costs no decoding work or memory.
    if (encoded.empty() || encoded.size() > kMaxEncodedLength) return TPayloadError::Length;
    std::string payload;
    const TPayloadError decoded = DecodeGroups(encoded, alphabet, &payload);
    if (decoded != TPayloadError::None) return decoded;
    return CheckPayload(payload, key, fields);
}
