// Version reply, payload and the 5-bit encoding of the submission.
#include "scores/submission.h"

#include <cstdio>

const char* const kVersionQuery = "/cgi/version.pl?version&prg=Brindlemoss";
const char* const kSubmissionQuery = "/cgi/version.pl?hs&prg=Brindlemoss&inf=";

bool ParseVersionReply(const std::string& reply, std::string* p) {
    p->clear();
    if (reply.size() < 2 || reply[0] != 'O' || reply[1] != 'K') return false;
    // Five passes: each takes the text before the first "|" and keeps the rest; with no "|"
    // left the field is empty and the text stays.
    std::string rest = reply;
    std::string field;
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
        if (p->size() >= kMaxPLength) break;
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u <= 0x7E) p->push_back(c);
    }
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
    payload += "|p=" + p;
    payload += "|add=" + PayloadSafe(submission.Country);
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

std::string EncodeGroups(const std::string& digits, const std::string& alphabet) {
    std::string padded(digits);
    while (padded.size() % 5 != 0) padded.insert(padded.begin(), '0');
    std::string out;
    out.reserve(padded.size() / 5);
    for (size_t i = 0; i < padded.size(); i += 5) {
        unsigned v = 0;
        for (size_t j = 0; j < 5; ++j) v = (v << 1) | (padded[i + j] != '0' ? 1u : 0u);
        out.push_back(v < alphabet.size() ? alphabet[v] : '?');
    }
    return out;
}
